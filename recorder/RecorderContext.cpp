#include "recorder/RecorderContext.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "shared/trace/modAppTrace.h"

namespace recorder {
namespace {
std::function<quint32()>& tickSource() {
    static std::function<quint32()> source;
    return source;
}
}  // namespace

trace::Context& context() {
    static trace::Context& c = trace::lastingContext(QStringLiteral("MacroRecorder"), QStringLiteral("MacroRecorder"));
    return c;
}

void reraiseOriginally(const trace::Procedure& proc) {
    rt::Error e = rt::currentAsError();
    e.setDescription(e.description() + QStringLiteral("\r\nOriginally raised at line ") + QString::number(proc.line()) +
                     QStringLiteral(" in ") + proc.location());
    throw e;
}

void trace(const QString& source, const QString& message, TRACE_LEVEL level) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(source, message, level);
}

void logError(const QString& source, const QString& message) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalErrorsLog(source, message, 2, true, true);
}

qint32 box(const QString& text, const QString& title) {
    trace::ContextScope scope(context());
    return modAppTrace::MsgBox(text, prompt::style::OKOnly | prompt::style::SystemModal, title);
}

void EsErrorReport(qint32 errorNumber, const QString& description) {
    QString text = QStringLiteral("Quillon error number: ") + QString::number(errorNumber);
    if (!description.isEmpty()) text += QStringLiteral(".\r\n\r\n") + description;
    box(text, QStringLiteral("Quillon Error"));
}

QString sfnQuillonDownloadPath() {
    trace::ContextScope scope(context());
    return modAppTrace::AppPath() + QStringLiteral("/Downloads");
}

void InitializeScriptComparisonLog(const QString& path) {
    trace::ContextScope scope(context());
    modAppTrace::WriteSessionStat(SESSION_STAT_TYPE::statScriptComparisonLog, path);
    context().appTrace().scriptComparisonLogPath = path;
}

void setUpLogging(const QString& logFolder, const QString& traceFile, const QString& summaryFile, qint32 traceLevel) {
    auto& t = context().appTrace();
    t.componentName = QStringLiteral("MacroRecorder");
    t.logFolder = logFolder;
    t.traceLevel = traceLevel;
    t.detailLogPath = traceFile;
    t.summaryLogPath = summaryFile;
}

double LongToUnsigned(qint32 value) { return value < 0 ? double(value) + 4294967296.0 : double(value); }

double tickNow() {
    const quint32 tick = tickSource() ? tickSource()() : quint32(win::GetTickCount());
    return LongToUnsigned(qint32(tick));
}

TickOverride::TickOverride(std::function<quint32()> source) { tickSource() = std::move(source); }
TickOverride::~TickOverride() { tickSource() = {}; }

}  // namespace recorder

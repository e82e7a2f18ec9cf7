#pragma once
// What every part of the script recorder library shares: its component context (its
// own trace identity and module state), its error wording, its boxes and its clock.
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Procedure.h"

#include <QString>
#include <functional>

namespace recorder {

// The library's one component: project "MacroRecorder".
trace::Context& context();

// The library's inner procedures extend a re-raised error's description with CR LF,
// "Originally raised at line ", the line, " in " and the location.
[[noreturn]] void reraiseOriginally(const trace::Procedure& proc);
template <class F>
decltype(auto) originally(trace::Procedure& proc, F&& body) {
    try {
        return body();
    } catch (...) {
        reraiseOriginally(proc);
    }
}

void trace(const QString& source, const QString& message, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG);
void logError(const QString& source, const QString& message);

// An OK box, system-modal, through the shared message-box wrapper.
qint32 box(const QString& text, const QString& title = {});
// modErrors.EsErrorReport: "Quillon error number: <n>", with ".", two line breaks and the
// description when one is given; titled "Quillon Error".
void EsErrorReport(qint32 errorNumber, const QString& description = {});

// The client's download folder: the application folder and "Downloads".
QString sfnQuillonDownloadPath();
// Sets the log whose path every error that the library logs is appended to.
void InitializeScriptComparisonLog(const QString& path);
// Sets up the shared tracing for the library.
void setUpLogging(const QString& logFolder, const QString& traceFile, const QString& summaryFile, qint32 traceLevel);

// The system tick count read as an unsigned 32-bit number.
double LongToUnsigned(qint32 value);
double tickNow();
// Tests: the tick count the library reads (it reads win::GetTickCount otherwise).
class TickOverride {
public:
    explicit TickOverride(std::function<quint32()> source);
    ~TickOverride();
    TickOverride(const TickOverride&) = delete;
    TickOverride& operator=(const TickOverride&) = delete;
};

// Error numbers of the library (the object error base plus 1000 and 1002).
constexpr qint32 kErrEmptyScriptValue = -2147220504;
constexpr qint32 kErrInvalidWindow = -2147220502;

}  // namespace recorder

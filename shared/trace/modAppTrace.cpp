// First cut of the tracing spine: enough for every component to trace and report.
#include "modAppTrace.h"

#include "Context.h"
#include "Procedure.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace modAppTrace {
namespace {
// Each call asks for the context running at that moment, so a component reads and writes its own
// paths, trace level and cached names. A reference kept across a switch of context still points at
// the earlier component's state.
ModuleState& state() { return trace::current().appTrace(); }

// Qt knows the program's folder only once an application object exists; until then the current
// folder stands in, so the answer can change during start-up.
QString programFolder() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}
}  // namespace

QString StripNulls(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString SystemTimeStamp() {
    // The clock is read once, so date and time cannot come from two sides of midnight. 7 March
    // 2011, 9:05:03 and 7 ms gives "03-07-11 09:05:03.007".
    const QDateTime t = rt::now();
    return t.toString(QStringLiteral("MM-dd-yy HH:mm:ss.zzz"));
}

QString sfnAppDataFolder() {
    // A variable set to nothing counts as unset here and below, so the search goes on to
    // XDG_DATA_HOME and then to the home folder.
    const QByteArray overridden = qgetenv("QUILLON_APPDATA");
    if (!overridden.isEmpty()) return QString::fromUtf8(overridden);
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    if (!xdg.isEmpty()) return QString::fromUtf8(xdg);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString QuillonAppDataPath() { return sfnAppDataFolder() + QStringLiteral("/Norvane/QuillonMTV10"); }

void CreateAppDataFolders() {
    // mkdir makes one level only, so the parent has to come first, and the data home itself must
    // already exist.
    QDir().mkdir(sfnAppDataFolder() + QStringLiteral("/Norvane"));
    QDir().mkdir(QuillonAppDataPath());
}

bool IsQuillonModule() { return QFileInfo::exists(programFolder() + QStringLiteral("/QuillonMT")); }

bool InQuillonDevEnv() { return false; }

bool UseQuillonAppPath() {
    auto& s = state();
    // The first answer is kept for the component, so an editor file that appears or goes later
    // does not move its folder.
    if (!s.useSystemFolder) s.useSystemFolder = IsQuillonModule() || InQuillonDevEnv();
    return *s.useSystemFolder;
}

QString AppPath() {
    auto& s = state();
    // A stored path that is empty counts as not chosen and is worked out again. A stored path that
    // is not empty is returned without a look at the disk, so the folder is created only when the
    // path is first derived.
    if (s.appPath && !s.appPath->isEmpty()) return *s.appPath;
    if (UseQuillonAppPath()) {
        s.appPath = QuillonAppDataPath();
        if (!QFileInfo(*s.appPath).isDir()) CreateAppDataFolders();
    } else {
        s.appPath = programFolder();
    }
    return *s.appPath;
}

QString AppName() {
    auto& s = state();
    if (!s.appName) s.appName = QStringLiteral("Quillon");
    return *s.appName;
}

void SetAppName(const QString& name) { state().appName = name; }

QString ComponentName() {
    auto& s = state();
    // The suffix must hold a value before the next line dereferences it.
    if (!s.componentSuffix) s.componentSuffix = QString();
    if (!s.componentName) s.componentName = trace::current().executableName() + *s.componentSuffix;
    return *s.componentName;
}

void SetComponentSuffix(const QString& suffix) {
    auto& s = state();
    s.componentSuffix = suffix;
    // The name built with the old suffix must go, or ComponentName would keep returning it:
    // "QNMTStateExe" becomes "QNMTStateExe2" only because it is joined anew.
    s.componentName.reset();
}

QString CrashHandlerFile() { return AppPath() + QStringLiteral("/CrashHandler.txt"); }
QString CurrentUtteranceIDConfigFile() { return AppPath() + QStringLiteral("/CurrentUtteranceID.txt"); }

void OutputTraceLine(const QString& text) {
    if (UseSendTrace()) return;
    // Debugger output has no Linux sink of its own; the platform layer may route it.
}

bool UseSendTrace() { return false; }
void SendTraceStatement(const QString&, qint32, bool) {}
quintptr GlobalTracerWindow() { return 0; }

void WriteToDetailLog(const QString& text) {
    const QString path = state().detailLogPath;
    if (path.isEmpty()) return;
    // The file is opened and closed for each line, and a failed open is tried again at once, up to
    // 101 times. After that the text goes to OutputTraceLine and not to GlobalLog, which would
    // lead back here.
    for (int attempt = 0; attempt < 101; ++attempt) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            f.write((text + QStringLiteral("\r\n")).toUtf8());
            return;
        }
    }
    OutputTraceLine(QStringLiteral("Couldn't open log in GlobalLog. Msg = ") + text);
}

void GlobalLog(const QString& text, bool timeStamp, bool tracerFlag) {
    // The tab is written even without a time stamp, so the text keeps its column.
    const QString line = (timeStamp ? SystemTimeStamp() : QString()) + QLatin1Char('\t') + text;
    if (UseSendTrace())
        SendTraceStatement(line, 1, tracerFlag);
    else
        WriteToDetailLog(line);
}

void GlobalTrace(const QString& source, const QString& message, TRACE_LEVEL level, bool showSource, bool traceEntry,
                 LOG_ENTRY_TYPE eventType, bool tracerFlag) {
    auto& s = state();
    // A message that starts with a null character skips the level check and the source prefix and
    // is logged without a time. The test for empty text must come first, because at(0) needs a
    // character.
    if (!message.isEmpty() && message.at(0) == QChar(0)) {
        GlobalLog(message, false);
        return;
    }
    if (!s.logUploaderFlag) s.logUploaderFlag = false;
    // A level of 0 or less is replaced by 2 and stored. A message of level 2 then passes the next
    // line and one of level 3 is dropped.
    if (s.traceLevel <= 0) s.traceLevel = 2;
    if (qint32(level) > s.traceLevel) return;
    QString prefix;
    if (showSource)
        prefix = (*s.logUploaderFlag ? QStringLiteral("LogShipper.") : QString()) + ComponentName() +
                 QLatin1Char('\t') + source + QStringLiteral(": ");
    OutputTraceLine(prefix + message);
    // showSource decides two things: the component and source before the message, and the time
    // stamp on its log line.
    GlobalLog(prefix + message, showSource, tracerFlag);
}

bool DisplayErrorsToUser() { return state().displayErrors.value_or(true); }
void SetDisplayErrorsToUser(bool value) { state().displayErrors = value; }

void GlobalErrorsLog(const QString& source, const QString& message, qint32 severity, bool, bool) {
    // Whatever fails while an error is being reported ends here, so the caller's own error
    // handling can go on.
    try {
        GlobalTrace(QStringLiteral("modAppTrace.GlobalErrorsLog"),
                    QStringLiteral("GlobalErrorsLog >>> ") + source + QLatin1Char('\t') + message +
                        QStringLiteral("\tSeverity: ") + QString::number(severity));
    } catch (...) {
    }
}

qint32 ErrMsgBox(QString& text, qint32, const QString&, bool) {
    try {
        // The text is logged before the display setting is looked at, so an error whose box is
        // switched off still leaves its line. The caller then gets 1, as it does when something
        // here throws.
        GlobalErrorsLog(QStringLiteral("modAppTrace.ErrMsgBox"), text, 2, true, true);
        if (!DisplayErrorsToUser()) return 1;
        return prompt::service().messageBox(text, prompt::style::SystemModal,
                                            AppName() + QStringLiteral(" Warning Message"));
    } catch (...) {
        return 1;
    }
}

}  // namespace modAppTrace

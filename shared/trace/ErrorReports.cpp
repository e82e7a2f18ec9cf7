// The two ends of every error handler: ErrMsgBox (box and logs) and GlobalErrorsLog (logs).
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"

#include <QFile>

namespace modAppTrace {
using namespace detail;

namespace {
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
const QString kSentTo = QStringLiteral("Kestrel | Norvane");

QString installationText(const QString& app, const QString& text) {
    return app + QStringLiteral(" has encountered an unexpected problem:") + kTwoBreaks + text + kTwoBreaks +
           QStringLiteral("Please check to make sure that ") + app + QStringLiteral(" is properly installed.") +
           kTwoBreaks + QStringLiteral("Press OK to continue.");
}

QString systemErrorText(const QString& app, const QString& text) {
    return app + QStringLiteral(" has encountered a system error which prevents it from continuing:") + kTwoBreaks +
           text + kTwoBreaks + app + QStringLiteral(" will now attempt to restart and recover your data.") +
           kTwoBreaks + QStringLiteral("The details of this error have been sent to ") + kSentTo +
           QStringLiteral(" for further analysis.  We are very sorry for the inconvenience.");
}

QString problemText(const QString& app, const QString& text, bool uploadEnabled, bool explain) {
    if (!explain)
        return uploadEnabled ? text + kTwoBreaks + QStringLiteral("This problem has been sent to ") + kSentTo +
                                   QStringLiteral(" for review")
                             : text;
    const QString keepWorking = QStringLiteral("You may continue to work within ") + app +
                                QStringLiteral(".  If you continue to have problems with ") + app +
                                QStringLiteral(", please contact your IT Support Staff for assistance.");
    if (uploadEnabled)
        return app + QStringLiteral(" has encountered an unexpected problem.  The details of the problem are displayed below ") +
               QStringLiteral("and have been sent to ") + kSentTo + QStringLiteral(" for review.") + kTwoBreaks +
               keepWorking + kTwoBreaks + QStringLiteral("Problem details sent to ") + kSentTo +
               QStringLiteral(": ") + kCrLf + text;
    return app + QStringLiteral(" has encountered an unexpected problem.  The details of the problem are displayed below.") +
           kTwoBreaks + keepWorking + kTwoBreaks + text;
}

// A failure of the error box itself goes to the tracer window or "PossibleErrors.log".
void recordOwnFailure(const QString& entry) {
    try {
        if (const auto tracer = SendingTracer())
            SendTraceStatementTo(tracer, entry, 1, false);
        else
            writePossibleErrors(entry);
    } catch (...) {
    }
}

}  // namespace

bool DisplayErrorsToUser() { return state().displayErrors.value_or(true); }
void SetDisplayErrorsToUser(bool value) { state().displayErrors = value; }

bool bfnRemoteCallError(const QString& text) {
    trace::Procedure proc("modAppTrace.bfnRemoteCallError");
    try {
        return text.contains(QStringLiteral("remote server machine does not exist or is unavailable"), Qt::CaseInsensitive) ||
               text.contains(QStringLiteral("2147023170: Automation error"), Qt::CaseInsensitive);
    } catch (...) {
        GlobalTrace(proc.source(), proc.topLevelText());
        return false;
    }
}

qint32 ErrMsgBox(QString& text, qint32, const QString&, bool explain) {
    auto& s = state();
    if (!s.logUploaderFlag) s.logUploaderFlag = false;
    if (s.errMsgBoxReentrance.value_or(false)) {
        // A report is running (an error raised while its box is up): leave a trace only.
        try {
            writePossibleErrors(clockTime() + QStringLiteral("\tREENTERING ERRMSGBOX!!!") + kCrLf +
                                QStringLiteral("Message Passed:") + kCrLf + text);
        } catch (...) {
        }
        return 1;
    }
    s.errMsgBoxReentrance = true;
    trace::Procedure proc("modAppTrace.ErrMsgBox");
    try {
        qint32 severity = 2;
        bool systemError = false;
        qint32 answer = 1;
        proc.step();
        IncrementFieldCount(SESSION_STAT_TYPE::statSeverity2Count);
        QString line, number, location, description;
        ParseErrorText(text, line, number, location, description);
        number = number.trimmed();
        const QString app = AppName();
        QString userText;
        proc.step();
        if (number == QStringLiteral("458")) {
            userText = installationText(app, text);
        } else if (const bool crashed = bfnCrashDetected(); number.toLongLong() == 10000 || crashed) {
            systemError = true;
            severity = 1;
            userText = systemErrorText(app, text);
        } else {
            proc.step();
            if (bfnRemoteCallError(text)) {
                const QString abends = sfnAbendInfo();
                text = abends.isEmpty()
                           ? QStringLiteral("After no other process terminations: ") + text
                           : QStringLiteral("After prior process terminations: ") + text + kCrLf +
                                 QStringLiteral("Process termination details: ") + abends;
                description = QString(text).replace(kCrLf, QStringLiteral("  "));
            }
            userText = problemText(app, text, UploadEnabled(), explain);
        }
        proc.step();
        AppendErrorNode(severity, description, DisplayErrorsToUser(), number, line, location);
        GlobalTrace(proc.source(), QStringLiteral("Before displaying msg."), TRACE_LEVEL::tlHEAVYDEBUG);
        if (DisplayErrorsToUser())
            answer = MsgBox(userText, 4096, app + QStringLiteral(" Warning Message"), 2);
        GlobalTrace(proc.source(), QStringLiteral("After displaying msg."), TRACE_LEVEL::tlHEAVYDEBUG);
        if (!systemError) {
            s.errMsgBoxReentrance = false;
            return answer;
        }
        // Ignoring all errors: the restarted editor must not take this crash for a new one.
        try {
            QFile::remove(CrashHandlerFile());
        } catch (...) {
        }
        try {
            qint32 pid = 0;
            CallTerminateQuillon(pid, false, true, true);
        } catch (...) {
        }
        s.errMsgBoxReentrance = false;
        return answer;
    } catch (...) {
        s.errMsgBoxReentrance = false;
        const rt::Error e = rt::currentAsError();
        recordOwnFailure(failureEntry(QStringLiteral("ERROR IN ERRMSGBOX"), e.number(), e.description(), proc.line()));
        return 1;
    }
}

void GlobalErrorsLog(const QString& source, const QString& message, qint32 severity, bool toSummary,
                     bool toErrorNode) {
    const QString me = QStringLiteral("modAppTrace.GlobalErrorsLog");
    const trace::ReportingScope logging;
    try {
        auto& s = state();
        GlobalTrace(me, QStringLiteral("GlobalErrorsLog >>> ") + source + QLatin1Char('\t') + message +
                            QStringLiteral("\tSeverity: ") + QString::number(severity));
        if (!message.isEmpty() && message.at(0) == QChar(0)) {
            GlobalLog(message, false);
            return;
        }
        if (!s.logUploaderFlag) s.logUploaderFlag = false;
        if (*s.logUploaderFlag && severity == 2) severity = 3;
        if (!s.logFolder.isEmpty()) {
            if (toSummary) GlobalSummaryLog(source, message, true, true, true, false);
            if (severity == 2) IncrementFieldCount(SESSION_STAT_TYPE::statSeverity2Count);
            if (severity == 3) IncrementFieldCount(SESSION_STAT_TYPE::statSeverity3Count);
            if (severity == 4) IncrementFieldCount(SESSION_STAT_TYPE::statSeverity4Count);
            if (toErrorNode) {
                QString line, number, location, description;
                ParseErrorText(message, line, number, location, description);
                // A message that names no place of its own is the caller's: its module and member.
                if (location == QStringLiteral("Unknown")) location = source;
                AppendErrorNode(severity, description, false, number, line, location);
            }
        }
        // During a recorded or replayed script every program's errors gather in one file.
        if (s.scriptComparisonLogPath.isEmpty())
            s.scriptComparisonLogPath = sfnReadSessionStat(SESSION_STAT_TYPE::statScriptComparisonLog);
        if (!s.scriptComparisonLogPath.isEmpty() &&
            !appendToFile(s.scriptComparisonLogPath, kCrLf + source + QLatin1Char('\t') + message))
            GlobalLog(QStringLiteral("Error in GlobalErrorsLog >>\tError ") + QString::number(rt::err::PathFileAccessError) +
                          QStringLiteral(": ") + kCrLf + rt::standardErrorText(rt::err::PathFileAccessError),
                      true);
    } catch (...) {
    }
}

}  // namespace modAppTrace

// The session's errors log: one XML element per reported error or box, appended to a
// file whose root is never closed; and the crash flag that ends a process after an error.
#include "HangDump.h"
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"
#include "platform/prompt/Prompt.h"
#include "platform/xml/XmlChars.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"

#include <QDir>
#include <QFile>

namespace modAppTrace {
using namespace detail;

namespace {
const QString kRoot = QStringLiteral("Errors");

// What the XML layer had to replace is on record in the errors log.
const bool kReplacementsLogged = [] {
    xml::setReplacementReporter(
        [](const QString& what) { GlobalErrorsLog(QStringLiteral("xml.Document"), what, 2, false, true); });
    return true;
}();

QString blanks(qint32 level) { return QString(4 * level, QLatin1Char(' ')); }

// The component of an element: the program or library file, without the instance suffix.
QString writingComponent() { return trace::current().executableName(); }

QString elementText(const QString& firstOccurrence, const QString& severity, bool displayed,
                    const QString& errorNumber, const QString& description, const QString& component,
                    const QString& module, const QString& member, const QString& lineNumber) {
    const QStringList lines{
        NodeStart(QStringLiteral("error"), 1),
        CompleteNode(QStringLiteral("firstOccurrence"), firstOccurrence, 2, NodeKind::Date),
        CompleteNode(QStringLiteral("severity"), severity, 2, NodeKind::Numeric),
        CompleteNode(QStringLiteral("displayedToUser"), displayed ? QStringLiteral("Y") : QStringLiteral("N"), 2,
                     NodeKind::Text),
        CompleteNode(QStringLiteral("errorNumber"), errorNumber, 2, NodeKind::Numeric),
        CompleteNode(QStringLiteral("errorDescription"), description, 2, NodeKind::Text),
        CompleteNode(QStringLiteral("component"), component, 2, NodeKind::Text),
        CompleteNode(QStringLiteral("module"), module, 2, NodeKind::Text),
        CompleteNode(QStringLiteral("member"), member, 2, NodeKind::Text),
        CompleteNode(QStringLiteral("lineNumber"), lineNumber, 2, NodeKind::Numeric),
        CompleteNode(QStringLiteral("count"), QStringLiteral("1"), 2, NodeKind::Numeric),
        NodeEnd(QStringLiteral("error"), 1),
    };
    return lines.join(kCrLf);
}

QString headText() { return XMLVersionStatement() + kCrLf + QStringLiteral("<") + kRoot + QStringLiteral(">"); }

// A failure of the writer is shown in a plain box of its own, outside the wrapper.
void reportWriteFailure(const trace::Procedure& proc) {
    const rt::Error e = rt::currentAsError();
    const QString details = QStringLiteral("Unable to log to Quillon MT Error Table.  Error ") +
                            QString::number(e.number()) + QStringLiteral(": ") + e.description() + kCrLf +
                            QStringLiteral("in ") + proc.location() + QStringLiteral(".") + kCrLf +
                            QStringLiteral("The error occured at line: ") + QString::number(proc.line());
    try {
        GlobalTrace(proc.source(), details);
    } catch (...) {
    }
    prompt::service().messageBox(
        QStringLiteral("Quillon MT has encountered an unexpected error.  You may continue to work.  If you continue to have problems ") +
            QStringLiteral(" with Quillon, please contact your IT Support Staff for assistance.  The details of the error are shown ") +
            QStringLiteral("below: ") + kCrLf + kCrLf + details,
        prompt::style::SystemModal, QStringLiteral("Quillon MT Warning"));
}

void writeOrRaise(QFile& file, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) rt::raise(rt::err::DeviceIOError);
}
}  // namespace

QString EncodeForInternalXML(const QString& text) {
    trace::Procedure proc("modAppTrace.EncodeForInternalXML");
    return proc.topLevel([&] {
        // The log is XML: a control character in a description would make it unreadable.
        QString t = xml::xmlText(text);
        t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
        t.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        t.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
        t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        return t;
    });
}

QString EncodeForXML(const QString& text) {
    trace::Procedure proc("modAppTrace.EncodeForXML");
    return proc.topLevel([&] { return EncodeForInternalXML(text).replace(kCrLf, QStringLiteral("\t")); });
}

QString XMLVersionStatement() { return QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\" ?>"); }

QString NodeStart(const QString& name, qint32 level) { return blanks(level) + QLatin1Char('<') + name + QLatin1Char('>'); }

QString NodeEnd(const QString& name, qint32 level) { return blanks(level) + QStringLiteral("</") + name + QLatin1Char('>'); }

bool bfnGoodDataType(const QString& value, NodeKind kind) {
    trace::Procedure proc("modAppTrace.bfnGoodDataType");
    return proc.inner([&] {
        if (kind == NodeKind::Numeric && !rt::IsNumeric(value)) {
            GlobalTrace(proc.source(), value + QStringLiteral(" is not numeric."), TRACE_LEVEL::tlHEAVYDEBUG);
            return false;
        }
        if (kind == NodeKind::Date && !rt::IsDate(value)) {
            GlobalTrace(proc.source(), value + QStringLiteral(" is not a date."), TRACE_LEVEL::tlHEAVYDEBUG);
            return false;
        }
        return true;
    });
}

QString CompleteNode(const QString& name, const QString& value, qint32 level, NodeKind kind) {
    const QString empty = blanks(level) + QLatin1Char('<') + name + QStringLiteral("/>");
    if (!bfnGoodDataType(value, kind)) {
        GlobalTrace(QStringLiteral("modAppTrace.CompleteNode"), value + QStringLiteral(" is not a legal value for: ") + name,
                    TRACE_LEVEL::tlHEAVYDEBUG);
        return empty;
    }
    if (value.isEmpty()) return empty;
    return blanks(level) + QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name +
           QLatin1Char('>');
}

QString ErrorsFolderBeside(const QString& logFolder) {
    // Only the last folder: replacing every "/logs" would also change a folder above it such as "/logsrv".
    const QString ending = QStringLiteral("/Logs");
    if (!logFolder.endsWith(ending, Qt::CaseInsensitive)) return logFolder;
    return logFolder.left(logFolder.size() - ending.size()) + QStringLiteral("/Errors");
}

QString GetErrorLogFullPath(const QString& logName) {
    trace::Procedure proc("modAppTrace.GetErrorLogFullPath");
    return proc.inner([&] {
        auto& s = state();
        const QString name = logName.mid(logName.lastIndexOf(QLatin1Char('/')) + 1);
        if (!s.errorsFolder) {
            s.errorsFolder = ErrorsFolderBeside(s.logFolder);
            links::makePrivateFolder(*s.errorsFolder);
        }
        return *s.errorsFolder + QLatin1Char('/') + QString(name).replace(QStringLiteral(".log"), QStringLiteral("Errors.log"));
    });
}

void WriteErrorNode(const QString& logName, const QString& firstOccurrence, const QString& severity, bool displayed,
                    const QString& errorNumber, const QString& description, const QString& component,
                    const QString& module, const QString& member, const QString& lineNumber) {
    trace::Procedure proc("modAppTrace.WriteErrorNode");
    try {
        proc.step();
        const QString path = GetErrorLogFullPath(logName);
        const bool toTracer = UseSendTrace();
        QFile file(path);
        proc.step();
        if (fileExists(path)) {
            if (!toTracer && !links::openPrivate(file, QIODevice::WriteOnly | QIODevice::Append)) rt::raise(rt::err::PathFileAccessError);
        } else {
            GlobalTrace(proc.source(), QStringLiteral("Attempting to open: ") + path);
            if (toTracer) {
                SendTraceStatement(XMLVersionStatement(), 3, false);
                SendTraceStatement(QStringLiteral("<") + kRoot + QStringLiteral(">"), 3, false);
            } else {
                if (!links::openPrivate(file, QIODevice::WriteOnly | QIODevice::Append)) rt::raise(rt::err::PathNotFound);
                writeOrRaise(file, headText() + kCrLf);
            }
        }
        GlobalTrace(proc.source(),
                    QStringLiteral("Writing error for: ") + component + QLatin1Char('.') + module + QLatin1Char('.') +
                        member + QLatin1Char('.') + lineNumber + QStringLiteral(": ") + description,
                    TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        const QString element = elementText(firstOccurrence, severity, displayed, errorNumber, description, component,
                                            module, member, lineNumber);
        if (toTracer) {
            SendTraceStatement(element, 3, false);
        } else {
            writeOrRaise(file, element + kCrLf);
            file.close();
        }
        GlobalTrace(proc.source(), QStringLiteral("Closing file"), TRACE_LEVEL::tlHEAVYDEBUG);
    } catch (...) {
        reportWriteFailure(proc);
    }
}

void AppendErrorNode(qint32 severity, const QString& description, bool displayed, const QString& errorNumber,
                     const QString& lineNumber, const QString& routine) {
    trace::Procedure proc("modAppTrace.AppendErrorNode");
    const QString src = proc.source();
    try {
        GlobalTrace(src, QStringLiteral("Entering sub."), TRACE_LEVEL::tlHEAVYDEBUG);
        if (state().logFolder.isEmpty()) {
            GlobalTrace(src, QStringLiteral("Exiting because no global log file path.  Original error: ") + description);
            return;
        }
        proc.step();
        const QString when = rt::now().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        QString logName = sfnDetailLogName();
        if (logName.isEmpty()) {
            GlobalTrace(src, QStringLiteral("Unable to retrieve detail log name from which to derive errors file. Default to PossibleErrors.log"));
            logName = QStringLiteral("PossibleErrors.log");
        }
        proc.step();
        const QString escaped = EncodeForXML(description);
        const QString from = QStringLiteral("From proc: ") + routine + QStringLiteral(" (linenum: ") + lineNumber +
                             QStringLiteral(")... ");
        GlobalTrace(src, from + QStringLiteral("Before writing the following description: ") + escaped,
                    TRACE_LEVEL::tlHEAVYDEBUG);
        QString module, member;
        ParseErrorSource(routine, module, member);
        proc.step();
        WriteErrorNode(logName, when, QString::number(severity), displayed, errorNumber, escaped, writingComponent(),
                       module, member, lineNumber);
        proc.step();
        if (MonitorForHangDumps()) hangdump::Trigger(errorNumber, routine);
        GlobalTrace(src, from + QStringLiteral("After writing the following description: ") + escaped,
                    TRACE_LEVEL::tlHEAVYDEBUG);
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        const QString entry = failureEntry(src, e.number(), e.description(), proc.line());
        try {
            if (const auto tracer = SendingTracer()) {
                SendTraceStatementTo(tracer, entry, 1, false);
                SendTraceStatementTo(tracer, entry, 2, false);
            } else {
                writePossibleErrors(entry);
            }
        } catch (...) {
        }
        return;
    }
    try {
        if (fileExists(CrashFlagFile())) {
            prompt::service().messageBox(
                QStringLiteral("Quillon MT has encountered an error from which it cannot recover.  Please close all your programs and restart your machine."),
                prompt::style::Critical | prompt::style::OKOnly, QStringLiteral("Quillon"));
            GlobalTrace(src, QStringLiteral("Exiting process as a result of a crash."));
            // A process that ends on an unrecoverable error says so in its exit code.
            links::exitProcess(1);
        }
    } catch (...) {
    }
    GlobalTrace(src, QStringLiteral("Exiting sub."), TRACE_LEVEL::tlHEAVYDEBUG);
}

void InitializeErrorsLog(const QString& path) {
    trace::Procedure proc("modAppTrace.InitializeErrorsLog");
    try {
        QFile file(path);
        proc.step();
        if (!links::openPrivate(file, QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(rt::err::PathNotFound);
        writeOrRaise(file, headText() + kCrLf);
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        prompt::service().messageBox(e.description() + kCrLf + QStringLiteral("Raised at line ") +
                                         QString::number(proc.line()) + QStringLiteral(" in ") + proc.location(),
                                     prompt::style::OKOnly, trace::current().executableName());
    }
}

QString sfnErrorsLog() {
    trace::Procedure proc("modAppTrace.sfnErrorsLog");
    return proc.inner([&] {
        auto& s = state();
        if (s.errorsLogPath.isEmpty()) {
            if (!s.errorsFolder) s.errorsFolder = ErrorsFolderBeside(s.logFolder);
            const QString root = sfnReadSessionStat(SESSION_STAT_TYPE::statLogName).left(10);
            proc.step();
            if (!isLogRoot(root)) rt::raise(rt::err::BadFileNameOrNumber);
            s.errorsLogPath = *s.errorsFolder + QLatin1Char('/') + root + QStringLiteral("Errors.log");
            GlobalTrace(proc.source(), QStringLiteral("Constructed error log: ") + s.errorsLogPath);
        }
        return s.errorsLogPath;
    });
}

}  // namespace modAppTrace

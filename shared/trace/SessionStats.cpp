// Session statistics: "Session.ini" (section SessionStats) shared by every program of
// the session, and one record per session in "SessionStats.tab".
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

namespace modAppTrace {
using namespace detail;
using ST = SESSION_STAT_TYPE;

namespace {
const QString kSection = QStringLiteral("SessionStats");

QString today() { return rt::Format(rt::now(), QStringLiteral("Short Date")); }
QString timeNow() { return rt::now().toString(QStringLiteral("HH:mm:ss")); }

QString logNameOfSession() { return state().detailLogPath.right(14); }
}  // namespace

QString sfnSessionStatIniName() {
    trace::Procedure proc("modAppTrace.sfnSessionStatIniName");
    return proc.topLevel([&] {
        auto& s = state();
        if (s.sessionIniPath.isEmpty() && !s.logFolder.isEmpty())
            s.sessionIniPath = s.logFolder + QStringLiteral("/Session.ini");
        return s.sessionIniPath;
    });
}

QString sfnSessionStatFieldName(ST field) {
    switch (field) {
    case ST::statSessionStartDate: return QStringLiteral("SessionStartDate");
    case ST::statSessionEndDate: return QStringLiteral("SessionEndDate");
    case ST::statSessionStartTime: return QStringLiteral("SessionStartTime");
    case ST::statSessionEndTime: return QStringLiteral("SessionEndTime");
    case ST::statSeverity2Count: return QStringLiteral("Severity2Count");
    case ST::statSeverity3Count: return QStringLiteral("Severity3Count");
    case ST::statSeverity4Count: return QStringLiteral("Severity4Count");
    case ST::statMachine: return QStringLiteral("Machine");
    case ST::statUser: return QStringLiteral("User");
    case ST::statLogName: return QStringLiteral("LogName");
    case ST::statVersion: return QStringLiteral("Version");
    case ST::statInstitution: return QStringLiteral("Institution");
    case ST::statLastUploadTime: return QStringLiteral("LastUploadTime");
    case ST::statLastUploadDate: return QStringLiteral("LastUploadDate");
    case ST::statNumDictationsUploaded: return QStringLiteral("NumDictationsUploaded");
    case ST::statDictationMinutes: return QStringLiteral("TotalDictationDurations");
    case ST::statScriptComparisonLog: return QStringLiteral("ScriptComparisonLog");
    case ST::statCurrentDictation: return QStringLiteral("CurrentDictation");
    case ST::statRealm: return QStringLiteral("Realm");
    case ST::statURL: break;
    }
    return {};
}

void WriteSessionStat(ST field, const QString& value) {
    trace::Procedure proc("modAppTrace.WriteSessionStat");
    proc.topLevel([&] {
        const QString path = sfnSessionStatIniName();
        GlobalTrace(proc.source(),
                    QStringLiteral("Writing stat ") + QString::number(qint32(field)) + QStringLiteral(" to ") + path +
                        QStringLiteral(": ") + value,
                    TRACE_LEVEL::tlHEAVYDEBUG);
        const QString key = sfnSessionStatFieldName(field);
        if (path.isEmpty() || key.isEmpty()) return;
        proc.step();
        links::iniWrite(path, kSection, key, value);
    });
}

QString sfnReadSessionStat(ST field) {
    trace::Procedure proc("modAppTrace.sfnReadSessionStat");
    return proc.topLevel([&] {
        const QString path = sfnSessionStatIniName();
        const QString key = sfnSessionStatFieldName(field);
        if (path.isEmpty() || key.isEmpty()) return QString();
        proc.step();
        return links::iniRead(path, kSection, key, QString(), 255);
    });
}

void IncrementFieldCount(ST field) {
    trace::Procedure proc("modAppTrace.IncrementFieldCount");
    try {
        if (field != ST::statSeverity2Count && field != ST::statSeverity3Count && field != ST::statSeverity4Count &&
            field != ST::statNumDictationsUploaded) {
            GlobalTrace(proc.source(), QStringLiteral("Unexpected field type."), TRACE_LEVEL::tlHEAVYDEBUG);
            proc.step();
            rt::raise(-1, QStringLiteral("Unexpected field type passed to IncrementFieldCount: ") +
                              QString::number(qint32(field)));
        }
        const QString path = sfnSessionStatIniName();
        const QString key = sfnSessionStatFieldName(field);
        if (path.isEmpty()) return;
        // Read and written in one step that no other program's write comes between, so
        // counts of several programs add up.
        GlobalTrace(proc.source(), QStringLiteral("Before retreiving current fieldval"), TRACE_LEVEL::tlHEAVYDEBUG);
        links::iniUpdate(path, kSection, key, [&](const QString& value) {
            // As a read into the 255-character buffer gives it.
            const QString current = value.left(254);
            proc.step();
            return current.isEmpty() ? QStringLiteral("1") : QString::number(qint64(rt::CLng(current)) + 1);
        });
    } catch (...) {
        try {
            const rt::Error e = rt::currentAsError();
            writePossibleErrors(failureEntry(proc.source(), e.number(), e.description(), proc.line()));
        } catch (...) {
        }
    }
}

void LogSessionEnd() {
    trace::Procedure proc("modAppTrace.LogSessionEnd");
    proc.topLevel([&] {
        WriteSessionStat(ST::statSessionEndDate, today());
        WriteSessionStat(ST::statSessionEndTime, timeNow());
    });
}

void LogMachine(const QString& machine) { WriteSessionStat(ST::statMachine, machine); }
void LogUser(const QString& login) { WriteSessionStat(ST::statUser, login); }
void LogVersion(const QString& version) { WriteSessionStat(ST::statVersion, version); }

void LogInstitution(const QString& institution, const QString& realm) {
    WriteSessionStat(ST::statInstitution, institution);
    WriteSessionStat(ST::statRealm, realm);
}

void AppendSessionStatRecord() {
    trace::Procedure proc("modAppTrace.AppendSessionStatRecord");
    proc.topLevel([&] {
        const auto read = [](ST f) { return sfnReadSessionStat(f); };
        const QStringList columns{
            read(ST::statLogName),
            read(ST::statMachine),
            read(ST::statUser),
            read(ST::statVersion),
            read(ST::statInstitution),
            read(ST::statSessionStartDate) + QLatin1Char(' ') + read(ST::statSessionStartTime),
            read(ST::statSessionEndDate) + QLatin1Char(' ') + read(ST::statSessionEndTime),
            read(ST::statLastUploadDate) + QLatin1Char(' ') + read(ST::statLastUploadTime),
            read(ST::statNumDictationsUploaded),
            read(ST::statDictationMinutes),
            read(ST::statSeverity2Count),
            read(ST::statSeverity3Count),
            read(ST::statSeverity4Count),
        };
        if (state().logFolder.isEmpty()) return;
        proc.step();
        if (!appendLineToFile(state().logFolder + QStringLiteral("/SessionStats.tab"), columns.join(QLatin1Char('\t'))))
            rt::raise(rt::err::PathFileAccessError);
    });
}

void LogPrematureShutDown(const QString& source, const QString& message) {
    trace::Procedure proc("modAppTrace.LogPrematureShutDown");
    proc.topLevel([&] {
        GlobalErrorsLog(source, message, 1, true, true);
        LogSessionEnd();
        AppendSessionStatRecord();
    });
}

void InitializeSessionStats() {
    trace::Procedure proc("modAppTrace.InitializeSessionStats");
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        auto& s = state();
        s.sessionIniPath = s.logFolder + QStringLiteral("/Session.ini");
        if (fileExists(s.sessionIniPath)) {
            if (sfnReadSessionStat(ST::statSessionEndTime).isEmpty())
                GlobalTrace(proc.source(), QStringLiteral("Abnormal termination of previous session: ") +
                                               sfnReadSessionStat(ST::statLogName).remove(QStringLiteral(".log"), Qt::CaseInsensitive));
            proc.step();
            links::iniDeleteSection(s.sessionIniPath, kSection);
        }
        WriteSessionStat(ST::statSessionStartDate, today());
        WriteSessionStat(ST::statSessionStartTime, timeNow());
        WriteSessionStat(ST::statLogName, logNameOfSession());
    });
}

}  // namespace modAppTrace

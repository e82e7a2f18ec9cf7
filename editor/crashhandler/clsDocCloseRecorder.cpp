#include "clsDocCloseRecorder.h"

#include "CrashHandlerContext.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Dates.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/TextFiles.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QSaveFile>

namespace QNMTCrashHandler {

using trace::Procedure;

namespace {

// The opening a close was last recorded for. A crash of the word processor is seen both by
// the crash handler inside it and by the error-report launcher, and both record the close:
// the second must not count the same opening again.
QString closedMarkerFile() { return modAppTrace::AppPath() + QStringLiteral("/LastRecordedClose.txt"); }

QByteArray openingKey(const ReqServer::clsUtteranceObject& record) {
    return (record.ConfigFile() + QLatin1Char('\t') + record.FileOpened()).toUtf8();
}

bool closeAlreadyRecorded(const ReqServer::clsUtteranceObject& record) {
    QFile marker(closedMarkerFile());
    return !record.FileOpened().isEmpty() && marker.open(QIODevice::ReadOnly) && marker.readAll() == openingKey(record);
}

void markCloseRecorded(const ReqServer::clsUtteranceObject& record) {
    QSaveFile marker(closedMarkerFile());
    if (!marker.open(QIODevice::WriteOnly)) return;
    marker.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    marker.write(openingKey(record));
    marker.commit();
}

}  // namespace

clsDocCloseRecorder::clsDocCloseRecorder() {
    trace::ContextScope scope(libraryContext());
    if (libraryContext().appTrace().detailLogPath.isEmpty()) modAppTrace::DefaultInitLogs(QString());
}

void clsDocCloseRecorder::RecordClose() {
    Procedure proc(libraryContext(), QStringLiteral("clsDocCloseRecorder.RecordClose"));
    proc.inner([&] {
        if (CurrentUtteranceConfig().trimmed().isEmpty()) return;
        proc.step();
        const QString closeTime = rt::CStr(rt::Now());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Recording close at: ") + closeTime);
        proc.step();
        ReqServer::clsUtteranceObject record;
        record.ReadConfigFileToObject(CurrentUtteranceConfig());
        if (closeAlreadyRecorded(record)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Close already recorded for ") + record.ConfigFile());
            return;
        }
        proc.step();
        // CalculateTimeOpen writes the record to its own file.
        record.CalculateTimeOpen(closeTime);
        markCloseRecorded(record);
    });
}

QString clsDocCloseRecorder::CurrentUtteranceConfig() const {
    Procedure proc(libraryContext(), QStringLiteral("clsDocCloseRecorder.CurrentUtteranceConfig"));
    return proc.logged([&] {
        const QStringList lines = modAppTrace::textfiles::lines(modAppTrace::CurrentUtteranceIDConfigFile());
        return lines.isEmpty() ? QString() : lines.first();
    });
}

void RegisterDocCloseRecorder() {
    com::registerClass(QLatin1String(kDocCloseRecorderProgId), QString(),
                       [] { return std::make_shared<clsDocCloseRecorder>(); });
}

}  // namespace QNMTCrashHandler

/*
 * Points the library's trace state at a temporary folder for the length of a test and reads back
 * the logs written there, under the fixed root Mar07_1405 that the setup and both readers share.
 */
#include "CrashHandlerFixture.h"

#include <QDir>
#include <QFile>

namespace crashtest {

namespace {
QString contentOf(const QString& path) {
    QFile f(path);
    // A file that can't be opened reads as empty text, so a missing log and an empty one look the
    // same to a test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

CrashHandlerFixture::CrashHandlerFixture() {
    QDir().mkpath(temp.file(QStringLiteral("Logs")));
    auto& s = QNMTCrashHandler::libraryContext().appTrace();
    // Starts from default settings, so nothing an earlier user of this context set stays in force.
    s = modAppTrace::ModuleState();
    s.appPath = temp.path();
    s.modulePath = temp.path();
    s.useSystemFolder = false;
    s.logFolder = temp.file(QStringLiteral("Logs"));
    s.detailLogPath = s.logFolder + QStringLiteral("/Mar07_1405.log");
    s.summaryLogPath = s.logFolder + QStringLiteral("/Mar07_1405Summary.log");
    s.traceLevel = 2;
}

CrashHandlerFixture::~CrashHandlerFixture() { QNMTCrashHandler::libraryContext().appTrace() = modAppTrace::ModuleState(); }

QString CrashHandlerFixture::errors() const { return contentOf(temp.file(QStringLiteral("Errors/Mar07_1405Errors.log"))); }

QString CrashHandlerFixture::detailLog() const { return contentOf(temp.file(QStringLiteral("Logs/Mar07_1405.log"))); }

}  // namespace crashtest

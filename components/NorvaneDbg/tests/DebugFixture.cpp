#include "DebugFixture.h"

#include "platform/win/ProcessIdentity.h"

#include "platform/com/Factory.h"
#include "components/NorvaneDbg/LibraryContext.h"
#include "components/NorvaneDbg/clsDebug.h"

#include <QDir>
#include <QFile>

namespace dbgtest {

// The editor's event marks a development run, so the application folder is below the data home.
DebugFixture::DebugFixture() : editorRunning(win::CreateEvent(false, false, "NorvaneDevEnvHandle")) {
    NorvaneDbg::libraryContext().appTrace() = {};
    NorvaneDbg::RegisterClass();
    RecordingController::calls.clear();
    com::registerClass(NorvaneDebugger::kDbgControllerProgId, "", [] { return std::make_shared<RecordingController>(); });
    temp.write("appdata/Norvane/QuillonMTV10/CurrentLogRoot.txt", "Mar07_1405\r\n");
}

DebugFixture::~DebugFixture() {
    for (auto& sleeper : sleepers) {
        sleeper->kill();
        sleeper->waitForFinished();
    }
    NorvaneDbg::libraryContext().appTrace() = {};
    win::CloseHandle(editorRunning);
}

QString DebugFixture::app(const QString& name) const {
    const QString folder = temp.file("appdata/Norvane/QuillonMTV10");
    return name.isEmpty() ? folder : folder + "/" + name;
}

void DebugFixture::debugInfo(const QByteArray& lines) {
    temp.write("appdata/Norvane/QuillonMTV10/DebugInfo.ini", "[DebugInfo]\r\n" + lines);
}

void DebugFixture::processList(const QList<std::pair<QString, qint64>>& entries) {
    QByteArray text = "[QNMTProcesses]\r\n";
    for (const auto& [name, id] : entries) text += name.toUtf8() + "=" + QByteArray::number(id) + "\r\n";
    // As the process monitor records them: each with the identity of the process of its id.
    text += "[QNMTProcessIdentities]\r\n";
    for (const auto& [name, id] : entries) text += name.toUtf8() + "=" + win::processIdentity(win::DWORD(id)).toUtf8() + "\r\n";
    temp.write("appdata/Norvane/QuillonMTV10/ProcessList.ini", text);
}

static QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString DebugFixture::detailLog() const { return readAll(app("Logs/Mar07_1405.log")); }
QString DebugFixture::errorsLog() const { return readAll(app("Errors/Mar07_1405Errors.log")); }

qint64 DebugFixture::startSleeper() {
    auto sleeper = std::make_unique<QProcess>();
    sleeper->start("sleep", {"120"});
    EXPECT_TRUE(sleeper->waitForStarted());
    const qint64 id = sleeper->processId();
    sleepers.push_back(std::move(sleeper));
    return id;
}

void DebugFixture::installAdplus() {
    QDir().mkpath(app("Debuggers"));
    QFile::link(testsupport::binaryFolder() + "/Adplus", app("Debuggers/Adplus.vbs"));
}

void DebugFixture::useRealDebugger() { NorvaneDebugger::RegisterDbgController(); }

}  // namespace dbgtest

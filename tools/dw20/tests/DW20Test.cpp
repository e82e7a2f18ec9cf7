#include "platform/runtime/Dates.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/ProcessIdentity.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Context.h"
#include "tests/support/ArgumentRecorder.h"
#include "tests/support/TempFolder.h"
#include "components/NorvaneDbg/LibraryContext.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "editor/crashhandler/CrashHandlerContext.h"
#include "editor/crashhandler/clsCrashHandler.h"
#include "tools/dw20/modMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The editor's event marks a development run: every component's application folder is
// below the data home. The word processor's own reporter is a script that writes its arguments.
class ErrorReporter : public ::testing::Test {
protected:
    ErrorReporter() : editorEvent(win::CreateEvent(false, false, "NorvaneDevEnvHandle")) {
        NorvaneDbg::libraryContext().appTrace() = {};
        QNMTCrashHandler::libraryContext().appTrace() = {};
        NorvaneDbg::RegisterClass();
        QNMTCrashHandler::RegisterClass();
        temp.write("appdata/Norvane/QuillonMTV10/CurrentLogRoot.txt", "Mar07_1405\r\n");
        testsupport::writeArgumentRecorder(temp.file("program/reporter"));
        temp.write("program/DW20.txt", "\"" + temp.file("program/reporter").toUtf8() + "\"\r\n");
        QDir().mkpath(app("Dumps"));
    }
    ~ErrorReporter() override {
        word.kill();
        word.waitForFinished();
        NorvaneDbg::libraryContext().appTrace() = {};
        QNMTCrashHandler::libraryContext().appTrace() = {};
        win::CloseHandle(editorEvent);
    }
    QString app(const QString& name) const { return temp.file("appdata/Norvane/QuillonMTV10/" + name); }
    QString read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString detailLog() const { return read(app("Logs/Mar07_1405.log")); }
    QString errorsLog() const { return read(app("Errors/Mar07_1405Errors.log")); }
    // The reporter's arguments, waited for a few seconds.
    QString reporterArguments(int milliseconds = 10000) const {
        return testsupport::recordedArguments(temp.file("program/reporter"), milliseconds);
    }
    void sparseFile(const QString& name, qint64 size) {
        QFile f(app("Dumps/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    int run(const QString& commandLine) {
        trace::ContextScope scope(component);
        return modMain::Main(commandLine, {temp.file("program"), [this] { return editorRunning; }});
    }
    // A running word processor, recorded by the process monitor.
    void startWord() {
        word.start("sleep", {"120"});
        ASSERT_TRUE(word.waitForStarted());
        recordWord(word.processId(), win::processIdentity(win::DWORD(word.processId())));
    }
    void recordWord(qint64 id, const QString& identity) {
        temp.write("appdata/Norvane/QuillonMTV10/ProcessList.ini", "[QNMTProcesses]\r\nWinword=" + QByteArray::number(id) +
                                                                       "\r\n[QNMTProcessIdentities]\r\nWinword=" +
                                                                       identity.toUtf8() + "\r\n");
    }

    testsupport::TempFolder temp;
    win::HANDLE editorEvent;
    trace::Context component{"QNMTDW20", "QNMTDW20"};
    bool editorRunning = true;
    QProcess word;
};

TEST_F(ErrorReporter, AWordCrashWhileTheEditorRunsIsDumpedAndTheCloseRecorded) {
    sparseFile("other.bin", 600000000);
    sparseFile("older.DMP", 150000000);
    QThread::msleep(20);
    sparseFile("newer.dmp", 150000000);
    ASSERT_NO_FATAL_FAILURE(startWord());
    {
        ReqServer::clsUtteranceObject record;
        record.SetUtteranceID(4711);
        record.SetFileOpened(rt::CStr(rt::Now().addSecs(-600)));
        record.WriteObjectToConfigFile(app("Local_4711.cfg"));
    }
    temp.write("appdata/Norvane/QuillonMTV10/CurrentUtteranceID.txt", app("Local_4711.cfg").toUtf8() + "\r\n");

    run("-x -s 5 more");
    EXPECT_FALSE(QFile::exists(app("Dumps/older.DMP")));
    EXPECT_TRUE(QFile::exists(app("Dumps/newer.dmp")));
    EXPECT_TRUE(QFile::exists(app("Dumps/other.bin")));
    EXPECT_EQ(QDir(app("Dumps")).entryList({"Winword__Hang_PID_" + QString::number(word.processId()) + "_*.dmp"}).size(), 1);
    const QString log = detailLog();
    EXPECT_EQ(log.count("deleting Dump folder exceeding 800 MB"), 1);
    EXPECT_TRUE(log.contains("Deleted dump file: " + app("Dumps/older.DMP")));
    EXPECT_TRUE(log.contains("Attaching debugger"));
    EXPECT_TRUE(log.contains("Recording close at: "));
    ReqServer::clsUtteranceObject record;
    record.ReadConfigFileToObject(app("Local_4711.cfg"));
    EXPECT_GE(record.AggregateTimeOpen(), 600);
    EXPECT_EQ(reporterArguments(300), "");
}

TEST_F(ErrorReporter, OtherCallsGoOnToTheWordProcessorsReporter) {
    run("-x -s");
    EXPECT_EQ(reporterArguments(), "-x -s");
    EXPECT_TRUE(errorsLog().contains("<member>CrashCommandLine</member>"));
    EXPECT_TRUE(detailLog().contains("Creating process with this commandline: \"" + temp.file("program/reporter") + "\" -x -s"));

    QFile::remove(temp.file("program/reporter.args"));
    editorRunning = false;
    run("-x -s 5");
    EXPECT_EQ(reporterArguments(), "-x -s 5");
    EXPECT_FALSE(modMain::CrashCommandLine("-X -s 5"));
    EXPECT_FALSE(modMain::CrashCommandLine("-x -s five"));
}

TEST_F(ErrorReporter, AFullFolderWithoutDumpsIsLoggedAndTheDumpGoesOn) {
    sparseFile("other.bin", 900000000);
    ASSERT_NO_FATAL_FAILURE(startWord());
    EXPECT_EQ(run("-x -s 5"), 0);
    EXPECT_TRUE(QFile::exists(app("Dumps/other.bin")));
    EXPECT_EQ(detailLog().count("deleting Dump folder exceeding 800 MB"), 1);
    EXPECT_TRUE(detailLog().contains("DumpPrefix = Winword_"));
    EXPECT_TRUE(errorsLog().contains("<member>CheckNDeleteCrashFiles</member>"));
}

// The word processor recorded has ended and its id names another program now: nothing is
// dumped, and the run ends with 1, saying so on standard error.
TEST_F(ErrorReporter, AStaleWordProcessorIdDumpsNothingAndSaysSo) {
    QProcess stranger;
    stranger.start("sleep", {"120"});
    ASSERT_TRUE(stranger.waitForStarted());
    recordWord(stranger.processId(), "4711 /opt/word/Winword");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("-x -s 5"), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    stranger.kill();
    stranger.waitForFinished();
    EXPECT_EQ(said.rfind("QNMTDW20: the word processor recorded in ", 0), 0u) << said;
    EXPECT_NE(said.find("does not run; nothing was dumped"), std::string::npos) << said;
    EXPECT_TRUE(QDir(app("Dumps")).entryList({"*.dmp"}).isEmpty());
    EXPECT_EQ(reporterArguments(300), "");
}

}  // namespace

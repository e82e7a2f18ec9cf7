// The uploader as a program: started as the state program starts it, against the
// development servlet.
#include "UploaderFixture.h"
#include "platform/win/Windows.h"
#include "shared/toolkit/clsUploadParams.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Runs the built uploader as a child process. A test prepares files and registered sessions, calls
// start and then finish, and judges by the logs left in the application folder and by what the
// servlet recorded. The one QProcess serves every start of a test, so each run must be finished
// before the next begins.
class LogShipperProgram : public ::testing::Test {
protected:
    // Starts the uploader with the line and the password on its input.
    void start(const QString& line, const QByteArray& password = "up load") {
        shipper.setProcessChannelMode(QProcess::ForwardedChannels);
        // The whole line travels as a single argument. An empty line becomes no argument at all,
        // not an empty one, which is what the refusal for missing arguments needs.
        shipper.start(testsupport::binaryFolder() + "/LogShipper", line.isEmpty() ? QStringList() : QStringList{line});
        ASSERT_TRUE(shipper.waitForStarted());
        shipper.write(password);
        shipper.waitForBytesWritten(10000);
        // Closing the channel marks the end of the password; a reader that waits for the end of
        // its input would otherwise hang.
        shipper.closeWriteChannel();
    }
    // 0 when every file went up; 2 for a refused start, 1 for a file that was not sent.
    void finish(int exitCode = 0) {
        ASSERT_TRUE(shipper.waitForFinished(60000));
        // Checked beside the exit code, because the code means nothing after a crash.
        EXPECT_EQ(shipper.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(shipper.exitCode(), exitCode);
    }
    QString read(const QString& relative) const { return QString::fromUtf8(fixture.folder().read("appdata/Norvane/QuillonMTV10/" + relative)); }
    // A session's parameter file naming the files.
    void registerSession(const QString& root, const QStringList& files, const QStringList& errorFiles = {}) {
        toolkit::clsUploadParams params;
        params.Init(root);
        params.SetLogin("mt01");
        for (const QString& f : files) params.AddUploadFile(f, false);
        for (const QString& f : errorFiles) params.AddUploadFile(f, true);
    }
    // Counts only what the servlet accepted with status 200, so a refused upload does not appear.
    // Backslashes are turned first, since QFileInfo would not split at them on every platform;
    // what is left is a bare name such as "Mar06_0900.zip".
    QStringList uploadedFiles() {
        QStringList names;
        for (const auto& r : fixture.servlet().log().entries())
            if (r.status == 200)
                for (const auto& f : r.files) names << QFileInfo(QString(f.fileName).replace('\\', '/')).fileName();
        return names;
    }
    // Starts with a blank so that it can be added straight to the keys before it.
    QString account() { return " CURRENTLOGIN=mt1 CURRENTSERVLETURL=" + fixture.servletUrl(); }

    logshippertest::UploaderFixture fixture;
    QProcess shipper;
};

TEST_F(LogShipperProgram, RefusesAStartWithoutLineOrLogRootIntoItsFirstLogs) {
    const std::pair<QString, const char*> refusals[] = {
        {QString(), "Unable to initialize LogShipper.exe. No command line arguments passed."},
        {"POSTSESSION=TRUE", "Unexpected command line format:  POSTSESSION=TRUE"},
        // A folder given for the log root would put the session's files outside the log folder.
        {"LOGROOT=" + fixture.logs() + account(), "not a path: "},
    };
    // Each refused start must end with code 2 and still leave its reason in the errors log. The
    // third line has complete account keys, so the path in LOGROOT is its only fault.
    for (const auto& [line, said] : refusals) {
        start(line);
        finish(2);
        const QString errors = read("Errors/LogShipperErrors.log");
        EXPECT_TRUE(read("Logs/LogShipperSummary.log").contains("Entering LogShipper"));
        EXPECT_TRUE(errors.contains(QLatin1String(said))) << errors.toStdString();
    }
    // None of the three starts got as far as making a session's parameter file.
    EXPECT_TRUE(QDir(fixture.logs() + "/UploadParamFiles").entryList(QDir::Files).isEmpty());
}

TEST_F(LogShipperProgram, AnOrdinaryRunUploadsOtherSessionsButNeverItsOwnLogs) {
    const QString older = fixture.write(fixture.logs() + "/Mar06_0900.log", "older session");
    const QString own = fixture.write(fixture.logs() + "/Mar07_1405.log", "current session");
    const QString ownListing = fixture.write(fixture.logs() + "/Mar07_1405_HKCU.log", "registry");
    registerSession("Mar06_0900", {older});
    registerSession("Mar07_1405", {own});
    // The input is empty here, so the password on the line is the one used. It is the wrong one:
    // the servlet refuses the uploads and the run ends with 1.
    start("LOGROOT=Mar07_1405 CURRENTPASSWORD=s3cret" + account(), QByteArray());
    finish(1);
    // The password on the line is taken (the state program sends none there) and never shown;
    // the line is traced before the run's own logs are chosen.
    const QString trace = read("Logs/LogShipper.log");
    EXPECT_TRUE(trace.contains("Good commandline.  Commandline: LOGROOT=Mar07_1405 CURRENTPASSWORD=******")) << trace.toStdString();
    EXPECT_FALSE(trace.contains("s3cret"));
    EXPECT_TRUE(read("Logs/Mar07_1405.log").contains("After checking parameters.  Beginning LogShipper process."));
    EXPECT_EQ(uploadedFiles().count("Mar06_0900.zip"), 0) << "the servlet refuses a wrong password";

    // Without this the entries of the refused run would be mixed with those of the next.
    fixture.servlet().log().clear();
    start("LOGROOT=Mar07_1405" + account());
    finish();
    // Taken once, so the checks below all look at the same list.
    const QStringList uploaded = uploadedFiles();
    EXPECT_TRUE(uploaded.contains("Mar06_0900.zip")) << uploaded.join(",").toStdString();
    // The listing was never registered and carries the running session's own root, yet it goes up.
    // Only the session's main and summary logs are held back, the ones this run is itself writing
    // to.
    EXPECT_TRUE(uploaded.contains("Mar07_1405_HKCU.zip")) << uploaded.join(",").toStdString();
    EXPECT_FALSE(uploaded.contains("Mar07_1405.zip"));
    EXPECT_FALSE(uploaded.contains("Mar07_1405Summary.zip"));
    const QString erase = read("EraseLog.lst");
    // The log and the zip made from it stand on lines of their own, log first.
    EXPECT_TRUE(erase.contains(older + "\n" + fixture.logs() + "/Mar06_0900.zip\n")) << erase.toStdString();
    // It names the user's logs: the user's alone, whatever the umask.
    EXPECT_EQ(QFile::permissions(fixture.app() + "/EraseLog.lst") & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    (void)ownListing;
}

// What one run uploaded, the log and its zip, the next ordinary run erases first.
TEST_F(LogShipperProgram, TheNextRunErasesWhatTheLastUploaded) {
    const QString older = fixture.write(fixture.logs() + "/Mar06_0900.log", "older session");
    registerSession("Mar06_0900", {older});
    start("LOGROOT=Mar07_1405" + account());
    finish();
    ASSERT_TRUE(uploadedFiles().contains("Mar06_0900.zip")) << uploadedFiles().join(",").toStdString();
    ASSERT_TRUE(QFile::exists(fixture.app() + "/EraseLog.lst"));

    // The new log root gives this run a summary log of its own, where the erasing is reported.
    start("LOGROOT=Mar08_0800" + account());
    finish();
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_FALSE(QFile::exists(fixture.logs() + "/Mar06_0900.zip"));
    EXPECT_TRUE(read("Logs/Mar08_0800Summary.log").contains("Erased " + older)) << read("Logs/Mar08_0800Summary.log").toStdString();
}

TEST_F(LogShipperProgram, APostSessionRunKeepsLogsOfItsOwnAndUploadsTheSession) {
    const QString own = fixture.write(fixture.logs() + "/Mar07_1405.log", "current session");
    registerSession("Mar07_1405", {own});
    // The same root as the registered session. An ordinary run would hold that session's log back
    // as its own; this one writes to logs with a PostSession name, so the session's log is free to
    // go.
    start("LOGROOT=Mar07_1405 POSTSESSION=1" + account());
    finish();
    EXPECT_TRUE(read("Logs/Mar07_1405_LogShipper_PostSession.log").contains("Good commandline."));
    EXPECT_TRUE(QFile::exists(fixture.app() + "/Errors/Mar07_1405_LogShipperErrors_PostSession.log"));
    // The general log must not even be created: the post-session logs are chosen before the first
    // line is traced.
    EXPECT_FALSE(QFile::exists(fixture.logs() + "/LogShipper.log"));
    EXPECT_TRUE(uploadedFiles().contains("Mar07_1405.zip")) << uploadedFiles().join(",").toStdString();
}

TEST_F(LogShipperProgram, APriorityRunShowsItsOwnCaptionAndTheShutdownMessageEndsItMidList) {
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        // Two digits with a leading zero give the roots Mar06_0900 to Mar06_0905.
        const QString root = QString("Mar06_09%1").arg(i, 2, 10, QChar('0'));
        files << fixture.write(fixture.logs() + "/" + root + ".log");
        registerSession(root, {files.last()});
    }
    devserver::Fault slow;
    // The delay stretches the runs, so that the polling below can find the window and the stop
    // message arrives while files are still waiting.
    slow.delayMs = 400;
    fixture.servlet().faults().add(16, slow);
    // The name is built from the run's keys: P_, the log root Mar06_0900, then the time stamp 1.
    // It must match the line passed to start, or the run would not find its upload. It names only
    // the first of the six files.
    const QString config = fixture.write(fixture.app() + "/PriorityUploads/P_Mar06_0900_1.xml",
                                         ("<PriorityUpload><summaryLog>" + files[0] + "</summaryLog></PriorityUpload>").toUtf8());
    start("LOGROOT=Mar06_0900 PRIORITYTIMESTAMP=1" + account());
    win::HWND window = 0;
    const QDeadlineTimer deadline(30000);
    // Stops at the window, after 30 seconds, or as soon as the uploader has ended, so an early
    // exit does not cost the full wait.
    while (!window && !deadline.hasExpired() && shipper.state() == QProcess::Running) {
        window = win::FindWindow(QString(), "Quillon Priority Log Uploader");
        if (!window) QThread::msleep(20);
    }
    ASSERT_TRUE(window) << "the priority run's caption";
    // The two captions must not be mixed up, since other programs tell the kinds of run apart by
    // them.
    EXPECT_EQ(win::FindWindow(QString(), "Quillon Log Uploader"), 0u);
    finish();
    // The finished priority upload takes its configuration file with it.
    EXPECT_FALSE(QFile::exists(config));
    EXPECT_TRUE(uploadedFiles().contains("Mar06_0900.zip"));
    EXPECT_EQ(uploadedFiles().size(), 1) << "a priority run takes its one upload only";

    // An ordinary run over the five sessions left, told to stop as soon as it is seen.
    fixture.servlet().log().clear();
    start("LOGROOT=Mar07_1405" + account());
    window = 0;
    const QDeadlineTimer shown(30000);
    while (!window && !shown.hasExpired() && shipper.state() == QProcess::Running) {
        window = win::FindWindow(QString(), "Quillon Log Uploader");
        if (!window) QThread::msleep(10);
    }
    ASSERT_TRUE(window);
    // WM_USER+1 is the form's QN_SHUTDOWN_UPLOADS. A run stopped this way still ends with 0: files
    // it never reached do not count as failed.
    ASSERT_TRUE(win::PostMessage(window, win::WM_USER + 1, 0, 0));
    finish();
    // How many went up before the message arrived depends on timing, so only "not all five" can be
    // asked.
    EXPECT_LT(uploadedFiles().size(), 5) << uploadedFiles().join(",").toStdString();
    EXPECT_EQ(win::FindWindow(QString(), "Quillon Log Uploader"), 0u);
}

}  // namespace

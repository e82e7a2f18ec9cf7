// The small programs a person starts by hand, driven as a person drives them: the real
// binary under a private X server with a window manager, nothing but key presses and
// clicks between the test and the program, and the result read where it lands (the
// word processor's AutoCorrect list, the shortcut template's keys, the servlet's stored
// uploads). A failure must show itself in a box or a window, never as a success.
//
// A control is clicked where the window's own layout places it: its twips rectangle in the
// client area (at the 96 dots per inch the programs run with here).
#include "tests/roads/RoadScreen.h"
#include "tests/support/BesideTheTests.h"
#include "tests/roads/XSession.h"

#include "devserver/DevServer.h"
#include "devserver/seed/DemoSeed.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/SessionErrors.h"
#include "tests/support/TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

bool waitFor(const std::function<bool()>& condition, int ms) {
    for (QDeadlineTimer deadline(ms); !deadline.hasExpired(); QThread::msleep(100))
        if (condition()) return true;
    return condition();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A control's rectangle in pixels from its twips.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

class ToolRoad : public ::testing::Test {
protected:
    void SetUp() override {
        roads::startScreen(folder, x);
        if (IsSkipped() || HasFatalFailure()) return;
        QDir().mkpath(home());
    }
    // A road that did all it meant to still fails on an error the programs logged that the
    // fault it planted does not bring.
    void TearDown() override {
        if (!HasFailure() && x) {
            const QString errors = testsupport::unplantedErrors(app(), expectedErrors);
            EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        }
        if (HasFailure() && x) keepEvidence();
        programs.clear();
        if (servlet) servlet->stop();
    }
    // The errors log's entries the fault a road plants brings, by severity and description.
    void expectError(int severity, const QString& description) {
        expectedErrors.push_back({severity, QRegularExpression(description)});
    }
    std::vector<testsupport::ExpectedError> expectedErrors;

    QString appdata() const { return folder.file(QStringLiteral("appdata")); }
    QString app() const { return appdata() + QStringLiteral("/Norvane/QuillonMTV10"); }
    // Where the person keeps their own files.
    QString home() const { return folder.file(QStringLiteral("home")); }
    QString output() const { return folder.file(QStringLiteral("program.out")); }
    QString said() const { return QString::fromUtf8(readAll(output())); }

    QString write(const QString& path, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = x->environment(QProcessEnvironment::systemEnvironment());
        environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata());
        environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
        environment.insert(QStringLiteral("HOME"), homeElsewhere.isEmpty() ? home() : homeElsewhere);
        if (!caFile.isEmpty()) environment.insert(QStringLiteral("QUILLON_CA_FILE"), caFile);
        return environment;
    }
    roads::GroupProcess& start(const QString& program, const QStringList& arguments = {}, const QString& input = {}) {
        return startIn(testsupport::binaryFolder(), program, arguments, input);
    }
    // A program from the copy of the programs in a folder.
    roads::GroupProcess& startIn(const QString& copy, const QString& program, const QStringList& arguments = {},
                                  const QString& input = {}) {
        programs.push_back(std::make_unique<roads::GroupProcess>(copy + QLatin1Char('/') + program, arguments,
                                                                  environment(), home(), output(), input));
        return *programs.back();
    }
    // The program's window, raised and focused as a click on its title would.
    QString windowOf(const QString& caption) {
        const QString window = x->waitForWindow(QLatin1Char('^') + caption + QLatin1Char('$'), 30000);
        EXPECT_FALSE(window.isEmpty()) << "no window " << caption.toStdString() << ": " << said().toStdString();
        if (!window.isEmpty()) x->activate(window);
        return window;
    }
    // A box or dialog the program raises besides its windows; empty when none comes.
    QString boxBesides(const QStringList& windows, int ms = 20000) { return x->waitForWindow(QStringLiteral("."), ms, windows); }
    // The file dialog: the full path typed into its name field, and Return.
    void chooseFile(const QStringList& windows, const QString& path) {
        const QString dialog = boxBesides(windows);
        ASSERT_FALSE(dialog.isEmpty()) << "no file dialog";
        ASSERT_TRUE(x->activate(dialog));
        ASSERT_TRUE(x->type(path));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(waitFor([&] { return x->windowName(dialog).isEmpty() || x->waitForWindow(QStringLiteral("."), 200, windows) != dialog; }, 10000));
    }

    devserver::DevServer& startServlet(bool https) {
        devserver::ServerOptions options;
        options.dataFolder = folder.file(QStringLiteral("servlet"));
        if (https) {
            const auto certificates = devserver::testing::makeTestCertificates(folder.file(QStringLiteral("certs")));
            options.https = true;
            options.certificateFile = certificates.certificateFile;
            options.keyFile = certificates.keyFile;
            caFile = certificates.caFile;
        }
        servlet = std::make_unique<devserver::DevServer>(options);
        servlet->data().addUser(QStringLiteral("demo"), QStringLiteral("demo pass"));
        servlet->start();
        return *servlet;
    }
    // The files the servlet keeps of the tools' uploads.
    QStringList storedUploads() const {
        return QDir(folder.file(QStringLiteral("servlet/uploads/binary"))).entryList(QDir::Files, QDir::Name);
    }

    void keepEvidence() {
        const QString kept = roads::keepScreen(*x);
        QFile::copy(output(), kept + QStringLiteral("/program.out"));
        for (const char* logs : {"/Logs", "/Errors"}) {
            QDirIterator files(app() + QLatin1String(logs), QDir::Files);
            while (files.hasNext()) {
                const QString file = files.next();
                QFile::copy(file, kept + QLatin1Char('/') + QFileInfo(file).fileName());
            }
        }
        std::cerr << "roads: kept the screen, the output and the logs in " << kept.toStdString() << "\n";
    }

    testsupport::TempFolder folder;
    std::unique_ptr<roads::XSession> x;
    std::vector<std::unique_ptr<roads::GroupProcess>> programs;
    std::unique_ptr<devserver::DevServer> servlet;
    QString caFile;
    QString homeElsewhere;  // HOME for the programs, when not home()
};

// A folder mounted over itself read-only, as a read-only share or disk leaves it, until the
// guard ends; false where nothing can be mounted here.
bool mountReadOnly(const QString& folder) {
    return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), folder, folder}) == 0 &&
           QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder}) == 0;
}
void unmount(const QString& folder) { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder}); }

// The lines of the output that begin so.
qsizetype linesBeginning(const QString& output, const QString& head) {
    qsizetype n = 0;
    for (const QString& line : output.split(QLatin1Char('\n'))) n += line.startsWith(head);
    return n;
}

// A three-line list in the default (Dictaphone) format, chosen with Browse...: the entries
// reach the AutoCorrect list the editor reads, nothing is left beside the user's file; an
// import that cannot reach the list says so in a box.
TEST_F(ToolRoad, CorrectionLoader) {
    const QString list = write(home() + QStringLiteral("/list.esp"), "pt\tpatient\r\nhx\thistory\r\nbp\tblood pressure\r\n");
    start(QStringLiteral("CorrectionLoader"));
    const QString window = windowOf(QStringLiteral("Norvane Correction Loader Tool"));
    ASSERT_FALSE(window.isEmpty());
    const QString acl = app() + QStringLiteral("/Office/MSO1033.acl");
    ASSERT_TRUE(x->clickIn(window, twips(3300, 840, 1200, 375)));  // Browse...
    ASSERT_NO_FATAL_FAILURE(chooseFile({window}, list));
    ASSERT_TRUE(waitFor([&] { return readAll(acl).contains("blood pressure"); }, 20000)) << "nothing reached " << acl.toStdString();
    for (const char* entry : {"\"pt\"", "\"patient\"", "\"hx\"", "\"history\"", "\"bp\""})
        EXPECT_TRUE(readAll(acl).contains(entry)) << entry;
    EXPECT_TRUE(boxBesides({window}, 2000).isEmpty()) << "a box after a good import";
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("list.esp")});
    EXPECT_TRUE(QFile::exists(app() + QStringLiteral("/Templates/Normal.dot")));
    // Nothing outside the application folder: not the file dialog's settings, not the runtime folder.
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/.config/QtProject.conf")));
    EXPECT_TRUE(QFile::exists(app() + QStringLiteral("/QtProject.conf")));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("appdata*")}, QDir::Dirs), QStringList{QStringLiteral("appdata")});

    // The list turned into a folder cannot be read or written: the second import fails.
    expectError(2, QStringLiteral("The AutoCorrect list cannot be read: "));
    ASSERT_TRUE(QFile::remove(acl));
    ASSERT_TRUE(QDir().mkpath(acl));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->clickIn(window, twips(3300, 840, 1200, 375)));
    ASSERT_NO_FATAL_FAILURE(chooseFile({window}, list));
    const QString box = boxBesides({window});
    ASSERT_FALSE(box.isEmpty()) << "the failed import showed nothing";
    EXPECT_EQ(x->windowName(box), QStringLiteral("CorrectionLoader"));
}

// A list with a TAB between an abbreviation and its text, a blank, and a line without
// either, imported with Import...: the good lines reach the AutoCorrect list as soon as the
// import's end is told in a box.
TEST_F(ToolRoad, CorrectionAdder) {
    const QString list = write(home() + QStringLiteral("/adds.txt"), "pt patient\r\nbp\tblood pressure\r\nlonely\r\nhx ^bhistory^b\r\n");
    start(QStringLiteral("CorrectionAdder"));
    const QString window = windowOf(QStringLiteral("Norvane AutoCorrect Import Utility"));
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(x->clickIn(window, twips(120, 5550, 1500, 375)));  // Import...
    ASSERT_NO_FATAL_FAILURE(chooseFile({window}, list));
    const QString box = boxBesides({window});
    ASSERT_FALSE(box.isEmpty()) << "the import's end was not told";
    EXPECT_EQ(x->windowName(box), QStringLiteral("Norvane AutoCorrect Import Utility"));
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    const QString acl = app() + QStringLiteral("/Office/MSO1033.acl");
    ASSERT_TRUE(waitFor([&] { return readAll(acl).contains("history"); }, 20000)) << "nothing reached " << acl.toStdString();
    const QByteArray entries = readAll(acl);
    EXPECT_TRUE(entries.contains("\"bp\"")) << "the TAB-separated line was not taken";
    EXPECT_TRUE(entries.contains("\"blood pressure\""));
    EXPECT_TRUE(entries.contains("\"pt\""));
    EXPECT_FALSE(entries.contains("lonely"));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/Office/MSO1033.acl")));
}

// Saved shortcuts imported into the shortcut template beside the copy of the program the
// person started, though the application folder names another installation's module folder
// (its editor ran last); a damaged list is an error box and changes nothing.
TEST_F(ToolRoad, KeyMapper) {
    const QString other = folder.file(QStringLiteral("other"));
    const QString copy = folder.file(QStringLiteral("copy"));
    for (const QString& installation : {other, copy}) {
        QDir().mkpath(installation);
        for (const char* name : {"QuillonShortCuts.dot", "QuillonShortCuts.dot.keys"})
            ASSERT_TRUE(QFile::copy(testsupport::binaryFolder() + QLatin1Char('/') + QLatin1String(name), installation + QLatin1Char('/') + QLatin1String(name)));
    }
    ASSERT_TRUE(QFile::copy(testsupport::binaryFolder() + QStringLiteral("/KeyMapper"), copy + QStringLiteral("/KeyMapper")));
    write(copy + QStringLiteral("/QuillonMT"), "");  // the copy is an installation of its own
    write(app() + QStringLiteral("/ModulePath.txt"), other.toUtf8());
    write(app() + QStringLiteral("/ShortCuts.xml"),
          "<ShortCuts><ShortCut><Command>QuillonShortCuts.Module1.Play</Command><KeyCode>1123</KeyCode></ShortCut></ShortCuts>");
    const QString keys = copy + QStringLiteral("/QuillonShortCuts.dot.keys");
    const QByteArray othersKeys = readAll(other + QStringLiteral("/QuillonShortCuts.dot.keys"));
    startIn(copy, QStringLiteral("KeyMapper"));
    const QString window = windowOf(QStringLiteral("Quillon MT ShortCut Assigner"));
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(x->clickIn(window, twips(240, 300, 2800, 600)));  // Import Saved ShortCuts
    ASSERT_TRUE(waitFor([&] { return readAll(keys).contains("1123"); }, 20000)) << readAll(keys).toStdString();
    EXPECT_FALSE(readAll(keys).contains("\"keyCode\": 115")) << "the saved list replaces the template's keys";
    EXPECT_TRUE(boxBesides({window}, 2000).isEmpty()) << "a box after a good import";
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/Office/MSO1033.acl")));
    EXPECT_EQ(readAll(other + QStringLiteral("/QuillonShortCuts.dot.keys")), othersKeys) << "another installation's template changed";
    EXPECT_EQ(QDir(other).entryList(QDir::Files), (QStringList{QStringLiteral("QuillonShortCuts.dot"), QStringLiteral("QuillonShortCuts.dot.keys")}));

    write(app() + QStringLiteral("/ShortCuts.xml"), "<ShortCuts><ShortCut>");
    expectError(2, QStringLiteral("^Error 14 loading .*ShortCuts\\.xml: "));
    expectError(2, QStringLiteral("^KeyMapper has encountered an unexpected problem\\."));
    const QByteArray before = readAll(keys);
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->clickIn(window, twips(240, 300, 2800, 600)));
    const QString box = boxBesides({window});
    ASSERT_FALSE(box.isEmpty()) << "the damaged list showed nothing";
    EXPECT_EQ(readAll(keys), before);
}

// An application folder an earlier session left, now read-only: the editor and each small
// program that writes there say once why they cannot start, in a box of their name and in a
// line on the terminal that begins with it, and end with 1 once the box is closed; none waits
// or spins on its logs.
TEST_F(ToolRoad, AReadOnlyApplicationFolderIsToldOnceByEachProgram) {
    write(app() + QStringLiteral("/Logs/Dec28_1405.log"), "an earlier session's trace\r\n");
    if (!mountReadOnly(app())) GTEST_SKIP() << "no folder can be mounted read-only here";
    struct Unmount {
        QString folder;
        ~Unmount() { unmount(folder); }
    } unmounted{app()};
    // The editor says it in the words of its own start check, under that check's title.
    const struct {
        const char* program;
        QStringList arguments;
        const char* title = nullptr;
    } starts[] = {
        {"QuillonMT", {}, "Quillon Warning"},
        {"QNMTCrashRecovery", {QStringLiteral("APPPATH=") + testsupport::binaryFolder(), QStringLiteral("LOGROOT=Dec28_1405"), QStringLiteral("RESTART=False")}},
        {"LogShipper", {QStringLiteral("LOGROOT=Dec28_1405"), QStringLiteral("CURRENTLOGIN=demo"), QStringLiteral("CURRENTSERVLETURL=http://127.0.0.1:9/")}},
        {"CorrectionLoader", {}},
        {"QNMTHangDumper", {QStringLiteral("Routine=modMain.Main"), QStringLiteral("ErrNumToCheck=5")}},
        {"CorrectionAdder", {}},
        {"NorvaneSupport", {QStringLiteral("TYPE=2")}},
        {"QNMTProcMon", {}},
        {"SetupLauncher", {QStringLiteral("APPPATH=") + app(), QStringLiteral("INSTALLPACKAGEPATH=") + app() + QStringLiteral("/Downloads")}},
        {"QNMTLogger", {QStringLiteral("AppPath=") + app(), QStringLiteral("AppName=QuillonMT"), QStringLiteral("LogRoot=Dec28_1405")}},
    };
    for (const auto& start : starts) {
        const QString program = QLatin1String(start.program);
        roads::GroupProcess& run = this->start(program, start.arguments);
        const QString title = start.title ? QLatin1String(start.title) : program;
        const QString box = x->waitForWindow(QLatin1Char('^') + title + QLatin1Char('$'), 20000);
        ASSERT_FALSE(box.isEmpty()) << program.toStdString() << " showed no box: " << said().toStdString();
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(run.waitForExit(10000)) << program.toStdString() << " still runs";
        EXPECT_EQ(run.exitCode(), 1) << program.toStdString();
        const QString head =
            program + QStringLiteral(": ") +
            (start.title ? QStringLiteral("Your login account on this computer does not have permission to write to the following "
                                          "directory: ") + app()
                         : program + QStringLiteral(" cannot start: the folder ") + app() +
                               QStringLiteral(" cannot be written (Read-only file system)"));
        EXPECT_EQ(linesBeginning(said(), head), 1) << said().toStdString();
    }
    EXPECT_EQ(readAll(app() + QStringLiteral("/Logs/Dec28_1405.log")), "an earlier session's trace\r\n");
}

// Started by hand without the editor's arguments, a stale WordPID.txt beside it: it says so on
// the terminal and ends with code 2; no window comes, and no editor is started.
TEST_F(ToolRoad, QNMTCrashRecovery) {
    write(app() + QStringLiteral("/WordPID.txt"), "1073741824\r\n");
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("FOO=bar")}}) {
        roads::GroupProcess& run = start(QStringLiteral("QNMTCrashRecovery"), arguments);
        ASSERT_TRUE(run.waitForExit(10000)) << "it still runs";
        EXPECT_EQ(run.exitCode(), 2);
    }
    EXPECT_TRUE(said().contains(QStringLiteral("QNMTCrashRecovery: started without the editor's arguments"))) << said().toStdString();
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("^Quillon MT"), 2000).isEmpty()) << "a window came";
    EXPECT_FALSE(QFile::exists(app() + QStringLiteral("/Logs"))) << "it acted on the application folder";
}

// Started as an installation starts it after a crash, with no word processor to wait for:
// once its seconds are up, the crash report comes in the shared error box as a system
// error, before anything is ended or started again.
TEST_F(ToolRoad, QuillonTimedCH) {
    write(app() + QStringLiteral("/CrashHandler.txt"), "Error 5: Invalid procedure call\r\n");
    expectError(1, QStringLiteral("^Error 5: Invalid procedure call"));
    expectError(2, QStringLiteral("^Quillon has encountered a system error which prevents it from continuing:"));
    start(QStringLiteral("QuillonTimedCH"), {QStringLiteral("GLOBALLOG=") + app() + QStringLiteral("/Logs/Mar07_1405.log"),
                                              QStringLiteral("APPPATH=") + app(), QStringLiteral("WAITSECS=1")});
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Quillon Warning Message$"), 30000).isEmpty())
        << "no box of the system error: " << said().toStdString();
}

// Started as a person starts it, the password piped in with a line end, the servlet's plain address: its
// window shows the progress and the servlet stores the session's logs; a log root given as
// a folder is refused in the window and on the terminal, with code 1, and nothing is sent.
TEST_F(ToolRoad, LogShipper) {
    startServlet(false);
    const QString session = write(app() + QStringLiteral("/Logs/Dec28_1405.log"), "the session's trace\r\n");
    write(app() + QStringLiteral("/Logs/UploadParamFiles/Dec28_1405.xml"),
          "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<UploadLogParameters>\r\n    <Login>demo</Login>\r\n"
          "    <Institution>DevInstitution</Institution>\r\n    <UploadFile>" + session.toUtf8() +
              "</UploadFile>\r\n</UploadLogParameters>\r\n");
    // As `echo "$PW" |` hands it: with its line end.
    const QString password = write(folder.file(QStringLiteral("password")), "demo pass\n");
    const QStringList common{QStringLiteral("CURRENTLOGIN=demo"), QStringLiteral("CURRENTSERVLETURL=") + servlet->servletUrl(),
                             QStringLiteral("SHOWPROGRESS=True"), QStringLiteral("POSTSESSION=True")};

    roads::GroupProcess& run = start(QStringLiteral("LogShipper"), QStringList{QStringLiteral("LOGROOT=Dec28_1405")} + common, password);
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Quillon Log Uploader$"), 20000).isEmpty()) << "no progress shown";
    ASSERT_TRUE(run.waitForExit(30000) || !run.running());
    EXPECT_EQ(run.exitCode(), 0) << said().toStdString();
    const QStringList stored = storedUploads();
    EXPECT_TRUE(stored.filter(QStringLiteral("log_Dec28_1405.zip")).size() == 1) << stored.join(QLatin1Char(',')).toStdString();

    roads::GroupProcess& refused =
        start(QStringLiteral("LogShipper"), QStringList{QStringLiteral("LOGROOT=") + app() + QStringLiteral("/Logs")} + common, password);
    // The uploader's own warnings are of severity 3: a log root that names no session's logs.
    expectError(3, QStringLiteral("^File not found$"));
    expectError(3, QStringLiteral("^Unable to get option because localsettings uninitialized\\.$"));
    expectError(2, QStringLiteral("^Unable to initialize LogShipper\\.exe\\. LOGROOT is the name"));
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Quillon Log Uploader$"), 20000).isEmpty()) << "the refusal showed nothing";
    ASSERT_TRUE(refused.waitForExit(30000) || !refused.running());
    EXPECT_EQ(refused.exitCode(), 2);  // a usage error
    EXPECT_TRUE(said().contains(QStringLiteral("LogShipper: Unable to initialize LogShipper.exe. LOGROOT is the name"))) << said().toStdString();
    EXPECT_EQ(storedUploads(), stored);
}

// Upload Diagnostics... with a login and an institution typed in: a crash dump goes to the
// servlet; with the servlet refusing it, a box says so. Run Diagnostics... with the editor
// ticked while it does not run, its recorded id now another program's: a box says nothing
// was dumped, and nothing was.
TEST_F(ToolRoad, QuillonDiagnostics) {
    devserver::DevServer& server = startServlet(true);
    server.data().addUser(QStringLiteral("logger"), QStringLiteral("dump pass"));
    write(app() + QStringLiteral("/PrivateSettings.ini"),
          ("[Secrets]\r\nDiagnosticsWebHost=127.0.0.1\r\nDiagnosticsServerPort=" + QString::number(server.port()) +
           "\r\nDiagnosticsServletPath=" + devserver::DevServer::servletPath +
           "\r\nDiagnosticsUploadPassword=dump pass\r\nDiagnosticsSupportAddress=support@quillon.example\r\n")
              .toUtf8());
    QFile::setPermissions(app() + QStringLiteral("/PrivateSettings.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    write(app() + QStringLiteral("/Dumps/Crash/QuillonMT__1234__2nd_Chance_AV.dmp"), "dump");
    start(QStringLiteral("QuillonDiagnostics"));
    const QString main = windowOf(QStringLiteral("Quillon Diagnostics"));
    ASSERT_FALSE(main.isEmpty());

    ASSERT_TRUE(x->clickIn(main, twips(6340, 360, 2300, 495)));  // Upload Diagnostics...
    const QString upload = windowOf(QStringLiteral("Form2"));
    ASSERT_FALSE(upload.isEmpty());
    ASSERT_TRUE(x->clickIn(upload, twips(1500, 240, 2900, 345)));
    ASSERT_TRUE(x->type(QStringLiteral("demo")));
    ASSERT_TRUE(x->clickIn(upload, twips(1500, 780, 2900, 345)));
    ASSERT_TRUE(x->type(QStringLiteral("DevInstitution")));
    ASSERT_TRUE(x->clickIn(upload, twips(1500, 1500, 1800, 420)));  // Begin Upload
    ASSERT_TRUE(waitFor([&] { return !storedUploads().filter(QStringLiteral("2nd_Chance_AV.dmp.zip")).isEmpty(); }, 20000))
        << "the servlet got no dump";
    EXPECT_TRUE(boxBesides({main, upload}, 2000).isEmpty()) << "a box after a good upload";

    server.faults().add(3, {devserver::Fault::Kind::Status, 202, "Not today", 0, -1});
    expectError(2, QStringLiteral("^An error occurred while attempting to upload .*QuillonMT__1235__2nd_Chance_AV\\.dmp"));
    write(app() + QStringLiteral("/Dumps/Crash/QuillonMT__1235__2nd_Chance_AV.dmp"), "dump");
    ASSERT_TRUE(x->activate(upload));
    ASSERT_TRUE(x->clickIn(upload, twips(1500, 1500, 1800, 420)));
    QString box = boxBesides({main, upload});
    ASSERT_FALSE(box.isEmpty()) << "the refused upload showed nothing";
    EXPECT_EQ(x->windowName(box), QStringLiteral("Quillon MT Diagnostics"));
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return boxBesides({main, upload}, 200).isEmpty(); }, 10000));

    // The editor ended long ago; its id now names another program of the user's.
    QProcess stranger;
    stranger.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(stranger.waitForStarted());
    const QString strangerId = QString::number(stranger.processId());
    write(app() + QStringLiteral("/ProcessList.ini"), ("[QNMTProcesses]\r\nQuillonMT=" + strangerId +
                                                       "\r\n[QNMTProcessIdentities]\r\nQuillonMT=4711 " +
                                                       testsupport::binaryFolder() + "/QuillonMT\r\n").toUtf8());
    // The keyboard went back to the upload window, which had it last: she clicks the main one.
    ASSERT_TRUE(x->clickTitleOf(main));
    ASSERT_TRUE(x->activate(main));
    ASSERT_TRUE(x->clickIn(main, twips(240, 360, 2300, 495)));  // Run Diagnostics...
    const QString dialog = windowOf(QStringLiteral("Processes To Diagnose"));
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(x->clickIn(dialog, twips(360, 240 + 6 * 420, 300, 300)));  // QuillonMT's box
    ASSERT_TRUE(x->clickIn(dialog, twips(360, 3300, 1200, 375)));            // Ok
    box = boxBesides({main, upload, dialog});
    ASSERT_FALSE(box.isEmpty()) << "the diagnostics run showed nothing";
    EXPECT_EQ(x->windowName(box), QStringLiteral("Quillon MT Diagnostics"));
    QString logs;
    QDirIterator files(app() + QStringLiteral("/Logs"), QDir::Files);
    while (files.hasNext()) logs += QString::fromUtf8(readAll(files.next()));
    EXPECT_TRUE(logs.contains(QStringLiteral("No running process to dump among: QuillonMT")));
    EXPECT_TRUE(logs.contains(QStringLiteral("QuillonMT is not running (process ") + strangerId)) << "the stale id was taken";
    EXPECT_TRUE(QDir(app() + QStringLiteral("/Dumps")).entryList({QStringLiteral("*.dmp")}, QDir::Files).isEmpty());
    stranger.kill();
    stranger.waitForFinished();
    EXPECT_FALSE(logs.contains(QStringLiteral("Displaying diagnostics warning"))) << "the notice came and went";
}

// The demo's newer release as the state program has it fetched and installed: the downloader
// takes it over TLS from the servlet's HTTPS port into the release folder, the installer
// starter checks it against the hash the release information pins and starts it, and it
// unpacks this build's programs into a new installation folder, which says the new version.
TEST_F(ToolRoad, ReleasePackage) {
    const auto certificates = devserver::testing::makeTestCertificates(folder.file(QStringLiteral("certs")));
    caFile = certificates.caFile;
    devserver::ServerOptions options;
    options.dataFolder = folder.file(QStringLiteral("servlet"));
    options.certificateFile = certificates.certificateFile;
    options.keyFile = certificates.keyFile;
    options.templatePagesPort = 0;
    servlet = std::make_unique<devserver::DevServer>(options);
    servlet->data().addUser(QStringLiteral("demo"), QStringLiteral("demo pass"));
    devserver::seedDemoInstitution(servlet->data(), testsupport::besideTheTests(QStringLiteral(QUILLON_RELEASE_PACKAGE_FROM_THE_TESTS)));
    servlet->start();
    const QByteArray offer = readAll(folder.file(QStringLiteral("servlet/offers/release.xml")));
    const QString installUrl = QString::fromUtf8(offer).section(QStringLiteral("<installURL>"), 1).section(QLatin1Char('<'), 0, 0);
    ASSERT_FALSE(installUrl.isEmpty()) << offer.toStdString();

    // The state program leaves the release information and the account beside the release,
    // and starts the download into it.
    const auto startTheDownload = [&](const QString& into) -> roads::GroupProcess& {
        write(into + QStringLiteral("/CurRelInfo.xml"), offer);
        write(into + QStringLiteral("/DownloadAccount.txt"), "demo:demo pass");
        QFile::setPermissions(into + QStringLiteral("/DownloadAccount.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return start(QStringLiteral("NorvaneDownloader"),
                     {QStringLiteral("DOWNLOADPATCH=TRUE"),
                      QStringLiteral("DownloadURL=") + servlet->templatePagesUrl() + QStringLiteral("/common/") + installUrl,
                      QStringLiteral("LocalDownloadDir=") + into, QStringLiteral("LogFile=") + app() + QStringLiteral("/Logs/Dec29_1800.log"),
                      QStringLiteral("AccountFile=") + into + QStringLiteral("/DownloadAccount.txt")});
    };
    const QString release = app() + QStringLiteral("/Installs/10_1_0");
    roads::GroupProcess& download = startTheDownload(release);
    ASSERT_TRUE(download.waitForExit(120000)) << "the download still runs";
    ASSERT_EQ(download.exitCode(), 0) << said().toStdString();
    EXPECT_EQ(readAll(release + QStringLiteral("/Download.flg")), "Finished download\r\n");
    EXPECT_EQ(readAll(release + QStringLiteral("/QNPatch.exe")), readAll(testsupport::besideTheTests(QStringLiteral(QUILLON_RELEASE_PACKAGE_FROM_THE_TESTS))));
    EXPECT_FALSE(QFileInfo::exists(release + QStringLiteral("/DownloadAccount.txt"))) << "the account outlived the download";
    for (const QString& package : {testsupport::besideTheTests(QStringLiteral(QUILLON_RELEASE_PACKAGE_FROM_THE_TESTS)), release + QStringLiteral("/QNPatch.exe")})
        EXPECT_FALSE(QFile::permissions(package) & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) << package.toStdString();

    // One byte changed in the middle of the package: it refuses before it writes anything.
    QByteArray damaged = readAll(release + QStringLiteral("/QNPatch.exe"));
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x01);
    const QString damagedPackage = write(folder.file(QStringLiteral("damaged/QNPatch.exe")), damaged);
    QProcess refused;
    refused.setProcessEnvironment(environment());
    refused.start(QStringLiteral("sh"), {damagedPackage, QStringLiteral("--prefix=") + folder.file(QStringLiteral("damaged/root"))});
    ASSERT_TRUE(refused.waitForFinished(60000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(refused.readAllStandardError().contains("the package is damaged"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("damaged/root")))) << "the damaged package wrote something";

    roads::GroupProcess& launcher =
        start(QStringLiteral("SetupLauncher"), {QStringLiteral("APPPATH=") + app(), QStringLiteral("INSTALLPACKAGEPATH=") + release});
    ASSERT_TRUE(launcher.waitForExit(60000)) << "the installer starter still waits";
    EXPECT_EQ(launcher.exitCode(), 0) << said().toStdString();
    const QString installed = home() + QStringLiteral("/QuillonMT_10_1_0");
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(installed); }, 120000)) << "nothing was installed: " << said().toStdString();
    EXPECT_EQ(readAll(installed + QStringLiteral("/Version.txt")), "10.1.0\n");
    EXPECT_EQ(readAll(installed + QStringLiteral("/version.txt")), "10.1.0\n");
    const QStringList logs = QDir(app() + QStringLiteral("/QuillonMSILogs")).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1) << "no installer log";
    EXPECT_TRUE(readAll(app() + QStringLiteral("/QuillonMSILogs/") + logs[0]).contains("Installed QuillonMT 10.1.0 in " + installed.toUtf8()));

    // The installed programs run from their new folder.
    for (const QString& program : {QStringLiteral("NorvaneDownloader"), QStringLiteral("SetupLauncher"), QStringLiteral("QuillonMT")}) {
        roads::GroupProcess& run = startIn(installed, program, {QStringLiteral("--help")});
        ASSERT_TRUE(run.waitForExit(30000)) << program.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << program.toStdString() << ": " << said().toStdString();
    }
    // Offered again where it cannot install: its folder there already, a full disk, a folder
    // it may not write. Each is told in a box with the reason, never as a damaged package, and
    // the installation there is never written over.
    write(installed + QStringLiteral("/Version.txt"), "kept\n");
    const QString fullHome = folder.file(QStringLiteral("full")), readOnlyHome = folder.file(QStringLiteral("readonly"));
    QDir().mkpath(fullHome);
    QDir().mkpath(readOnlyHome);
    const bool mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                                     QStringLiteral("size=1m"), QStringLiteral("tmpfs"), fullHome}) == 0 &&
                         mountReadOnly(readOnlyHome);
    struct Unmount {
        QStringList folders;
        ~Unmount() {
            for (const QString& folder : folders) unmount(folder);
        }
    } unmounted{{fullHome, readOnlyHome}};
    const struct {
        QString home;
        QString why;
    } refusals[] = {
        {QString(), installed + QStringLiteral(" exists already")},
        {fullHome, QStringLiteral("the disk that holds ") + fullHome + QStringLiteral(" is full")},
        {readOnlyHome, QStringLiteral("Read-only file system")},
    };
    for (const auto& refusal : refusals) {
        if (!refusal.home.isEmpty() && !mounted) continue;
        homeElsewhere = refusal.home;
        roads::GroupProcess& again =
            start(QStringLiteral("SetupLauncher"), {QStringLiteral("APPPATH=") + app(), QStringLiteral("INSTALLPACKAGEPATH=") + release});
        const QString box = x->waitForWindow(QStringLiteral("^New Quillon Release$"), 60000);
        ASSERT_FALSE(box.isEmpty()) << "no box for " << refusal.why.toStdString() << ": " << said().toStdString();
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(again.waitForExit(30000)) << "the installer starter still waits";
        EXPECT_EQ(again.exitCode(), 1);
        const QStringList told = said().split(QLatin1Char('\n')).filter(QStringLiteral("SetupLauncher: the installation failed: "));
        ASSERT_FALSE(told.isEmpty()) << said().toStdString();
        EXPECT_TRUE(told.last().contains(refusal.why)) << told.last().toStdString();
        EXPECT_FALSE(told.last().contains(QStringLiteral("damaged"))) << told.last().toStdString();
    }
    homeElsewhere.clear();
    EXPECT_EQ(readAll(installed + QStringLiteral("/Version.txt")), "kept\n");

    // A package damaged on its way (one byte of the served one changed, its length kept) is
    // verified as it arrives: it goes, unflagged, so no exit offers it, and the run says why.
    const QString served = folder.file(QStringLiteral("servlet/downloads/QuillonMT_10_1_0/QNPatch.exe"));
    expectError(2, QStringLiteral("QNPatch\\.exe does not match its pinned SHA-256: it is not offered\\.$"));
    QByteArray changed = readAll(served);
    ASSERT_FALSE(changed.isEmpty());
    changed[changed.size() / 3] = char(changed[changed.size() / 3] ^ 0x01);
    write(served, changed);
    const QString second = app() + QStringLiteral("/Installs/10_1_0_again");
    roads::GroupProcess& damagedDownload = startTheDownload(second);
    const QString told = x->waitForWindow(QStringLiteral("^Download Error$"), 120000);
    ASSERT_FALSE(told.isEmpty()) << "the damaged download was not told: " << said().toStdString();
    ASSERT_TRUE(x->activate(told));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(damagedDownload.waitForExit(30000)) << "the download still runs";
    EXPECT_EQ(damagedDownload.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral("/Download.flg"))) << "the damaged package is offered at the exit";
    EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral("/QNPatch.exe"))) << "the damaged package was kept";
}

}  // namespace

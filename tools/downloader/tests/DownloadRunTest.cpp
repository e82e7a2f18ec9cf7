/*
 * Runs the downloader's form from command line to exit code against a local servlet, with the
 * message boxes scripted and the package start replaced by a recorder. A test serves a length file
 * and a package, pins a hash where one is wanted, calls run(), and then looks at the exit code,
 * the release folder, the summary log and the boxes. Except in the hand-started run, the files
 * come from /common/rel and land in the temporary folder's "release". Boxes, percentages and
 * starts pile up over a test's runs, so a test that runs twice clears what it counts.
 */
#include "tools/downloader/Form1.h"
#include "tools/downloader/ModDownloader.h"
#include "components/releaseinfo/PackageCheck.h"
#include "tools/routeprobe/tests/SupportServlet.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/IniFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// 3000 + 3 = 3003 bytes, the length the tests announce for a whole package.
const QByteArray kPackage = QByteArray(3000, 'p') + "end";

// The member order matters: the servlet works inside m_folder and the override refers to
// m_prompts, so each is declared after what it uses and is destroyed before it.
class DownloadRun : public ::testing::Test {
protected:
    DownloadRun() : m_component("NorvaneDownloader", "NorvaneDownloader"), m_servlet(m_folder.file("work")), m_override(m_prompts) {
        m_component.appTrace().appPath = m_folder.path();
        m_component.appTrace().modulePath = m_folder.path();
        // The hand-started run shows this version with underscores: "ver10_2_5" in the address and
        // "10_2_5" in the local folder.
        m_folder.write("version.txt", "10.2.5\r\n");
        m_scope.emplace(m_component);
        m_servlet.server().data().addUser("common", "ninepass1");
        QDir().mkpath(m_folder.file("Logs"));
        QDir().mkpath(m_folder.file("release"));
        writeAccount("common:ninepass1", QFile::ReadOwner | QFile::WriteOwner);
    }
    // A completed run deletes this file, so a test that wants a further run to reach the server
    // writes it again first.
    void writeAccount(const QByteArray& account, QFile::Permissions permissions) {
        m_folder.write("release/DownloadAccount.txt", account);
        QFile::setPermissions(m_folder.file("release/DownloadAccount.txt"), permissions);
    }
    // Puts a file where the servlet serves /common/rel/<name>.
    void serve(const QString& name, const QByteArray& content) {
        // The address says /common/rel, but the file belongs in downloads/rel under the servlet's
        // root. Opening for writing empties an older file, so serving a name again replaces its
        // content.
        const QString folder = m_servlet.server().data().root() + "/downloads/rel";
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        // A fatal assertion leaves only this function; the test that called it goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString url() { return m_servlet.server().baseUrl() + "/common/rel"; }
    QString stateCommandLine(const QString& address = {}) {
        return "DOWNLOADPATCH=TRUE DownloadURL=" + (address.isEmpty() ? url() : address) + " LocalDownloadDir=" +
               m_folder.file("release") + " LogFile=" + m_folder.file("Logs/Dec19_1200.log") + " AccountFile=" +
               m_folder.file("release/DownloadAccount.txt");
    }
    // Makes a fresh form for each run. The recorders go in after the form is built, because the
    // form fills in the view itself and would replace any set earlier.
    int run(const QString& commandLine) {
        Form1 form(m_component);
        // Reports success without starting anything, so the run goes on as if the package had
        // started.
        ModDownloader::view().startPackage = [this](const QString& package) {
            m_started << package;
            return true;
        };
        ModDownloader::view().showPercent = [this](qint16 percent) { m_percents << percent; };
        return form.Form_Load(commandLine);
    }
    QString summary() const { return QString::fromUtf8(m_folder.read("Logs/Dec19_1200Summary.log")); }
    // The SHA-256 the administrator's setting pins for a package.
    void pin(const QByteArray& package) {
        // No test here writes release information beside the package, so the pin is found through
        // the setting, in the settings file of the folder the fixture made the application's.
        win::WritePrivateProfileString("Secrets", packagecheck::kHashSetting,
                                       QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex()),
                                       m_folder.file(builtinsecrets::kFileName));
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : m_prompts.shown()) texts << shown.title + " | " + shown.text;
        return texts;
    }

    testsupport::TempFolder m_folder;
    trace::Context m_component;
    // Optional, so that the scope can begin in the constructor's body, once the paths and the
    // version file are in place.
    std::optional<trace::ContextScope> m_scope;
    supporttest::SupportServlet m_servlet;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_override;
    QStringList m_started;
    QList<qint16> m_percents;
};

// The message is read from the log named on the command line, so LOGFILE has to take effect before
// the missing address is reported.
TEST_F(DownloadRun, OnlyALogFileEndsWithExitCodeOne) {
    EXPECT_EQ(run("LOGFILE=" + m_folder.file("Logs/Dec19_1200.log")), 1);
    EXPECT_TRUE(summary().contains("No download URL supplied in command line.")) << summary().toStdString();
    EXPECT_TRUE(summary().contains("in NorvaneDownloader.Form1.Form_Load."));
}

TEST_F(DownloadRun, ALengthThatIsNoNumberEndsWithExitCodeOne) {
    serve("plength.txt", "abc\r\n");
    // The package is served too, so its absence afterwards shows that the run stopped at the
    // length and did not go on to fetch it.
    serve("QNPatch.exe", kPackage);
    EXPECT_EQ(run(stateCommandLine()), 1);
    EXPECT_TRUE(summary().contains("Unexpected content in length.txt: \r\nabc")) << summary().toStdString();
    EXPECT_FALSE(QFile::exists(m_folder.file("release/QNPatch.exe")));
}

// A run with a command line stops at the flag: the start recorder stays empty, and so does the
// progress recorder, although all 3003 bytes arrived and the pin matches.
TEST_F(DownloadRun, ACompletePackageLeavesTheFlagAndStartsNothing) {
    serve("plength.txt", QByteArray::number(kPackage.size()) + "\r\n");
    serve("QNPatch.exe", kPackage);
    pin(kPackage);
    EXPECT_EQ(run(stateCommandLine()), 0);
    EXPECT_EQ(m_folder.read("release/QNPatch.exe"), kPackage);
    EXPECT_EQ(m_folder.read("release/Download.flg"), "Finished download\r\n");
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_TRUE(m_percents.isEmpty());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
    EXPECT_FALSE(summary().contains("ninepass1"));
    EXPECT_FALSE(QFile::exists(m_folder.file("release/DownloadAccount.txt"))) << "the account outlived its use";
}

// A whole package that is not the one the release pins (damaged on its way, of the length
// announced) is verified as it arrives: no flag offers it at the exit, it goes, and the run
// fails with a box that says so; one that nothing pins is kept, unflagged, for installing by hand.
TEST_F(DownloadRun, APackageNotVerifiedAsItArrivesIsNeverFlaggedAndADamagedOneGoes) {
    serve("plength.txt", QByteArray::number(kPackage.size()) + "\r\n");
    QByteArray damaged = kPackage;
    // One byte changes and the length stays 3003, so the length check passes and the hash alone
    // can tell the difference.
    damaged[10] = 'q';
    serve("QNPatch.exe", damaged);
    pin(kPackage);
    EXPECT_EQ(run(stateCommandLine()), 1);
    EXPECT_FALSE(QFile::exists(m_folder.file("release/Download.flg")));
    EXPECT_FALSE(QFile::exists(m_folder.file("release/QNPatch.exe"))) << "the damaged package was kept";
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(" is damaged: its SHA-256 is not the one the release names.")) << boxes()[0].toStdString();

    m_prompts.clear();
    // Takes the pin away with the whole settings file. The same bytes now contradict nothing, so
    // they are kept, but without a pin they still earn no flag and the run still fails.
    QFile::remove(m_folder.file(builtinsecrets::kFileName));
    writeAccount("common:ninepass1", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(run(stateCommandLine()), 1);
    EXPECT_FALSE(QFile::exists(m_folder.file("release/Download.flg")));
    EXPECT_EQ(m_folder.read("release/QNPatch.exe"), damaged) << "kept for installing by hand";
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains("could not be verified")) << boxes()[0].toStdString();
    EXPECT_TRUE(m_started.isEmpty());
}

// The whole package is kept executable by its owner, so the installer starter can start it.
TEST_F(DownloadRun, AWholePackageIsSavedExecutableAndStarts) {
    const QString marker = m_folder.file("started.txt");
    // A small shell script stands in for the package: it writes its first argument to the marker
    // file, which proves both that it ran and that the argument reached it.
    const QByteArray script = "#!/bin/sh\necho \"started $1\" > '" + marker.toUtf8() + "'\n";
    serve("plength.txt", QByteArray::number(script.size()) + "\r\n");
    serve("QNPatch.exe", script);
    pin(script);
    ASSERT_EQ(run(stateCommandLine()), 0);
    const QString package = m_folder.file("release/QNPatch.exe");
    const QFile::Permissions mode = QFile::permissions(package);
    EXPECT_TRUE(mode & QFile::ExeOwner);
    // True only when none of the four bits is set: group and others may neither run nor change the
    // package. Whether they may read it is not tested.
    EXPECT_FALSE(mode & (QFile::ExeGroup | QFile::ExeOther | QFile::WriteGroup | QFile::WriteOther));

    ASSERT_TRUE(packagecheck::StartPackage({package, "/v"}, 0));
    // StartPackage does not wait for the script, so the marker is polled up to 500 times at 10 ms,
    // about five seconds, before the comparison below decides.
    for (int i = 0; i < 500 && m_folder.read("started.txt").isEmpty(); ++i) QThread::msleep(10);
    EXPECT_EQ(m_folder.read("started.txt"), "started /v\n");
}

TEST_F(DownloadRun, AShortOrUnannouncedPackageShowsTheDiscrepancyRemovesAnOldFlagAndFails) {
    struct Case {
        QByteArray length;
        qint64 expected;
    };
    // First 3004 bytes are announced and 3003 arrive; then 0 are announced and 3003 arrive.
    // Nothing is pinned, yet the one box speaks of the length, so the length is judged before the
    // hash.
    for (const Case& c : {Case{QByteArray::number(kPackage.size() + 1), kPackage.size() + 1}, Case{"0", 0}}) {
        m_prompts.clear();
        // As the state program leaves it for each start of the downloader.
        writeAccount("common:ninepass1", QFile::ReadOwner | QFile::WriteOwner);
        // A flag left by an earlier download would vouch for the partial package, so the run has
        // to remove it.
        m_folder.write("release/Download.flg", "Finished download\r\n");
        serve("plength.txt", c.length + "\r\n");
        serve("QNPatch.exe", kPackage);
        EXPECT_EQ(run(stateCommandLine()), 1);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0], QString("Download Error | Length discrepancy in QNInst.exe: expected %1 but only received %2")
                                  .arg(c.expected)
                                  .arg(kPackage.size()));
        EXPECT_FALSE(QFile::exists(m_folder.file("release/Download.flg")));
        EXPECT_FALSE(QFile::permissions(m_folder.file("release/QNPatch.exe")) & QFile::ExeOwner) << "a partial package is no program";
        EXPECT_TRUE(m_started.isEmpty());
    }
    // Started in the background where nobody sees a box: the discrepancy goes to standard
    // error, and nothing waits for a click.
    m_prompts.clear();
    m_prompts.setUnattended(true);
    writeAccount("common:ninepass1", QFile::ReadOwner | QFile::WriteOwner);
    // Capturing has to begin before the run. The last case's files are still being served, which
    // is why the message expects 0.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(stateCommandLine()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              QString("NorvaneDownloader: Length discrepancy in QNInst.exe: expected 0 but only received %1\n").arg(kPackage.size()).toStdString());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DownloadRun, TheAccountGoesOnlyFromAUserOnlyFileOverHttps) {
    serve("plength.txt", "3\r\n");
    serve("QNPatch.exe", "abc");
    const QString withAccount = QString(url()).replace("https://", "https://common:ninepass1@");
    const QString plain = QString(url()).replace("https://", "http://");
    // One address carries the account over https, the other has no account but uses http; both are
    // refused with the same text.
    for (const QString& address : {withAccount, plain}) {
        EXPECT_EQ(run(stateCommandLine(address)), 1) << address.toStdString();
        EXPECT_TRUE(summary().contains("The download URL must be an https address without an account: "));
    }
    // The first refused address held the password, so the refusal must not copy it into the log.
    EXPECT_FALSE(summary().contains("ninepass1"));

    // The account is the right one and only the read permission for others is added, so the
    // refusal can come from nothing else.
    writeAccount("common:ninepass1", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(run(stateCommandLine()), 1);
    EXPECT_TRUE(summary().contains("The download account file is missing or not the user's alone: "));

    // Now the permissions are right and the password is wrong: the run gets as far as the server,
    // whose 401 ends up in the summary.
    writeAccount("common:wrong", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(run(stateCommandLine()), 1);
    EXPECT_TRUE(summary().contains("401")) << summary().toStdString();
    EXPECT_FALSE(QFile::exists(m_folder.file("release/Download.flg")));
    // The refused length leaves no empty file behind.
    EXPECT_FALSE(QFile::exists(m_folder.file("release/plength.txt")));
}

TEST_F(DownloadRun, ClosingFromOutsideAsksAndNoKeepsTheWindow) {
    serve("plength.txt", "3\r\n");
    serve("QNPatch.exe", "abc");
    pin("abc");
    // Built here and not through run(), whose form is gone when it returns; this one has to live
    // on to be asked about closing.
    Form1 form(m_component);
    ASSERT_EQ(form.Form_Load(stateCommandLine()), 0);
    EXPECT_EQ(form.CloseQuestion(), "Quillon is in the process of downloading a new release.  \r\n3 3 bytes have been downloaded.\r\n"
                                    "If you shut down your machine now, Quillon will need to restart the download the next "
                                    " you log in to the application.\r\n\r\nAre you sure you want to stop the download?");
    m_prompts.answer(7);
    EXPECT_FALSE(form.Unload(forms::AppWindows));
    // Closing from the program's own code succeeds without a question, so the count below stays at
    // the one box shown for the close from outside.
    EXPECT_TRUE(form.Unload(forms::FormCode));
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    EXPECT_EQ(m_prompts.shown()[0].text, form.CloseQuestion());
}

TEST_F(DownloadRun, WithoutACommandLineTheDefaultsFetchAndOnlyAPinnedPackageStarts) {
    const QString settings = m_folder.file(builtinsecrets::kFileName);
    // The setting ends in "/ver" and the run adds the version, which gives the folder ver10_2_5
    // served below.
    win::WritePrivateProfileString("Secrets", ModDownloader::kDefaultUrlSetting, url() + "/ver", settings);
    win::WritePrivateProfileString("Secrets", ModDownloader::kDefaultAccountSetting, "common:ninepass1", settings);
    const QString folder = m_servlet.server().data().root() + "/downloads/rel/ver10_2_5";
    QDir().mkpath(folder);
    // serve() reaches only the rel folder, so these two are written by their full path. A
    // hand-started run fetches length.txt and QNInst.exe, where the command line runs above fetch
    // plength.txt and QNPatch.exe. The length has no line end here and is still taken.
    m_folder.write("work/servlet/downloads/rel/ver10_2_5/length.txt", QByteArray::number(kPackage.size()));
    m_folder.write("work/servlet/downloads/rel/ver10_2_5/QNInst.exe", kPackage);
    const QString installs = modAppTrace::QuillonAppDataPath() + "/QuillonInstall/10_2_5";

    // Nothing pins the package yet: all of it arrives and the progress reaches 100, but the run
    // fails, and leaves the file there without starting it.
    EXPECT_EQ(run(""), 1);
    EXPECT_EQ(QFile(installs + "/QNInst.exe").size(), kPackage.size()) << boxes().join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(installs + "/Download.flg")) << "an unverified package is offered nowhere";
    EXPECT_FALSE(m_percents.isEmpty());
    EXPECT_EQ(m_percents.last(), 100);
    EXPECT_TRUE(m_started.isEmpty());
    ASSERT_EQ(boxes().size(), 1);
    // With no hash named anywhere, the box says so instead of sending IT to compare with none.
    EXPECT_TRUE(boxes()[0].contains("could not be verified, so it was not started.  Neither the release information beside it nor the "
                                    "InstallPackageSHA256 setting names its SHA-256.")) << boxes()[0].toStdString();
    EXPECT_FALSE(boxes()[0].contains("the SHA-256 the release names"));

    m_prompts.clear();
    m_percents.clear();
    // The hash is the only thing that changes between the two runs. The account comes from the
    // settings here, so it needs no rewriting.
    win::WritePrivateProfileString("Secrets", packagecheck::kHashSetting,
                                   QString::fromLatin1(QCryptographicHash::hash(kPackage, QCryptographicHash::Sha256).toHex()), settings);
    EXPECT_EQ(run(""), 0);
    // Compares the whole list, so it also shows that the package was started exactly once.
    EXPECT_EQ(m_started, QStringList{installs + "/QNInst.exe"});
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("\n").toStdString();
}

}  // namespace

/*
 * Runs the real Form1 against a scripted world: a fixed clock, timers moved by hand, recorded
 * boxes, and a start that only notes its arguments. A test calls load, sets m_running, advances
 * the timers and then calls m_ended to play the end of the package. What it checks is the argument
 * lists, exit codes, boxes and log files left behind. The packages are small text files whose
 * SHA-256 is pinned in the application folder.
 */
#include "tools/setuplauncher/Form1.h"
#include "tools/setuplauncher/Module1.h"
#include "components/releaseinfo/PackageCheck.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "platform/win/IniFiles.h"
#include "platform/win/Timers.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kPatch = "patch package";

class SetupLauncher : public ::testing::Test {
protected:
    // The fixed time decides the file names the tests look for: Oct30_064454 in the installer's
    // log and 1030_0644 in the starter's own.
    SetupLauncher()
        : m_clock([] { return QDateTime(QDate(2026, 10, 30), QTime(6, 44, 54)); }),
          m_component("SetupLauncher", "SetupLauncher"),
          m_override(m_prompts) {
        m_component.appTrace().appPath = m_folder.path();
        m_scope.emplace(m_component);
        QDir::setCurrent(m_folder.path());
        QDir().mkpath(m_folder.file("app/logs"));
        QDir().mkpath(m_folder.file("Installs/10_2_5"));
        m_folder.write("Installs/10_2_5/QNPatch.exe", kPatch);
        m_folder.write("Installs/10_2_5/QNInst.exe", "full package");
        // The patch is pinned from the start, so a test that wants a refusal has to pin something
        // else.
        pin(kPatch);
    }
    ~SetupLauncher() override {
        // The form goes first, while the timers and the members its callbacks write to are still
        // there; those declared after m_form would otherwise be destroyed before it.
        m_form.reset();
    }
    // Writes the hash as hex digits to the settings file in the folder passed as APPPATH, where
    // the check reads it. A second call replaces the first pin.
    void pin(const QByteArray& package) {
        win::WritePrivateProfileString("Secrets", packagecheck::kHashSetting,
                                       QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex()),
                                       m_folder.file("app/") + builtinsecrets::kFileName);
    }
    bool load(const QString& commandLine) {
        setuplauncher::Form1::Outside outside;
        outside.editorRunning = [this] { return m_running; };
        outside.start = [this](const QStringList& arguments, std::function<void(int)> ended) {
            m_started << arguments;
            // Kept, not called: the package counts as running until the test calls m_ended with an
            // exit code.
            m_ended = std::move(ended);
            return true;
        };
        // Only noted, so the form lives on and a test can see whether the program would have
        // ended, how often and with what code.
        outside.endProgram = [this](int code) { m_exitCodes << code; };
        // Replaces the form of an earlier load, whose destructor stops its timer.
        m_form.emplace(m_component, outside);
        return m_form->Form_Load(commandLine);
    }
    QString standardLine() const {
        return "APPPATH=" + m_folder.file("app") + " INSTALLPACKAGEPATH=" + m_folder.file("Installs/10_2_5");
    }
    QString summary() const {
        return QString::fromUtf8(m_folder.read("app/logs/Downloader1030_0644Summary.log"));
    }

    testsupport::TempFolder m_folder;
    rt::ClockOverride m_clock;
    win::TimerOverride m_timers;
    trace::Context m_component;
    std::optional<trace::ContextScope> m_scope;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_override;
    std::optional<setuplauncher::Form1> m_form;
    bool m_running = true;
    QList<QStringList> m_started;
    QList<int> m_exitCodes;
    std::function<void(int)> m_ended;  // the started package's end
};

TEST_F(SetupLauncher, TheEditorGoneBetweenTicksStartsThePatchOnTheNextTick) {
    ASSERT_TRUE(load(standardLine()));
    m_timers.advance(1000);
    m_timers.advance(1000);
    EXPECT_TRUE(m_started.isEmpty());
    // Both ticks found the editor running, and each added one to the count.
    EXPECT_EQ(m_form->checkCount(), 2);
    m_running = false;
    m_timers.advance(1000);
    ASSERT_EQ(m_started.size(), 1);
    EXPECT_EQ(m_started[0], (QStringList{m_folder.file("Installs/10_2_5/QNPatch.exe"), "/v", "/l*v",
                                         m_folder.file("app/QuillonMSILogs/Oct30_064454_MSI_10_2_5.log")}));
    EXPECT_TRUE(m_exitCodes.isEmpty()) << "it waits for the package";
    // Until here no exit code was noted; the program's end hangs on the package's, not on its
    // start.
    m_ended(0);
    EXPECT_EQ(m_exitCodes, QList<int>{0});
    EXPECT_TRUE(m_prompts.shown().empty());
    EXPECT_FALSE(QFile::exists(m_folder.file("app/DoInst.bat")));
    // The tick that started the package did not arm the timer again, so five more seconds start
    // nothing.
    m_timers.advance(5000);
    EXPECT_EQ(m_started.size(), 1);
}

// The package ends without installing (here its folder is there already, as its log's last
// line says): she is told why in a box, and the run fails.
TEST_F(SetupLauncher, APackageThatEndsWithoutInstallingIsToldWithTheReasonItsLogEndsWith) {
    ASSERT_TRUE(load(standardLine()));
    m_running = false;
    m_timers.advance(1000);
    ASSERT_EQ(m_started.size(), 1);
    const QString why = "/home/mt/QuillonMT_10_2_5 exists already; an installation is never written over.";
    // The path is the one Form1 built from the fixed clock and the package folder. The reason is
    // the last line, and the newline after it must not hide it.
    m_folder.write("app/QuillonMSILogs/Oct30_064454_MSI_10_2_5.log",
                   "Installing QuillonMT 10.2.5 into /home/mt/QuillonMT_10_2_5\n" + why.toUtf8() + "\n");
    m_ended(1);
    EXPECT_EQ(m_exitCodes, QList<int>{1});
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    EXPECT_EQ(m_prompts.shown()[0].title, "New Quillon Release");
    // Compares the beginning alone, as the text goes on with the path of the log.
    EXPECT_TRUE(m_prompts.shown()[0].text.startsWith("The new release of Quillon MT was not installed: " + why))
        << m_prompts.shown()[0].text.toStdString();
}

TEST_F(SetupLauncher, AnEditorRunningThroughTheThirtySecondTickShowsTheSetupBox) {
    ASSERT_TRUE(load(standardLine()));
    // Thirty-one ticks pass in silence, the last of them raising the count to 31; the next one
    // finds it above 30 and shows the box.
    m_timers.advance(31 * 1000);
    EXPECT_TRUE(m_prompts.shown().empty());
    EXPECT_TRUE(m_exitCodes.isEmpty());
    m_timers.advance(1000);
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    EXPECT_EQ(m_prompts.shown()[0].text, "Quillon did not shut down properly.  Please restart your machine and run " +
                                             m_folder.file("Installs/10_2_5") + "/setup.exe to complete this installation.");
    EXPECT_EQ(m_exitCodes, QList<int>{1});
    EXPECT_TRUE(m_started.isEmpty());
}

// Started from a folder of the person's own: the refusal is logged in the application
// folder, and the current folder stays as it was.
TEST_F(SetupLauncher, AnIncompleteCommandLineIsLoggedInTheApplicationFolderAndStartsNothing) {
    struct Case {
        QString commandLine, logged;
    };
    QDir().mkpath(m_folder.file("elsewhere"));
    QDir::setCurrent(m_folder.file("elsewhere"));
    for (const Case& c : {Case{"INSTALLPACKAGEPATH=" + m_folder.file("Installs/10_2_5"), "No App Path supplied in command line."},
                          Case{"APPPATH=" + m_folder.file("app"), "No install package path supplied in command line."},
                          Case{"", "No command line arguments."}}) {
        // The settings belong to the component, which outlives each form: the package path from
        // the first case would otherwise make the second one complete.
        Module1::settings() = {};
        EXPECT_FALSE(load(c.commandLine));
        EXPECT_EQ(m_form->refusal(), c.logged);
        m_timers.advance(2000);
        EXPECT_TRUE(m_started.isEmpty());
        bool found = false;
        // The refusal lands in Logs when no APPPATH was read, and in app/logs once it was, so both
        // folders are searched.
        for (const QString& logs : {QStringLiteral("Logs"), QStringLiteral("app/logs")})
            for (const QString& name : QDir(m_folder.file(logs)).entryList(QDir::Files))
                found = found || QString::fromUtf8(m_folder.read(logs + "/" + name)).contains(c.logged);
        EXPECT_TRUE(found) << c.logged.toStdString();
    }
    // The current folder must stay empty, which shows that no log was written relative to it.
    EXPECT_TRUE(QDir(m_folder.file("elsewhere")).isEmpty());
}

TEST_F(SetupLauncher, OnlyAPinnedPackageRunsAndTheFullPackageServesWithoutAPatch) {
    // The patch on disk no longer has the pinned hash, which is all it takes to be refused.
    pin("something else");
    ASSERT_TRUE(load(standardLine()));
    m_running = false;
    m_timers.advance(1000);
    EXPECT_TRUE(m_started.isEmpty());
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    // The box names the hash the package must have, for IT to compare.
    const QString pinned = QString::fromLatin1(QCryptographicHash::hash("something else", QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(m_prompts.shown()[0].text.contains("\"sha256sum " + m_folder.file("Installs/10_2_5/QNPatch.exe") + "\" prints " + pinned +
                                                   ", the SHA-256 the release names"))
        << m_prompts.shown()[0].text.toStdString();
    EXPECT_TRUE(summary().contains("does not match its pinned SHA-256")) << summary().toStdString();
    EXPECT_EQ(m_exitCodes, QList<int>{1});

    // With the patch gone the full package is chosen, and the pin has to change with it because
    // there is one pin for whichever package is found. The editor still counts as gone, so the
    // first tick starts it.
    QFile::remove(m_folder.file("Installs/10_2_5/QNPatch.exe"));
    pin("full package");
    ASSERT_TRUE(load(standardLine()));
    m_timers.advance(1000);
    ASSERT_EQ(m_started.size(), 1);
    EXPECT_EQ(m_started[0].first(), m_folder.file("Installs/10_2_5/QNInst.exe"));

    // Neither package there: the refusal says it is missing, not that it does not match.
    QFile::remove(m_folder.file("Installs/10_2_5/QNInst.exe"));
    // The box and exit code of the first refusal are still recorded; without clearing them the
    // checks below would see old results.
    m_prompts.clear();
    m_started.clear();
    m_exitCodes.clear();
    ASSERT_TRUE(load(standardLine()));
    m_timers.advance(1000);
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_exitCodes, QList<int>{1});
    // With neither file there, the full package is the one named as missing.
    EXPECT_TRUE(summary().contains("QNInst.exe is missing: nothing was installed")) << summary().toStdString();
}

}  // namespace

#include "tools/syssnapshot/frmStateLogger.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Registry.h"
#include "platform/win/Windows.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class SysSnapshot : public ::testing::Test {
protected:
    SysSnapshot() : m_component("SysSnapshot", "SysSnapshot"), m_override(m_prompts) {
        // The log's install directory heading is expected to name this folder, not AppDir, so the
        // two are kept apart.
        m_component.appTrace().modulePath = m_folder.file("bin");
        QDir().mkpath(m_folder.file("bin"));
        QDir().mkpath(m_folder.file("app/Logs"));
        QDir().mkpath(m_folder.file("app/Downloads"));
        // Opened last, once the component has its module path and the folders exist.
        m_scope.emplace(m_component);
    }
    int run(const QString& commandLine) {
        frmStateLogger form(m_component);
        return form.Form_Load(commandLine);
    }
    // The extra text is joined straight onto the SummaryLog value, so it must begin with a space,
    // as in " TraceLevel=2".
    QString paths(const QString& extra = {}) const {
        return "AppDir=" + m_folder.file("app") + " LogDir=" + m_folder.file("app/Logs") + " DetailLog=" +
               m_folder.file("app/Logs/Session.LOG") + " SummaryLog=" + m_folder.file("app/Logs/SessionSummary.log") + extra;
    }
    QString detail() const { return QString::fromUtf8(m_folder.read("app/Logs/Session.LOG")); }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : m_prompts.shown()) texts << shown.text;
        return texts;
    }
    // Sorted by name so that tests can compare the whole list; the pattern takes Session_HKCU.log
    // but not Session.LOG.
    QStringList exports() const { return QDir(m_folder.file("app/Logs")).entryList({"*_HK*.log"}, QDir::Files, QDir::Name); }

    // The order of these members matters: the scope ends before its component, the override before
    // the prompts it points to, and the folder goes last.
    testsupport::TempFolder m_folder;
    trace::Context m_component;
    std::optional<trace::ContextScope> m_scope;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_override;
};

TEST_F(SysSnapshot, AMissingCommandLineOrPathIsShownAndNothingIsWritten) {
    testing::internal::CaptureStderr();
    // An empty command line ends the run at its first box; the missing paths are not listed as
    // well.
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("AppDir=" + m_folder.file("app") + " Colour=blue"), 2);
    // The second run shows two boxes, the unknown key and then the missing paths. On standard
    // error each box takes one line: its leading break is dropped and the inner ones become
    // spaces.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SysSnapshot: No commandline passed to SysSnapshot\nSysSnapshot: Unexpected paramater passed to SysSnapshot: Colour\n"
              "SysSnapshot: gsLogFilePath not initialized. gsGlobalLog not initialized. gsGlobalSummaryLog not initialized.\n");
    EXPECT_EQ(boxes(), (QStringList{"No commandline passed to SysSnapshot", "Unexpected paramater passed to SysSnapshot: Colour",
                                    "\r\ngsLogFilePath not initialized.\r\ngsGlobalLog not initialized.\r\n"
                                    "gsGlobalSummaryLog not initialized."}));
    EXPECT_FALSE(QFile::exists(m_folder.file("app/Logs/Session.LOG")));
}

TEST_F(SysSnapshot, TheSnapshotListsTheFoldersAndProcessesIntoTheDetailLog) {
    // Pads the name until the full path has exactly 60 characters: a 25-character prefix gets 35
    // letters. The prefix must stay below 60. The log must then have a tab right after the path,
    // followed by the size, 5 for the five bytes written.
    m_folder.write("app/" + QString(60 - m_folder.file("app/").size(), 'n'), "12345");
    // A file already there under this name must neither reach the detail log nor outlive the run.
    m_folder.write("app/SystemLogger.log", "left from a failed run");
    EXPECT_EQ(run(paths(" TraceLevel=2 WORDPID=1")), 0);
    const QString log = detail();
    EXPECT_TRUE(log.contains("********* System State **********"));
    EXPECT_TRUE(log.contains("********* Contents of Quillon Install Directory: " + m_folder.file("bin") + "  *************"));
    EXPECT_TRUE(log.contains("********* Contents of Quillon Download Directory: " + m_folder.file("app/Downloads") + "  *************"));
    EXPECT_TRUE(log.contains(m_folder.file("app/" + QString(60 - m_folder.file("app/").size(), 'n')) + "\t5\t"));
    EXPECT_TRUE(log.contains("********* Active Processes at beginning of initialization *************"));
    EXPECT_TRUE(log.contains(QString("%1\t").arg(getpid())));
    EXPECT_FALSE(log.contains("left from a failed run"));
    EXPECT_FALSE(log.contains("DLLs Loaded"));
    EXPECT_TRUE(exports().isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder.file("app/SystemLogger.log")));
}

// The editor's session runs its global tracer while the snapshot is taken.
TEST_F(SysSnapshot, TheSnapshotGoesToTheDetailLogEvenWhileTheSessionsTracerRuns) {
    int sentToTracer = 0;
    const win::HWND tracer = win::CreateWindowEx(0, "QNMTLoggerWnd", QString::fromLatin1(modAppTrace::kTracerCaption), 0, {}, 0,
                                                 [&](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                                     // Counts the message and still passes it on, so the
                                                     // window otherwise behaves as usual.
                                                     if (m == win::WM_COPYDATA) ++sentToTracer;
                                                     return win::DefWindowProc(h, m, w, l);
                                                 });
    ASSERT_NE(tracer, 0u);
    m_component.appTrace().useSystemFolder = true;  // as in the installed programs, which look for the tracer
    EXPECT_EQ(run(paths(" TraceLevel=2 WORDPID=1")), 0);
    // Destroyed only after the run: without a window to find, a count of zero would prove nothing.
    win::DestroyWindow(tracer);
    EXPECT_TRUE(detail().contains("********* Contents of Quillon Install Directory: " + m_folder.file("bin") + "  *************"));
    EXPECT_TRUE(detail().contains("********* Active Processes at beginning of initialization *************"));
    EXPECT_EQ(sentToTracer, 0);
}

TEST_F(SysSnapshot, AnyListDllsValueListsTheLibrariesAndExportsTheHivesWithoutPasswords) {
    win::HKEY key = 0;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, "Software\\Norvane\\Snapshot", win::KEY_ALL_ACCESS, &key), 0);
    win::RegSetValueEx(key, "Realm", win::REG_SZ, "Prod");
    win::RegSetValueEx(key, "UploadPassword", win::REG_SZ, "hunter2");
    win::RegCloseKey(key);
    // A process of the user's in another session (another application folder), with a
    // secret on its command line.
    QProcess stranger;
    // Changed for the child alone; the test's own environment, which the run uses, stays as it is.
    QProcessEnvironment elsewhere = QProcessEnvironment::systemEnvironment();
    elsewhere.insert("QUILLON_APPDATA", m_folder.file("elsewhere"));
    elsewhere.remove("QUILLON_RUNTIME_DIR");
    stranger.setProcessEnvironment(elsewhere);
    stranger.start("sleep", {"60"});
    ASSERT_TRUE(stranger.waitForStarted());
    // Kept now because QProcess reports 0 once the process has ended, and the checks below come
    // after that.
    const qint64 strangerId = stranger.processId();
    // FALSE still brings the library list and the exports, just as TRUE does in the last test. The
    // other process must be alive during this call, or its absence from the log would mean
    // nothing.
    EXPECT_EQ(run(paths(" TraceLevel=2 LISTDLLS=FALSE")), 0);
    stranger.kill();
    stranger.waitForFinished();
    const QString log = detail();
    EXPECT_TRUE(log.contains("******* DLLs Loaded Throughout System ***********"));
    EXPECT_TRUE(log.contains(QString(" pid: %1").arg(getpid())));
    EXPECT_TRUE(log.contains("libQt6Core.so"));
    // The line end in the pattern keeps id 123 from matching 1234.
    EXPECT_FALSE(log.contains(QString(" pid: %1\r\n").arg(strangerId))) << "another session's libraries";
    // Only the start of a line is compared, since the same number followed by a tab could also be
    // a file's size.
    for (const QString& line : log.split('\n'))
        EXPECT_FALSE(line.trimmed().startsWith(QString("%1\t").arg(strangerId))) << "another session's process";
    EXPECT_FALSE(log.contains("Command line:"));
    // The names come from the detail log's base name plus the hive: Session.LOG gives
    // Session_HKCU.log.
    EXPECT_EQ(exports(), (QStringList{"Session_HKCR.log", "Session_HKCU.log", "Session_HKLM.log"}));
    const QString user = QString::fromUtf8(m_folder.read("app/Logs/Session_HKCU.log"));
    EXPECT_TRUE(user.contains("[HKEY_CURRENT_USER\\Software\\Norvane\\Snapshot]\r\n\"Realm\"=\"Prod\"")) << user.toStdString();
    EXPECT_FALSE(user.contains("hunter2"));
}

// Level 1 silences the snapshot's text, which level 2 lets through, but does not hold back the
// exports.
TEST_F(SysSnapshot, BelowTheNormalLevelOnlyTheExportsAreWritten) {
    EXPECT_EQ(run(paths(" TraceLevel=1 LISTDLLS=TRUE")), 0);
    EXPECT_FALSE(detail().contains("System State"));
    EXPECT_EQ(exports().size(), 3);
}

}  // namespace

/*
 * Tests how the diagnostics program starts and how its process dialog behaves. The first group
 * drives frmMain::Form_Load with and without a command line and checks the exit code, the
 * servlet's requests, the logs and the dumps left behind. The second registers a recording debug
 * object and checks which bitmap the dialog hands it. Everything runs in the fixture's temporary
 * folder, and the handlers are called directly, without an event loop.
 */
#include "DiagnosticsFixture.h"
#include "shared/editorutil/tests/RecordingShell.h"

#include "tools/diagnostics/frmMain.h"
#include "tools/diagnostics/frmRunDiagnostics.h"
#include "tools/diagnostics/frmUpload.h"

#include "platform/com/Factory.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/HangDump.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using diagnosticstest::DiagnosticsFixture;

class DiagnosticsStart : public DiagnosticsFixture {};

TEST_F(DiagnosticsStart, WithoutACommandLineTheMainWindowShowsAndTheDefaultLogsAreMade) {
    QDir().mkpath(m_folder.file("Debuggers"));
    frmMain form(m_component);
    EXPECT_TRUE(form.Form_Load(""));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Quillon Diagnostics");
    EXPECT_EQ(form.cmdRunDiagnostics.Text(), "Run Diagnostics...");
    // Each of the row's buttons shows its whole caption, and none covers another.
    const QList<QWidget*> row{form.cmdRunDiagnostics.widget(), form.cmdDownloadDebugger.widget(), form.cmdUploadDiagnostics.widget()};
    for (int i = 0; i < row.size(); ++i) {
        // A button narrower than its size hint would cut its caption short.
        EXPECT_GE(row[i]->width(), row[i]->sizeHint().width()) << qobject_cast<QPushButton*>(row[i])->text().toStdString();
        EXPECT_TRUE(form.rect().contains(row[i]->geometry()));
        if (i > 0) { EXPECT_FALSE(row[i]->geometry().intersects(row[i - 1]->geometry())); }
    }
    // Just the beginning is compared, as the rest of the default log's name is not fixed here.
    EXPECT_TRUE(m_component.appTrace().detailLogPath.startsWith(m_folder.file("Logs/QuillonDiagnostics")));
    EXPECT_EQ(form.uploadForm(), nullptr);
    form.hide();
}

TEST_F(DiagnosticsStart, ACommandLineUploadsUnseenWithItsKeysInAnyCase) {
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    frmMain form(m_component);
    const QString log = m_folder.file("Logs/caller.log");
    // False means there is no window to run: main then returns exitCode() without entering the
    // event loop. The unknown key Colour is passed over.
    EXPECT_FALSE(form.Form_Load("log=" + log + " USER=mt1 Institution=General Colour=blue", QString("dump pass")));
    EXPECT_EQ(form.exitCode(), 0);
    EXPECT_FALSE(form.isVisible());
    ASSERT_NE(form.uploadForm(), nullptr);
    EXPECT_FALSE(form.uploadForm()->isVisible());
    EXPECT_TRUE(exists("Debuggers"));
    // Institution, user, type and file name joined by "_". The type is "Crash" because the path
    // holds no "hang".
    EXPECT_EQ(sentFiles(), QStringList{"General_mt1_Crash_A__B__2nd_Chance_x.dmp.zip"});
    const QString traced = QString::fromUtf8(m_folder.read("Logs/caller.log"));
    EXPECT_TRUE(traced.contains("Running from commandline: log=" + log + " USER=mt1 Institution=General Colour=blue"));
    EXPECT_FALSE(traced.contains("dump pass"));
}

// A password on the command line, where every user may read it: the run is refused, nothing
// is sent, and it ends with 2, saying why.
TEST_F(DiagnosticsStart, APasswordOnTheCommandLineIsRefusedAndNothingIsSent) {
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    frmMain form(m_component);
    const QString log = m_folder.file("Logs/caller.log");
    testing::internal::CaptureStderr();
    // The right password is also given as the piped one, so the refusal can come from the Password
    // key alone.
    EXPECT_FALSE(form.Form_Load("Log=" + log + " User=mt1 Institution=General Password=dump pass", QString("dump pass")));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(form.exitCode(), 2);
    // Searching backwards from position 0 can match at the start only, so this checks how the
    // message begins.
    EXPECT_EQ(said.rfind("QuillonDiagnostics: a password on the command line is not taken", 0), 0u) << said;
    EXPECT_TRUE(m_servlet.requests(3).isEmpty());
    // The dump must outlive a refused run, so that a later one can still send it.
    EXPECT_TRUE(exists("Dumps/Crash/A__B__2nd_Chance_x.dmp"));
    EXPECT_FALSE(QString::fromUtf8(m_folder.read("Logs/caller.log")).contains("dump pass"));
}

TEST_F(DiagnosticsStart, OnlyUnknownKeysUploadWithTheDefaultAccountAndAPipedPassword) {
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    // Overwrites the fixture's password setting, so the upload can succeed only with the piped
    // password.
    win::WritePrivateProfileString("Secrets", modDiagnostics::kUploadPassword, "", m_folder.file(builtinsecrets::kFileName));
    frmMain form(m_component);
    EXPECT_FALSE(form.Form_Load("Colour=blue", QString("dump pass")));
    ASSERT_EQ(m_servlet.requests(3).size(), 1);
    EXPECT_EQ(m_servlet.requests(3)[0].login, "logger");
    // Without a user and an institution their separators remain, hence the two leading
    // underscores. The comment below keeps its gaps in the same way.
    EXPECT_EQ(sentFiles(), QStringList{"__Crash_A__B__2nd_Chance_x.dmp.zip"});
    EXPECT_EQ(m_servlet.requests(3)[0].field("comment"), "Crash dump uploaded by login  at ");
}

TEST_F(DiagnosticsStart, ARefusedUploadOfACommandLineRunIsLoggedInTheApplicationsFolders) {
    // With no log folder set, a path made by simple joining would land in the root, which the last
    // check rules out.
    m_component.appTrace().logFolder.clear();
    // 202 lies in the success range of HTTP, yet the upload must count as refused, with the
    // servlet's text passed on.
    m_servlet.server().faults().add(3, {devserver::Fault::Kind::Status, 202, "Not today", 0, -1});
    put("Dumps/Crash/A__B__2nd_Chance_x.dmp");
    frmMain form(m_component);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(form.Form_Load("Log=" + m_folder.file("Logs/caller.log") + " User=mt1 Institution=General"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(form.exitCode(), 1);
    EXPECT_NE(said.find("QuillonDiagnostics: not uploaded: "), std::string::npos) << said;
    EXPECT_NE(said.find("Not today"), std::string::npos) << said;
    // The refused dump is tried once and not sent again.
    EXPECT_EQ(m_servlet.requests(3).size(), 1);
    // The errors log follows the Log= key: caller.log gives callerErrors.log.
    EXPECT_TRUE(QString::fromUtf8(m_folder.read("Errors/callerErrors.log")).contains("Not today"));
    EXPECT_FALSE(exists("Logs/UploadError.txt"));
    EXPECT_FALSE(QFile::exists("/UploadError.txt"));
}

using editorutiltest::RecordingShell;

TEST_F(DiagnosticsStart, TheDownloadPageOpensOnlyWhenItIsAWebAddress) {
    RecordingShell shell;
    modShellExecute::ShellOverride useShell(shell);
    const QString settings = m_folder.file(builtinsecrets::kFileName);
    frmMain form(m_component);
    win::WritePrivateProfileString("Secrets", modDiagnostics::kDebuggerPage, "file:///etc/passwd", settings);
    // The setting is read again on each click, so one form can be tried with both addresses. The
    // file address must be dropped without a message box.
    form.cmdDownloadDebugger_Click();
    win::WritePrivateProfileString("Secrets", modDiagnostics::kDebuggerPage, "https://tools.example/debuggers", settings);
    form.cmdDownloadDebugger_Click();
    EXPECT_EQ(shell.opened, QStringList{"https://tools.example/debuggers"});
    EXPECT_TRUE(m_prompts.shown().empty());
}

// Stands in for the debug object and notes each call. The dialog obtains its own instance through
// the factory, out of the test's reach, so the calls are kept in a static list.
class RecordingDebug : public modAppTrace::DebugObject, public SpecifiedProcessDumps {
public:
    void Init(const QString& component) override { calls << "Init " + component; }
    void ParseErrorsToDiagnose() override {}
    void DoHangDumpIfNecessary(const QString&, const QString&) override {}
    QString DumpSpecifiedProcesses(qint32 bitmap) override {
        calls << "Dump " + QString::number(bitmap);
        return "Dumped " + QString::number(bitmap);
    }
    static inline QStringList calls;
};

class RunDiagnostics : public DiagnosticsFixture {
protected:
    RunDiagnostics() {
        // The list is static and outlives a test; without this a test would see the calls of the
        // one before.
        RecordingDebug::calls.clear();
        com::registerClass(modAppTrace::kDebugObjectProgId, "", [] { return std::make_shared<RecordingDebug>(); });
    }
    // Takes the recording class out again, so that later tests do not get it from the factory.
    ~RunDiagnostics() override { com::unregisterClass(modAppTrace::kDebugObjectProgId); }
    // Finds the boxes by caption, not by position, and only sets ticks: those from an earlier call
    // stay.
    static void tick(frmRunDiagnostics& dialog, const QStringList& names) {
        for (int index = 0; index < 7; ++index)
            if (names.contains(dialog.chkProcess(index).Text())) dialog.chkProcess(index).as<QCheckBox>()->setChecked(true);
    }
};

TEST_F(RunDiagnostics, TheTickedProcessesGoToTheDebugObjectAsABitmap) {
    frmRunDiagnostics dialog(m_component);
    EXPECT_EQ(dialog.windowTitle(), "Processes To Diagnose");
    dialog.show();
    // Nothing is ticked yet, so OK must ask for a choice, keep the dialog open and leave the debug
    // object alone.
    dialog.cmdOK_Click();
    ASSERT_EQ(m_prompts.shown().size(), 1u);
    EXPECT_EQ(m_prompts.shown()[0].text, "You have not specified any processes to diagnose.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(RecordingDebug::calls.isEmpty());

    tick(dialog, {"Winword", "RequestBroker3"});
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.isVisible());
    // Each box has one bit, doubling along the list: Winword is 1 and RequestBroker3 is 32,
    // together 33. Init must come before the dump.
    EXPECT_EQ(RecordingDebug::calls, (QStringList{"Init QuillonDiagnostics", "Dump 33"}));
    // What the debug object did is told.
    ASSERT_EQ(m_prompts.shown().size(), 2u);
    EXPECT_EQ(m_prompts.shown()[1].text, "Dumped 33");

    tick(dialog, {"Winword", "QuillonMT", "QNMTStateExe", "RequestBroker1", "RequestBroker2", "RequestBroker3", "QNMTTemplate"});
    // All seven bits: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127.
    EXPECT_EQ(dialog.lfnProcessBitmap(), 127);
    // A half-ticked box does not count as chosen, so the first box's bit 1 drops out and 126
    // remains.
    dialog.chkProcess(0).as<QCheckBox>()->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(dialog.lfnProcessBitmap(), 126);
    // Names are matched without regard to case, and an unknown name gives 0, which adds nothing to
    // the bitmap.
    EXPECT_EQ(frmRunDiagnostics::lfnProcessBit("requestbroker2"), 16);
    EXPECT_EQ(frmRunDiagnostics::lfnProcessBit("Notepad"), 0);
}

TEST_F(RunDiagnostics, CancelDumpsNothingAndKeepsTheTicks) {
    frmRunDiagnostics dialog(m_component);
    dialog.show();
    tick(dialog, {"QNMTTemplate"});
    dialog.cmdCancel_Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(RecordingDebug::calls.isEmpty());
    dialog.show();
    // QNMTTemplate is the seventh box, with bit 64. Its tick is still there when the dialog is
    // shown again after Cancel.
    EXPECT_EQ(dialog.lfnProcessBitmap(), 64);
}

}  // namespace

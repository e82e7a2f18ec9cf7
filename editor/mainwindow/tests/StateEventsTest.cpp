// The state object's events: the set-up after the login shows the window and only then
// writes the command window's handle file; the add-in's warning; the start-up message.
#include "MainWindowFixture.h"

#include "addin/QuillonConnector.h"
#include "editor/commands/tests/CommandFakes.h"
#include "platform/forms/StatusBar.h"
#include "platform/audio/Clock.h"
#include "platform/win/Timers.h"
#include "platform/word/AddIns.h"
#include "platform/word/Application.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/modAppTrace.h"

#include <QUrl>

namespace {

using editortest::MainWindow;

// Stands in for the real shell: it keeps each address in call order and answers true, so the
// caller goes on as after a successful opening while no browser starts.
struct RecordingShell : modShellExecute::Shell {
    std::vector<QUrl> opened;
    bool open(const QUrl& address) override {
        opened.push_back(address);
        return true;
    }
    QString htmlOpener() override { return {}; }
};

TEST_F(MainWindow, TheClientsInitialisationShowsTheWindowAndThenWritesTheHandleFile) {
    start();
    EXPECT_FALSE(QFile::exists(appFile("QNMTMessageHwnd.txt"))) << "nobody can reach the editor before the login";
    // The checks follow without running an event loop, so all of this set-up has to be finished by
    // the time fire returns.
    state->QuillonClientInitialized.fire();
    EXPECT_TRUE(container->isVisible());
    EXPECT_TRUE(container->Initialized());
    EXPECT_FALSE(container->SuppressingFramerActivationLogging());
    // The comparison is byte for byte: the handle in decimal and one CRLF, so a handle of 1234
    // would give "1234\r\n" and nothing more.
    EXPECT_EQ(readApp("QNMTMessageHwnd.txt"), QByteArray::number(qint64(container->CommandWindow())) + "\r\n");
    EXPECT_TRUE(state->calls.contains("HideLoginDialog"));
    EXPECT_TRUE(container->RestartInfoSaved());
    EXPECT_EQ(container->SavedRestartInfo().Transcriptionist, "mt1");
    EXPECT_TRUE(prompts.shown().empty()) << boxTexts().join("\n").toStdString();
}

TEST_F(MainWindow, OnlyAWebAddressOfTheStartUpMessageIsOpened) {
    RecordingShell shell;
    // Declared after the shell it refers to, so it is destroyed first and never outlasts it.
    modShellExecute::ShellOverride useShell(shell);
    state->startupMessage = "javascript:alert(1)";
    start();
    state->QuillonClientInitialized.fire();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(container->ShowingStartupMessage());
    // A message that is not opened must not stop the set-up: the handle file is still written.
    EXPECT_TRUE(QFile::exists(appFile("QNMTMessageHwnd.txt")));

    // The first window goes before the second is started on the same state object. The shell's
    // list is not cleared, so the single entry expected below also covers the first half.
    container.reset();
    state->startupMessage = "https://service.example/news";
    start();
    state->QuillonClientInitialized.fire();
    // An assertion rather than an expectation, because the next line indexes the first entry.
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].toString(), "https://service.example/news");
    EXPECT_TRUE(container->ShowingStartupMessage());
}

// An add-in registered under the connector's name that never hands out its object.
struct SilentAddin : com::Object, word::AddInConnection {
    // Nothing is done with the COMAddIn passed in, so the add-in counts as connected while its
    // object stays unset.
    void OnConnection(word::Application&, qint32, word::COMAddIn&) override {}
    void OnDisconnection(qint32) override {}
};

TEST_F(MainWindow, WithoutTheAddInTheWarningIsShownAndTheSessionClosesInOrder) {
    // The wait for the add-in's object runs on the injected clock.
    win::TimerOverride clock;
    // A sleep only moves the injected clock forward: a wait of 500 ms advances it by 500 and
    // returns at once, so a timeout is reached without real waiting.
    audio::SleepOverride sleeper([&](win::DWORD ms) { clock.advance(ms); });
    com::registerClass(addin::kProgId, "{00000000-0000-0000-0000-0000000000A1}", [] { return std::make_shared<SilentAddin>(); });
    word = startedWord();
    start();
    addin::RegisterAddIn();
    bool closed = false;
    // The handler writes to closed through a reference, so closed is declared before the
    // subscription.
    auto sink = container->SessionClosed.subscribe([&] { closed = true; });
    state->QuillonClientInitialized.fire();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Microsoft Word was unable to load a custom Kestrel | Norvane addin"));
    EXPECT_TRUE(prompts.shown()[0].text.endsWith("Error -1: Unable to load COMAddin")) << "version 12";
    EXPECT_FALSE(container->isVisible());
    // The event that normally writes the file has fired, so its absence shows that the set-up
    // stopped at the warning.
    EXPECT_FALSE(QFile::exists(appFile("QNMTMessageHwnd.txt")));
    EXPECT_TRUE(state->calls.contains("CallShutDown"));
    EXPECT_TRUE(closed);
}

TEST_F(MainWindow, TheAddInWarningNamesWhatTheVersionNeeds) {
    // The window is built but not started: the warning's text is composed from the three arguments
    // alone, with no login or add-in.
    container = std::make_unique<editor::frmContainer>(parts());
    const QString v9 = container->AddinLoadWarning(9, -1, "Unable to load COMAddin");
    const QString v11 = container->AddinLoadWarning(11, -1, "Unable to load COMAddin");
    // Version 14 stands for those without advice of their own. The number and text passed in come
    // back as the closing line, "Error -1: Unable to load COMAddin".
    const QString other = container->AddinLoadWarning(14, -1, "Unable to load COMAddin");
    EXPECT_TRUE(v9.contains("macro security level to \"High\"")) << v9.toStdString();
    EXPECT_TRUE(v9.contains("clicking \"Check for Updates\"."));
    EXPECT_TRUE(v11.contains("set to 'Very High'"));
    EXPECT_TRUE(v11.endsWith("list of Trusted Locations within Microsoft Word."));
    EXPECT_TRUE(other.endsWith("\r\nBelow is the error which Word is returning when it tries to load this addin:\r\n\r\n"
                               "Error -1: Unable to load COMAddin"));
}

TEST_F(MainWindow, ACancelledLoginClosesTheWindowWithoutAPrompt) {
    start();
    state->LoginCanceled.fire();
    EXPECT_TRUE(container->LoginCanceledFlag());
    EXPECT_TRUE(state->calls.contains("CallShutDown"));
    EXPECT_TRUE(prompts.shown().empty()) << (prompts.shown().empty() ? "" : prompts.shown()[0].text.toStdString());
}

TEST_F(MainWindow, TheDownloadsStoppingClearTheBusyStateAndAnOverrideSuppressesBoxes) {
    editortest::CommandFakes fakes;
    fakes.queue.busy = true;
    start();
    container->SetCommandTargets(fakes.targets());
    // The panel is given a text first, so that finding it empty afterwards proves the event
    // cleared it.
    container->StatusBar1().panels().Item(1).setText(QStringLiteral("Downloading..."));
    state->TurnOffDownloadLights.fire();
    EXPECT_FALSE(fakes.queue.busy);
    EXPECT_EQ(container->StatusBar1().panels().Item(1).Text(), QString());

    // The flag is shared by the whole program: it is lowered first so that only the event can have
    // raised it, and lowered again at the end so that later tests still get their boxes.
    modAppTrace::SuppressMessageBoxes(false);
    state->SuppressMessageBoxes.fire();
    EXPECT_TRUE(modAppTrace::MessageBoxesSuppressed());
    modAppTrace::SuppressMessageBoxes(false);
}

// The notice of a server that does not answer covers the status bar's text while the
// server is silent and gives it back at the answer, unless the work flow has said something
// else there in the meantime.
TEST_F(MainWindow, TheServerNoticeCoversTheStatusUntilTheServerAnswers) {
    start();
    forms::Panel& panel = container->StatusBar1().panels().Item(1);
    panel.setText(QStringLiteral("Downloading your next dictation. Please wait..."));
    // The second string stays empty: the same event carries both news, a text for a silent server
    // and an empty one for its answer.
    QString notice = QStringLiteral("The server is not answering."), answered;
    state->ServerNotAnswering.fire(notice);
    EXPECT_EQ(panel.Text(), notice);
    // The notice comes twice on purpose. If the second one saved the panel's text again, it would
    // save the notice itself, and the answer would put that back instead of the download text.
    state->ServerNotAnswering.fire(notice);
    state->ServerNotAnswering.fire(answered);
    EXPECT_EQ(panel.Text(), QStringLiteral("Downloading your next dictation. Please wait..."));

    state->ServerNotAnswering.fire(notice);
    // The panel no longer shows the notice when the answer comes, so nothing is restored;
    // otherwise the old download text would replace the newer "Loaded" one.
    panel.setText(QStringLiteral("Loaded: Local_101.doc"));
    state->ServerNotAnswering.fire(answered);
    EXPECT_EQ(panel.Text(), QStringLiteral("Loaded: Local_101.doc"));
}

}  // namespace

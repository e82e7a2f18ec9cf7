// The main window's end: the questions about a loaded dictation and about leaving, the
// abnormal-shutdown test with its support prompt, the forced ends (the crash-recovery
// program's line, the restart in this process with the saved login), the recovery from a
// word-processor crash by the 30-minute rule, the pause, and the focus actions with the
// Alt-key warning.
#include "MainWindowFixture.h"

#include "editor/commands/tests/CommandFakes.h"
#include "editor/framer/DSOFramer.h"
#include "editor/mainwindow/ctlDummy.h"
#include "editor/session/modAutoSave.h"
#include "editor/startup/LifecycleForms.h"
#include "platform/runtime/Clock.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Twips.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/StoryView.h"
#include "platform/word/Tables.h"
#include "platform/word/rtf/Rtf.h"
#include "editor/toolbar/QNctrl.h"
#include "platform/win/Windows.h"
#include "editor/session/modQuillonMT.h"
#include "shared/trace/modAppTrace.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

using editortest::MainWindow;

// The start-up's document object with a dictation that can be marked loaded.
class LoadableDocument : public editor::DocumentLink {
public:
    LoadableDocument(std::shared_ptr<editor::DocumentLink> inner, editortest::FakeDocument& record)
        : m_inner(std::move(inner)), m_record(record) {}
    void Init(editor::DSOFramer& framer, editor::StateLink& state, const QString& name) override {
        m_record.calls << "Init";
        m_inner->Init(framer, state, name);
    }
    bool EmbedNewDoc(bool bAttachAddin) override {
        m_record.calls << QStringLiteral("EmbedNewDoc %1").arg(bAttachAddin);
        return m_inner->EmbedNewDoc(bAttachAddin);
    }
    editor::WordAppLink* WordAppObject() override { return m_inner->WordAppObject(); }
    bool QuillonDocumentLoaded() override { return m_record.loaded; }
    void HideLoadProcess(bool bHide) override { m_record.calls << QStringLiteral("HideLoadProcess %1").arg(bHide); }
    void CloseDoc() override { m_inner->CloseDoc(); }
    void InitTemplateChooser() override {}
    void AttachTemplate() override {}
    void CreateBaseCaption() override {}

private:
    std::shared_ptr<editor::DocumentLink> m_inner;
    editortest::FakeDocument& m_record;
};

class Shutdown : public MainWindow {
protected:
    // Starts the window through the login, with the fakes bound.
    void login() {
        editor::EditorParts p = parts();
        p.makeDocument = [this, real = p.makeDocument] {
            return std::make_shared<LoadableDocument>(real(), fakes.document);
        };
        container = std::make_unique<editor::frmContainer>(std::move(p));
        answerTheForms();
        container->startCrashRecovery = [this](const QStringList& arguments) {
            crashRecovery << arguments.join(' ');
            return true;
        };
        container->terminateQuillon = [this](qint32 pid, bool userShutdown, bool restart, bool exitProcess) {
            terminations << QStringLiteral("%1 %2 %3 %4").arg(pid).arg(userShutdown).arg(restart).arg(exitProcess);
        };
        container->SetCommandTargets(fakes.targets());
        closedSink = container->SessionClosed.subscribe([this] { ++closed; });
        container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
        state->QuillonClientInitialized.fire();
        fakes.document.calls.clear();
        prompts.clear();
    }
    // The person's answers: the shutdown warning by Yes or No, the missed messages read and
    // closed by OK.
    void answerTheForms() {
        forms.answerEvery(QStringLiteral("^Quillon MT$"), QStringLiteral("^Do you want to restart Quillon now\\?$"), [this](QDialog&) {
            if (duringWarning) duringWarning();
            return restartAnswer ? QStringLiteral("cmdYes") : QStringLiteral("cmdNo");
        });
        forms.answerEvery(QStringLiteral("^Quillon MT - Missed Messages$"), QStringLiteral("^While Quillon was paused"), [this](QDialog& form) {
            missedText = form.findChild<QTextEdit*>(QStringLiteral("rtbMessages"))->toPlainText();
            return QStringLiteral("cmdOK");
        });
    }
    bool closeBox() { return container->Unload(forms::FormControlMenu); }

    editortest::CommandFakes fakes;
    QStringList crashRecovery, terminations;
    int closed = 0;
    com::Subscription closedSink;
    bool restartAnswer = false;
    std::function<void()> duringWarning;
    QString missedText;
};

// One exit, one question: Yes to closing the dictation is the answer to the exit too,
// where the institution would ask again.
TEST_F(Shutdown, ADictationIsKeptOnNoAndOnYesSavedAndTheEditorEndsWithNoSecondQuestion) {
    login();
    fakes.document.loaded = true;
    fakes.state.promptOnExit = true;
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    EXPECT_TRUE(fakes.document.calls.isEmpty()) << "No keeps the dictation";
    EXPECT_EQ(closed, 0);
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    EXPECT_EQ(fakes.document.calls.mid(0, 2), (QStringList{"SaveAndCloseQNMTDoc 0 1", "EmbedNewDoc 1"}));
    EXPECT_TRUE(fakes.state.calls.filter("Unlock").isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(state->calls.contains("CallShutDown")) << "a normal end shuts the session down";
    EXPECT_TRUE(crashRecovery.isEmpty());
    EXPECT_TRUE(terminations.isEmpty());
    EXPECT_EQ(fakes.wordApp.calls.first(), "RecordCurrentDocuments frmContainer.QueryUnload before CloseDoc");
}

// Without a dictation the institution's option asks about leaving; No keeps the window.
TEST_F(Shutdown, WithoutADictationTheExitOptionAsks) {
    login();
    fakes.state.promptOnExit = true;
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"Do you really want to exit Quillon MT?"});
    EXPECT_EQ(closed, 0);
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(closeBox());
    EXPECT_EQ(closed, 1);
}

// An upload still retrying is named in the question even where the institution does not
// ask; No keeps the window and the session.
TEST_F(Shutdown, UploadsThatHaveNotReachedTheServerAreNamedInTheExitQuestion) {
    login();
    fakes.state.waitingUploads = QStringList{"4711"};
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(closeBox());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0], "Dictation 4711 has not been uploaded yet: the server could not be reached.  Quillon MT "
                             "sends it as soon as the server answers again; if you exit now, it is sent the next time "
                             "you log in.\r\n\r\nDo you really want to exit Quillon MT?");
    EXPECT_EQ(closed, 0);

    fakes.state.waitingUploads = QStringList{"4711", "4712"};
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(closeBox());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("Dictations 4711, 4712 have not been uploaded yet")) << boxTexts()[0].toStdString();
    EXPECT_EQ(closed, 1);
}

TEST_F(Shutdown, TheQuestionFitsTheDictationAndWithTheQueueLimitTheDictationIsUnlocked) {
    login();
    for (const qint32 mode : {editor::PendingListReview, editor::Normal}) {
        fakes.document.loaded = fakes.document.splitWithText = true;
        fakes.settings.mode = mode;
        prompts.clear();
        prompts.answer(prompt::answer::No);
        closeBox();
        ASSERT_EQ(boxTexts().size(), 1);
        EXPECT_TRUE(boxTexts()[0].contains(mode == editor::PendingListReview ? "the text which it contains will be lost."
                                                                             : "the text which it contains may be lost."));
        EXPECT_TRUE(boxTexts()[0].endsWith("\r\n\r\nAre you sure you want to close this document?"));
    }

    fakes.document.splitWithText = false;
    fakes.settings.limitAltN = true;
    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    closeBox();
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("If you close this document, Quillon will unlock it"));
    EXPECT_EQ(fakes.queue.calls.value(0), "GetUnlockInfo");
    EXPECT_EQ(fakes.state.calls.value(0), "UnlockSingleDictation 2353884 DevInstitution 2 Local_2353884.cfg 1");
    EXPECT_EQ(closed, 1) << "the dictation unlocked, the editor ends";
}

TEST_F(Shutdown, ACancelledLoginClosesWithADictationLoadedAndAsksNothing) {
    login();
    fakes.document.loaded = true;
    container->SetLoginCanceled(true);
    EXPECT_TRUE(closeBox());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(fakes.document.calls.first(), "SaveAndCloseQNMTDoc 0 1");
}

TEST_F(Shutdown, WindowsEndingIsCancelledOnceTheTaskManagerAlwaysAndNothingWithTheCrashFlag) {
    win::TimerOverride clock;
    login();
    EXPECT_FALSE(container->Unload(forms::AppWindows));
    EXPECT_TRUE(summaryLog().contains("Canceling unload because of Abnormal Shutdown"));
    EXPECT_FALSE(container->Unload(forms::AppTaskManager));
    EXPECT_FALSE(container->Unload(forms::AppTaskManager));
    const QString abends = QString::fromUtf8(readApp("Abends.txt"));
    EXPECT_EQ(abends.count("(OS-Shutdown)"), 1);
    EXPECT_EQ(abends.count("(TaskManager-ShutDown)"), 2);

    writeApp("Crash.flg", "");
    EXPECT_FALSE(container->IsAbnormalShutDown(forms::AppWindows));
    EXPECT_FALSE(container->IsAbnormalShutDown(forms::AppTaskManager));
    QFile::remove(appFile("Crash.flg"));

    // After the first tick a Windows ending passes.
    prompts.input(QStringLiteral("update"));
    clock.advance(100);
    EXPECT_FALSE(container->IsAbnormalShutDown(forms::AppWindows));
}

TEST_F(Shutdown, AfterWindowsEndsTheEditorClosesWithoutARebootAndAsksOnce) {
    win::TimerOverride clock;
    login();
    int ticksDuringWarning = 0;
    duringWarning = [&] {
        container->tmrSupportPrompt_Timer();  // a tick while the question is open
        ++ticksDuringWarning;
    };
    container->Unload(forms::AppWindows);
    prompts.input(QStringLiteral("update"));
    clock.advance(100);
    EXPECT_EQ(ticksDuringWarning, 1);
    EXPECT_EQ(prompts.shown().size(), 1u) << "one input box: " << boxTexts().join('|').toStdString();
    EXPECT_TRUE(boxTexts()[0].startsWith("You are shutting down Windows before Quillon MT has been completely shut down."));
    EXPECT_EQ(closed, 1) << "the window closes; no reboot is asked for";
    EXPECT_TRUE(container->ForcingProcessTermination());
    EXPECT_TRUE(crashRecovery.isEmpty()) << "her No is the session's end: nothing starts the editor again";
    EXPECT_TRUE(terminations.isEmpty());
    EXPECT_FALSE(state->calls.contains("CallShutDown")) << "a forced end does not shut the session down";
}

TEST_F(Shutdown, ARestartAfterAnAbnormalShutdownTellsTheCrashRecoveryProgram) {
    win::TimerOverride clock;
    login();
    restartAnswer = true;
    container->Unload(forms::AppTaskManager);
    clock.advance(100);
    ASSERT_EQ(crashRecovery.size(), 1);
    EXPECT_EQ(crashRecovery[0], modAppTrace::ProgramFile(modAppTrace::ModulePath(), "QNMTCrashRecovery") +
                                    " APPPATH=" + modAppTrace::AppPath() + " LOGROOT=Dec19_0511 RESTART=True");
    EXPECT_EQ(closed, 1);
}

TEST_F(Shutdown, ARestartInThisProcessLogsInWithTheSavedRecord) {
    login();
    ASSERT_EQ(statesMade, 1);
    container->RestartQuillon(true, false);
    EXPECT_EQ(terminations, QStringList{"0 0 0 0"}) << "the other processes end, this one goes on";
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(statesMade, 2);
    ASSERT_FALSE(state->calls.filter("Restart ").isEmpty());
    EXPECT_TRUE(state->calls.filter("Restart ").last().endsWith(" mt1"));
    EXPECT_NE(container->CommandWindow(), 0u);
    EXPECT_TRUE(crashRecovery.isEmpty());
}

TEST_F(Shutdown, ARestartBeforeTheFirstLoginGoesThroughTheCrashRecoveryProgram) {
    editor::EditorParts p = parts();
    container = std::make_unique<editor::frmContainer>(std::move(p));
    container->startCrashRecovery = [this](const QStringList& arguments) {
        crashRecovery << arguments.join(' ');
        return true;
    };
    container->RestartQuillon(true, false);
    ASSERT_EQ(crashRecovery.size(), 1);
    EXPECT_TRUE(crashRecovery[0].endsWith("RESTART=False"));
}

TEST_F(Shutdown, CrashesThirtyClockMinutesApartReloadInPlaceAndCloserOnesRestartTheEditor) {
    QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(10, 0, 59));
    rt::ClockOverride clock([&] { return now; });
    login();
    fakes.document.loaded = true;
    fakes.document.name = "Local_2353884.doc";
    container->HandleWordCrash(0);
    now = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 0));  // 29 minutes 1 second, 30 boundaries
    container->HandleWordCrash(0);
    const QString reload = "RetrieveExisting " + appFile("Downloads/Local_2353884.doc") + " 0 1 0 0";
    EXPECT_EQ(fakes.document.calls.filter("RetrieveExisting"), (QStringList{reload, reload}));
    EXPECT_EQ(fakes.document.calls.count("HandleWordCrash"), 2);
    EXPECT_TRUE(terminations.isEmpty());

    now = QDateTime(QDate(2026, 12, 19), QTime(10, 59, 59));  // 29 boundaries after the last
    container->HandleWordCrash(0);
    EXPECT_EQ(terminations, QStringList{"0 0 1 1"});
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith("Quillon is in an unstable state following a crash in Microsoft Word."));
    EXPECT_EQ(fakes.document.calls.count("HandleWordCrash"), 2) << "the third is not handled in place";
}

TEST_F(Shutdown, ACrashWithoutADictationUncoversTheEmptyDocument) {
    login();
    container->HandleWordCrash(0);
    EXPECT_TRUE(fakes.document.calls.filter("RetrieveExisting").isEmpty());
    EXPECT_EQ(fakes.document.calls.last(), "HideLoadProcess 0");
    EXPECT_TRUE(container->Initialized());
}

TEST_F(Shutdown, TheCrashMessageEndsOnlyAHostedWordProcessorInstance) {
    login();
    // Names no other test looks for: hosted instances are seen by the user's other processes.
    win::HostedInstance instance(QStringLiteral("CrashedWordStandIn.exe"));
    container->HandleWordCrash(qint32(instance.processId()));
    EXPECT_FALSE(instance.running()) << "a word processor that does not end by itself is ended";
    EXPECT_TRUE(detailLog().contains("Terminating Word"));
    container->HandleWordCrash(qint32(win::GetCurrentProcessId()));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No word-processor instance %1 to end.").arg(win::GetCurrentProcessId())));
}

TEST_F(Shutdown, ThePauseIsRefusedByTheStateObjectBeforeTheSessionIsAsked) {
    login();
    fakes.document.loaded = true;
    fakes.state.canBePaused = false;
    container->PauseApplication();
    EXPECT_EQ(fakes.state.calls, QStringList{"CanBePaused"});
    EXPECT_EQ(boxTexts(), QStringList{"Quillon MT cannot currently be paused due to a dialog that requires your input"});
    EXPECT_FALSE(container->Paused());
    EXPECT_TRUE(container->isVisible());

    fakes.state.canBePaused = true;
    fakes.session.canBePaused = false;
    fakes.state.calls.clear();
    container->PauseApplication();
    EXPECT_EQ(fakes.state.calls, (QStringList{"CanBePaused", "session CanBePaused"}));
    EXPECT_FALSE(container->Paused());
}

TEST_F(Shutdown, MessagesHeldDuringAPauseAreShownNumberedAfterIt) {
    login();
    fakes.document.loaded = true;
    win::SendMessage(container->CommandWindow(), win::WM_USER + 23, 0, 0);
    ASSERT_TRUE(container->Paused());
    EXPECT_FALSE(container->isVisible());
    EXPECT_EQ(fakes.state.calls, (QStringList{"CanBePaused", "session CanBePaused", "PauseState", "session PauseState"}));
    modAppTrace::MsgBox("first", 0, "Quillon MT", 3);
    modAppTrace::MsgBox("second", 0, "Quillon MT", 3);
    EXPECT_TRUE(prompts.shown().empty()) << "held while paused";
    container->PauseForm()->cmdResume_Click();
    ASSERT_TRUE(waitFor([&] { return !container->Paused(); }));
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(missedText, "Message #1:\n\nfirst\n\nMessage #2:\n\nsecond");
    EXPECT_EQ(fakes.state.calls.mid(4), (QStringList{"ResumeState", "session ResumeState"}));
}

TEST_F(Shutdown, EscapeOnThePauseFormLeavesThePauseStandingAndResumeStillBringsTheEditorBack) {
    login();
    fakes.document.loaded = true;
    win::SendMessage(container->CommandWindow(), win::WM_USER + 23, 0, 0);
    ASSERT_TRUE(container->Paused());
    editor::frmPaused* form = container->PauseForm();
    ASSERT_TRUE(form && form->isVisible());
    QTest::keyClick(form, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible()) << "the form has no cancel button: Escape must not hide it";
    EXPECT_TRUE(container->Paused());
    EXPECT_FALSE(container->isVisible());
    form->cmdResume_Click();
    ASSERT_TRUE(waitFor([&] { return !container->Paused(); }));
    EXPECT_TRUE(container->isVisible());
}

TEST(PauseCounter, ShowsHoursMinutesAndSeconds) {
    const std::pair<qint64, const char*> cases[] = {
        {59, "00:00:59"}, {60, "00:01:00"}, {3600, "01:00:00"}, {36000, "10:00:00"}, {360000, "100:00:00"}, {3909, "01:05:09"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(editor::sfnPauseCounterText(seconds), text) << seconds;
}

}  // namespace

namespace {

// The correction typed before the editor died comes back when it starts again.
// The word processor dies and the window goes before anything noticed: its document
// answers with errors, and the window still goes quietly.
TEST_F(Shutdown, AWindowWhoseWordProcessorDiedGoesWithoutAnEscapingError) {
    login();
    ASSERT_TRUE(container->Framer().ActiveDocument()) << "the empty document is embedded";
    word->Kill();
    container.reset();
    EXPECT_TRUE((detailLog() + errorsLogs()).contains("frmContainer.Form_Terminate")) << "the error is logged";
}

TEST_F(Shutdown, AKilledEditorGetsTheAutoSavedCorrectionBackAtItsNextStart) {
    win::TimerOverride clock;
    writeApp("Downloads/Local_2353884.doc", "{\\rtf1 draft}");
    login();
    container->Framer().contents = [](const QString&) { return QByteArrayLiteral("{\\rtf1 corrected}"); };
    fakes.session.lastKeystroke = qint32(win::GetTickCount());
    modAutoSave::InitAutoSave(appFile("Downloads/Local_2353884AutoSave.doc"), 1);
    clock.advance(60000);
    EXPECT_EQ(readApp("Downloads/Local_2353884AutoSave.doc"), "{\\rtf1 corrected}");
    modAutoSave::StopAutoSave();

    // The editor ends without its clean-up; the next start recovers the copy.
    QFile document(appFile("Downloads/Local_2353884.doc"));
    ASSERT_TRUE(document.open(QIODevice::ReadWrite));
    document.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    document.close();
    start();
    EXPECT_EQ(readApp("Downloads/Local_2353884.doc"), "{\\rtf1 corrected}");
}

}  // namespace

namespace {

// The same window, for its focus actions and the Alt-key warning.
class WindowFocus : public Shutdown {
protected:
    // The add-in's message window, recording what is posted to it.
    void recordAddin() {
        // The window's own focus events of its showing come first.
        waitFor([] { return false; }, 200);
        addin = win::CreateWindowEx(0, QStringLiteral("Static"), QStringLiteral("add-in"), 0, {}, 0, {});
        win::SetWindowProc(addin, [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
            if (m > win::WM_USER) posted << qint32(m - win::WM_USER);
            return win::DefWindowProc(h, m, w, l);
        });
        modQuillonMT::SetAddinMessageHwnd(qint32(addin));
    }
    ~WindowFocus() override {
        modQuillonMT::SetAddinMessageHwnd(0);
        if (addin) win::DestroyWindow(addin);
    }
    // A window given the activation, as a click on it gives it; what it posted handled.
    void activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The records of one kind in the productivity log kept while no dictation is loaded.
    qsizetype productivityRecords(LOG_ENTRY_TYPE type) const {
        const QRegularExpression record(QStringLiteral("^-?\\d+\t%1\t").arg(qint32(type)), QRegularExpression::MultilineOption);
        return QString::fromUtf8(readApp(QStringLiteral("Logs/detail_NoDictationLoaded.log"))).count(record);
    }
    void focusGained() {
        container->Framer().GotFocus.fire();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    win::HWND addin = 0;
    QList<qint32> posted;
};

TEST_F(WindowFocus, OnlyTheFirstPendingActionRunsAtAFocusGainBesideAltK) {
    login();
    recordAddin();
    container->SetSendKeys("abc");
    container->SetFocusAction(editor::frmContainer::faAutoCorrect);
    container->SetFocusAction(editor::frmContainer::faSendKeys);
    container->SetFocusAction(editor::frmContainer::faSendKeys);
    container->SetFocusAction(editor::frmContainer::faAltK);
    focusGained();
    EXPECT_EQ(posted, (QList<qint32>{92, 99}));
    EXPECT_FALSE(detailLog().contains("Calling SendKeys."));
    posted.clear();
    focusGained();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(detailLog().count("Calling SendKeys.  m_sSendKeys = abc"), 1) << "the keys at the next gain, once";
    focusGained();
    EXPECT_EQ(detailLog().count("Calling SendKeys."), 1);

    fakes.queue.busy = true;
    container->SetFocusAction(editor::frmContainer::faOptionsDialog);
    focusGained();
    EXPECT_TRUE(posted.isEmpty()) << "nothing runs while the work flow is busy";
    fakes.queue.busy = false;
    focusGained();
    EXPECT_EQ(posted, QList<qint32>{100});
}

TEST_F(WindowFocus, TheAltKeyWarnsOnlyWithADictationAndTheNextAltOrEscapeRemovesIt) {
    login();
    win::SendMessage(container->CommandWindow(), win::WM_USER + 35, 0, 0);
    EXPECT_FALSE(container->AltKeyWarningDisplayed()) << "no dictation";
    fakes.document.loaded = true;
    win::SendMessage(container->CommandWindow(), win::WM_USER + 36, 0, 0);
    EXPECT_FALSE(detailLog().contains("Received Escape key following Alt key."));
    win::SendMessage(container->CommandWindow(), win::WM_USER + 35, 0, 0);
    ASSERT_TRUE(container->AltKeyWarningDisplayed());
    EXPECT_EQ(container->StatusBar1().panels().Item(1).Text(), "To resume audio, press the Alt or Esc key.");
    win::SendMessage(container->CommandWindow(), win::WM_USER + 35, 0, 0);
    EXPECT_FALSE(container->AltKeyWarningDisplayed());
    EXPECT_EQ(container->StatusBar1().panels().Item(1).Text(), "") << "Alt, Alt leaves the panel empty";
    win::SendMessage(container->CommandWindow(), win::WM_USER + 35, 0, 0);
    win::SendMessage(container->CommandWindow(), win::WM_USER + 36, 0, 0);
    EXPECT_FALSE(container->AltKeyWarningDisplayed());
    EXPECT_EQ(container->StatusBar1().panels().Item(1).Text(), container->DocFocusToolTip()) << "Escape puts the hint back";
}

// Another window taken and the main window taken back, as clicks give them: each way is
// traced and recorded once, the return hides the work queue, and the clipboard is emptied
// on the way out exactly when copying is prevented.
TEST_F(WindowFocus, LeavingTheWindowAndComingBackRecordEachOnceHideTheQueueAndEmptyAPreventedClipboard) {
    for (const bool prevented : {true, false}) {
        state->prevented.clear();
        if (prevented) state->prevented["64"] = 1;
        login();
        ASSERT_NO_FATAL_FAILURE(activate(*container));
        const QString before = detailLog();
        const qsizetype lost = productivityRecords(LOG_ENTRY_TYPE::letMainWindowLosingFocus),
                        regained = productivityRecords(LOG_ENTRY_TYPE::letMainWindowRegainingFocus);
        fakes.state.workQueueVisible = true;
        fakes.state.calls.clear();
        QGuiApplication::clipboard()->setText("patient name");

        QWidget other;
        other.show();
        ASSERT_NO_FATAL_FAILURE(activate(other));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), prevented ? "" : "patient name") << prevented;
        const auto added = [&](const char* line) { return detailLog().count(line) - before.count(line); };
        EXPECT_EQ(added("Clearing clipboard"), prevented ? 1 : 0);
        ASSERT_NO_FATAL_FAILURE(activate(*container));
        EXPECT_EQ(added("Leaving our window."), 1);
        EXPECT_EQ(added("Returning from outside our window."), 1);
        EXPECT_EQ(productivityRecords(LOG_ENTRY_TYPE::letMainWindowLosingFocus) - lost, 1);
        EXPECT_EQ(productivityRecords(LOG_ENTRY_TYPE::letMainWindowRegainingFocus) - regained, 1);
        EXPECT_EQ(fakes.state.calls, QStringList{"WorkQueueDialogVisible=0"}) << "one +56";
    }
}

// A box of the program over the window takes the activation, and gives it back when it is
// answered: the person never left, so the clipboard stays, nothing is recorded and the work
// queue stays shown.
TEST_F(WindowFocus, ABoxOverTheWindowIsNoLeavingIt) {
    state->prevented["64"] = 1;
    login();
    ASSERT_NO_FATAL_FAILURE(activate(*container));
    fakes.state.workQueueVisible = true;
    fakes.state.calls.clear();
    QGuiApplication::clipboard()->setText("patient name");

    QMessageBox box(QMessageBox::Question, "Quillon MT", "Upload?", QMessageBox::Yes | QMessageBox::No, container.get());
    box.setModal(true);
    box.show();
    ASSERT_NO_FATAL_FAILURE(activate(box));
    // Answered once the window under it has heard of the box, as a person's answer always
    // comes: on a busy machine that news may come after the box's own activation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return detailLog().count("Exiting sub because modal window displayed") == 1; }))
        << detailLog().toStdString();
    box.hide();
    ASSERT_NO_FATAL_FAILURE(activate(*container));
    EXPECT_EQ(detailLog().count("Exiting sub because modal window displayed"), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "patient name");
    EXPECT_FALSE(detailLog().contains("Leaving our window.")) << detailLog().toStdString();
    EXPECT_EQ(productivityRecords(LOG_ENTRY_TYPE::letMainWindowLosingFocus), 0);
    EXPECT_EQ(productivityRecords(LOG_ENTRY_TYPE::letMainWindowRegainingFocus), 0);
    EXPECT_TRUE(fakes.state.calls.isEmpty()) << fakes.state.calls.join(", ").toStdString();
}

TEST_F(WindowFocus, TheShortcutHintFollowsModeAndInterface) {
    login();
    EXPECT_EQ(container->DocFocusToolTip(), "Alt-U retrieves the next document in your queue.");
    fakes.document.loaded = true;
    struct Case {
        qint32 mode, pendingReason;
        bool correcting;
        const char* starts;
    };
    for (const Case c : {Case{editor::MTReviewOriginal, 1, false, "Alt-E: Main Header.  Alt-Shift-Q: MT Review Grid.  Alt-C: Contact List.  Alt-U"},
                         Case{editor::RDR, 1, true, "Alt-E: Main Header.  Alt-Shift-Q: MT Review Grid.  Alt-C: Contact List.  Alt-Shift-U"},
                         Case{editor::RDR, 1, false, "Alt-E: Main Header.  Alt-Shift-Q: MT Review Grid.  Alt-C: Contact List."},
                         Case{editor::Normal, 2, false, "Alt-E: Main Header.  Alt-Shift-P"},
                         Case{editor::Normal, 1, false, "Alt-E: Toggles Header and Word."},
                         Case{7, 1, false, "You are in an unknown work queue mode"}}) {
        fakes.settings.mode = c.mode;
        fakes.settings.pendingReason = c.pendingReason;
        fakes.controller.inRDRCorrection = c.correcting;
        EXPECT_TRUE(container->DocFocusToolTip().startsWith(QLatin1String(c.starts))) << c.mode;
    }
}

}  // namespace

namespace {

TEST_F(Shutdown, PreventedPrintingDisablesPrintAndPreviewAndLeavesSaveAs) {
    struct Case {
        QStringList prevented;
        bool print, saveAs;
    };
    for (const Case& c : {Case{{"63"}, false, true}, Case{{"63", "55"}, false, false}, Case{{}, true, true}}) {
        state->prevented.clear();
        for (const QString& option : c.prevented) state->prevented[option] = 1;
        login();
        container->SetDSOFramerMenu();
        const editor::DSOFramer& framer = container->Framer();
        EXPECT_EQ(framer.FileCommandEnabled(5), c.print) << c.prevented.join(',').toStdString();
        EXPECT_EQ(framer.FileCommandEnabled(8), c.print);
        EXPECT_EQ(framer.FileCommandEnabled(4), c.saveAs);
    }
}

TEST_F(Shutdown, TheReviewGridToolIsHiddenByModeAndTheShortcutOptionWins) {
    struct Case {
        qint32 mode, qaReview;
        bool enabled, hideWithShortcuts, pendingV10;
        bool tool37, tool22;
    };
    const Case cases[] = {{editor::Normal, 2, true, false, false, false, true},
                          {editor::PendingListReview, 2, false, false, true, false, false},
                          {editor::PendingListReview, 2, true, false, false, true, true},
                          {editor::RDR, 2, false, true, true, true, false}};
    for (const Case& c : cases) {
        fakes.settings.mode = c.mode;
        fakes.settings.qaReview = c.qaReview;
        fakes.state.mtReviewEnabled = c.enabled;
        fakes.settings.hideWithShortcuts = c.hideWithShortcuts;
        fakes.settings.pendingReason = c.pendingV10 ? 2 : 1;
        login();  // the set-up after the login sets the tools
        container->SetToolBarButtons();
        forms::Toolbar& bar = container->QNctrl1().ActiveBar31();
        EXPECT_EQ(bar.Tools("37").Visible(), c.tool37) << "mode " << c.mode;
        EXPECT_EQ(bar.Tools("22").Visible(), c.tool22) << "mode " << c.mode;
    }
}

TEST_F(Shutdown, LinkActionsWithoutAStateObjectLogOnceAndOpenNothing) {
    login();
    editortest::CommandFakes none;
    editor::CommandTargets targets = none.targets();
    targets.state = {};
    container->SetCommandTargets(targets);
    for (const int n : {8, 9, 10, 12, 66}) win::SendMessage(container->CommandWindow(), win::WM_USER + n, 0, 0);
    EXPECT_EQ(detailLog().count("m_objQuillonState is Nothing"), 5);
    container->SetCommandTargets(fakes.targets());
    for (const int n : {8, 50, 51, 82}) win::SendMessage(container->CommandWindow(), win::WM_USER + n, 0, 0);
    EXPECT_EQ(fakes.state.calls, (QStringList{"ShowOptionsDialog", "LaunchPDFHelpLink", "LaunchFeatureNotesLink",
                                              "LaunchQAReviewTrainingLink"}));
}

}  // namespace

namespace {

TEST(BoundsBesideTaskBar, TheWindowLeavesTheTaskBarOnEachSide) {
    const qint32 w = 19200, h = 10800;
    struct Case {
        std::optional<QRect> taskBar;
        QRect bounds;
    };
    const Case cases[] = {
        {std::nullopt, QRect(0, 0, w, h)},
        {QRect(0, h - 6, w, 6), QRect(0, 0, w, h)},                 // too thin to count
        {QRect(w - 600, 0, 600, h), QRect(0, 0, w - 600, h)},        // right
        {QRect(0, 0, 600, h), QRect(600, 0, w - 600, h)},            // left
        {QRect(0, 0, w, 600), QRect(0, 600, w, h - 600)},            // top
        {QRect(0, h - 600, w, 600), QRect(0, 0, w, h - 600)},        // bottom
    };
    for (const Case& c : cases) EXPECT_EQ(editor::sfnBoundsBesideTaskBar(w, h, c.taskBar), c.bounds);
}

TEST_F(Shutdown, TheLayoutPassPutsTheDocumentBelowTheDialogAndTheToolbarOverItsTop) {
    login();
    container->m_objDialogController_CurrentDialogHeight(1000);
    EXPECT_EQ(container->Framer().y(), forms::toPixels(1050));
    EXPECT_TRUE(container->QNctrl1().isVisible());
    EXPECT_EQ(container->QNctrl1().y(), forms::toPixels(1080));
    EXPECT_TRUE(detailLog().contains("Framer.Top = 1050"));

    QList<double> contactTops;
    container->positionContactList = [&](double top) {
        contactTops << top;
        return 495.0;
    };
    container->m_objDialogController_CurrentDialogHeight(1000);
    EXPECT_EQ(contactTops, QList<double>{1000}) << "the contact panel goes right under the dialog";
    EXPECT_EQ(container->Framer().y(), forms::toPixels(1545));
}

}  // namespace

namespace {

TEST_F(Shutdown, TheMetricsReportIsPrintedToPdfAndTablesWithoutDataAreLeftOutAndTheUserIsToldWhere) {
    login();
    auto outside = std::make_shared<word::Application>();
    container->makeOutsideWord = [&] { return outside; };
    // What the report holds as it is closed.
    QString text;
    qint32 tables = -1, rows = -1;
    QStringList lastRow;
    bool headingBold = false, cellBold = true;
    auto closing = outside->DocumentBeforeClose.subscribe([&](word::DocumentPtr report, bool&) {
        text = report->Content()->Text();
        tables = report->Tables().Count();
        if (tables < 1) return;
        const auto table = report->Tables().Item(1);
        rows = table->RowCount();
        for (const auto& cell : table->Rows().Item(rows)->Cells()) lastRow << cell->Range()->Text().left(3);
        headingBold = table->Rows().Item(1)->Cells().Item(1)->Range()->Bold();
        cellBold = table->Rows().Item(2)->Cells().Item(1)->Range()->Bold();
    });
    container->m_objQuillonState_PrintTranscriptionMetrics(
        "Metrics for mt1\r\n\r\n", {"Date", "Lines"}, {"12/18/2026", "310", "12/19/2026", "295", "odd"}, {"Rate"}, {},
        {}, {});
    EXPECT_TRUE(QFileInfo(container->MetricsPrintFile()).size() > 0) << "printed to PDF";
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().text,
              "The transcription metrics report was printed to " + container->MetricsPrintFile() + ".");
    EXPECT_EQ(tables, 1) << "only the uploads have data";
    EXPECT_EQ(rows, 3) << "the cell after the last whole row is left out";
    EXPECT_EQ(lastRow, (QStringList{"12/", "295"}));
    EXPECT_TRUE(headingBold);
    EXPECT_FALSE(cellBold);
    for (const char* heading : {"Metrics for mt1", "Uploaded Dictations", "Metrics", "Recent Feature Usage"})
        EXPECT_TRUE(text.contains(QLatin1String(heading))) << heading;
    EXPECT_EQ(detailLog().count("No data"), 2);
    EXPECT_EQ(outside->Documents().Count(), 0) << "closed unsaved";

    // A second report goes beside the first, which stays.
    const qint64 first = QFileInfo(container->MetricsPrintFile()).size();
    container->m_objQuillonState_PrintTranscriptionMetrics("No statistics to report.", {}, {}, {}, {}, {}, {});
    EXPECT_EQ(detailLog().count("No data"), 5) << "three more";
    const QString second = QFileInfo(container->MetricsPrintFile()).path() + "/TranscriptionMetrics 2.pdf";
    EXPECT_TRUE(QFileInfo(second).size() > 0);
    EXPECT_EQ(QFileInfo(container->MetricsPrintFile()).size(), first);
    EXPECT_EQ(prompts.shown().back().text, "The transcription metrics report was printed to " + second + ".");
}

}  // namespace

// ---- The framer's file menu, the word processor outside the window and the focus sink
namespace {

class FileMenu : public Shutdown {
protected:
    FileMenu() {
        previousDialogs = word::setDialogAnswer([this](qint32 dialog) {
            dialogsShown << dialog;
            return 0;
        });
    }
    ~FileMenu() override { word::setDialogAnswer(previousDialogs); }
    // The framer's menu item, as the user chooses it.
    void choose(qint32 item) {
        for (QAction* action : container->Framer().findChildren<QAction*>())
            if (action->data().toInt() == item && !action->menu()) return action->trigger();
        ADD_FAILURE() << "no item " << item;
    }
    // The outside word processor, started with the add-in by the window's File New.
    std::shared_ptr<word::Application> openOutsideWord() {
        std::shared_ptr<word::Application> outside;
        container->makeOutsideWord = [&outside] { return outside = startedWord(); };
        container->ShowWordFileNewDialog();
        container->makeOutsideWord = nullptr;
        EXPECT_TRUE(outside);
        return outside;
    }
    word::DialogAnswer previousDialogs;
    QList<qint32> dialogsShown;
};

}  // namespace

TEST_F(FileMenu, TheWindowTakesNewOpenCloseAndSaveAsAndLeavesTheRestToTheFramer) {
    login();
    auto outside = std::make_shared<word::Application>();
    container->makeOutsideWord = [&] { return outside; };
    QList<qint32> framerDialogs;
    container->Framer().showDialog = [&](qint32 type) { framerDialogs << type; };
    struct Case {
        qint32 item;
        bool cancelled;
    };
    for (const Case c : {Case{0, true}, {1, true}, {3, true}, {4, true}, {5, false}, {6, false}, {8, false}}) {
        SCOPED_TRACE(c.item);
        qint32 item = c.item;
        bool cancel = false;
        container->Framer().OnFileCommand.fire(item, cancel);
        EXPECT_EQ(cancel, c.cancelled);
    }
    EXPECT_EQ(dialogsShown, (QList<qint32>{79, 80})) << "File New and File Open of the outside word processor";
    EXPECT_TRUE(outside->Visible());
    EXPECT_EQ(framerDialogs, QList<qint32>{2}) << "save as is the framer's own dialog, asked for by the window";

    framerDialogs.clear();
    choose(5);
    EXPECT_EQ(framerDialogs, QList<qint32>{4}) << "print is carried out by the framer";
    container->Framer().Invoke(editor::DSOFramer::kDispEnableFileCommand, {5, false});
    choose(5);
    EXPECT_EQ(framerDialogs, QList<qint32>{4}) << "a switched-off command does nothing";
}

TEST_F(FileMenu, CloseAsksAboutALoadedDictationAndSaysSoWithoutOne) {
    login();
    choose(2);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "There is no Quillon document open right now, so File->Close has no effect.");
    EXPECT_TRUE(fakes.document.calls.isEmpty());

    fakes.document.loaded = true;
    container->StatusBar1().panels().Item(1).setText("hint");
    prompts.clear();
    prompts.answer(prompt::answer::No);
    choose(2);
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    EXPECT_TRUE(fakes.document.calls.isEmpty()) << "No keeps it";
    prompts.answer(prompt::answer::Yes);
    choose(2);
    EXPECT_EQ(fakes.document.calls, (QStringList{"SaveAndCloseQNMTDoc 0 1", "EmbedNewDoc 1"}));
    EXPECT_EQ(container->StatusBar1().panels().Item(1).Text(), "");
}

TEST_F(FileMenu, SaveByItsKeyWritesTheDictationsAutoSaveCopyAndSaysWhatItDid) {
    win::TimerOverride clock;
    login();
    const auto status = [&] { return container->StatusBar1().panels().Item(1).Text(); };
    choose(3);
    EXPECT_EQ(status(), "There is no Quillon document open right now, so File->Save has no effect.");
    fakes.document.loaded = true;
    choose(3);
    EXPECT_EQ(status(), "Auto-save is off: the dictation is saved when it is uploaded or pended.");

    container->Framer().contents = [](const QString&) { return QByteArrayLiteral("{\\rtf1 typed}"); };
    modAutoSave::InitAutoSave(appFile("Downloads/Local_7AutoSave.doc"), 5);
    word::StoryView* view = container->Framer().ActiveDocument()->ActiveWindow()->widget();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readApp("Downloads/Local_7AutoSave.doc"), "{\\rtf1 typed}");
    EXPECT_EQ(status(), "Saved the dictation's auto-save copy. The dictation is saved when it is uploaded or pended.");
    EXPECT_TRUE(dialogsShown.isEmpty()) << "the framer's Save, not the word processor's own";
    modAutoSave::StopAutoSave();
}

TEST_F(FileMenu, OpenAndNewCommandsUseTheOutsideWordProcessorAgainOnceClosedByHand) {
    login();
    std::vector<std::shared_ptr<word::Application>> started;
    container->makeOutsideWord = [&] { return started.emplace_back(startedWord()); };
    prompts.answer(prompt::answer::Yes);
    win::SendMessage(container->CommandWindow(), win::WM_USER + 32, 0, 0);
    EXPECT_EQ(dialogsShown, QList<qint32>{80});
    EXPECT_TRUE(detailLog().contains("Set CBT hook on outside instance of Word")) << "the outside instance has the add-in";
    ASSERT_EQ(started.size(), 1u);
    started.front()->Quit();
    prompts.answer(prompt::answer::Yes);
    win::SendMessage(container->CommandWindow(), win::WM_USER + 33, 0, 0);
    EXPECT_EQ(dialogsShown, (QList<qint32>{80, 79}));
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(detailLog().contains("Original WordOutSideContainer has exited.  Make a new one"));
}

TEST_F(FileMenu, TheEditorsEndReleasesTheOutsideWordProcessorAndQuitsItWhenItHoldsNoDocuments) {
    login();
    const auto outside = openOutsideWord();
    EXPECT_TRUE(closeBox());
    EXPECT_TRUE(detailLog().contains("Released CBT hook on outside instance of Word"));
    EXPECT_FALSE(outside->alive());
}

TEST_F(FileMenu, AnOutsideWordProcessorWithTheUsersDocumentIsLeftRunningAndOneClosedByHandIsLetGo) {
    login();
    const auto keeping = openOutsideWord();
    keeping->Documents().Add({}, true);
    EXPECT_TRUE(closeBox());
    EXPECT_TRUE(detailLog().contains("Released CBT hook on outside instance of Word"));
    EXPECT_TRUE(keeping->alive());
    keeping->Quit();

    container.reset();
    login();
    openOutsideWord()->Quit();
    EXPECT_TRUE(closeBox());
    EXPECT_FALSE(summaryLog().contains("CleanupOutsideContainerWordApp")) << "nothing logged";
}

// A document the user typed into in the outside word processor ends with the editor: the
// exit asks about it first. Cancel stops the exit; Yes saves it under the name chosen and
// the exit goes on.
TEST_F(FileMenu, AChangedDocumentOfTheOutsideWordProcessorIsAskedAboutAtTheExitAndCancelStopsIt) {
    login();
    const auto outside = openOutsideWord();
    const word::DocumentPtr typed = outside->Documents().Add({}, true);
    typed->ActiveWindow()->SetVisible(true);   // as File > New shows it: in a window of its own
    typed->Range(0, 0)->InsertBefore("Typed by the user.");
    prompts.answer(prompt::answer::Cancel);
    EXPECT_FALSE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"Do you want to save the changes to " + typed->Name() + "?"});
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(outside->Documents().Count(), 1);

    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    const word::FileNameAnswer previous = word::setFileNameAnswer([&](qint32, const QString&) { return appFile("Typed"); });
    EXPECT_TRUE(closeBox());
    word::setFileNameAnswer(previous);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(word::rtf::toText(readApp("Typed.rtf")), "Typed by the user.");
}

TEST_F(FileMenu, TheFramerTellsOfEachDocumentItTakesInAndLetsGo) {
    login();
    QStringList events;
    auto opened = container->Framer().OnDocumentOpened.subscribe(
        [&](QString& file, word::DocumentPtr& document) { events << "opened " + file + (document ? " with document" : ""); });
    auto closed = container->Framer().OnDocumentClosed.subscribe([&] { events << "closed"; });
    container->Framer().Close();
    container->Framer().CreateNew({});
    container->Framer().Close();
    container->Framer().Close();
    EXPECT_EQ(events, (QStringList{"closed", "opened  with document", "closed"})) << "the dummy document went first";
}

TEST_F(FileMenu, TheFocusSinkPassesTheFocusToWhereTheUserWas) {
    login();
    QList<qint32> cycled;
    qint32 dialogType = 1;
    container->currentDialogType = [&] { return dialogType; };
    container->cycleDialogToFirstTab = [&](qint32 type) { cycled << type; };
    const auto sinkGetsFocus = [&] { container->Dummy1().GotFocus.fire(); };

    container->oFramer_GotFocus();
    sinkGetsFocus();
    EXPECT_TRUE(detailLog().contains("Container had focus.  Resetting focus to container."));
    EXPECT_TRUE(cycled.isEmpty());

    container->oFramer_LostFocus();
    for (const qint32 type : {1, 3, 2, 0}) {
        dialogType = type;
        sinkGetsFocus();
    }
    EXPECT_EQ(cycled, (QList<qint32>{1, 3})) << "the header and the contact list; the document for any other";
    EXPECT_EQ(detailLog().count("ContainerHasFocus = False"), 4);

    EXPECT_FALSE(container->Dummy1().TabStop()) << "the document object turned it off as it embedded";
    EXPECT_GT(container->Dummy1().y(), container->height()) << "below the visible area";
}
namespace {

// The report as the window's three lists give it: each figure under its list's header, in
// its column, only the header rows bold, and columns as wide as their texts.
TEST_F(Shutdown, TheMetricsReportPrintsEachListsFiguresInTheirColumns) {
    login();
    auto outside = std::make_shared<word::Application>();
    container->makeOutsideWord = [&] { return outside; };
    QList<QList<QStringList>> tables;  // the tables' rows of cell texts, a bold cell marked "*"
    QList<QList<double>> widths;
    QString text;
    QMap<QString, QList<qint32>> cellStarts;  // by a row's first cell
    auto closing = outside->DocumentBeforeClose.subscribe([&](word::DocumentPtr report, bool&) {
        text = report->Content()->Text();
        // Where each shown row's cells start, as the print lays them out.
        word::StoryView view(*report);
        view.catchUp();
        view.document()->setTextWidth(2000);
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            const QString shown = block.text();
            if (!shown.contains('\t')) continue;
            QList<qint32> starts{0};
            for (qsizetype i = shown.indexOf('\t'); i >= 0 && i + 1 < shown.size(); i = shown.indexOf('\t', i + 1))
                starts << qRound(block.layout()->lineAt(0).cursorToX(qint32(i + 1)));
            cellStarts[shown.section('\t', 0, 0)] = starts;
        }
        for (qint32 t = 1; t <= report->Tables().Count(); ++t) {
            const auto table = report->Tables().Item(t);
            tables.append(QList<QStringList>{});
            widths.append(QList<double>{});
            for (qint32 r = 1; r <= table->RowCount(); ++r) {
                QStringList row;
                for (const auto& cell : table->Rows().Item(r)->Cells()) {
                    row << cell->Range()->Text().chopped(2) + (cell->Range()->Bold() ? "*" : "");
                    if (r == 1) widths.back() << cell->Width();
                }
                tables.back() << row;
            }
        }
    });
    container->m_objQuillonState_PrintTranscriptionMetrics(
        "Metrics for mt1\r\n\r\n", {"Dictation ID", "Type", "Uploaded At", "Lines", "Time to Complete"},
        {"996", "Edited", "12/18/2026 10:00", "310", "00:10", "997", "Standard", "12/18/2026 11:00", "20", "00:12"},
        {"Dictation Type", "Total Lines", "Lines/hr (Median)", "Lines/hr (Avg)"},
        {"Standard", "330", "100", "120", "Edited", "20", "50", "60"}, {"Feature", "Usage", "Optimal", "Comment", "Date"},
        {"Normals", "3", "Yes", "Good", "12/18/2026"});
    const QList<QList<QStringList>> expected{
        {{"Dictation ID*", "Type*", "Uploaded At*", "Lines*", "Time to Complete*"},
         {"996", "Edited", "12/18/2026 10:00", "310", "00:10"},
         {"997", "Standard", "12/18/2026 11:00", "20", "00:12"}},
        {{"Dictation Type*", "Total Lines*", "Lines/hr (Median)*", "Lines/hr (Avg)*"},
         {"Standard", "330", "100", "120"},
         {"Edited", "20", "50", "60"}},
        {{"Feature*", "Usage*", "Optimal*", "Comment*", "Date*"}, {"Normals", "3", "Yes", "Good", "12/18/2026"}}};
    EXPECT_EQ(tables, expected);
    // Each heading stands before its own table.
    const qint32 metrics = qint32(text.indexOf("\rMetrics")), usage = qint32(text.indexOf("Recent Feature Usage"));
    EXPECT_LT(text.indexOf("Uploaded Dictations"), text.indexOf("Dictation ID"));
    EXPECT_LT(text.indexOf("00:12"), metrics);
    EXPECT_LT(metrics, text.indexOf("Dictation Type"));
    EXPECT_LT(text.indexOf("\r60"), usage);
    EXPECT_LT(usage, text.indexOf("Feature"));
    // A header breaks no word: the longer caption's column is the wider.
    ASSERT_EQ(widths.size(), 3);
    EXPECT_GT(widths[0][4], widths[0][3]) << "Time to Complete, Lines";
    EXPECT_GT(widths[1][2], widths[1][1]) << "Lines/hr (Median), Total Lines";
    // Printed, a figure starts where its header does.
    for (const auto& [header, rows] : {std::pair{"Dictation ID", QStringList{"996", "997"}},
                                       std::pair{"Dictation Type", QStringList{"Standard", "Edited"}},
                                       std::pair{"Feature", QStringList{"Normals"}}}) {
        ASSERT_TRUE(cellStarts.contains(header)) << header;
        for (const QString& row : rows) EXPECT_EQ(cellStarts.value(row), cellStarts.value(header)) << header << " " << row.toStdString();
    }
}

}  // namespace

// The main window's focus actions and the Alt-key warning.
#include "ShutdownFixture.h"

using namespace shutdowntest;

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

// The library's own windows: hidden and shown again together, the replacement-text strip,
// the word-record tracker during playback, and keystrokes sent to the document.
#include "SessionFixture.h"

#include "transcription/edithook/frmReplacementText.h"
#include "transcription/session/SessionForms.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QApplication>
#include <QListWidget>

namespace sessiontest {
namespace {

TEST(LibraryWindows, HideAllWindowsHidesTheVisibleOnesAndShowsThemAgain) {
    const auto s = std::make_shared<cQuillon>();
    s->HideAllWindows(false);  // nothing remembered: nothing happens
    s->ShowReplacementTextForm(1500, 3000);
    modWordEditWindowHook::frmReplacementText* shown = nullptr;
    for (forms::Form* form : forms::loadedForms(&transcription::libraryContext()))
        if (auto* found = dynamic_cast<modWordEditWindowHook::frmReplacementText*>(form)) shown = found;
    ASSERT_NE(shown, nullptr) << "the edit-window hook's strip is among the library's forms";
    modWordEditWindowHook::frmReplacementText& strip = *shown;
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.windowTitle(), "Quillon MT - Replacement Text");
    EXPECT_EQ(strip.Left(), 1500);
    EXPECT_EQ(strip.Top(), 3000);
    s->HideAllWindows(true);
    EXPECT_FALSE(strip.isVisible());
    s->HideAllWindows(false);
    EXPECT_TRUE(strip.isVisible());
    strip.hide();
    s->HideAllWindows(true);  // none visible: none remembered
    s->HideAllWindows(false);
    EXPECT_FALSE(strip.isVisible());
}

TEST_F(Session, KeystrokesGoToTheDocumentAfterTheContainerWasAskedForFocus) {
    create();
    int focusRequests = 0;
    auto subscription = session->events.SetFocusOnContainer.subscribe([&] { ++focusRequests; });
    session->setWordDoc(nullptr);
    session->SendKeyStrokesToWord("x");
    EXPECT_EQ(focusRequests, 0);
    session->setWordDoc(doc);
    session->SendKeyStrokesToWord("x");
    EXPECT_EQ(focusRequests, 1);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(Session, TheWordRecordTrackerListsTheWordsPlayedAlsoWhileHidden) {
    create();
    session->setLogInPrivileges(512);  // the player's word-record diagnostics on
    ASSERT_EQ(setup(true), "");
    session->ShowWalRecordTracker(true);
    EXPECT_TRUE(session->WalRecordTrackerLoaded());
    frmWalRecordTracker& tracker = frmWalRecordTracker::form();
    EXPECT_TRUE(tracker.isVisible());
    EXPECT_EQ(tracker.windowTitle(), "Quillon MT - Wal Record Tracker");
    session->PlaySound();
    run(1500);
    const int listed = tracker.lstWalRecordInfo()->count();
    ASSERT_GT(listed, 0);
    EXPECT_TRUE(tracker.lstWalRecordInfo()->item(0)->text().contains(" ["));
    session->ShowWalRecordTracker(false);
    EXPECT_FALSE(tracker.isVisible());
    run(1500);
    EXPECT_GT(tracker.lstWalRecordInfo()->count(), listed);
    session->Pause();
}

}  // namespace
}  // namespace sessiontest

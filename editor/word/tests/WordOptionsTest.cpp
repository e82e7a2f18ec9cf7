/*
 * Checks that the word processor's options, user name, taskbar flag and view settings are switched
 * for an editing session and put back after it, and that the session's settings reach the add-in.
 * The fixture starts an application holding user values that differ from the session's, then takes
 * it over. SetDefaultWordOptions and RestoreWordOptions work on one shared StoredOptions record:
 * the first saves the user's values there before overwriting them, the second writes them back.
 * The record's retrieved flag tells whether those values have been given back, and so whether a
 * new session may record again.
 */
#include "editor/word/tests/WordAppFixture.h"

#include "addin/QuillonConnector.h"
#include "addin/SessionChoices.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Registry.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct WordOptionsTest : WordAppFixture {
    StoredOptions state;
    // A reference, not a copy: the code under test changes this same object, so the tests can read
    // the outcome straight from it.
    word::Options& options = word::userOptions();

    void SetUp() override {
        WordAppFixture::SetUp();
        // The options object is not created per test, so it is reset here; otherwise values left
        // by one test would count as the user's in the next.
        options = word::Options{};
        // Neither the 0 a session sets nor the 7 an earlier record holds, so each check can tell
        // where the interval came from.
        options.SaveInterval = 10;
        registerVersion("Word.Application.12");
        app = std::make_unique<word::Application>();
        app->Start();
        app->SetUserName("Dr Own");
        // The opposite of what a session sets under version 12, so that both the change and its
        // undoing show.
        app->ShowWindowsInTaskbar = false;
        auto doc = app->Documents().Add();
        doc->ActiveWindow()->View().ShowHiddenText = true;
        host.stateMain = &state;
        takeOver(doc);
    }
    // The installed word processor's class registration.
    static void put(const QString& key, const QString& text) {
        // Writing under HKEY_CLASSES_ROOT normally needs administrator rights; the override is a
        // local, scoped to this one write.
        win::AdministratorOverride admin(true);
        win::HKEY h = 0;
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CLASSES_ROOT, key, win::KEY_ALL_ACCESS, &h), 0);
        // REG_SZ data includes its terminating zero, hence the byte appended to the UTF-8 text.
        ASSERT_EQ(win::RegSetValueEx(h, QString(), win::REG_SZ, text.toUtf8() + '\0'), 0);
        win::RegCloseKey(h);
    }
    // The version is found in two steps: the general name leads to a class id, and that id's
    // ProgID names the versioned class, whose last part is the number, 12 in
    // "Word.Application.12". A second call overwrites the first, which lets a test change the
    // installed version.
    static void registerVersion(const QString& progId) {
        put("Word.Application\\CLSID", "{000209FF-0000-0000-C000-000000000046}");
        put("CLSID\\{000209FF-0000-0000-C000-000000000046}\\ProgID", progId);
    }
    word::View& view() { return app->ActiveWindow()->View(); }
};

TEST_F(WordOptionsTest, TheUsersOptionsComeBackAfterTheV10ReviewSession) {
    // Interface 2 together with a review mode gives the version 10 behaviour; the version 9 test
    // below uses 1.
    settings.qaInterface = 2;
    settings.mode = WorkQueueModeType::MTReviewOriginal;
    wordApp->SetDefaultWordOptions(state);
    // False from here until the restore: the record now holds user values that are still owed
    // back.
    EXPECT_FALSE(state.retrieved);
    // Recorded before the overwrite: the option itself is already off by now, while the record
    // keeps the user's true, and likewise 10 for the save interval.
    EXPECT_TRUE(state.smartQuotes);
    EXPECT_EQ(state.autoRecover, 10);
    EXPECT_TRUE(state.rsid);
    EXPECT_EQ(app->UserName(), "mt_jones");
    EXPECT_TRUE(app->ShowWindowsInTaskbar);
    EXPECT_FALSE(view().ShowHiddenText);
    EXPECT_EQ(view().Type, 1);
    EXPECT_EQ(options.InsertedTextColor, -1);
    EXPECT_EQ(options.DeletedTextColor, -1);
    EXPECT_EQ(options.InsertedTextMark, 1);
    EXPECT_EQ(options.DeletedTextMark, 0);
    EXPECT_EQ(options.RevisedLinesColor, 0);
    for (bool off : {options.AutoFormatAsYouTypeReplaceQuotes, options.AllowDragAndDrop, options.Pagination,
                     options.StoreRSIDOnSave, options.WarnBeforeSavingPrintingSendingMarkup,
                     options.AutoFormatAsYouTypeApplyBulletedLists})
        EXPECT_FALSE(off);
    EXPECT_TRUE(options.AutoFormatAsYouTypeApplyNumberedLists);   // allowed by the state manager
    // An interval of 0 turns the word processor's timed recovery saves off.
    EXPECT_EQ(options.SaveInterval, 0);

    wordApp->RestoreWordOptions(state);
    // Default options equal the user's here, because SetUp assigned the defaults and changed only
    // SaveInterval, which is compared with 10 below.
    const word::Options user;
    EXPECT_TRUE(state.retrieved);
    EXPECT_EQ(app->UserName(), "Dr Own");
    EXPECT_FALSE(app->ShowWindowsInTaskbar);
    EXPECT_TRUE(view().ShowHiddenText);
    EXPECT_EQ(options.InsertedTextColor, user.InsertedTextColor);
    EXPECT_EQ(options.DeletedTextMark, user.DeletedTextMark);
    EXPECT_EQ(options.InsertedTextMark, user.InsertedTextMark);
    EXPECT_EQ(options.CommentsColor, user.CommentsColor);
    EXPECT_TRUE(options.AutoFormatAsYouTypeReplaceQuotes);
    EXPECT_TRUE(options.AllowDragAndDrop);
    EXPECT_TRUE(options.Pagination);
    EXPECT_TRUE(options.StoreRSIDOnSave);
    EXPECT_TRUE(options.WarnBeforeSavingPrintingSendingMarkup);
    EXPECT_EQ(options.SaveInterval, 10);
    EXPECT_FALSE(options.AutoFormatAsYouTypeApplyBulletedLists);   // stays as the editor set it
}

TEST_F(WordOptionsTest, TheV9MarksAreRedAndTheLoginSignsItsChangesInEveryMode) {
    struct Case {
        WorkQueueModeType mode;
        bool marks;
        QString userName;
    };
    const Case cases[] = {{WorkQueueModeType::Normal, false, "mt_jones"},
                          {WorkQueueModeType::RDR, true, "mt_jones"},
                          {WorkQueueModeType::MTReviewOriginal, true, "mt_jones"},
                          {WorkQueueModeType::MTReviewCurrent, false, "mt_jones"}};
    settings.qaInterface = 1;
    for (const Case& c : cases) {
        options = word::Options{};
        // Lets this pass record the user's values afresh; with false, SetDefaultWordOptions would
        // keep what the record already holds.
        state.retrieved = true;
        settings.mode = c.mode;
        wordApp->SetDefaultWordOptions(state);
        // All three values must match for the marks to count as set, so a mode without marks
        // passes as soon as one of them differs.
        EXPECT_EQ(options.InsertedTextColor == 6 && options.DeletedTextColor == 6 && options.DeletedTextMark == 0, c.marks)
            << qint32(c.mode);
        EXPECT_EQ(app->UserName(), c.userName) << qint32(c.mode);
        // What the login then types while changes are tracked carries its name.
        const word::DocumentPtr doc = app->ActiveDocument();
        doc->SetTrackRevisions(true);
        app->Selection().TypeText("typed ");
        // Revisions are numbered from one, so the item at Count() is the last in the collection.
        EXPECT_EQ(doc->Revisions().Item(doc->Revisions().Count())->Author(), c.userName) << qint32(c.mode);
        EXPECT_TRUE(view().ShowHiddenText);   // left alone outside the version 10 grids
        wordApp->RestoreWordOptions(state);
        EXPECT_EQ(app->UserName(), "Dr Own");
        EXPECT_EQ(options.InsertedTextColor, word::Options{}.InsertedTextColor);
    }
}

// Starts with a record whose values were never given back, as when a session ended without its
// restore. Recording again would replace the user's real values with the leftovers of that
// session, so the record must stay as it is: the interval goes from 10 to the recorded 7, not back
// to 10.
TEST_F(WordOptionsTest, AfterAnAbnormalEndNothingIsRecordedAndNothingEmptyIsWrittenBack) {
    state.retrieved = false;
    state.smartQuotes = true;
    state.autoRecover = 7;
    settings.qaInterface = 2;
    wordApp->SetDefaultWordOptions(state);
    EXPECT_FALSE(options.AutoFormatAsYouTypeReplaceQuotes);
    EXPECT_FALSE(options.AllowDragAndDrop);
    // The name is not changed when nothing is recorded, as there would be no stored name to return
    // to.
    EXPECT_EQ(app->UserName(), "Dr Own");
    EXPECT_EQ(options.SaveInterval, 10);

    wordApp->RestoreWordOptions(state);
    EXPECT_TRUE(state.retrieved);
    EXPECT_EQ(options.SaveInterval, 7);   // the values an earlier session recorded
    EXPECT_TRUE(options.AutoFormatAsYouTypeReplaceQuotes);
    // The record holds no name in this test, so the restore must leave the current one rather than
    // blank it.
    EXPECT_EQ(app->UserName(), "Dr Own");
    EXPECT_EQ(view().Type, 1);
    EXPECT_TRUE(view().ShowHiddenText);
}

TEST_F(WordOptionsTest, TheTaskbarFollowsTheInstalledVersionAndAMissingOneIsReported) {
    registerVersion("Word.Application.11");
    // Set to true first, because version 11 must switch the flag off where version 12 switches it
    // on.
    app->ShowWindowsInTaskbar = true;
    wordApp->SetDefaultWordOptions(state);
    EXPECT_FALSE(app->ShowWindowsInTaskbar);

    // Breaks the first step of the version lookup: no class id can be followed, so the version is
    // 0 and the user is told once.
    put("Word.Application\\CLSID", "");
    EXPECT_EQ(wordApp->WordVersion(), 0);
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(WordOptionsTest, TheSessionSettingsReachTheAddinAndTheTableLimitThePendMessage) {
    settings.privileges = 300;
    settings.mode = WorkQueueModeType::PendingListReview;
    settings.qaInterface = 2;
    wordApp->ApplySessionSettings();
    const auto s = wordApp->Addin()->SessionSettings();
    EXPECT_TRUE(s->HideButtonsWithShortCuts);
    EXPECT_EQ(s->LoginPrivileges, 300);
    EXPECT_EQ(s->WorkQueueMode, WorkQueueModeType::PendingListReview);
    EXPECT_EQ(qint32(s->QAReviewInterface), 2);
    EXPECT_TRUE(s->EnabledForMTReview);
    EXPECT_TRUE(s->DoTableFormatting);
    EXPECT_EQ(s->TableLineLengthLimit, 80);
    EXPECT_TRUE(s->InsertOneSpaceAfterPeriod);
    // Raises the add-in's event by hand; the message the host receives must name the same limit of
    // 80 that the settings carried.
    wordApp->Addin()->TableLineLengthPend.fire();
    EXPECT_EQ(host.pended,
              QStringList("This document is pended because it contains tables with lines longer than 80 characters."));
}

}  // namespace

/*
 * Drives the review commands on documents with real tracked changes and bookmarks, and reads the
 * result from the selection, the reviewers' visibility, the prompts and the session's error log.
 * ReviewFixture loads a dictation in a review mode and makes edits under a chosen author's name;
 * the tests then move the cursor, call a command and compare. The tests on DocumentFixture check
 * which session, dialog and grid calls a load makes for each mode and interface setting. Many
 * tests reuse one document over several rounds, so the order of loads, clears and settings
 * matters.
 */
#include "DocumentFixture.h"

#include "tests/support/SessionErrors.h"

namespace {

struct ReviewFixture : DocumentFixture {
    // Sets the mode before the load, because the load itself sets up the review for it. The
    // prompts are cleared at the end, so a test counts only the boxes its own commands raise.
    word::DocumentPtr loadForReview(const QString& text, WorkQueueModeType mode = WorkQueueModeType::MTReviewOriginal) {
        settings.mode = mode;
        writeDocument("Local_1000.doc", text);
        editCall("Local_1000.doc", true);
        EXPECT_TRUE(document->QuillonDocumentLoaded());
        prompts.clear();
        return document->CurrentDoc();
    }
    // A tracked edit of the author given.
    void edit(const word::DocumentPtr& doc, const QString& author, qint32 at, const QString& inserted, qint32 deleted = 0) {
        // A tracked change takes its author from the application's user name at the moment of the
        // edit, so the name is switched for the edit and put back afterwards. Tracking stays on.
        const QString before = app->UserName();
        app->SetUserName(author);
        doc->SetTrackRevisions(true);
        // A tracked deletion keeps its text in the document until it is accepted, so later
        // positions still count the deleted characters.
        if (deleted) doc->Range(at, at + deleted)->Delete();
        if (!inserted.isEmpty()) doc->Range(at, at)->InsertBefore(inserted);
        app->SetUserName(before);
    }
    QString selected() { return app->Selection().Text(); }
    void placeCursor(qint32 at) { app->Selection().SetRange(at, at); }
};

TEST_F(ReviewFixture, RevisionNavigationWrapsAndPassesOverHiddenDeletions) {
    auto doc = loadForReview("Alpha beta gamma delta epsilon.");
    edit(doc, "mt_jones", 6, "NEW ");
    edit(doc, "mt_jones", 0, "", 6);                 // "Alpha " deleted, hidden while deletions are
    // Position 21 counts "Alpha " (6, deleted but still there), "NEW " (4), "beta " (5) and "gamma
    // " (6), so the insertion lands just before "delta".
    edit(doc, "mt_jones", 21, "MORE ");
    app->Options().DeletedTextMark = 0;
    placeCursor(0);
    document->HighlightNextQARevision();
    EXPECT_EQ(selected(), "NEW ");
    document->HighlightNextQARevision();
    EXPECT_EQ(selected(), "MORE ");
    document->HighlightNextQARevision();   // wraps
    EXPECT_EQ(selected(), "NEW ");
    document->HighlightPrevQARevision();   // wraps backwards
    EXPECT_EQ(selected(), "MORE ");

    app->Options().DeletedTextMark = 1;    // deletions shown: the first one counts now
    // The cursor goes in front of the final paragraph mark, past the last revision, so the next
    // search has to wrap to the start of the text.
    placeCursor(doc->Range()->End() - 1);
    document->HighlightNextQARevision();
    EXPECT_EQ(selected(), "Alpha ");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(ReviewFixture, MarkNavigationSelectsTheBracketsAndDoesNotChooseTheSameMarkAgain) {
    auto doc = loadForReview("See [error one] and [pending] and [error two] here.");
    const QString text = doc->Range()->Text();
    // The bookmark covers only the words inside the brackets; the brackets in the expected
    // selections are added by the navigation.
    auto mark = [&](const QString& name, const QString& inner) {
        const qint32 at = qint32(text.indexOf(inner));
        doc->Bookmarks().Add(name, doc->Range(at, at + qint32(inner.size())));
    };
    // The marks are added out of text order and with differing letter case. Navigation still goes
    // by position and finds "error one" first, so neither the order of adding nor the case of the
    // prefix matters.
    mark("NorvaneV10bkmk2", "error two");
    mark("norvanebkmk1", "error one");
    mark("rerazavo10diruze1", "pending");
    mark("xnorvanebkmk9", "here");   // the prefix further on does not count
    placeCursor(0);
    document->HighlightNextMTRC();
    EXPECT_EQ(selected(), "[error one]");
    document->HighlightNextMTRC();
    EXPECT_EQ(selected(), "[error two]");
    document->HighlightNextMTRC();
    EXPECT_EQ(selected(), "[error one]");
    // From the first mark, going back wraps to the last one.
    document->HighlightPreviousMTRC();
    EXPECT_EQ(selected(), "[error two]");

    // Pending reasons refuse in the MT-review modes and work in pending-list management.
    document->HighlightNextPR();
    // A count of one also shows that the four moves before it raised no box.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "'Highlight Next Pending Reason' is not available in MT Review of Original Mode.");
    EXPECT_EQ(prompts.shown()[0].style, 4096);
    // Only the setting changes; the same document stays loaded, and the command reads the mode
    // anew at each call.
    settings.mode = WorkQueueModeType::PendingListReview;
    document->HighlightPreviousPR();
    EXPECT_EQ(selected(), "[pending]");
    document->HighlightNextPR();   // the only one: chosen again
    EXPECT_EQ(selected(), "[pending]");
}

TEST_F(ReviewFixture, CommandsRefuseWithoutADocumentAndInTranscriptionMode) {
    struct Case {
        void (editor::clsDocument::*command)();
        QString name;
    };
    // Member pointers let one loop run the commands, each paired with the quoted name that opens
    // its refusal.
    const Case cases[] = {{&editor::clsDocument::HighlightNextQARevision, "'Highlight Next Revision'"},
                          {&editor::clsDocument::HighlightPrevQARevision, "'Hightlight Previous Revision'"},
                          {&editor::clsDocument::RejectRevision, "'Undo Selected Revision'"},
                          {&editor::clsDocument::HighlightNextMTRC, "'Highlight Next Error'"},
                          {&editor::clsDocument::HighlightPreviousMTRC, "'Highlight Previous Error'"}};
    for (const Case& c : cases) {
        prompts.clear();
        // No document has been loaded in this test, yet the box speaks of the mode: these commands
        // check the mode before the document.
        settings.mode = WorkQueueModeType::Normal;
        (document.get()->*c.command)();
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, c.name + " is not available in Transcription Mode.");
    }
    document->CloseDoc();
    prompts.clear();
    // The mode is still normal here, but this command answers about the missing document.
    document->ToggleDisplayedRevisions();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "This action is only available when a document is loaded.");
}

TEST_F(ReviewFixture, TheUploadersMarkupTogglesAndADocumentHeNeverEditedSaysSo) {
    auto doc = loadForReview("Alpha beta gamma.");
    // No change by the uploader exists yet, so there is no markup of his to switch, and the
    // command answers with a box.
    document->ToggleTrackChanges();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "This dictation was never edited by the MT.\r\nNo Track changes are available.");
    // Telling the user is the expected outcome, so the command must leave no entry under its own
    // name in the error log.
    for (const testsupport::LoggedError& entry : testsupport::sessionErrors(temp.path()))
        EXPECT_NE(entry.member, QStringLiteral("ToggleTrackChanges")) << "the answer in its box is no failure: " << entry.told().toStdString();

    // His first tracked change makes mt_jones a reviewer of the document, which Item needs in
    // order to find him.
    edit(doc, "mt_jones", 6, "NEW ");
    auto& reviewers = app->ActiveWindow()->View().Reviewers();
    document->ToggleTrackChanges();
    EXPECT_FALSE(reviewers.Item("mt_jones")->Visible);
    document->ToggleTrackChanges();
    EXPECT_TRUE(reviewers.Item("mt_jones")->Visible);
}

TEST_F(ReviewFixture, TheDisplayedMarkupSwitchesBetweenAllAndTheUploadersAndTranscriptionists) {
    auto doc = loadForReview("Alpha beta gamma.");
    edit(doc, "mt_jones", 6, "ONE ");
    edit(doc, "mt_lee", 0, "TWO ");
    edit(doc, "someone", 0, "THREE ");
    auto& reviewers = app->ActiveWindow()->View().Reviewers();
    // Starting with deletions hidden, the first toggle shows them together with the markup of all
    // three authors. The second hides them again and leaves only mt_jones and mt_lee visible.
    app->Options().DeletedTextMark = 0;
    document->ToggleDisplayedRevisions();
    EXPECT_EQ(app->Options().DeletedTextMark, 1);
    for (const char* login : {"mt_jones", "mt_lee", "someone"}) EXPECT_TRUE(reviewers.Item(login)->Visible) << login;
    document->ToggleDisplayedRevisions();
    EXPECT_EQ(app->Options().DeletedTextMark, 0);
    EXPECT_TRUE(reviewers.Item("mt_jones")->Visible);
    EXPECT_TRUE(reviewers.Item("mt_lee")->Visible);
    EXPECT_FALSE(reviewers.Item("someone")->Visible);
}

// A dictation whose reviewer graded it, or whose uploader sent it, without changing a word:
// the set-up shows the markup the document holds, with no failure logged.
TEST_F(ReviewFixture, TheSetUpShowsTheMarkupThereIsOfThoseItShows) {
    struct Case {
        WorkQueueModeType mode;
        const char* author;  // of the document's one tracked change, shown
    };
    const Case cases[] = {
        {WorkQueueModeType::RDR, "mt_jones"},  // the uploader's; none of the reviewer qa_smith
        {WorkQueueModeType::PendingListReview, "someone"},  // none of the uploader mt_jones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qint32(c.mode));
        // The dictation of the round before is still open when the same file is written and loaded
        // again, so this comes first in each round.
        document->SetUnlockAndClose(true);
        // The third argument is the author of the tracked change written into the file, so the
        // markup is there before the set-up runs.
        writeDocument("Local_1000.doc", "Alpha beta gamma.", c.author);
        settings.mode = c.mode;
        editCall("Local_1000.doc", true);
        ASSERT_TRUE(document->QuillonDocumentLoaded());
        EXPECT_TRUE(app->ActiveWindow()->View().Reviewers().Item(c.author)->Visible);
    }
    // One look after the loop covers the loads of both rounds, as they log below the same folder.
    for (const testsupport::LoggedError& entry : testsupport::sessionErrors(temp.path()))
        EXPECT_NE(entry.member, QStringLiteral("ConfigureV10RevisionSettings")) << entry.told().toStdString();
}

TEST_F(ReviewFixture, RejectingTakesBackTheLastVisibleRevisionOfTheSelection) {
    auto doc = loadForReview("Alpha beta gamma.");
    edit(doc, "mt_jones", 6, "NEW ");
    app->Options().DeletedTextMark = 1;
    // The range 6 to 10 is exactly the inserted "NEW ". Rejecting an insertion removes its text,
    // so the document returns to its first wording and holds no revision.
    app->Selection().SetRange(6, 10);
    document->RejectRevision();
    EXPECT_EQ(doc->Revisions().Count(), 0);
    EXPECT_EQ(doc->Range()->Text(), "Alpha beta gamma.\r");
}

// A document without revisions, or a selection outside them, has nothing to take back:
// the command changes nothing and logs nothing, whether deleted text shows or not.
TEST_F(ReviewFixture, RejectingWhereThereIsNoRevisionDoesNothing) {
    auto doc = loadForReview("Alpha beta gamma.");
    for (const qint32 deletedTextMark : {0, 1}) {
        app->Options().DeletedTextMark = deletedTextMark;
        // With no revision to go to, searching twice must also pass quietly, both from the
        // starting cursor and from wherever the first call left it.
        document->HighlightNextQARevision();
        document->HighlightNextQARevision();
        app->Selection().SetRange(6, 10);
        document->RejectRevision();
    }
    EXPECT_EQ(doc->Range()->Text(), "Alpha beta gamma.\r");
    // The visibility check is where a missing revision would surface as a logged failure, so its
    // name is the one looked for.
    for (const testsupport::LoggedError& entry : testsupport::sessionErrors(temp.path()))
        EXPECT_NE(entry.member, QStringLiteral("revisionIsVisible")) << entry.told().toStdString();
}

}  // namespace

namespace {

TEST_F(DocumentFixture, TheSessionTheFirstDialogAndTheReviewGridsFollowTheModeAndTheInterfaces) {
    struct Case {
        WorkQueueModeType mode;
        // In the review modes, qa 1 gives the version 9 display and 2 the version 10 one. In
        // normal mode the reasons decide: qa 1 with reasons 2 still gives the version 10 display.
        qint32 qa, reasons;
        QStringList expected;   // the dialog calls of an existing document's load
    };
    const Case cases[] = {
        {WorkQueueModeType::Normal, 2, 1, {"ShowDialog 1 1"}},
        {WorkQueueModeType::Normal, 1, 2, {"InitV10ReviewDisplay", "ShowDialog 1 1", "LoadPendingReasonXML 0"}},
        // The pending reasons only where the session has their grid (the version 10 reasons).
        {WorkQueueModeType::RDR, 2, 1, {"InitV10ReviewDisplay", "ShowDialog 10 1", "LoadMTReviewXML"}},
        {WorkQueueModeType::RDR, 2, 2,
         {"InitV10ReviewDisplay", "ShowDialog 10 1", "LoadPendingReasonXML 0", "LoadMTReviewXML"}},
        {WorkQueueModeType::RDR, 1, 2, {"InitV9ReviewDisplay", "ShowDialog 9 1", "LoadQAReviewXML"}},
        {WorkQueueModeType::MTReviewCurrent, 2, 2, {"InitV10ReviewDisplay", "ShowDialog 1 0", "LoadMTReviewXML"}},
        {WorkQueueModeType::MTReviewOriginal, 1, 2, {"InitV9ReviewDisplay", "ShowDialog 1 0", "LoadQAReviewXML"}},
        {WorkQueueModeType::PendingListReview, 2, 2, {"InitV10ReviewDisplay", "ShowDialog 10 1", "LoadPendingReasonXML 0"}},
    };
    writeDocument("Local_1200.doc", "Text.");
    for (const Case& c : cases) {
        settings.mode = c.mode;
        settings.qaInterface = c.qa;
        settings.pendingInterface = c.reasons;
        document->SetUnlockAndClose(true);
        // Clearing before the load keeps the calls of earlier rounds out. The load also closes the
        // previous dictation, and the calls of that close are removed below.
        dialogs.calls.clear();
        editCall("Local_1200.doc", true);
        ASSERT_TRUE(document->QuillonDocumentLoaded());
        // What the close of the dictation before did.
        dialogs.calls.removeAll("ShowDialog 0 1");
        dialogs.calls.removeIf([](const QString& call) { return call.startsWith("Save"); });
        // List equality compares the order too: the review display is set up before the dialog is
        // shown, and the grids are filled last.
        EXPECT_EQ(dialogs.calls, c.expected) << qint32(c.mode) << " " << c.qa << " " << c.reasons;
        EXPECT_EQ(sessions.back()->workQueueMode, c.mode);   // the session is told the mode too
    }
    EXPECT_TRUE(host.calls.contains("Tool 146 0"));   // no MT-review permission

    // A new document loads a grid only in pending-list management with the version 10 reasons.
    settings.mode = WorkQueueModeType::RDR;
    settings.qaInterface = 2;
    document->SetUnlockAndClose(true);
    dialogs.calls.clear();
    // The reasons setting is still 2 from the last case; false loads the file as a new document.
    editCall("Local_1201.doc", false);
    EXPECT_FALSE(dialogs.calls.contains("LoadMTReviewXML"));
}

// A load stopped by her No to closing the review she has open reads no grid of its file: the
// grids keep the grades she gave, which the file does not hold yet.
TEST_F(DocumentFixture, ALoadStoppedByNoLeavesTheReviewGridsAsTheyAre) {
    writeDocument("Local_1210.doc", "Text.");
    writeDocument("Local_1211.doc", "Next.");
    settings.privileges = 256;
    for (const WorkQueueModeType mode : {WorkQueueModeType::MTReviewOriginal, WorkQueueModeType::PendingListReview}) {
        settings.mode = mode;
        settings.qaInterface = 2;
        settings.pendingInterface = 2;
        document->SetUnlockAndClose(true);
        // This load succeeds and leaves a review open, which gives the loads below something to
        // ask about.
        editCall("Local_1210.doc", true);
        ASSERT_TRUE(document->QuillonDocumentLoaded());
        for (const bool exists : {true, false}) {
            dialogs.calls.clear();
            prompts.clear();
            // 7 is the Windows result for No, queued before the load because the closing question
            // comes up inside it.
            prompts.answer(7);
            editCall("Local_1211.doc", exists);
            EXPECT_EQ(document->DocName(), "Local_1210.doc");
            // The filter keeps the calls containing "Load", so one check covers the three grid
            // readers, for existing and new documents alike.
            EXPECT_EQ(dialogs.calls.filter("Load"), QStringList()) << qint32(mode) << " " << exists;
        }
    }
}

}  // namespace

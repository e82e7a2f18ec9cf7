// The pending-note dialog, offscreen, on real dictation records and with scripted boxes.
#include "state/HoldNote/ComboBoxExtension.h"
#include "state/HoldNote/Registration.h"
#include "state/HoldNote/clsHoldNote.h"
#include "state/HoldNote/frmHoldNote.h"

#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "shared/editorutil/modHelpFile.h"
#include "tests/support/SessionErrors.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
using ReqServer::clsUtteranceObject;

// The object is created by its registered name, so registration has to come first. It runs again
// for every object made here.
std::shared_ptr<clsHoldNote> created() {
    HoldNote::RegisterClasses();
    return com::create<clsHoldNote>(QStringLiteral("HoldNoteV10.clsHoldNote"));
}

// Fixture that drives the dialog through clsHoldNote. Member order matters: the scripted prompts
// are installed before the note object is built, and since members are destroyed in reverse, the
// note goes away while the override is still in place.
class HoldNoteTest : public ::testing::Test {
protected:
    // Builds a record whose file path depends on its id, so id 7 gets Local_7.cfg in the temporary
    // folder. Nothing creates that file here, so its later presence shows that the dialog wrote
    // the record.
    std::shared_ptr<clsUtteranceObject> record(qint32 id, WorkQueueModeType mode = WorkQueueModeType::Normal) {
        auto r = std::make_shared<clsUtteranceObject>();
        r->SetUtteranceID(id);
        r->SetWorkQueueMode(mode);
        r->SetenteredBy(QStringLiteral("jdoe"));
        r->SetproblemStart(QStringLiteral("2025-01-02 03:04"));
        r->SetConfigFile(folder.file(QStringLiteral("Local_%1.cfg").arg(id)));
        return r;
    }
    // Tells only that the file exists, not when it was written. A second check on the same record
    // needs the file removed first.
    static bool written(const std::shared_ptr<clsUtteranceObject>& r) { return QFile::exists(r->ConfigFile()); }
    // Runs the steps while the dialog is up, then makes sure it is down.
    void whileShown(std::function<void(frmHoldNote&)> steps) {
        // Call whileShown before the call that shows the dialog, because that call blocks. The
        // zero timer fires once the dialog's event loop runs, and the steps are captured by value
        // because whileShown has returned by then.
        QTimer::singleShot(0, [this, steps] {
            steps(note->form());
            if (note->form().isVisible()) {
                // Set when the steps left the dialog up. It is never reset here, so a test that
                // looks at it after a second showing has to clear it in between.
                stayedOpen = true;
                // Closes the dialog by calling the handler directly; without it the blocking show
                // call would not return and the test would hang.
                note->form().cmdCancelUnpend_Click();
            }
        });
    }
    // An empty argument still gives a well-formed list, with a pendedDictationOwners element that
    // holds no owner.
    void writeOwners(const QByteArray& owners) {
        folder.write(QStringLiteral("SearchLists_12_3.xml"), "<InfoResponse><pendedDictationOwners>" + owners +
                                                                 "</pendedDictationOwners></InfoResponse>");
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to imitate one.
    static void choose(frmHoldNote& form, int index) {
        form.ComboBoxExtension1->setCurrentIndex(index);
        emit form.ComboBoxExtension1->activated(index);
    }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride usePrompts{prompts};
    std::shared_ptr<clsHoldNote> note = created();
    bool stayedOpen = false;
};
// Order matters to the tests: index 0 in the combo box is owner 41 and index 1 is owner 42.
const QByteArray kTwoOwners = "<owner><ownerID>41</ownerID><ownerName>Ann Lee</ownerName></owner>"
                              "<owner><ownerID>42</ownerID><ownerName>Bo Ray</ownerName></owner>";
}  // namespace

TEST_F(HoldNoteTest, OkStoresAChangedNoteAndWritesTheRecord) {
    auto r = record(7);
    r->SetNorvanistNotes(QStringLiteral("old"));
    whileShown([](frmHoldNote& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Pending note for dictation 7"));
        EXPECT_TRUE(form.fraDefault->isVisible());
        EXPECT_FALSE(form.fraUnpendDialog->isVisible());
        // The box holds a plain line feed, while the record is expected to receive a carriage
        // return and line feed.
        form.txtNote->setPlainText(QStringLiteral("Line one\nline two"));
        form.cmdOK->click();
    });
    note->ShowHoldNoteForm(r, false);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(r->NorvanistNotes().toString(), QStringLiteral("Line one\r\nline two"));
    EXPECT_TRUE(written(r));
    EXPECT_TRUE(QFile::exists(r->ConfigFile()));

    // Unchanged: nothing stored, the owner and the file are still written.
    r->SetNorvanistNotes(QStringLiteral("kept"));
    // A new id gives a path that does not exist yet. Local_7.cfg is already there from the first
    // half and would make the written check pass by itself.
    auto other = record(8);
    other->SetNorvanistNotes(QStringLiteral("kept"));
    whileShown([](frmHoldNote& form) { form.cmdOK->click(); });
    note->ShowHoldNoteForm(other, false);
    EXPECT_EQ(other->NorvanistNotes().toString(), QStringLiteral("kept"));
    EXPECT_TRUE(written(other));
    // Neither note was empty and no owners were listed, so OK had nothing to ask.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HoldNoteTest, OkWithAnEmptyNoteAsksWhetherToPend) {
    // Both answers close the dialog in this mode. No stores the empty note, while Yes stores a
    // default reason in its place.
    const struct {
        qint32 answer;
        const char* stored;
    } cases[] = {{prompt::answer::No, ""}, {prompt::answer::Yes, "Unspecified reason."}};
    qint32 id = 1;
    for (const auto& c : cases) {
        auto r = record(id++);
        r->SetNorvanistNotes(QStringLiteral("something"));
        // The answer is queued before the dialog is shown, because the question comes up while
        // ShowHoldNoteForm is still blocking.
        prompts.answer(c.answer);
        whileShown([](frmHoldNote& form) {
            // Delete empties the text box and disables itself, since nothing is left to delete.
            // The record changes only with the OK that follows.
            form.cmdDelete->click();
            EXPECT_FALSE(form.cmdDelete->isEnabled());
            form.cmdOK->click();
        });
        note->ShowHoldNoteForm(r, false);
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(r->NorvanistNotes().toString(), QString::fromUtf8(c.stored));
    }
    // One question for each of the two cases.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text,
              QStringLiteral("There is nothing in the pending note. Do you still want to pend the dictation?"));
}

TEST_F(HoldNoteTest, PendWithAnEmptyNoteStaysOpenOnNoAndRetainsOnYes) {
    // In a review, No means going back to the note, so the dialog stays up. With the plain OK
    // button the same answer closes it.
    auto r = record(5, WorkQueueModeType::PendingListReview);
    prompts.answer(prompt::answer::No);
    whileShown([](frmHoldNote& form) {
        EXPECT_TRUE(form.fraUnpendDialog->isVisible());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Review status of dictation 5 before upload"));
        // Only the opening sentence of the label is compared, to show that the dictation number
        // was filled in.
        EXPECT_TRUE(form.Label1->text().startsWith(
            QStringLiteral("Click \"Unpend\" to release transcription 5 from pended state and distribute it.\r\n")));
        form.txtNote->clear();
        form.cmdPend->click();
    });
    // False reports that the review ended without a decision; here the fixture's cancel closed the
    // dialog.
    EXPECT_FALSE(note->ReviewPendingStatus(r, false));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(written(r));
    // The default reason must not reach the record when the answer was No.
    EXPECT_TRUE(r->NorvanistNotes().toString().isEmpty());

    // The first showing set this flag, and the check after the second one would fail on the stale
    // value.
    stayedOpen = false;
    prompts.answer(prompt::answer::Yes);
    whileShown([](frmHoldNote& form) {
        form.txtNote->clear();
        form.cmdPend->click();
    });
    EXPECT_TRUE(note->ReviewPendingStatus(r, false));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(r->NorvanistNotes().toString(), QStringLiteral("Unspecified reason."));
    // Pending in a review also marks the record to retain its note.
    EXPECT_TRUE(r->RetainHoldNote());
    EXPECT_TRUE(written(r));
}

TEST_F(HoldNoteTest, ReviewShowsTheOriginalAndCurrentNotes) {
    auto r = record(6, WorkQueueModeType::PendingListReview);
    // Three parts are shown in a fixed order, original, current and then the record's own note,
    // with one blank line between neighbours.
    r->SetOriginalHoldNote(QStringLiteral("orig\nline"));
    r->SetCurrentHoldNote(QStringLiteral("cur"));
    r->SetNorvanistNotes(QStringLiteral("mine"));
    whileShown([](frmHoldNote& form) {
        EXPECT_EQ(form.txtNote->toPlainText(), QStringLiteral("orig\nline\n\ncur\n\nmine"));
        EXPECT_EQ(form.lblPendedBy->text(), QStringLiteral("Pended by: jdoe"));
        EXPECT_EQ(form.lblPendedOn->text(), QStringLiteral("Pended at: 2025-01-02 03:04"));
        form.cmdPend->click();
    });
    EXPECT_TRUE(note->ReviewPendingStatus(r, false));
    // Pending stores the whole joined text as the record's own note, not just the last part, and
    // each line feed becomes a carriage return and line feed.
    EXPECT_EQ(r->NorvanistNotes().toString(), QStringLiteral("orig\r\nline\r\n\r\ncur\r\n\r\nmine"));
}

// An empty part adds no blank lines: the note reviewed and pended again and again reads
// as written.
TEST_F(HoldNoteTest, AReviewedNoteGrowsNoBlankLines) {
    struct Case {
        const char *original, *current, *mine, *shown;
    };
    // The last case leaves out the middle part: "orig" and "mine" are still separated by one blank
    // line, not by two as they would be if the empty part were joined in.
    const Case cases[] = {{"orig", "", "", "orig"}, {"", "", "mine", "mine"}, {"", "cur", "", "cur"}, {"orig", "", "mine", "orig\n\nmine"}};
    qint32 id = 20;
    for (const Case& c : cases) {
        auto r = record(id++, WorkQueueModeType::PendingListReview);
        r->SetOriginalHoldNote(QString::fromLatin1(c.original));
        r->SetCurrentHoldNote(QString::fromLatin1(c.current));
        r->SetNorvanistNotes(QString::fromLatin1(c.mine));
        // Capturing c by reference works because the steps run inside the ReviewPendingStatus call
        // below, within the same turn of the loop.
        whileShown([&](frmHoldNote& form) {
            EXPECT_EQ(form.txtNote->toPlainText(), QString::fromLatin1(c.shown)) << c.original << "|" << c.current << "|" << c.mine;
            // Cancelling ends each case without pending, as only the text first shown is of
            // interest.
            form.cmdCancelUnpend->click();
        });
        note->ReviewPendingStatus(r, false);
    }
}

TEST_F(HoldNoteTest, HelpButtonAndF1OpenThePendingNotesHelp) {
    // The recorder takes the place of the help viewer, so no help window opens. It is declared
    // before the override that refers to it, and so outlives it.
    modHelpFile::RecordingHelpViewer viewer;
    modHelpFile::HelpViewerOverride recording(viewer);
    auto r = record(7, WorkQueueModeType::PendingListReview);
    whileShown([](frmHoldNote& form) {
        QTest::mouseClick(form.cmdHelp, Qt::LeftButton);
        EXPECT_TRUE(form.Label1->isVisible());
        // The key goes to the note box, not to the dialog, because that is where a user is typing
        // when asking for help.
        QTest::keyClick(form.txtNote, Qt::Key_F1);
        // Asking for help must leave the dialog up with the review still undecided.
        EXPECT_TRUE(form.isVisible());
        form.cmdCancelUnpend->click();
    });
    note->ReviewPendingStatus(r, false);
    // One request from the button and one from F1, and both must ask for the same topic in the
    // same help file.
    ASSERT_EQ(viewer.requests().size(), 2u);
    for (const auto& request : viewer.requests()) {
        EXPECT_EQ(request.context, 12);
        EXPECT_TRUE(request.helpFile.endsWith(QStringLiteral("/QuillonMT.chm"))) << request.helpFile.toStdString();
    }
}

TEST_F(HoldNoteTest, UnpendReleasesAtOnceOrWarnsAboutAChangedNote) {
    auto r = record(9, WorkQueueModeType::PendingListReview);
    // The text is left as it was when the dialog opened, so Unpend has nothing to warn about.
    whileShown([](frmHoldNote& form) { form.cmdUnpend->click(); });
    EXPECT_TRUE(note->ReviewPendingStatus(r, false));
    EXPECT_TRUE(r->Distribute());
    EXPECT_TRUE(prompts.shown().empty());
    // Unpending marks the record for distribution but does not write its file.
    EXPECT_FALSE(written(r));

    auto edited = record(10, WorkQueueModeType::PendingListReview);
    // These two values are filled so that the checks below can see them being cleared.
    edited->SetNotes(QStringLiteral("items"));
    edited->SetCurrentHoldNote(QStringLiteral("cur"));
    prompts.answer(prompt::answer::No);
    whileShown([](frmHoldNote& form) {
        form.txtNote->setPlainText(QStringLiteral("new note"));
        form.cmdUnpend->click();
    });
    // After No the review is undecided, yet the record has already changed: the edited text is
    // stored as its note, and the other notes are emptied. Only the distribution mark is held
    // back.
    EXPECT_FALSE(note->ReviewPendingStatus(edited, false));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(edited->NorvanistNotes().toString(), QStringLiteral("new note"));
    EXPECT_TRUE(edited->Notes().toString().isEmpty());
    EXPECT_TRUE(edited->GetProperty(QStringLiteral("CurrentHoldNote")).isEmpty());
    EXPECT_FALSE(edited->Distribute());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Status Review Warning"));
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("You have changed the pending message")));

    stayedOpen = false;
    prompts.answer(prompt::answer::Yes);
    whileShown([](frmHoldNote& form) {
        // The text has to differ from what the dialog opened with, which by now is "new note", or
        // the warning would not appear again.
        form.txtNote->setPlainText(QStringLiteral("newer note"));
        form.cmdUnpend->click();
    });
    EXPECT_TRUE(note->ReviewPendingStatus(edited, false));
    // Yes discards the edited note and releases the dictation.
    EXPECT_TRUE(edited->NorvanistNotes().toString().isEmpty());
    EXPECT_TRUE(edited->Distribute());
}

// The dialog runs inside its caller's component and writes into that component's logs: the
// box she is shown is on record in the session's errors log.
TEST(HoldNoteLogs, ItsBoxesReachTheLogsOfTheComponentThatMadeIt) {
    // A plain TEST without the fixture, because the fixture builds its dialog before the test body
    // runs, which is before the caller's context could be made current.
    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    const prompt::ServiceOverride usePrompts{prompts};
    trace::Context caller(QStringLiteral("QuillonMT"), QStringLiteral("QuillonMT"));
    auto& logs = caller.appTrace();
    logs.appPath = folder.path();
    logs.logFolder = folder.file(QStringLiteral("Logs"));
    logs.detailLogPath = folder.file(QStringLiteral("Logs/Jan03_0400.log"));
    logs.summaryLogPath = folder.file(QStringLiteral("Logs/Jan03_0400Summary.log"));
    // The scope has to be open before created() runs, so that the dialog is made inside this
    // component and its boxes are logged there.
    const trace::ContextScope inCaller(caller);
    const auto note = created();
    folder.write(QStringLiteral("SearchLists_12_3.xml"),
                 "<InfoResponse><pendedDictationOwners>" + kTwoOwners + "</pendedDictationOwners></InfoResponse>");
    note->InitOwnerSelection(folder.file(QStringLiteral("SearchLists_12_3.xml")));
    auto r = std::make_shared<clsUtteranceObject>();
    r->SetUtteranceID(3);
    r->SetConfigFile(folder.file(QStringLiteral("Local_3.cfg")));
    // OK is refused because owners are listed and none is chosen. The second call then closes the
    // dialog so that ShowHoldNoteForm can return.
    QTimer::singleShot(0, [&] {
        note->form().cmdOK->click();
        note->form().cmdCancelUnpend_Click();
    });
    note->ShowHoldNoteForm(r, false);
    ASSERT_EQ(prompts.shown().size(), 1u);
    const auto entries = testsupport::sessionErrors(folder.path());
    // Searches for the message among the entries, so other errors in the same log do not matter.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const testsupport::LoggedError& entry) {
        return entry.description == QStringLiteral("You must send this dictation to someone who will handle the pending note.");
    })) << entries.size();
}

TEST_F(HoldNoteTest, NormalModeRequiresAnOwnerWhenOwnersAreListed) {
    writeOwners(kTwoOwners);
    note->InitOwnerSelection(folder.file(QStringLiteral("SearchLists_12_3.xml")));
    frmHoldNote& form = note->form();
    // The dialog has not been shown yet, so isVisible would be false for each control. isHidden
    // tells whether the control itself was hidden.
    EXPECT_FALSE(form.fraAssign->isHidden());
    EXPECT_FALSE(form.lblSelectOwner->isHidden());
    // Keeping the current owner is offered only in the pending-list review, so here the plain
    // label stands in for the two options.
    EXPECT_TRUE(form.optKeepCurrentOwner->isHidden());
    EXPECT_EQ(form.ComboBoxExtension1->ItemCount(), 2);

    auto r = record(3);
    // A note is present, so the box that comes up can only be about the owner and not about an
    // empty note.
    r->SetNorvanistNotes(QStringLiteral("call back"));
    whileShown([](frmHoldNote& form) { form.cmdOK->click(); });
    note->ShowHoldNoteForm(r, false);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(written(r));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text,
              QStringLiteral("You must send this dictation to someone who will handle the pending note."));

    stayedOpen = false;
    whileShown([](frmHoldNote& form) {
        // Index 1 is the second owner in the list, whose id 42 is expected in the record below.
        choose(form, 1);
        form.cmdOK->click();
    });
    note->ShowHoldNoteForm(r, false);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(r->PendedDictationOwnerID().toString(), QStringLiteral("42"));
    EXPECT_TRUE(QFile(r->ConfigFile()).open(QIODevice::ReadOnly));

    // The same dictation again keeps the choice; another one starts without an owner.
    QFile::remove(r->ConfigFile());
    whileShown([](frmHoldNote& form) { form.cmdOK->click(); });
    // This is a new object with the same id, so it shares the path Local_3.cfg with r, and the
    // check on r sees the file written now. OK goes through without a new choice, so the owner was
    // kept although the object differs.
    note->ShowHoldNoteForm(record(3), false);
    EXPECT_TRUE(written(r));
    EXPECT_EQ(r->PendedDictationOwnerID().toString(), QStringLiteral("42"));
    auto next = record(4);
    whileShown([](frmHoldNote& form) {
        // A different dictation must not inherit owner 42 from the one before.
        EXPECT_EQ(form.ComboBoxExtension1->SelectedValue(), QString());
        form.cmdCancel->click();
    });
    note->ShowHoldNoteForm(next, false);
    EXPECT_FALSE(written(next));
}

TEST_F(HoldNoteTest, PendingListReviewKeepsTheCurrentOwnerUnlessANewOneIsChosen) {
    writeOwners(kTwoOwners);
    // The mode is set before the owner list is read, because it decides which owner controls
    // appear: two options in this mode, a plain label in normal mode.
    note->LoadHoldNoteForm(WorkQueueModeType::PendingListReview);
    note->InitOwnerSelection(folder.file(QStringLiteral("SearchLists_12_3.xml")));
    frmHoldNote& form = note->form();
    EXPECT_TRUE(form.lblSelectOwner->isHidden());
    EXPECT_FALSE(form.optSelectOwner->isHidden());
    EXPECT_TRUE(form.optKeepCurrentOwner->isChecked());

    auto r = record(11, WorkQueueModeType::PendingListReview);
    r->SetOriginalHoldNote(QStringLiteral("Held for a signature."));
    // Starting from 41 makes the result visible: pending replaces it with an empty id, where an
    // untouched property would still read 41.
    r->SetPendedDictationOwnerID(QStringLiteral("41"));
    whileShown([](frmHoldNote& form) { form.cmdPend->click(); });
    EXPECT_TRUE(note->ReviewPendingStatus(r, false));
    EXPECT_EQ(r->PendedDictationOwnerID().toString(), QString());  // nothing was chosen since the dialog was set up
    EXPECT_TRUE(prompts.shown().empty());

    auto s = record(12, WorkQueueModeType::PendingListReview);
    // With a note present the empty-note question stays away, so the one box counted below is the
    // owner message.
    s->SetOriginalHoldNote(QStringLiteral("Held for a signature."));
    whileShown([](frmHoldNote& form) {
        // Picking the option alone is not enough; the combo box still has no owner, so Pend is
        // refused.
        form.optSelectOwner->setChecked(true);
        form.cmdPend->click();
    });
    EXPECT_FALSE(note->ReviewPendingStatus(s, false));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Please select a new owner for this dictation."));

    whileShown([](frmHoldNote& form) {
        form.optSelectOwner->setChecked(true);
        // The option and a row together are accepted: index 0 gives owner 41.
        choose(form, 0);
        form.cmdPend->click();
    });
    EXPECT_TRUE(note->ReviewPendingStatus(s, false));
    EXPECT_EQ(s->PendedDictationOwnerID().toString(), QStringLiteral("41"));
}

TEST_F(HoldNoteTest, CancelRestoresTheRecordsOwnerAndChangesNothing) {
    writeOwners(kTwoOwners);
    note->InitOwnerSelection(folder.file(QStringLiteral("SearchLists_12_3.xml")));
    auto r = record(13);
    // Owner 42 is row 1, so choosing row 0 below is a real change for Cancel to undo.
    r->SetPendedDictationOwnerID(QStringLiteral("42"));
    r->SetNorvanistNotes(QStringLiteral("n"));
    whileShown([](frmHoldNote& form) {
        choose(form, 0);
        form.txtNote->setPlainText(QStringLiteral("changed"));
        form.cmdCancel->click();
        // Cancel puts the record's owner back into the combo box as well, so the abandoned choice
        // of 41 does not linger in the dialog.
        EXPECT_EQ(form.ComboBoxExtension1->SelectedValue(), QStringLiteral("42"));
    });
    note->ShowHoldNoteForm(r, false);
    EXPECT_EQ(r->NorvanistNotes().toString(), QStringLiteral("n"));
    EXPECT_EQ(r->PendedDictationOwnerID().toString(), QStringLiteral("42"));
    EXPECT_FALSE(written(r));
}

TEST_F(HoldNoteTest, AnOwnerListWithoutOwnersHidesTheOwnerArea) {
    // The file exists and parses but lists nobody, so there is no owner to demand.
    writeOwners("");
    note->InitOwnerSelection(folder.file(QStringLiteral("SearchLists_12_3.xml")));
    EXPECT_TRUE(note->form().fraAssign->isHidden());
    auto r = record(14);
    r->SetNorvanistNotes(QStringLiteral("x"));
    // Had the owner still been required, OK would have been refused as it is with two owners
    // listed.
    whileShown([](frmHoldNote& form) { form.cmdOK->click(); });
    note->ShowHoldNoteForm(r, false);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(written(r));
    EXPECT_TRUE(prompts.shown().empty());
}

// A typist types the note as soon as the dialog shows, with owners listed too: the keys go
// to whatever has the keyboard, and that is the note box. Escape is the showing panel's
// Cancel: the record is not changed, and a review answers that nothing was chosen.
TEST_F(HoldNoteTest, ANoteTypedAtOnceGoesIntoTheNoteBoxAndEscapeCancels) {
    writeOwners(kTwoOwners);
    note->InitOwnerSelection(folder.file(QStringLiteral("SearchLists_12_3.xml")));
    auto r = record(21);
    whileShown([](frmHoldNote& form) {
        // Without an active window the application has no focus widget to type into. A failed
        // ASSERT leaves only these steps, so whileShown still closes the dialog.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
        // Lets events that are still pending run, so the focus has settled before it is read.
        QTest::qWait(50);
        // The keys go to the focused widget and not to txtNote by name, so the test fails if
        // another control, such as the owner list, has taken the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Waiting for labs"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);  // a command: it types nothing
        EXPECT_EQ(form.txtNote->toPlainText(), QStringLiteral("Waiting for labs"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    note->ShowHoldNoteForm(r, false);
    EXPECT_FALSE(stayedOpen) << "Escape left the pending note open";
    // The typed text was in the box but never reached the record.
    EXPECT_EQ(r->NorvanistNotes().toString(), QString());
    EXPECT_FALSE(written(r));

    // The same key in a review, where the other button panel is showing. The call answers false,
    // as it does for a review closed without a decision.
    whileShown([](frmHoldNote& form) { QTest::keyClick(form.txtNote, Qt::Key_Escape); });
    EXPECT_FALSE(note->ReviewPendingStatus(record(22), false));
    EXPECT_FALSE(stayedOpen) << "Escape left the review open";
    EXPECT_TRUE(prompts.shown().empty());
}

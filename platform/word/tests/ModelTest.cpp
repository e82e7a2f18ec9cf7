/*
 * Drives the word processor's object model through its public calls and checks text, positions and
 * error numbers. The fixture tests start from a fresh application and an almost empty document,
 * put text in at position 0, edit it, and read the outcome back through ranges and collections.
 * Character positions count from 0 and a range leaves out its end, while Item counts from 1. An
 * empty document still holds one paragraph mark, so a whole document's text ends in \r. Dialog
 * answers, macros and add-in registrations are set through free functions, not through an
 * application, so the tests that set them also take them back.
 */
#include "platform/word/Application.h"
#include "platform/com/Factory.h"
#include "platform/word/Spelling.h"
#include "platform/win/Registry.h"
#include "platform/word/Tables.h"
#include "tests/support/TempFolder.h"
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace word;

namespace {
// Flattens a collection into its texts, so that one comparison checks the number, the order and
// the content of the items together.
QStringList texts(const Items<Range>& items) {
    QStringList out;
    for (const auto& r : items) out << r->Text();
    return out;
}

// The application is declared before the document because the document is made from it; members
// are destroyed in reverse order, so the fixture lets go of the document first.
struct ModelTest : ::testing::Test {
    Application app;
    DocumentPtr doc = app.Documents().Add({}, false);
};
}  // namespace

TEST_F(ModelTest, WordsAreCutAsTheWordProcessorCutsThem) {
    doc->Range(0, 0)->InsertBefore("The patient, a 45-year-old.");
    // Spaces belong to the word or punctuation before them, hence "The " and ", ", while a hyphen
    // stands alone and cuts "45-year-old" into five items. The paragraph mark is an item of its
    // own.
    EXPECT_EQ(texts(doc->Words()), QStringList({"The ", "patient", ", ", "a ", "45", "-", "year", "-", "old", ".", "\r"}));
    doc->Range()->SetText("Line one\vtwo\tthree\f  x\u00A0y");
    // Line break, tab and page break are each cut off as single items. Spaces with no word before
    // them, here after \f, form their own item, and a no-break space does not end a word.
    EXPECT_EQ(texts(doc->Words()), QStringList({"Line ", "one", "\v", "two", "\t", "three", "\f", "  ", "x\u00A0y", "\r"}));
}

TEST_F(ModelTest, CrLfBecomesOneParagraphMarkAndPositionsAreWide) {
    doc->Range(0, 0)->InsertBefore("a\r\nb\nc");
    EXPECT_EQ(doc->Range()->Text(), "a\rb\rc\r");
    const QString big(70000, QChar('x'));
    // 70000 lies beyond what 16 bits can hold. The text already there is six characters long,
    // three letters and three marks, which gives the end 70006 and puts "a" at 70000.
    doc->Range(0, 0)->InsertBefore(big);
    EXPECT_EQ(doc->Range()->End(), 70000 + 6);
    EXPECT_EQ(doc->Range(70000, 70001)->Text(), "a");
    // Breaks at either end and side by side; a carriage return before CR LF stays a mark of its own.
    const DocumentPtr other = app.Documents().Add({}, false);
    // Read from the left: \n, then \r\n, give two marks before "d"; the lone \r and the \r\n after
    // it give two more; \n\n gives two after "e", and the document's own mark makes the third
    // there.
    other->Range(0, 0)->InsertBefore("\n\r\nd\r\r\ne\n\n");
    EXPECT_EQ(other->Range()->Text(), "\r\rd\r\re\r\r\r");
}

TEST_F(ModelTest, BookmarkFollowsEditsAndVanishesWithItsText) {
    doc->Range(0, 0)->InsertBefore("Name: John Smith.");
    // "Name: " takes positions 0 to 5, so "John Smith" is 6 to 16. The three characters of "Re "
    // then shift the bookmark to 9 to 19. The lookup below also shows that names match whatever
    // their case.
    doc->Bookmarks().Add("Patient", doc->Range(6, 16));
    doc->Range(0, 0)->InsertBefore("Re ");
    auto b = doc->Bookmarks().Item("patient");
    EXPECT_EQ(b->Start(), 9);
    EXPECT_EQ(b->Range()->Text(), "John Smith");
    // Text typed at either end stays outside.
    doc->Range(19, 19)->InsertBefore("!");
    // An insertion exactly at the bookmark's start pushes it along to 12 to 22 instead of growing
    // it, so the range 5 to 24 used next covers it whole.
    doc->Range(9, 9)->InsertBefore("Mr ");
    EXPECT_EQ(doc->Bookmarks().Item("Patient")->Range()->Text(), "John Smith");
    // Setting the text of a range that spans it drops it.
    doc->Range(5, 24)->SetText("x");
    EXPECT_FALSE(doc->Bookmarks().Exists("Patient"));
    EXPECT_EQ(doc->Bookmarks().Count(), 0);
    try {
        doc->Bookmarks().Item("Patient");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::RequestedMemberMissing);
    }
    // Deleting part of a bookmark's text keeps it.
    doc->Bookmarks().Add("B", doc->Range(0, 4));
    // One of the four bookmarked characters goes, so the end moves from 4 to 3.
    doc->Range(1, 2)->Delete();
    EXPECT_EQ(doc->Bookmarks().Item("B")->End(), 3);
}

TEST_F(ModelTest, TheLastParagraphMarkOutlivesEveryDeletion) {
    // Each case is one way of removing text that reaches the last mark, with the text that must be
    // left. The removals take the document as an argument, so the table needs nothing captured
    // from the fixture.
    const struct {
        const char* what;
        std::function<void(Document&)> remove;
        QString left;
    } cases[] = {
        {"the mark alone", [](Document& d) { d.Characters().Item(d.Characters().Count())->Delete(); }, "One.\r\r\r"},
        {"the marks from the end backwards",
         [](Document& d) {
             const auto characters = d.Characters();
             // Runs from 7 down to 5 over "One." and its three marks. Going backwards keeps the
             // lower indices valid after each deletion. Item 7, the last mark, survives its own
             // Delete, and items 6 and 5 go, which leaves "One.\r".
             for (qint32 i = characters.Count(); i > 4; --i) characters.Item(i)->Delete();
         },
         "One.\r"},
        {"the whole story", [](Document& d) { d.Range()->Delete(); }, "\r"},
        {"the whole story's text replaced", [](Document& d) { d.Range()->SetText("Two."); }, "Two.\r"},
        {"the whole story selected and deleted",
         [](Document& d) {
             d.Range()->Select();
             // With text selected, a single Delete removes the whole selection, not one character
             // of it.
             d.Application().Selection().Delete(1, 1);
         },
         "\r"},
    };
    for (const auto& c : cases) {
        // Replacing the whole text keeps the final mark, so two marks written here read back as
        // three. The assertion makes sure each case starts from that same text, whatever the one
        // before it left.
        doc->Range()->SetText("One.\r\r");
        ASSERT_EQ(doc->Range()->Text(), "One.\r\r\r");
        c.remove(*doc);
        EXPECT_EQ(doc->Range()->Text(), c.left) << c.what;
    }
    // Tracked, the mark is not marked deleted either.
    doc->Range()->SetText("One.");
    doc->SetTrackRevisions(true);
    doc->Range()->Delete();
    ASSERT_EQ(doc->Revisions().Count(), 1);
    EXPECT_EQ(doc->Revisions().Item(1)->Range()->Text(), "One.");
}

TEST_F(ModelTest, AnExtendedSelectionMovesItsActiveEnd) {
    doc->Range(0, 0)->InsertBefore("abcdef");
    Selection& selection = app.Selection();
    // Reads both ends afresh on each call. In the moves below the arguments are the unit, the
    // count and whether to extend; unit 1 is a character.
    const auto range = [&] { return std::pair(selection.Start(), selection.End()); };
    // A whole story shrinks from its end.
    selection.WholeStory();
    // The whole story is 0 to 7, six letters and the mark. The end is the active side, so one step
    // to the left gives 0 to 6.
    selection.MoveLeft(1, 1, 1);
    EXPECT_EQ(range(), std::pair(0, 6));
    // Extended to the left from a caret, the start is active and moves back on the right.
    selection.SetRange(4, 4);
    selection.MoveLeft(1, 2, 1);
    EXPECT_EQ(range(), std::pair(2, 4));
    selection.MoveRight(1, 1, 1);
    EXPECT_EQ(range(), std::pair(3, 4));
    // The active end passes its anchor.
    selection.SetRange(2, 3);
    // The active end starts at 3 with its anchor at 2. Two steps left bring it to 1, past the
    // anchor, so the ends swap roles and the selection reads 1 to 2.
    selection.MoveLeft(1, 2, 1);
    EXPECT_EQ(range(), std::pair(1, 2));
    // Five steps from position 1 stop at the start of the document, and the anchor stays at 2.
    selection.MoveLeft(1, 5, 1);
    EXPECT_EQ(range(), std::pair(0, 2));
}

// A template opened beside the dictation and closed again (the template chooser's preview)
// leaves the dictation's caret where the typist left it, so a file inserted then goes there.
TEST_F(ModelTest, ADocumentActivatedAgainHasItsOwnSelectionBack) {
    testsupport::TempFolder folder;
    folder.write("Template.rtf", "{\\rtf1\\ansi HEADING:\\par }");
    // "First line." and its mark fill positions 0 to 11, so the second line starts at 12. The five
    // characters of "Top. " inserted later move that caret to 17.
    doc->Range(0, 0)->InsertBefore("First line.\rSecond line.");
    doc->Activate();
    app.Selection().SetRange(12, 12);   // the start of the second line
    DocumentPtr other = app.Documents().Add();
    EXPECT_EQ(app.ActiveDocument(), other);
    EXPECT_EQ(app.Selection().Start(), 0);
    doc->Range(0, 0)->InsertBefore("Top. ");   // an edit while it is not active moves its caret along
    doc->Activate();
    EXPECT_EQ(app.Selection().Start(), 17);
    other->Activate();
    // Gives the other document a selection of its own just before it closes, so finding 17
    // afterwards shows that the caret came from the first document and not from the last one used.
    app.Selection().SetRange(0, 0);
    other->Close();
    ASSERT_EQ(app.ActiveDocument(), doc);
    EXPECT_EQ(std::pair(app.Selection().Start(), app.Selection().End()), std::pair(17, 17));
    app.Selection().InsertFile(folder.file("Template.rtf"));
    // The file's text lands at 17 without its closing paragraph mark: "HEADING:" runs straight on
    // into "Second line.".
    EXPECT_EQ(doc->Range()->Text().replace('\r', '|'), "Top. First line.|HEADING:Second line.|");
    // A closed document leaves no selection behind for the next one made in its place.
    other.reset();
    const DocumentPtr next = app.Documents().Add();
    EXPECT_EQ(std::pair(app.Selection().Start(), app.Selection().End()), std::pair(0, 0));
    app.Selection().SetRange(0, 0);
    EXPECT_EQ(app.Selection().Range()->Text(), "");
}

TEST_F(ModelTest, TrackedRevisionsKeepDeletedText) {
    // Fixes the time for this test, so the date stamped on a revision can be compared exactly.
    rt::ClockOverride clock([] { return QDateTime(QDate(2026, 3, 4), QTime(10, 30)); });
    doc->Range(0, 0)->InsertBefore("The patient is well.");
    doc->SetTrackRevisions(true);
    app.SetUserName("jdoe");
    // "well" is 15 to 19. While changes are tracked, the old text stays in place marked as deleted
    // and the new text follows it from 19, so the document's text shows both, run together.
    doc->Range(15, 19)->SetText("stable");
    EXPECT_EQ(doc->Range()->Text(), "The patient is wellstable.\r");
    auto revisions = doc->Revisions();
    ASSERT_EQ(revisions.Count(), 2);
    // Revisions come in the order of their positions: the deletion, type 2, stands before the
    // insertion, type 1, that replaces it.
    EXPECT_EQ(revisions.Item(1)->Type(), 2);
    EXPECT_EQ(revisions.Item(1)->Range()->Text(), "well");
    EXPECT_EQ(revisions.Item(2)->Type(), 1);
    EXPECT_EQ(revisions.Item(2)->Author(), "jdoe");
    EXPECT_EQ(revisions.Item(2)->Date(), QDateTime(QDate(2026, 3, 4), QTime(10, 30)));
    // Deleting text of one's own insertion removes it outright.
    doc->Range(19, 21)->Delete();
    // Positions 19 to 21 hold "st", the start of the tracked insertion "stable". No third revision
    // comes of deleting it; the insertion just shrinks to "able".
    EXPECT_EQ(doc->Range()->Text(), "The patient is wellable.\r");
    // Rejecting the insertion of a replacement brings back what it replaced.
    doc->Revisions().Item(2)->Reject();
    EXPECT_EQ(doc->Range()->Text(), "The patient is well.\r");
    EXPECT_EQ(doc->Revisions().Count(), 0);
}

// A deletion and an insertion by the same author that touch each other count as one replacement,
// so rejecting either undoes both. With different authors only the rejected one goes.
TEST_F(ModelTest, RejectingEitherHalfOfAReplacementRestoresTheReplacedText) {
    struct Case {
        const char* name;
        const char* otherAuthor;   // the insertion's author, when not the deletion's
        qint32 rejected;           // 1 the deletion, 2 the insertion
        const char* text;
        qint32 revisionsLeft;
    };
    const Case cases[] = {
        {"the struck half, as the full markup selects it", nullptr, 1, "his hyper tension and diabetes.\r", 0},
        {"the inserted half, as the reduced view selects it", nullptr, 2, "his hyper tension and diabetes.\r", 0},
        {"halves by two authors stand alone", "qa", 2, "his hyper tension and diabetes.\r", 1},
    };
    for (const Case& c : cases) {
        // Tracking has to be off while the text is set, or the reset itself would be recorded as
        // revisions and upset the counts.
        doc->SetTrackRevisions(false);
        doc->Range()->SetText("his hyper tension and diabetes.");
        doc->SetTrackRevisions(true);
        app.SetUserName("demo");
        // "hyper tension" is 4 to 17. It stays in the text when marked deleted, so the insertion
        // at 17 directly follows it and the two halves touch.
        doc->Range(4, 17)->Delete();
        if (c.otherAuthor) app.SetUserName(c.otherAuthor);
        doc->Range(17, 17)->InsertBefore("hypertension");
        ASSERT_EQ(doc->Revisions().Count(), 2) << c.name;
        doc->Revisions().Item(c.rejected)->Reject();
        EXPECT_EQ(doc->Range()->Text(), c.text) << c.name;
        EXPECT_EQ(doc->Revisions().Count(), c.revisionsLeft) << c.name;
        doc->SetTrackRevisions(false);
        // The case with two authors leaves its deletion behind; rejecting it here lets the next
        // round start with no revisions.
        doc->RejectAllRevisions();
    }
    // A deletion alone comes back alone; a reject is one undo step.
    doc->SetTrackRevisions(true);
    doc->Range(0, 4)->Delete();
    doc->Revisions().Item(1)->Reject();
    EXPECT_EQ(doc->Revisions().Count(), 0);
    EXPECT_EQ(doc->Range()->Text(), "his hyper tension and diabetes.\r");
    // Undo takes back the reject alone and not the deletion before it, so the revision is there
    // again.
    doc->Undo();
    EXPECT_EQ(doc->Revisions().Count(), 1);
}

// Accepting one tracked change is a change of the document, saved or not before, and one
// undo step.
TEST_F(ModelTest, AcceptingOneRevisionChangesTheDocument) {
    doc->Range(0, 0)->InsertBefore("his hyper tension and diabetes.");
    doc->SetTrackRevisions(true);
    doc->Range(4, 17)->Delete();
    // Marks the document saved after the setup edits, so only the Accept below can turn the saved
    // state off. The change count is noted for the same reason.
    doc->SetSaved(true);
    const qint64 changes = doc->ChangeCount();
    doc->Revisions().Item(1)->Accept();
    // Both spaces around the struck words remain, as neither was part of the range 4 to 17.
    EXPECT_EQ(doc->Range()->Text(), "his  and diabetes.\r");
    EXPECT_FALSE(doc->Saved());
    EXPECT_GT(doc->ChangeCount(), changes);
    doc->Undo();
    EXPECT_EQ(doc->Revisions().Count(), 1);
}

TEST_F(ModelTest, FindAndReplace) {
    doc->Range(0, 0)->InsertBefore("Cat cat CAT concatenate.");
    auto r = doc->Range();
    auto find = r->Find();
    find->Text = "cat";
    find->MatchCase = true;
    // A hit narrows the range the find came from to the match. With case respected, "Cat" at 0 is
    // passed over and the range starts at 4.
    EXPECT_TRUE(find->Execute());
    EXPECT_EQ(r->Start(), 4);
    auto all = doc->Range()->Find();
    all->Text = "cat";
    all->MatchWholeWord = true;
    all->Replacement.Text = "dog";
    // The argument 2 replaces every match. Case is not asked for here, so all three spellings
    // become "dog", while the whole-word rule spares the "cat" inside "concatenate".
    EXPECT_TRUE(all->Execute(2));
    EXPECT_EQ(doc->Range()->Text(), "dog dog dog concatenate.\r");
    auto wild = doc->Range()->Find();
    wild->Text = "c?n";
    wild->MatchWildcards = true;
    EXPECT_TRUE(wild->Execute());
    doc->Range(0, 0)->InsertBefore("One\rtwo\r");
    auto para = doc->Range()->Find();
    // ^p stands for a paragraph mark. Replacing it with nothing joins the paragraphs, but the
    // document's last mark matches too and has to stay.
    para->Text = "^p";
    para->Replacement.Text = "";
    EXPECT_TRUE(para->Execute(2));
    EXPECT_EQ(doc->Range()->Text(), "Onetwodog dog dog concatenate.\r") << "the last mark stays";
}

TEST_F(ModelTest, FontsReadMixedAndHiddenText) {
    doc->Range(0, 0)->InsertBefore("bold plain");
    doc->Range(0, 4)->Font()->SetBold(true);
    EXPECT_EQ(doc->Range(0, 4)->Font()->Bold(), -1);
    EXPECT_EQ(doc->Range(5, 10)->Font()->Bold(), 0);
    // Yes reads as -1 and no as 0. A range that is bold only in part has no single answer and
    // gives kUndefined, so a caller must not treat every value other than 0 as bold.
    EXPECT_EQ(doc->Range(0, 10)->Font()->Bold(), kUndefined);
    doc->Range(5, 10)->Font()->SetHidden(true);
    EXPECT_EQ(doc->Range(5, 10)->Font()->Hidden(), -1);
    // Typing after bold text continues in bold.
    doc->Range(4, 4)->InsertBefore("er");
    EXPECT_EQ(doc->Range(4, 6)->Font()->Bold(), -1);
}

TEST_F(ModelTest, CustomPropertiesAndErrors) {
    doc->CustomDocumentProperties().Add("DictationName", false, "D123", 4);
    EXPECT_EQ(doc->CustomDocumentProperties().Item("dictationname")->Value().toString(), "D123");
    // A property can be reached by its index or by its name in any case; both lead to the same
    // one, so the value set by index is read back by name.
    doc->CustomDocumentProperties().Item(1)->SetValue("D124");
    EXPECT_EQ(doc->CustomDocumentProperties().Item("DictationName")->Value().toString(), "D124");
    EXPECT_THROW(doc->CustomDocumentProperties().Item("Missing"), rt::Error);
    try {
        // The document holds one character, its paragraph mark. Asking for the range is what
        // fails, before anything is read from it.
        doc->Range(0, 99);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::ValueOutOfRange);
    }
}

namespace {
// Requires each call to throw the automation error by number and by text. A call that goes through
// is recorded without ending the loop, so the remaining calls are still tried.
void expectAutomationErrors(const std::vector<std::function<void()>>& calls) {
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "the call went through";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), err::AutomationError);
            EXPECT_TRUE(e.description().startsWith("Automation error"));
        }
    }
}
}  // namespace

TEST_F(ModelTest, TheInstanceCanDie) {
    qint32 died = 0;
    auto sub = app.Died.subscribe([&] { ++died; });
    auto range = doc->Range();
    app.Kill();
    // Killing an instance twice is allowed, and Died is raised only for the first time.
    app.Kill();
    EXPECT_EQ(died, 1);
    expectAutomationErrors({[&] { range->Text(); }, [&] { app.Documents(); }, [&] { doc->Name(); },
                            [&] { app.Selection().Start(); }});
}

// A holder that keeps a document after its application object is gone (the template
// browser's view at the editor's exit) gets the ended instance's error, never freed memory.
TEST(WordDocument, OneKeptBeyondItsApplicationAnswersAsAnEndedInstancesDocument) {
    // Held by pointer so that it can be destroyed in the middle of the test while the document and
    // the range are still held.
    auto application = std::make_unique<Application>();
    const DocumentPtr kept = application->Documents().Add({}, false);
    const RangePtr range = kept->Range();
    application.reset();
    expectAutomationErrors({[&] { kept->Close(false); }, [&] { kept->Name(); }, [&] { range->Text(); },
                            [&] { kept->Application(); }});
}

TEST_F(ModelTest, TablesCellsAndMergedRows) {
    doc->Range(0, 0)->InsertBefore("Before\r");
    // "Before\r" fills 0 to 6, so the table goes in at 7, ahead of the document's last mark.
    auto table = doc->AddTable(doc->Range(7, 7), 2, 2);
    table->Rows().Item(1)->Cells().Item(1)->Range()->InsertBefore("A1");
    table->Rows().Item(2)->Cells().Item(2)->Range()->InsertBefore("B2");
    EXPECT_EQ(doc->Tables().Count(), 1);
    EXPECT_EQ(table->Rows().Item(1)->Cells().Item(1)->Range()->Text(), "A1\r\a");
    EXPECT_EQ(table->Rows().Item(2)->Cells().Item(2)->Range()->Text(), "B2\r\a");
    EXPECT_EQ(texts(table->Rows().Item(1)->Cells().Item(1)->Range()->Words()), QStringList({"A1", "\r\a"}));
    // Each cell ends in \r\a and each row adds one more \r\a. After "A1" come its own end, the
    // empty second cell, the row's end and the empty first cell of row two, then "B2" follows.
    EXPECT_EQ(doc->Range()->Text(), "Before\rA1\r\a\r\a\r\a\r\aB2\r\a\r\a\r");
    EXPECT_EQ(doc->Range(8, 8)->Tables().Count(), 1);
    EXPECT_EQ(doc->Range(0, 2)->Tables().Count(), 0);
}

TEST_F(ModelTest, ProtectionRefusesEditsAndChecksThePassword) {
    doc->Range(0, 0)->InsertBefore("text");
    doc->Protect(3, "secret");
    const auto expectError = [](qint32 number, const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error " << number;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), number);
        }
    };
    expectError(err::CommandNotAvailable, [&] { doc->Range(0, 0)->InsertBefore("x"); });
    // Protecting an already protected document is refused, and so, further down, is unprotecting
    // one that is not; callers have to check ProtectionType first, where -1 means none.
    expectError(err::CommandNotAvailable, [&] { doc->Protect(1); });
    expectError(err::PasswordIncorrect, [&] { doc->Unprotect("wrong"); });
    doc->Unprotect("secret");
    EXPECT_EQ(doc->ProtectionType(), -1);
    expectError(err::CommandNotAvailable, [&] { doc->Unprotect(); });
    // Protected for tracked changes, every edit becomes a revision.
    doc->Protect(0);
    // Tracking was not switched on in this test; the protection alone turns the deletion into a
    // revision, so the text stays.
    doc->Range(0, 4)->Delete();
    EXPECT_EQ(doc->Range()->Text(), "text\r");
    EXPECT_EQ(doc->Revisions().Count(), 1);
}

TEST_F(ModelTest, TheStyleLockAloneRestrictsFormattingUnderItsPassword) {
    doc->Range(0, 0)->InsertBefore("text");
    EXPECT_THROW(doc->Protect(-1, "pw"), rt::Error);   // no type and no lock
    doc->Protect(-1, "pw", true);
    doc->Protect(-1, "pw", true);   // locking again is no failure
    EXPECT_TRUE(doc->EnforceStyle());
    // The style lock is kept apart from the protection type, which still reads -1, so code that
    // looks only at the type does not notice the lock.
    EXPECT_EQ(doc->ProtectionType(), -1);
    doc->Range(0, 0)->InsertBefore("more ");   // the text stays editable
    EXPECT_THROW(doc->Unprotect(), rt::Error);
    doc->Unprotect("pw");
    EXPECT_FALSE(doc->EnforceStyle());
}

TEST_F(ModelTest, ADocumentAnswersTheProceduresOfItsAttachedTemplate) {
    // The procedure hands back its first argument. value(0) gives an empty variant when there is
    // none, where plain indexing would be out of range. Path and name are spelled in other cases
    // below to show that both are matched without regard to it.
    word::registerTemplateProcedure("/t/Shortcuts.dot", "BindAll", [](const QVariantList& args) { return args.value(0); });
    doc->SetAttachedTemplate("/t/shortcuts.dot");
    EXPECT_EQ(doc->CallByName("bindall", {QVariant(7)}).toInt(), 7);
    doc->SetAttachedTemplate("/t/Other.dot");
    try {
        doc->CallByName("BindAll", {});
        ADD_FAILURE() << "answered";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 438);
    }
    word::unregisterTemplateProcedure("/t/Shortcuts.dot", "BindAll");
}

TEST_F(ModelTest, CustomDictionariesStopAtTenAndReviewersAreTheAuthors) {
    auto dictionaries = app.CustomDictionaries();
    while (dictionaries.Count() > 0) dictionaries.Item(1)->Delete();
    // Fills the list to its limit of ten. No files exist at these paths, and they are added all
    // the same.
    for (int i = 1; i <= 10; ++i) dictionaries.Add(QStringLiteral("/dicts/custom%1.dic").arg(i));
    EXPECT_EQ(dictionaries.Count(), 10);
    try {
        dictionaries.Add("/dicts/eleven.dic");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::TooManyDictionaries);
    }
    EXPECT_EQ(dictionaries.Item(1)->Name(), "custom1.dic");
    EXPECT_EQ(dictionaries.ActiveCustomDictionary()->Name(), "custom1.dic");
    while (dictionaries.Count() > 0) dictionaries.Item(1)->Delete();

    auto shown = app.Documents().Add();
    shown->SetTrackRevisions(true);
    app.SetUserName("mt01");
    shown->Range(0, 0)->InsertBefore("typed");
    // Reviewers come from the authors of the document's revisions, so the one tracked insertion
    // gives one entry. Hiding it is read back through a fresh call, which shows that the view
    // itself keeps the setting.
    auto& reviewers = shown->ActiveWindow()->View().Reviewers();
    EXPECT_EQ(reviewers.Count(), 1);
    reviewers.Item("MT01")->Visible = false;
    EXPECT_FALSE(shown->ActiveWindow()->View().Reviewers().Item(1)->Visible);
    try {
        reviewers.Item("nobody");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::ReviewerNotFound);
    }
}

TEST_F(ModelTest, InjectedRangeAndRevisionFaults) {
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->InsertBefore("one ");
    doc->Range(4, 4)->InsertBefore("x");
    doc->Range(0, 0)->Delete();
    doc->Range(0, 2)->Delete();
    ASSERT_GE(doc->Revisions().Count(), 1);
    // The faults are switches on the application that make the model misbehave on purpose, here
    // with a revision whose range starts after its end.
    app.faults().revisionStartAfterEnd = true;
    auto r = doc->Revisions().Item(1)->Range();
    EXPECT_GT(r->Start(), r->End());
    app.faults().revisionStartAfterEnd = false;
    // Tracking is off while "plain" goes in before the last mark. Deleting text from one's own
    // tracked insertion would remove it outright and leave no second revision; ordinary text is
    // kept and marked, which gives the one needed below.
    doc->SetTrackRevisions(false);
    doc->Range(doc->Range()->End() - 1, doc->Range()->End() - 1)->InsertBefore("plain");
    doc->SetTrackRevisions(true);
    doc->Range(doc->Range()->End() - 3, doc->Range()->End() - 1)->Delete();
    ASSERT_GE(doc->Revisions().Count(), 2);
    app.faults().duplicateRevisionIndex = true;
    EXPECT_EQ(doc->Revisions().Item(2)->Index(), doc->Revisions().Item(1)->Index());
    app.faults().refuseRanges = true;
    EXPECT_THROW(doc->Range(0, 1), rt::Error);
    app.faults().refuseRanges = false;
    EXPECT_EQ(doc->Sections().Count(), 1);
}

TEST_F(ModelTest, SpellingErrorsLeaveOutDeletedTextAndKnowCustomWords) {
    doc->Range(0, 0)->InsertBefore("The patiant has hypertenshun, 45mg daily. Quillonix");
    QStringList found;
    for (const auto& r : doc->SpellingErrors()) found << r->Text();
    EXPECT_EQ(found, QStringList({"patiant", "hypertenshun", "Quillonix"}));
    doc->SetTrackRevisions(true);
    // Covers "patiant" and the space after it. The word is still in the document's text, marked
    // deleted, yet no longer reported.
    doc->Range(4, 12)->Delete();
    found.clear();
    for (const auto& r : doc->SpellingErrors()) found << r->Text();
    EXPECT_EQ(found, QStringList({"hypertenshun", "Quillonix"}));

    testsupport::TempFolder folder;
    folder.write("Quillon.dic", "Quillonix\nhypertenshun\n");
    auto dictionaries = app.CustomDictionaries();
    dictionaries.Add(folder.file("Quillon.dic"));
    // The word lists are loaded again after the list of dictionaries changes. The same is done at
    // the end, once the added one, last in the list, is deleted, so its words do not stay known.
    reloadDictionaries();
    EXPECT_EQ(doc->SpellingErrors().Count(), 0);
    dictionaries.Item(dictionaries.Count())->Delete();
    reloadDictionaries();
}

TEST_F(ModelTest, SelectionExpandsCopiesAndPastes) {
    doc->Range(0, 0)->InsertBefore("First words here.\rSecond paragraph.");
    doc->Range(0, 5)->Font()->SetBold(true);
    auto& sel = app.Selection();
    sel.SetRange(8, 8);
    // Position 8 lies inside "words ", which runs from 6 to 12 with its space, six characters.
    // Unit 2 is a word and unit 4 a paragraph together with its mark.
    EXPECT_EQ(sel.Expand(2), 6);
    EXPECT_EQ(sel.Text(), "words ");
    sel.Expand(4);
    EXPECT_EQ(sel.Text(), "First words here.\r");
    sel.SetRange(0, 5);
    sel.Copy();
    sel.SetRange(18, 18);
    sel.Paste();
    // The five copied characters go in at 18, the start of the second paragraph. They bring their
    // bold along, and the caret ends behind them at 23.
    EXPECT_EQ(doc->Range()->Text(), "First words here.\rFirstSecond paragraph.\r");
    EXPECT_EQ(doc->Range(18, 23)->Font()->Bold(), -1);
    EXPECT_EQ(sel.Start(), 23);
    sel.SetRange(0, 0);
    // Extends from 0 to the end of the first word, its space included; MoveEnd then adds two
    // characters and leaves the start where it is.
    sel.EndOf(2, 1);
    EXPECT_EQ(sel.Text(), "First ");
    sel.MoveEnd(1, 2);
    EXPECT_EQ(sel.Text(), "First wo");
}

namespace {
// Notes its connections in a static list, since the application has the instance made by the
// registered factory and the test holds no pointer to it. The list outlasts each instance and must
// be cleared before use.
struct RecordingAddIn : com::Object, AddInConnection {
    static inline QStringList calls;
    void OnConnection(Application& application, qint32 mode, COMAddIn& inst) override {
        calls << QStringLiteral("connect %1").arg(mode);
        // The object set here is the one the entry hands out while connected; disconnecting clears
        // it again.
        inst.SetObject(std::make_shared<com::Object>());
    }
    void OnDisconnection(qint32 mode) override { calls << QStringLiteral("disconnect %1").arg(mode); }
};
}  // namespace

TEST(WordAddIns, RegisteredAddInsConnectAtStartAndHandOutTheirObject) {
    com::registerClass("QuillonTest.Connect", {}, [] { return std::make_shared<RecordingAddIn>(); });
    registeredAddIns()["QuillonTest.Connect"] = {"Quillon", "The test add-in", 3};
    RecordingAddIn::calls.clear();
    Application app;
    app.Start();
    EXPECT_EQ(app.COMAddIns().Count(), 1);
    auto entry = app.COMAddIns().Item("quillontest.connect");
    EXPECT_TRUE(entry->Connect());
    EXPECT_NE(entry->Object(), nullptr);
    EXPECT_EQ(entry->Description(), "The test add-in");
    entry->SetConnect(false);
    EXPECT_EQ(entry->Object(), nullptr);
    entry->SetConnect(true);
    EXPECT_THROW(app.COMAddIns().Item("Missing.AddIn"), rt::Error);
    app.Quit();
    // Mode 1 goes with the application's start and quit, mode 0 with switching the entry off and
    // on by hand in between.
    EXPECT_EQ(RecordingAddIn::calls, QStringList({"connect 1", "disconnect 0", "connect 0", "disconnect 1"}));
    registeredAddIns().erase("QuillonTest.Connect");
    com::unregisterClass("QuillonTest.Connect");
}

TEST(WordCustomization, CommandBarsKeyBindingsAndMacros) {
    Application app;
    auto bar = app.CommandBars().Add("Quillon", 5);
    EXPECT_EQ(bar->Type, 2);
    auto button = bar->Controls().Add(1, "&Accept");
    qint32 clicks = 0;
    auto sub = button->Click.subscribe([&](ControlPtr c, bool& cancel) {
        ++clicks;
        cancel = true;
        EXPECT_EQ(c->Caption, "&Accept");
    });
    // The bar is found whatever the case of its name, and the control by its caption without the &
    // that marks the shortcut letter.
    app.CommandBars().Item("quillon")->Controls().Item("Accept")->Execute();
    EXPECT_EQ(clicks, 1);
    button->Enabled = false;
    EXPECT_THROW(button->Execute(), rt::Error);
    EXPECT_THROW(app.CommandBars().Item("Missing"), rt::Error);

    auto context = app.Templates("/templates/Shortcuts.dot");
    app.SetCustomizationContext(context);
    app.KeyBindings().ClearAll();
    app.KeyBindings().Add(2, "QuillonAccept", 512 + 1024 + 0x78);
    // The same key is bound twice: 512 + 1024 for the modifiers and 0x78 for F9, 1656 in all. The
    // second binding takes the place of the first, so the count stays at 1.
    app.KeyBindings().Add(2, "QuillonReplaced", 512 + 1024 + 0x78);
    ASSERT_EQ(app.KeyBindings().Count(), 1);
    EXPECT_EQ(app.KeyBindings().Item(1)->KeyString(), "Ctrl+Alt+F9");
    EXPECT_EQ(Application().KeyBindings().Count(), 0);   // another context
    registerMacro("BindToQuillon", [](const QVariantList& args) { return QVariant(args.size()); });
    EXPECT_EQ(app.Run("bindtoquillon", {1, 2}).toInt(), 2);
    unregisterMacro("BindToQuillon");
    try {
        app.Run("BindToQuillon");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::CommandNotAvailable);
    }
    app.KeyBindings().ClearAll();
}

TEST_F(ModelTest, DialogsAndTheSpellingCheckAreAnsweredInTests) {
    QList<qint32> shown;
    // The answer refers to the local list, so the previous one has to be put back before the test
    // ends. It returns 0 for each dialog; the spelling check still counts as done.
    const DialogAnswer previous = setDialogAnswer([&](qint32 type) {
        shown << type;
        return 0;
    });
    EXPECT_EQ(app.Dialogs(432).Show(), 0);
    doc->Range(0, 0)->InsertBefore("A misspeled word.");
    EXPECT_FALSE(doc->SpellingChecked());
    doc->CheckSpelling();
    EXPECT_TRUE(doc->SpellingChecked());
    EXPECT_EQ(shown, QList<qint32>({432, kSpellingDialog}));
    setDialogAnswer(previous);
}

TEST(WordMacros, ProjectsNeedTrustAndCodeLinesCanBeMended) {
    testsupport::TempFolder folder;   // a private registry for the user
    Application app;
    app.SetVersion("12.0");
    try {
        app.VBE().VBProjects();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), err::ProjectNotTrusted);
    }
    win::HKEY key = 0;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Office\\12.0\\Word\\Security", win::KEY_ALL_ACCESS, &key), 0);
    // The length 4 has to be given: built from the literal alone, the array would stop at the
    // first zero byte and hold one byte, not the four of a REG_DWORD.
    ASSERT_EQ(win::RegSetValueEx(key, "AccessVBOM", win::REG_DWORD, QByteArray("\x01\x00\x00\x00", 4)), 0);
    win::RegCloseKey(key);
    auto projects = app.VBE().VBProjects();
    projects.clear();
    auto module = projects.Add("Normal")->AddComponent("modQuillon");
    module->CodeModule().AddFromString("Sub A()\r\n    Call BogusLine\r\nEnd Sub");
    qint32 sl = 1, sc = 1, el = -1, ec = -1;
    ASSERT_TRUE(module->CodeModule().Find("boguSline", sl, sc, el, ec));
    EXPECT_EQ(sl, 2);
    EXPECT_EQ(sc, 10);
    module->CodeModule().ReplaceLine(sl, "'" + module->CodeModule().Lines(sl, 1));
    EXPECT_EQ(module->CodeModule().Lines(1, 3), "Sub A()\r\n'    Call BogusLine\r\nEnd Sub");
    EXPECT_EQ(module->CodeModule().Parent().Name, "modQuillon");
    projects.clear();
    // The trust value was written under 12.0 only, so version 9.0 gets its projects without it.
    app.SetVersion("9.0");
    EXPECT_NO_THROW(app.VBE().VBProjects());
}

TEST_F(ModelTest, SplitTableMakesTwoTables) {
    auto table = doc->AddTable(doc->Range(0, 0), 3, 2);
    table->Rows().Item(2)->Cells().Item(1)->Range()->InsertBefore("second");
    // The split happens at the row holding the caret: row 2 becomes the first row of the second
    // table, leaving one row above. The caret ends up outside both tables.
    app.Selection().SetRange(table->Rows().Item(2)->Range()->Start(), table->Rows().Item(2)->Range()->Start());
    app.Selection().SplitTable();
    ASSERT_EQ(doc->Tables().Count(), 2);
    EXPECT_EQ(doc->Tables().Item(1)->RowCount(), 1);
    EXPECT_EQ(doc->Tables().Item(2)->Rows().Item(1)->Cells().Item(1)->Range()->Text(), "second\r\a");
    EXPECT_EQ(app.Selection().Range()->Tables().Count(), 0);
}

// The version-9 grid control: its set-up by work-queue mode, the dictation's settings, and
// the bookmarks it keeps in a real document for the grid's events.
#include "V9ReviewFakes.h"
#include "dialogarea/qareview/ctlV9QAReview.h"

#include <QFile>

namespace v9test {
namespace {

// Works on the control without its dialog. The control takes its grid from the host as it is
// built, so grid() can be used even before Init.
class V9ControlTest : public V9Test {
protected:
    V9ControlTest() : control(state, host) { control.resize(1000, 150); }
    RecordingGrid& grid() { return *host.grid; }
    // The mode is set before Init, which chooses the grid's set-up by it. The calls made by Init
    // are then dropped, so a test sees only what its own steps cause.
    void init(WorkQueueModeType mode, const QString& criteria = {}) {
        host.mode = mode;
        control.Init(criteria);
        calls.list.clear();
    }
    ctlV9QAReview control;
};

// A criteria file is loaded in the two MTReview modes only if it exists. RDR passes an empty name
// even though a real path is given, and the other modes only reset the grid.
TEST_F(V9ControlTest, InitSetsTheGridByWorkQueueMode) {
    const QString criteria = folder.file("criteria.xml");
    QFile file(criteria);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<criteria/>");
    file.close();
    const struct {
        WorkQueueModeType mode;
        QString path;
        qint32 gridMode;
        QStringList calls;
    } cases[] = {
        {WorkQueueModeType::MTReviewOriginal, criteria, 0, {"ResetGrid", "LoadCriteria [" + criteria + "]"}},
        {WorkQueueModeType::MTReviewCurrent, criteria, 0, {"ResetGrid", "LoadCriteria [" + criteria + "]"}},
        {WorkQueueModeType::MTReviewCurrent, folder.file("missing.xml"), 0, {"ResetGrid"}},
        {WorkQueueModeType::RDR, criteria, 1, {"ResetGrid", "LoadCriteria []"}},
        {WorkQueueModeType::Normal, criteria, 7, {"ResetGrid"}},
        {WorkQueueModeType::PendingListReview, criteria, 7, {"ResetGrid"}},
    };
    for (const auto& c : cases) {
        calls.list.clear();
        // The 7 is a marker that no mode sets: where it is still there after Init, the control
        // left the grid's mode alone.
        grid().mode = 7;
        host.mode = c.mode;
        control.Init(c.path);
        EXPECT_EQ(calls.list, c.calls) << qint32(c.mode);
        EXPECT_EQ(grid().mode, c.gridMode) << qint32(c.mode);
    }
    // The grid takes its width in twips, the control's 1000 pixels converted and then less 70.
    EXPECT_NEAR(grid().width, forms::toTwips(1000) - 70, 0.01);
}

TEST_F(V9ControlTest, InitGridSetsTheDictationsFileLinesAndNotice) {
    init(WorkQueueModeType::MTReviewOriginal);
    state.versions = 2;
    control.InitGrid();
    EXPECT_EQ(grid().gradesFile, appPath() + "/Downloads/Local_4711.qag");
    EXPECT_EQ(grid().lineCount, 42);
    EXPECT_TRUE(grid().notification.startsWith("This dictation was modified after transcription."));

    // The next dictation has one version and no lines counted: the stored notice returns,
    // the line count stays.
    state.versions = 1;
    // A count of 0 is not passed on, so the grid still holds the 42 of the dictation before.
    state.lineCount = 0;
    state.utteranceID = "4712";
    control.InitGrid();
    EXPECT_EQ(grid().gradesFile, appPath() + "/Downloads/Local_4712.qag");
    EXPECT_EQ(grid().lineCount, 42);
    EXPECT_EQ(grid().notification, ctlV9QAReview::kStoredNotification);
    EXPECT_TRUE(prompts.shown().empty());
}

// The file name is emptied when no valid one can be made; otherwise the grid would go on pointing
// at the grades of the dictation loaded before.
TEST_F(V9ControlTest, WithoutARecordOrANumberTheGridKeepsNoEarlierFile) {
    init(WorkQueueModeType::MTReviewOriginal);
    control.InitGrid();
    ASSERT_FALSE(grid().gradesFile.isEmpty());

    state.hasRecord = false;
    state.versions = 3;
    state.lineCount = 7;
    control.InitGrid();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("A serious error occured loading this dictation"));
    EXPECT_EQ(grid().gradesFile, QString());
    // Only the file depends on the record: the line count and the notice are still set after the
    // message.
    EXPECT_EQ(grid().lineCount, 7);
    EXPECT_TRUE(grid().notification.startsWith("This dictation was modified"));

    state.hasRecord = true;
    for (const char* id : {"../4711", "", "12a"}) {
        // The old name is put back before each id, so an empty result shows that the control
        // cleared it and not that an earlier round did.
        grid().gradesFile = "old";
        state.utteranceID = QString::fromLatin1(id);
        control.InitGrid();
        EXPECT_EQ(grid().gradesFile, QString()) << id;
    }
}

TEST_F(V9ControlTest, ANewErrorGoesBeforeTheSelectionAndOnlyItIsBookmarked) {
    init(WorkQueueModeType::MTReviewOriginal);
    doc->Range(0, 0)->InsertBefore("Hello world");
    // The range 6 to 11 is "world". The five characters of "[err]" go in at 6 and push the word to
    // 11, where the selection ends up as a caret, just behind the entry.
    selection().SetRange(6, 11);
    grid().CreateBookmark.fire("norvanebkmk1", "[err]");
    EXPECT_EQ(text(), "Hello [err]world\r");
    EXPECT_EQ(bookmarkText("norvanebkmk1"), "[err]");
    EXPECT_EQ(selection().Start(), 11);
    EXPECT_EQ(selection().End(), 11);
    EXPECT_TRUE(calls.list.isEmpty());  // neither the framer switch nor the focus
    // A caret inside a word: the error goes before the word.
    selection().SetRange(13, 13);
    grid().CreateBookmark.fire("norvanebkmk2", "[err]");
    EXPECT_EQ(text(), "Hello [err][err]world\r");
}

TEST_F(V9ControlTest, AnUpdateCoversExactlyTheNewText) {
    init(WorkQueueModeType::MTReviewOriginal);
    doc->Range(0, 0)->InsertBefore("Hello world");
    selection().SetRange(6, 6);
    grid().CreateBookmark.fire("norvanebkmk1", "[err]");
    int focus = 0;
    const auto sub = control.SetGridFocus.subscribe([&] { ++focus; });
    // A longer and then a shorter text are tried, so that a bookmark which kept its old length, or
    // lost its end when the text was replaced, would show.
    for (const QString value : {"[a much longer error]", "[x]"}) {
        grid().updatebookmark.fire("norvanebkmk1", value);
        EXPECT_EQ(bookmarkText("norvanebkmk1"), value);
        EXPECT_EQ(text(), "Hello " + value + "world\r");
        EXPECT_EQ(selection().Range()->Text(), value);
    }
    // Two updates ran and each asks for the grid's focus twice, hence 4.
    EXPECT_EQ(focus, 4);

    calls.list.clear();
    // A name that has no bookmark is passed over: the text stays as it is and the focus does not
    // move.
    grid().updatebookmark.fire("norvanebkmk9", "[none]");
    grid().DeleteBookmark.fire("norvanebkmk9");
    EXPECT_EQ(text(), "Hello [x]world\r");
    EXPECT_TRUE(calls.list.isEmpty());
}

// The delete removes the characters as well as the mark, so the text is again what it was before
// the entry went in at 6.
TEST_F(V9ControlTest, DeletingAnErrorTakesItsTextAndBookmark) {
    init(WorkQueueModeType::MTReviewOriginal);
    doc->Range(0, 0)->InsertBefore("Hello world");
    selection().SetRange(6, 6);
    grid().CreateBookmark.fire("norvanebkmk1", "[err]");
    grid().DeleteBookmark.fire("norvanebkmk1");
    EXPECT_EQ(text(), "Hello world\r");
    EXPECT_FALSE(doc->Bookmarks().Exists("norvanebkmk1"));
    EXPECT_TRUE(calls.list.isEmpty()) << "the keyboard left the grid: " << calls.list.join(", ").toStdString();
}

// With no bookmark to go to, the selection from 2 to 8 shrinks to its start at 2. The framer's
// switch is on only while the framer is given the focus.
TEST_F(V9ControlTest, ARowWithoutBookmarkCollapsesTheSelectionAndReturnsTheFocus) {
    init(WorkQueueModeType::MTReviewOriginal);
    doc->Range(0, 0)->InsertBefore("Hello world");
    selection().SetRange(2, 8);
    int focus = 0;
    const auto sub = control.SetGridFocus.subscribe([&] { ++focus; });
    grid().RowFocus.fire("norvanebkmk5");
    EXPECT_EQ(selection().Start(), 2);
    EXPECT_EQ(selection().End(), 2);
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(calls.list, (QStringList{"framer switch 1", "SetFramerFocus", "framer switch 0"}));

    // Without a document the switch still goes back.
    calls.list.clear();
    // This releases only the host's pointer; the fixture's own doc still holds the document. The
    // control then gets null, and the failure goes to the log.
    host.doc.reset();
    grid().RowFocus.fire("norvanebkmk5");
    EXPECT_EQ(calls.list, (QStringList{"framer switch 1", "SetFramerFocus", "framer switch 0"}));
    EXPECT_TRUE(errorsLogs().contains("SelectBookmark")) << errorsLogs().toStdString();
}

// The framer's switch is off again however choosing the row ends: a grid that refuses, or a
// focus handler that fails.
TEST_F(V9ControlTest, AFailedRowChoiceLeavesTheFramerSwitchOff) {
    init(WorkQueueModeType::MTReviewOriginal);
    // The recording grid notes the call before it raises, so the list shows the refused choice
    // between the two switch calls.
    grid().failSelect = true;
    control.SelectEmptyRow();
    control.SelectLatestComment();
    EXPECT_EQ(calls.list, (QStringList{"framer switch 1", "SelectEmptyRow", "framer switch 0", "framer switch 1",
                                       "SelectLatestComment", "framer switch 0"}));
    EXPECT_TRUE(errorsLogs().contains("SelectEmptyRow")) << errorsLogs().toStdString();
    EXPECT_TRUE(errorsLogs().contains("SelectLatestComment")) << errorsLogs().toStdString();

    grid().failSelect = false;
    calls.list.clear();
    // Here the grid accepts the choice and the subscriber raises instead. The error must neither
    // leave the switch on nor reach the user as a prompt.
    const auto sub = control.SetGridFocus.subscribe([] { rt::raise(5, "focus refused"); });
    control.SelectLatestComment();
    EXPECT_EQ(calls.list, (QStringList{"framer switch 1", "SelectLatestComment", "framer switch 0"}));
    EXPECT_TRUE(prompts.shown().empty());
}

// The score arrives as text: "87.5" is passed on as a number, while "n/a" is not passed at all and
// leaves the -1 in place. The rows are loaded in both cases.
TEST_F(V9ControlTest, ScoresLoadInRDRAndABrokenGridReadsAsNotEmpty) {
    init(WorkQueueModeType::RDR);
    control.LoadXML();
    EXPECT_EQ(grid().reviewScore, 87.5);
    state.reviewScore = "n/a";
    grid().reviewScore = -1;
    control.LoadXML();
    EXPECT_EQ(calls.list, (QStringList{"LoadXml", "LoadXml"}));
    EXPECT_EQ(grid().reviewScore, -1);

    grid().empty = true;
    EXPECT_TRUE(control.GridIsEmpty());
    // A grid that raises when asked is reported as not empty, without a prompt, although its empty
    // flag is still true.
    grid().failEmpty = true;
    EXPECT_FALSE(control.GridIsEmpty());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(V9ControlTest, DisplayShowsWhoseWorkIsGraded) {
    init(WorkQueueModeType::MTReviewOriginal);
    control.Display();
    // isHidden tells whether the control itself was hidden, so it works here although no window is
    // on screen.
    EXPECT_FALSE(control.isHidden());
    EXPECT_TRUE(grid().visible);
    EXPECT_EQ(grid().transcriptionist, "Mary Typist");
    control.Hide();
    EXPECT_TRUE(control.isHidden());
}

}  // namespace
}  // namespace v9test

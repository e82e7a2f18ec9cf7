/*
 * Drives one document through its window's view and compares three things: the document's text,
 * the text the view shows, and the positions or window titles the window reports. Edits go in
 * through ranges, user names, options and key presses, and each test then reads the result back
 * from the view's shown text, its character formats or GetPoint. Some settings reach the view only
 * after the window is refreshed, so the order of change, refresh and check matters. The last test
 * leaves the window aside and lays a separate report out for paper.
 */
#include "platform/word/Application.h"
#include "platform/win/Windows.h"
#include "platform/word/PrintedPage.h"
#include "platform/word/StoryView.h"
#include "platform/word/Tables.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace word;

namespace {
// Members are initialised in the order they are declared, and each needs the one before it: the
// document comes from app, the view from the document's window. Keep that order when adding
// members.
struct ViewTest : ::testing::Test {
    Application app;
    DocumentPtr doc = app.Documents().Add();
    StoryView* view = doc->ActiveWindow()->widget();
    void SetUp() override {
        // The small size matters to the scrolling tests: their 60 and 80 short lines must not all
        // fit, or the GetPoint calls expected to throw would succeed.
        view->resize(400, 200);
        view->show();
        QApplication::processEvents();
    }
};
}  // namespace

TEST_F(ViewTest, DeletedRevisionsShowOrHideAsTheOptionsSay) {
    doc->Range(0, 0)->InsertBefore("keep gone stay");
    doc->SetTrackRevisions(true);
    // Characters 5 to 10 are "gone " with its trailing space. Since changes are tracked, the
    // deletion only marks them: the document's text keeps them, and the options decide whether the
    // view does.
    doc->Range(5, 10)->Delete();
    EXPECT_EQ(doc->Range()->Text(), "keep gone stay\r");
    EXPECT_EQ(view->shownText(), "keep gone stay\n");
    // userOptions() is not a member of the fixture, so the mark is set back to 1 by hand below
    // rather than left at 0 for whatever runs next.
    userOptions().DeletedTextMark = 0;
    doc->ActiveWindow()->refresh();
    EXPECT_EQ(view->shownText(), "keep stay\n");
    userOptions().DeletedTextMark = 1;
    doc->SetShowRevisions(false);
    EXPECT_EQ(view->shownText(), "keep stay\n");
    // The document's setting and its view's are one: the reviewer's view shows the markup
    // again that the document hid.
    doc->ActiveWindow()->View().ShowRevisionsAndComments = true;
    doc->ActiveWindow()->refresh();
    EXPECT_TRUE(doc->ShowRevisions());
    EXPECT_EQ(view->shownText(), "keep gone stay\n");
    doc->Range(0, 4)->Font()->SetHidden(true);
    EXPECT_EQ(view->shownText(), " gone stay\n");
    doc->ActiveWindow()->View().ShowHiddenText = true;
    doc->ActiveWindow()->refresh();
    EXPECT_EQ(view->shownText(), "keep gone stay\n");
}

TEST_F(ViewTest, AHiddenReviewersChangesShowAsTheFinalText) {
    doc->Range(0, 0)->InsertBefore("keep gone");
    doc->SetTrackRevisions(true);
    app.SetUserName("mt");
    doc->Range(5, 9)->Delete();
    // Goes in ahead of the text just marked deleted, which still takes up positions, giving "keep
    // new gone" with "gone" now at 9 to 13.
    doc->Range(5, 5)->InsertBefore("new ");
    app.SetUserName("qa");
    doc->Range(0, 0)->InsertBefore("QA ");
    EXPECT_EQ(view->shownText(), "QA keep new gone\n");
    View& shown = doc->ActiveWindow()->View();
    shown.Reviewers().Item("mt")->Visible = false;
    doc->ActiveWindow()->refresh();
    EXPECT_EQ(view->shownText(), "QA keep new \n") << "the hidden reviewer's deletion goes, its insertion stays";
    QTextCursor cursor(view->document());
    // QTextCursor::charFormat describes the character before the cursor. In "QA keep new ",
    // position 9 therefore reads the "n" of "new", and position 1 below reads the "Q".
    cursor.setPosition(9);
    EXPECT_FALSE(cursor.charFormat().fontUnderline()) << "unmarked";
    cursor.setPosition(1);
    EXPECT_TRUE(cursor.charFormat().fontUnderline()) << "the shown reviewer's insertion keeps its mark";
    shown.Reviewers().Item("mt")->Visible = true;
    doc->ActiveWindow()->refresh();
    EXPECT_EQ(view->shownText(), "QA keep new gone\n");
}

TEST_F(ViewTest, ARangesScreenRectangleFollowsTheView) {
    QString text;
    for (int i = 1; i <= 60; ++i) text += QStringLiteral("Line %1\r").arg(i);
    doc->Range(0, 0)->InsertBefore(text);
    auto window = doc->ActiveWindow();
    auto word = doc->Range(0, 4);
    qint32 left = 0, top = 0, width = 0, height = 0;
    window->GetPoint(left, top, width, height, word);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(left, origin.x());
    // Text typed before it moves it right.
    doc->Range(0, 0)->InsertBefore("Re: ");
    // The range held in word started at 0 to 4. The four characters put in before it should push
    // it to 4 to 8, still over "Line" and on the same line, so only its left edge changes.
    qint32 left2 = 0, top2 = 0, width2 = 0, height2 = 0;
    window->GetPoint(left2, top2, width2, height2, word);
    EXPECT_GT(left2, left);
    EXPECT_EQ(top2, top);
    EXPECT_EQ(word->Information(10).toInt(), 1);
    // A range far down is off the screen until scrolled into view.
    auto last = doc->Range(doc->Range()->End() - 9, doc->Range()->End() - 2);
    EXPECT_EQ(last->Text(), "Line 60");
    EXPECT_EQ(last->Information(10).toInt(), 60);
    EXPECT_THROW(window->GetPoint(left, top, width, height, last), rt::Error);
    window->ScrollIntoView(last);
    window->GetPoint(left, top, width, height, last);
    EXPECT_GT(width, 0);
}

TEST_F(ViewTest, WindowGeometryInPointsAndFrameTitle) {
    auto window = doc->ActiveWindow();
    window->SetWidth(300);
    window->SetHeight(150);
    // Widget sizes are whole pixels, so a size given in points may not read back exactly.
    EXPECT_NEAR(window->Width(), 300, 1);
    EXPECT_NEAR(window->Height(), 150, 1);
    app.SetCaption("Quillon Word");
    EXPECT_EQ(window->FrameTitle(), doc->Name() + " - Quillon Word");
    window->SetCaption("Local_12.doc");
    EXPECT_EQ(window->FrameTitle(), "Local_12.doc - Quillon Word");
    // Others find the windows by class and caption.
    const win::HWND frame = win::FindWindow("OpusApp", "Local_12.doc - Quillon Word");
    EXPECT_EQ(frame, window->hWnd());
    const win::HWND documentWindow = win::FindWindowEx(frame, 0, "_WwB", "Local_12.doc");
    ASSERT_NE(documentWindow, 0u);
    EXPECT_EQ(win::FindWindowEx(documentWindow, 0, "_WwG", {}), window->editWindow());
    EXPECT_EQ(win::WindowForObject(window->widget()), window->editWindow());
    const win::HWND bar = win::FindWindowEx(documentWindow, 0, "ScrollBar", {});
    // Passing bar as the child to start after continues the search past the first scroll bar, so a
    // nonzero result means there is a second one.
    EXPECT_NE(win::FindWindowEx(documentWindow, bar, "ScrollBar", {}), 0u);
    app.SetCaption("Renamed");
    // The native title follows the application's caption with no call on the window, and the
    // window's own caption stays in front.
    EXPECT_EQ(win::GetWindowText(frame), "Local_12.doc - Renamed");
    window->SetWindowState(1);
    EXPECT_EQ(window->WindowState(), 1);
}

TEST_F(ViewTest, ScrollPercentFollowsThePane) {
    QString text;
    for (int i = 1; i <= 80; ++i) text += QStringLiteral("Line %1\r").arg(i);
    doc->Range(0, 0)->InsertBefore(text);
    auto window = doc->ActiveWindow();
    EXPECT_EQ(window->VerticalPercentScrolled(), 0);
    window->SetVerticalPercentScrolled(100);
    EXPECT_EQ(window->VerticalPercentScrolled(), 100);
    qint32 l = 0, t = 0, w = 0, h = 0;
    // Scrolled to the end, the first line has left the pane, so asking for its rectangle throws.
    EXPECT_THROW(window->GetPoint(l, t, w, h, doc->Range(0, 4)), rt::Error);
    window->SetDisplayVerticalScrollBar(false);
    EXPECT_FALSE(window->DisplayVerticalScrollBar());
}

// While screen updating is off the picture stays as it was; whatever asks where text lies,
// and the user's own keys, see the story as it stands, and the picture catches up when
// updating comes back on.
TEST_F(ViewTest, WithScreenUpdatingOffThePictureWaitsButPositionsAndKeysFollowTheStory) {
    doc->Range(0, 0)->InsertBefore("first");
    app.SetScreenUpdating(false);
    doc->Range(0, 0)->InsertBefore("a second line\r");
    EXPECT_EQ(view->shownText(), "first\n");
    EXPECT_EQ(doc->Range(15, 15)->Information(10).toInt(), 2);  // the line its first character is on
    EXPECT_EQ(view->shownText(), "a second line\nfirst\n");

    doc->Range(0, 2)->Delete();
    EXPECT_EQ(view->shownText(), "a second line\nfirst\n");
    app.SetScreenUpdating(true);
    EXPECT_EQ(view->shownText(), "second line\nfirst\n");

    app.SetScreenUpdating(false);
    doc->Range(0, 0)->InsertBefore("x");
    app.Selection().SetRange(1, 1);
    // The caret stands after the "x" the picture has not yet shown. The key must land at position
    // 1 of the story, giving "xy", and it brings the picture up to date too.
    QTest::keyClicks(view, QStringLiteral("y"));
    EXPECT_EQ(doc->Range()->Text(), "xysecond line\rfirst\r");
    EXPECT_EQ(view->shownText(), "xysecond line\nfirst\n");
    app.SetScreenUpdating(true);
}

// Laid out for A4's printable area, a table fitted to texts wider than the line keeps its
// row on one line, the last cell beside the others, on a page as much larger and of the
// paper's shape; a table that fits leaves the page the paper's.
TEST_F(ViewTest, APrintedTableRowStaysOnItsLineOnPaper) {
    const QSizeF a4(575, 822);
    const auto laidOut = [&](const QStringList& cells) {
        const DocumentPtr report = app.Documents().Add({}, false);
        report->Range(0, 0)->InsertBefore("Recent Feature Usage\r");
        // The heading and its \r take 21 characters, so End - 1 is 21, the start of the empty
        // closing paragraph, and the table goes below the heading.
        const qint32 end = report->Content()->End() - 1;
        const auto table = report->AddTable(report->Range(end, end), 1, qint32(cells.size()));
        for (qint32 c = 1; c <= qint32(cells.size()); ++c) {
            const auto cell = table->Rows().Item(1)->Cells().Item(c)->Range();
            // The cell's range includes its end mark; stopping one short replaces the text and
            // leaves the mark in place.
            report->Range(cell->Start(), cell->End() - 1)->SetText(cells[c - 1]);
        }
        // Comes after the cells are filled, because the fit is to their texts.
        table->AutoFitBehavior(1);
        StoryView view(*report);
        view.catchUp();
        const auto paper = layOutForPaper(*view.document(), a4);
        EXPECT_EQ(paper->pageCount(), 1);
        const QTextBlock row = paper->begin().next();
        // Block 0 is the heading and the next block holds the whole row, one tab for each cell.
        // That makes the line count below a test of the row as a whole.
        EXPECT_EQ(row.text().count(u'\t'), cells.size()) << "a row of cells";
        EXPECT_EQ(row.layout()->lineCount(), 1) << cells.join(u'|').toStdString();
        return paper->pageSize();
    };
    const QSizeF page = laidOut({"Foot pedal", "92", "Y", "Playback is controlled by the pedal, and the pedal's use is good.", "12/01/2026"});
    EXPECT_GT(page.width(), a4.width() * 96 / 72);
    EXPECT_NEAR(page.height() / page.width(), a4.height() / a4.width(), 1e-9);
    // The paper is given in points and the page comes back at 96 to the inch: 575 by 822 becomes
    // about 766.7 by 1096. QSizeF compares with a tolerance, so rounding does no harm.
    EXPECT_EQ(laidOut({"Edited", "150", "125.0", "100.0"}), a4 * 96 / 72);
}

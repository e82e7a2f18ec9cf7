// The version-9 review dialog on the program's grading grid: the grid made by its identifier
// and shown in the dialog for the dictation, and a grade picked, commented in the grid by
// mouse and key, kept in the text, saved to the dictation's grades file with its reviewer
// and version, and read back.
#include "V9ReviewFakes.h"
#include "dialogarea/qareview/clsV9QAReviewDialog.h"
#include "dialogarea/qareview/ctlV9QAReview.h"
#include "dialogarea/search/tests/SearchFakes.h"
#include "platform/com/Factory.h"
#include "platform/reviewgrid/HeaderCtl.h"
#include "platform/reviewgrid/tests/GridUser.h"
#include "platform/word/Range.h"

#include <QDir>

namespace v9test {
namespace {

class V9GridTest : public V9Test {
protected:
    V9GridTest() {
        reviewgrid::registerHeaderCtl();
        host.realGrid = true;
        QDir().mkpath(appFile("Downloads"));
        form.show();
    }
    // The dialog as the session makes it, set up for the loaded dictation and shown.
    std::unique_ptr<clsV9QAReviewDialog> open() {
        auto made = std::make_unique<clsV9QAReviewDialog>(state, host, std::make_unique<searchtest::RecordingDialogImpl>());
        made->Init(QString());
        made->InitDisplay();
        made->Show();
        return made;
    }
    static reviewgrid::HeaderCtl& grid(clsV9QAReviewDialog& d) {
        return dynamic_cast<reviewgrid::HeaderCtl&>(*d.Control().HeaderCtl1().widget());
    }
    static QTableWidget& table(clsV9QAReviewDialog& d) { return *grid(d).findChild<QTableWidget*>(); }
};

TEST_F(V9GridTest, TheDialogShowsTheGridMadeByItsIdentifierForTheDictation) {
    com::unregisterClass(QString::fromLatin1(reviewgrid::HeaderCtl::progId));
    try {
        open();
        FAIL() << "a dialog without its grid";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 429);
    }
    reviewgrid::registerHeaderCtl();

    state.versions = 2;
    const auto d = open();
    reviewgrid::HeaderCtl& g = grid(*d);
    EXPECT_EQ(g.parentWidget(), &d->Control());
    EXPECT_TRUE(g.isVisibleTo(&form));
    EXPECT_EQ(g.GradesXMLFile(), appFile("Downloads/Local_4711.qag"));
    EXPECT_EQ(g.LineCount(), 42);
    EXPECT_EQ(g.TranscriptionistName(), "Mary Typist");
    EXPECT_TRUE(g.Notification().startsWith("This dictation was modified after transcription."));
    EXPECT_TRUE(d->GridIsEmpty());
}

TEST_F(V9GridTest, AGradeCommentedInTheGridFollowsInTheTextAndIsSavedAndReadBack) {
    doc->Range(0, 0)->InsertBefore("Hello world");
    selection().SetRange(6, 6);
    const auto d = open();
    host.picker->criteriaSelected.fire("Misspelling");
    // The entry stands in brackets, apart from the words beside it.
    EXPECT_EQ(text(), "Hello [Misspelling]world\r");
    EXPECT_EQ(bookmarkText("norvanebkmk1"), "[Misspelling]");
    EXPECT_TRUE(calls.list.contains("ShowDialog 9 1 []"));

    QTableWidget& t = table(*d);
    gridtest::clickCell(t, 0, 1);  // the entry is selected in the text
    EXPECT_EQ(selection().Range()->Text(), "[Misspelling]");
    gridtest::typeInCell(t, "hte");
    EXPECT_EQ(text(), "Hello [hte]world\r");
    EXPECT_EQ(bookmarkText("norvanebkmk1"), "[hte]");

    d->SaveXML();
    const auto stored = reviewgrid::ReadRows(appFile("Downloads/Local_4711.qag"), reviewgrid::GridKind::MTReview);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].description, "Misspelling");
    EXPECT_EQ(stored[0].comments, "hte");
    // Given, as the stored grades are, by the session's reviewer to the version loaded.
    EXPECT_EQ(stored[0].reviewer, "qa7");
    EXPECT_EQ(stored[0].version, "3");
    EXPECT_FALSE(grid(*d).HasNewItems());

    d->InitDisplay();  // the next load of the dictation starts empty and reads the file
    EXPECT_TRUE(d->GridIsEmpty());
    host.mode = WorkQueueModeType::RDR;
    d->LoadXML();
    EXPECT_EQ(grid(*d).Rows(), stored);
    EXPECT_EQ(grid(*d).ReviewScore(), 87.5);

    gridtest::clickCell(t, 0, 0);
    QTest::keyClick(&t, Qt::Key_Delete);  // the entry leaves the text with its row
    EXPECT_EQ(text(), "Hello world\r");
    EXPECT_TRUE(d->GridIsEmpty());
    EXPECT_EQ(errorsLogs(), "");
}

}  // namespace
}  // namespace v9test

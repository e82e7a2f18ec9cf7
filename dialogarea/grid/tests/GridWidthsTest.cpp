// The grid's set-up: column widths from the form's character metrics, the minimums, the
// scroll-bar reserve (17 pixels here) and the titles.
#include "GridTestSupport.h"

namespace gridtest {
namespace {

class GridWidthsTest : public GridTest {
protected:
    // Columns given as display characters; a negative count hides the column.
    std::shared_ptr<grid::clsFlexGridCols> columns(std::initializer_list<int> chars, int dateColumn = -1) {
        auto set = std::make_shared<grid::clsFlexGridCols>();
        int i = 0;
        for (int count : chars) {
            auto col = std::make_shared<grid::clsFlexGridCol>();
            col->MaxChars = count < 0 ? -1 : count;
            col->MaxDisplayChars = std::max(count, 0);
            col->Header = QStringLiteral("Col %1").arg(i);
            col->IsDateColumn = i == dateColumn;
            set->Add(col, col->Header);
            ++i;
        }
        return set;
    }
    double reserve() const { return twips(17) + twips(control->width() - control->contentsRect().width()); }
    // The share of the grid's width that DefaultWidth chars get.
    float ratio(float sumOfChars) const {
        return float(twips(control->width()) - reserve()) / float(sumOfChars);
    }
};

TEST_F(GridWidthsTest, NoDefaultWidthsLeaveTheWidthsAsTheyWere) {
    const double untouched = forms::Grid().ColWidth(0);
    flex.Init(*control, columns({-1, 0, -3}), false);
    EXPECT_TRUE(folder.errors().contains("SumOfMaxWidths = 0"));
    EXPECT_EQ(folder.errorCount("clsFlexGrid.CalculateColumnWidths"), 1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(control->ColWidth(c), untouched) << c;
}

TEST_F(GridWidthsTest, EqualColumnsShareTheWidthAndTheLastCarriesTheScrollReserve) {
    flex.Init(*control, columns({-1, 10, 10}), false);
    const float widthOfTen = float(W(10));
    EXPECT_EQ(control->ColWidth(0), 0);  // hidden
    EXPECT_EQ(control->ColWidth(1), rounded(widthOfTen * ratio(2 * widthOfTen)));
    EXPECT_EQ(control->ColWidth(2), rounded(control->ColWidth(1) + reserve()));
    EXPECT_EQ(control->Cols(), 3);
    EXPECT_EQ(control->Rows(), 1);
    EXPECT_EQ(control->TextMatrix(0, 1).trimmed(), "Col 1");
}

TEST_F(GridWidthsTest, AFirstColumnBelowItsMinimumGetsHalfOfIt) {
    flex.Init(*control, columns({1, 30, 30}), false);
    EXPECT_EQ(control->ColWidth(0), rounded(rounded(W(4)) / 2.0));
}

TEST_F(GridWidthsTest, ADateColumnKeepsSixWUntilTheExcessIsShared) {
    flex.Init(*control, columns({-1, 1, 40}, 1), false);
    const qint32 dateMinimum = rounded(W(6));
    const float r = ratio(float(W(1)) + float(W(40)));
    const qint32 deficit = dateMinimum - rounded(float(W(1)) * r);
    // Passes 1 and 2 raise it to six "W"; the third takes the excess it caused, shared
    // over the one other shown data column.
    const qint32 excess = rounded(deficit / 2.0);
    EXPECT_EQ(control->ColWidth(1), dateMinimum - excess);
    EXPECT_EQ(control->ColWidth(0), 0);
}

TEST_F(GridWidthsTest, RowHeightsOnlyGrow) {
    flex.Init(*control, columns({-1, 10, 10}), false);
    control->setRows(3);
    flex.SetRowHeight(1, 3);
    const double three = control->RowHeight(1);
    flex.SetRowHeight(1, 2);
    EXPECT_EQ(control->RowHeight(1), three);
    EXPECT_EQ(flex.MaximumRowHeight(), rounded(three));
    EXPECT_THROW(flex.SetRowHeight(2, std::numeric_limits<qint32>::max()), rt::Error);
}

TEST_F(GridWidthsTest, AGridOffAnyFormFailsToInit) {
    forms::Grid loose;
    try {
        flex.Init(loose, columns({-1, 10}), false);
        FAIL();
    } catch (const rt::Error& error) {
        EXPECT_TRUE(error.description().startsWith("If this grid is housed on a control"));
    }
}

}  // namespace
}  // namespace gridtest

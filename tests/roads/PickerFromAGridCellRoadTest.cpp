// The criteria picker opened from a review grid's cell she is typing a comment into, left by
// Escape: the comment is taken as typed as the picker opens, and the grid has the keyboard
// back, so the letters she types on go into the row she left, never nowhere untold.
#include "ExitRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class PickerFromAGridCellRoad : public ExitRoad, public ::testing::WithParamInterface<Origin> {
protected:
    Origin origin() const override { return GetParam(); }
    // The graded row's comment cell, clicked: the cell she types her comment into.
    void clickTheGradedRowsComment() {
        const std::vector<Shown> widgets = shown();
        const QRect grid = gradingGridOf(widgets);
        QRect row;
        for (const Shown& widget : widgets)
            if (widget.type == QLatin1String("row") && grid.contains(widget.rect.center()) && widget.caption.startsWith(QLatin1String("Misspelled word")))
                row = widget.rect;
        ASSERT_FALSE(row.isNull()) << "no graded row shows: " << whatShows();
        ASSERT_TRUE(x->click(QPoint(row.right() - 100, row.center().y())));
    }
};

TEST_P(PickerFromAGridCellRoad, EscapeGivesTheGridBackTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const QString comment = QStringLiteral("note");
    for (size_t step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        ASSERT_NO_FATAL_FAILURE(clickTheGradedRowsComment());
        ASSERT_TRUE(x->type(comment, 60));
        ASSERT_TRUE(waitFor([&] { return reviewOriginText().endsWith(QStringLiteral(": ") + comment); }, 5000))
            << "the comment's cell reads " << reviewOriginText().toStdString();
        ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
        ASSERT_FALSE(shownAt(QStringLiteral("^SmartCombobox$"), {}, 10000).isNull()) << "no criteria picker: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(x->type(letters, step % 2 ? 60 : 0));  // at once, and at a typist's pace
        ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^SmartCombobox$"), {}, 0).isNull(); }, 10000)) << "Escape left the picker up";
        // The comment taken as typed, her letters typed over it in the row she left.
        const QString expected = QStringLiteral("Misspelled word | ") + comment + QStringLiteral(": ") + letters;
        QString now;
        EXPECT_TRUE(waitFor([&] { return (now = reviewOriginText()) == expected; }, 5000))
            << "the grid reads \"" << now.toStdString() << "\" and the keyboard is in " << focusName().toStdString();
        // The cell's Escape takes her letters back.
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(waitFor([&] { return reviewOriginText().isEmpty(); }, 5000)) << "Escape left " << reviewOriginText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothReviews, PickerFromAGridCellRoad, ::testing::Values(Origin::Grid, Origin::Grid9),
                         [](const ::testing::TestParamInfo<Origin>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
}  // namespace roads

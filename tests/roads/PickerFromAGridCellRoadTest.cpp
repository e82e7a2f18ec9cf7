// The criteria picker opened from a review grid's cell she is typing a comment into, left by
// Escape: the comment is taken as typed as the picker opens, and the grid has the keyboard
// back, so the letters she types on go into the row she left, never nowhere untold.
#include "GradedRowsCommentRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class PickerFromAGridCellRoad : public GradedRowsCommentRoad {};

TEST_P(PickerFromAGridCellRoad, EscapeGivesTheGridBackTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const QString comment = QStringLiteral("note");
    for (size_t step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        ASSERT_NO_FATAL_FAILURE(typeAComment(comment));
        ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
        ASSERT_FALSE(shownAt(QStringLiteral("^SmartCombobox$"), {}, 10000).isNull()) << "no criteria picker: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(x->type(letters, step % 2 ? 60 : 0));  // at once, and at a typist's pace
        ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^SmartCombobox$"), {}, 0).isNull(); }, 10000)) << "Escape left the picker up";
        // The comment taken as typed, her letters typed over it in the row she left.
        ASSERT_NO_FATAL_FAILURE(expectTheCellReadsAndTakeItBack(QStringLiteral("Misspelled word | ") + comment + QStringLiteral(": ") + letters));
    }
}

INSTANTIATE_TEST_SUITE_P(BothReviews, PickerFromAGridCellRoad, ::testing::Values(Origin::Grid, Origin::Grid9), reviewName);

}  // namespace
}  // namespace roads

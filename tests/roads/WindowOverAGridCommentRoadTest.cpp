// A window or panel she opens over a review grid's comment she is typing (help by F1, the audio
// panel by Alt+1), left by its exit: the comment is taken as typed as it opens, and when the
// keyboard comes back her typing goes on at the comment's end, never a new edit over it.
#include "GradedRowsCommentRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class WindowOverAGridCommentRoad : public GradedRowsCommentRoad {};

struct Opened {
    const char* key;
    const char* title;  // the window's title; empty for a panel of the main window
    const char* shows;  // the panel's object name
};

TEST_P(WindowOverAGridCommentRoad, HerTypingGoesOnAtTheCommentsEnd) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const QString comment = QStringLiteral("note");
    const Opened opened[] = {{"F1", "^Quillon MT Help$", ""}, {"alt+1", "", "^AudioProgressControl$"},
                             {"F1", "^Quillon MT Help$", ""}, {"alt+1", "", "^AudioProgressControl$"}};
    for (size_t step = 0; step < std::size(opened); ++step) {
        const Opened& one = opened[step];
        SCOPED_TRACE(one.key);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        ASSERT_NO_FATAL_FAILURE(typeAComment(comment));
        ASSERT_TRUE(x->key({QLatin1String(one.key)}));
        if (*one.title) {
            const QString help = x->waitForWindow(QLatin1String(one.title), 20000, {window});
            ASSERT_FALSE(help.isEmpty()) << one.key << " brought up nothing: " << whatShows();
            ASSERT_TRUE(x->activate(help)) << "help did not take the keyboard: " << whatShows();
        } else {
            ASSERT_FALSE(shownAt(QLatin1String(one.shows), {}, 10000).isNull()) << one.key << " brought up nothing: " << whatShows();
            QThread::msleep(XSession::kReadingMs);
        }
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(x->type(letters, step % 2 ? 60 : 0));  // at once, and at a typist's pace
        if (*one.title) { ASSERT_TRUE(closed(QLatin1String(one.title))) << "Escape left it up"; }
        // The comment taken as typed (the row reads it), her letters after it in the cell's editor.
        ASSERT_NO_FATAL_FAILURE(expectTheCellReadsAndTakeItBack(QStringLiteral("Misspelled word | ") + comment + QStringLiteral(": ") + comment + letters));
    }
}

INSTANTIATE_TEST_SUITE_P(BothReviews, WindowOverAGridCommentRoad, ::testing::Values(Origin::Grid, Origin::Grid9), reviewName);

}  // namespace
}  // namespace roads

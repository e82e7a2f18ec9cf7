// The contact list in a review, by Alt+C from the grading grid: it shows disabled, and it holds
// the keyboard itself, so the letters she types at it are kept out of the report and told, and
// its Escape, as Alt+Shift+Q, brings the review back with the keyboard in the grid.
#include "GradedRowsCommentRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class ContactListInAReviewRoad : public GradedRowsCommentRoad {
protected:
    bool listShows(int ms) const { return !shownAt(QStringLiteral("^(lstNames|ctlContacts|ctlContactsNet)$"), {}, ms).isNull(); }
    // A notice names the letters, in the run of an earlier step's still unread with them.
    bool toldOf(const QString& letters) const {
        return waitFor([&] { return !shownAt(QStringLiteral("^Not taken .*\"[^\"]*%1[^\"]*\"").arg(letters), {}, 0).isNull(); }, 5000);
    }
    // The notices shown, as they read.
    QString notices() const {
        QString all;
        for (const Shown& widget : shown())
            if (widget.caption.startsWith(QLatin1String("Not taken"))) all += widget.caption + QStringLiteral(" / ");
        return all;
    }
};

TEST_P(ContactListInAReviewRoad, HerLettersAreToldAndEachExitGivesTheGridTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const char* const exits[] = {"Escape", "alt+shift+q", "Escape", "alt+shift+q"};
    for (size_t step = 0; step < std::size(exits); ++step) {
        SCOPED_TRACE(exits[step]);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        const Seen before = seenNow();
        ASSERT_TRUE(x->key({QStringLiteral("alt+c")}));
        ASSERT_TRUE(listShows(10000)) << "Alt+C brought up no contact list: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->type(letters, step % 2 ? 60 : 0));
        EXPECT_TRUE(toldOf(letters)) << "no notice tells of the letters typed at the contact list: " << notices().toStdString() << " in " << focusName().toStdString();
        const Seen now = seenNow();
        EXPECT_EQ(now.document.toStdString(), before.document.toStdString()) << "the letters reached the report";
        ASSERT_TRUE(x->key({QLatin1String(exits[step])}));
        EXPECT_TRUE(waitFor([&] { return !listShows(0); }, 10000)) << exits[step] << " left the contact list up";
        EXPECT_TRUE(gridHasTheKeyboard(10000)) << "the grid has no keyboard; it is in " << focusName().toStdString();
        EXPECT_EQ(seenNow().rows, before.rows) << "the letters reached the grid";
    }
}

INSTANTIATE_TEST_SUITE_P(BothReviews, ContactListInAReviewRoad, ::testing::Values(Origin::Grid, Origin::Grid9), reviewName);

}  // namespace
}  // namespace roads

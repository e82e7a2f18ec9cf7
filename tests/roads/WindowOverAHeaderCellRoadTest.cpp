// Help opened by F1 over a header grid cell she is typing in, left by Escape: when the keyboard
// comes back, her typing goes on at the end of her text in the cell, never a new edit over it.
#include "ExitRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class WindowOverAHeaderCellRoad : public ExitRoad {
protected:
    Origin origin() const override { return Origin::HeaderGridCell; }
};

TEST_F(WindowOverAHeaderCellRoad, HerTypingGoesOnAtTheEndOfHerText) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const QString typed = QLatin1String(kBegunInTheCell);
    for (size_t step = 0; step < 2; ++step) {
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        ASSERT_TRUE(x->key({QStringLiteral("F1")}));
        const QString help = x->waitForWindow(QStringLiteral("^Quillon MT Help$"), 20000, {window});
        ASSERT_FALSE(help.isEmpty()) << "F1 brought up no help: " << whatShows();
        ASSERT_TRUE(x->activate(help)) << "help did not take the keyboard: " << whatShows();
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(x->type(letters, step % 2 ? 60 : 0));
        QString now;
        EXPECT_TRUE(waitFor([&] { return (now = locationCellEditorText()) == typed + letters; }, 5000)) << "the cell's editor holds \"" << now.toStdString() << "\"";
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_NO_FATAL_FAILURE(resetTheHeader());
    }
}

}  // namespace
}  // namespace roads

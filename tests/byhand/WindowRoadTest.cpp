// The main window under a window manager that frames every window with its title bar, as a
// desktop does: shown again and again, it stays where it was and as large, and a list it
// opens lies on the screen.
#include "ByHandFixture.h"

namespace byhand {

namespace {
const QString kQueue = QStringLiteral("^Quillon MT - Dictations in the Queue$");
}

TEST_F(ByHand, TheMainWindowShownAgainKeepsItsPlaceAndSizeAndItsContactListOpensOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QRect placed = x->geometry(window);
    ASSERT_FALSE(placed.isEmpty());
    const QRect screen(QPoint(), XSession::kScreen);
    EXPECT_TRUE(screen.contains(placed)) << "the main window reaches off the screen";
    // The work queue and back to the editor by its key, five times over.
    for (int shown = 1; shown <= 5; ++shown) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        const QString queue = x->waitForWindow(kQueue, 20000, {window});
        ASSERT_FALSE(queue.isEmpty()) << "no work-queue window, time " << shown;
        ASSERT_TRUE(x->activate(queue));
        ASSERT_TRUE(x->key({QStringLiteral("alt+e")}));
        ASSERT_TRUE(closed(kQueue)) << "the work queue stayed, time " << shown;
        EXPECT_TRUE(waitFor([&] { return x->geometry(window) == placed; }, 5000))
            << "shown again, time " << shown << ": " << x->geometry(window).x() << "," << x->geometry(window).y() << " "
            << x->geometry(window).width() << "x" << x->geometry(window).height();
    }
    // A dictation opened in it.
    ASSERT_TRUE(x->activate(window));
    ASSERT_FALSE(getNext().isEmpty()) << "Get Next opened nothing";
    EXPECT_TRUE(waitFor([&] { return x->geometry(window) == placed; }, 5000)) << "moved by the get next";
    ASSERT_TRUE(x->click(kDocument));
    ASSERT_TRUE(x->key({QStringLiteral("alt+i")}));
    const QRect list = shownAt(QStringLiteral("^(lstNames|ctlContacts|CTlContactsNet)$"));
    ASSERT_FALSE(list.isNull()) << "Insert Contact Name opened no list";
    EXPECT_TRUE(screen.contains(list)) << "the list lies at " << list.x() << "," << list.y();
}

}  // namespace byhand

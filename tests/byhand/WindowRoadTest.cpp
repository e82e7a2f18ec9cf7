// The main window under a window manager that frames every window with its title bar, as a
// desktop does: shown again and again, it stays where it was and as large, and a list it
// opens lies on the screen.
#include "ByHandFixture.h"

namespace byhand {

namespace {
const QString kQueue = QStringLiteral("^Quillon MT - Dictations in the Queue$");

std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
}  // namespace

TEST_F(ByHand, TheMainWindowShownAgainKeepsItsPlaceAndSizeAndItsContactListOpensOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // Framed, the window fits its frame and title bar on the screen.
    const QRect screen(QPoint(), XSession::kScreen);
    EXPECT_TRUE(waitFor([&] { return screen.contains(x->geometry(window)); }, 5000))
        << "the main window reaches off the screen: " << text(x->geometry(window));
    const QRect placed = x->geometry(window);
    ASSERT_FALSE(placed.isEmpty());
    // The work queue and back to the editor by its key, five times over.
    for (int shown = 1; shown <= 5; ++shown) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        const QString queue = x->waitForWindow(kQueue, 20000, {window});
        ASSERT_FALSE(queue.isEmpty()) << "no work-queue window, time " << shown;
        ASSERT_FALSE(shownAt(QStringLiteral("^ReturnToEditor$")).isNull()) << "time " << shown;
        // Pressed while the queue still refreshes, the key is refused with a box; pressed again.
        for (int press = 0; press < 5 && !closed(kQueue, 2000); ++press) {
            const QString refusal = x->waitForWindow(QStringLiteral("^QuillonMT$"), 500, {window, queue});
            if (!refusal.isEmpty() && x->activate(refusal)) x->key({QStringLiteral("Return")});
            ASSERT_TRUE(x->activate(queue));
            ASSERT_TRUE(x->key({QStringLiteral("alt+e")}));
        }
        ASSERT_TRUE(closed(kQueue)) << "the work queue stayed, time " << shown;
        EXPECT_TRUE(waitFor([&] { return x->geometry(window) == placed; }, 5000))
            << "shown again, time " << shown << ": " << text(x->geometry(window)) << " placed " << text(placed);
    }
    // A dictation opened in it.
    ASSERT_TRUE(x->activate(window));
    ASSERT_FALSE(getNext().isEmpty()) << "Get Next opened nothing";
    EXPECT_TRUE(waitFor([&] { return x->geometry(window) == placed; }, 5000)) << "moved by the get next";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("alt+i")}));
    const QRect list = shownAt(QStringLiteral("^(lstNames|ctlContacts|CTlContactsNet)$"));
    ASSERT_FALSE(list.isNull()) << "Insert Contact Name opened no list";
    EXPECT_TRUE(screen.contains(list)) << "the list lies at " << text(list);
}

}  // namespace byhand

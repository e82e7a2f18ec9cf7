// The main window under a window manager that frames every window with its title bar, as a
// desktop does: its frame and title bar on the screen from its first show, shown again and
// again it stays where it was and as large, and a list it opens lies on the screen; the first
// run's notice and the metrics window show their buttons whole in their windows; the help
// window comes placed.
#include "ProgramRoadFixture.h"

namespace roads {

namespace {
const QString kQueue = QStringLiteral("^Quillon MT - Dictations in the Queue$");

std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
}  // namespace

TEST_F(Road, ItsWindowsLieWholeOnTheScreenAndTheMainWindowShownAgainKeepsItsPlaceAndSize) {
    const QRect screen(QPoint(), XSession::kScreen);
    launchTheProgram();
    const QString notice = x->waitForWindow(QStringLiteral("^Quillon MT$"), 180000);
    ASSERT_FALSE(notice.isEmpty()) << "no first-run notice: " << runOutput().toStdString();
    // A box's button lies whole inside the window the window manager framed.
    const auto expectWholeIn = [&](const QString& box, const QString& button) {
        const QRect shown = shownAt(QLatin1Char('^') + button + QLatin1Char('$'), QStringLiteral("QPushButton"));
        ASSERT_FALSE(shown.isNull()) << "no " << button.toStdString();
        EXPECT_TRUE(x->geometry(box).contains(shown))
            << button.toStdString() << " at " << text(shown) << " is cut by its window " << text(x->geometry(box));
    };
    ASSERT_NO_FATAL_FAILURE(expectWholeIn(notice, QStringLiteral("cmdOK")));
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    // What a person sees of the window, its frame and title bar, lies on the screen from its
    // first show on.
    const auto framedOnTheScreen = [&] {
        const QRect frame = x->frameGeometry(window);
        return screen.contains(frame) && frame.top() < x->geometry(window).top();
    };
    EXPECT_TRUE(waitFor(framedOnTheScreen, 5000)) << "the main window's frame " << text(x->frameGeometry(window))
                                                  << " around " << text(x->geometry(window)) << " is not on the screen";
    const QRect placed = x->frameGeometry(window);
    ASSERT_FALSE(placed.isEmpty());
    // The metrics window by its key, for the dates its dialog offers, and closed by its Exit.
    ASSERT_TRUE(x->key({QStringLiteral("alt+x")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT - Enter Date Range$"), QStringLiteral("^Start Date:$"), QStringLiteral("Return")));
    const QString kMetrics = QStringLiteral("^Quillon MT Transcription Metrics$");
    const QString metrics = x->waitForWindow(kMetrics, 20000, {window});
    ASSERT_FALSE(metrics.isEmpty()) << "no metrics window";
    ASSERT_NO_FATAL_FAILURE(expectWholeIn(metrics, QStringLiteral("cmdExit")));
    ASSERT_TRUE(x->activate(metrics));
    ASSERT_TRUE(x->key({QStringLiteral("alt+x")}));
    ASSERT_TRUE(closed(kMetrics)) << "the metrics window stayed";
    // The help by its key: its window is placed by the program, so the window manager maps
    // it without waiting for a click to put it down; Escape closes it.
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("F1")}));
    const QString kHelp = QStringLiteral("^Quillon MT Help$");
    const QString help = x->waitForWindow(kHelp, 20000, {window});
    ASSERT_FALSE(help.isEmpty()) << "the help window was never mapped";
    EXPECT_TRUE(screen.contains(x->frameGeometry(help))) << "the help window's frame " << text(x->frameGeometry(help));
    ASSERT_TRUE(x->activate(help));
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(kHelp)) << "the help window stayed";
    // The work queue and back to the editor by its key, five times over.
    for (int shown = 1; shown <= 5; ++shown) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        const QString queue = x->waitForWindow(kQueue, 20000, {window});
        ASSERT_FALSE(queue.isEmpty()) << "no work-queue window, time " << shown;
        ASSERT_FALSE(shownAt(QStringLiteral("^Return to Editor$")).isNull()) << "time " << shown;
        // The window manager places the frame after the window maps: its place is read once it settles.
        EXPECT_TRUE(waitFor([&] { return screen.contains(x->frameGeometry(queue)); }, 5000)) << "the work queue's frame " << text(x->frameGeometry(queue));
        // The queue takes the key once its display is refreshed (it refuses it with a box before).
        ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^lblRefresh$"), {}, 0).isNull(); }, 30000))
            << "the queue never refreshed, time " << shown;
        ASSERT_TRUE(x->activate(queue));
        ASSERT_TRUE(x->key({QStringLiteral("alt+e")}));
        ASSERT_TRUE(closed(kQueue)) << "the work queue stayed, time " << shown << ": " << whatShows();
        EXPECT_TRUE(waitFor([&] { return x->frameGeometry(window) == placed; }, 5000))
            << "shown again, time " << shown << ": " << text(x->frameGeometry(window)) << " placed " << text(placed);
    }
    // A dictation opened in it.
    ASSERT_TRUE(x->activate(window));
    ASSERT_FALSE(getNext().isEmpty()) << "Get Next opened nothing";
    EXPECT_TRUE(waitFor([&] { return x->frameGeometry(window) == placed; }, 5000)) << "moved by the get next";
    // F1 in the header's Patient Name opens the header form's page of the help.
    ASSERT_NO_FATAL_FAILURE(clickOn(kPatientNameField));
    ASSERT_TRUE(x->key({QStringLiteral("F1")}));
    EXPECT_FALSE(shownAt(QStringLiteral("^The header form "), QStringLiteral("QTextBrowser")).isNull())
        << "F1 in Patient Name opened no header page: " << whatShows();
    const QString headerHelp = x->waitForWindow(kHelp, 20000, {window});
    ASSERT_FALSE(headerHelp.isEmpty()) << "the help window was never mapped";
    ASSERT_TRUE(x->activate(headerHelp));
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(kHelp)) << "the help window stayed";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("alt+i")}));
    const QRect list = shownAt(QStringLiteral("^(lstNames|ctlContacts|ctlContactsNet)$"));
    ASSERT_FALSE(list.isNull()) << "Insert Contact Name opened no list";
    EXPECT_TRUE(screen.contains(list)) << "the list lies at " << text(list);
}

}  // namespace roads

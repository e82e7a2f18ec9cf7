// The pause left by each of its exits with her letters typed on at once, read by the editor in
// one go with the exit (it is held still from before the exit until they are sent): the pause
// hides before the main window shows again, and the letters read behind her click went to the
// pause, hidden, and were lost untold. They land in the document, at its caret.
#include "ExitRoad.h"
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class ResumedInOneGoRoad : public OpenedAndLeftRoad {};

TEST_F(ResumedInOneGoRoad, HerLettersReadWithTheResumeLandInTheDocument) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const Opened pause{"Pause", {"Utilities", "Pause Quillon and Transcription Timer"}, "^Quillon MT - Paused$", {}, true};
    size_t step = 0;
    for (const QString& exit : {QStringLiteral("click:Resume Editing"), QStringLiteral("alt+r"), QString(kWindowManagersClose)}) {
        SCOPED_TRACE("the pause left by " + exit.toStdString());
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kTextOrigin));
        const Values before = valuesNow();
        ASSERT_NO_FATAL_FAILURE(open(kTextOrigin, pause));
        const QString paused = x->waitForWindow(QLatin1String(pause.shows), 20000, {window});
        ASSERT_FALSE(paused.isEmpty()) << "no pause: " << whatShows();
        ASSERT_TRUE(x->activate(paused)) << "the pause did not take the keyboard: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        // Held still, the editor writes no map: the button is found before.
        const QPoint button = isAClick(exit) ? captioned(clickedCaption(exit), paused) : QPoint();
        ASSERT_TRUE(!isAClick(exit) || !button.isNull()) << "no button " << exit.toStdString() << ": " << whatShows();
        const QString letters = lettersOf(step++);
        {
            HeldStill still;
            ASSERT_TRUE(still.held()) << "the editor could not be held still";
            if (isAClick(exit)) {
                ASSERT_TRUE(x->click(button));
            } else {
                ASSERT_NO_FATAL_FAILURE(press(exit, paused, kTextOrigin));
            }
            ASSERT_TRUE(x->type(letters, 60));
        }
        ASSERT_TRUE(closed(QLatin1String(pause.shows))) << exit.toStdString() << " left the pause up";
        ASSERT_NO_FATAL_FAILURE(expectBackIn(kTextOrigin, before, letters, "the pause left by " + exit.toStdString()));
    }
}

}  // namespace
}  // namespace roads

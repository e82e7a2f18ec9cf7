// Leaving the program while Get Next is still at work, by hand: Alt+N, Alt+F4 at once or
// while the dictation loads, and the questions that follow answered Yes. The program ends by
// itself, every box it shows on the way is one the road names, and the servlet holds what
// the exit gives: a dictation nobody typed into, opened or not, is unlocked with the other
// untouched downloads, and no warning names it.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace roads;

const QString kUnfinishedWarning =
    QStringLiteral("^The dictations below have been partially edited but not uploaded\\.  They will remain locked to you, demo:");

class LeavingRoads : public Road {
protected:
    // Get Next by its key once the program is ready for it; Alt+F4 at once, or once the
    // caption names the dictation being loaded.
    void getNextAndLeave(bool whileItLoads) {
        ASSERT_TRUE(waitUntilReadyForGetNext()) << "the program never got ready for Get Next: " << whatShows();
        ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
        if (whileItLoads) {
            ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_")); }, 30000))
                << "Get Next opened nothing: " << whatShows();
        }
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    }
    // The boxes of the exit, answered as they come (the exit question and the one of a
    // dictation loaded by Yes, the warning of dictations left locked by OK) until the
    // program has ended by itself. Any other box fails the road with what it reads.
    enum Box { ExitQuestion, CloseDocumentQuestion, UnfinishedWarning };
    struct Answered {
        QList<Box> boxes;
        QStringList texts;
        bool has(Box box) const { return boxes.contains(box); }
        std::string read() const { return texts.join(QStringLiteral("; ")).toStdString(); }
    };
    Answered answerUntilTheEnd() {
        const std::vector<std::tuple<QString, QRegularExpression, QString>> boxes = {
            {QStringLiteral("Quillon MT"), QRegularExpression(kExitQuestion), QStringLiteral("alt+y")},
            {QStringLiteral("Quillon MT"), QRegularExpression(kCloseDocumentQuestion), QStringLiteral("alt+y")},
            {QStringLiteral("Quillon MT Warning"), QRegularExpression(kUnfinishedWarning), QStringLiteral("Return")}};
        QStringList answered;
        Answered result;
        QString unexpected;
        bool ended = false;
        for (QDeadlineTimer deadline(testsupport::boundedWait(90000)); !deadline.hasExpired() && unexpected.isEmpty() && !ended;
             ended = run->waitForExit(200)) {
            for (const QString& shown : x->shownWindows()) {
                if (shown == window || answered.contains(shown) || reads(shown, QRegularExpression(kShuttingDown))) continue;
                const QString title = x->windowName(shown);
                const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const auto& named) {
                    return std::get<0>(named) == title && reads(shown, std::get<1>(named));
                });
                if (box != boxes.end()) {
                    answered << shown;
                    result.boxes << Box(box - boxes.begin());
                    result.texts << windowText(shown);
                    if (x->activate(shown)) x->key({std::get<2>(*box)});
                } else if (!textsIn(shown).isEmpty() || !title.startsWith(QLatin1String("Quillon MT"))) {
                    unexpected = windowText(shown);  // a box of a named title is read again until its texts are in
                }
            }
        }
        EXPECT_TRUE(unexpected.isEmpty()) << "a box the exit does not show: " << unexpected.toStdString();
        EXPECT_TRUE(ended) << "the program did not end: " << whatShows() << "\n" << runOutput().toStdString();
        if (ended) { EXPECT_EQ(run->exitCode(), 0) << "the program did not end cleanly (a crash ends it with 139): " << runOutput().toStdString(); }
        return result;
    }
};

class ExitDuringGetNext : public LeavingRoads, public ::testing::WithParamInterface<bool> {};

// The transcriptionist's Get Next opens 101 while the cache downloads 107 behind it; Alt+F4
// comes at once, or while 101 loads. Either way the program ends, and 101, opened (the
// question of a dictation loaded) or not (the exit question), and 107, never opened, are
// unlocked: nobody typed into them.
TEST_P(ExitDuringGetNext, EndsTheProgramAndUnlocksWhatNeverOpened) {
    const bool whileItLoads = GetParam();
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(getNextAndLeave(whileItLoads));
    const Answered answered = answerUntilTheEnd();
    ASSERT_FALSE(HasFailure()) << answered.read();
    const bool opened = answered.has(CloseDocumentQuestion);
    EXPECT_NE(opened, answered.has(ExitQuestion)) << answered.read();
    if (whileItLoads) { EXPECT_TRUE(opened) << "the caption named 101, yet the exit asked nothing of it"; }
    EXPECT_FALSE(answered.has(UnfinishedWarning)) << answered.read();
    EXPECT_EQ(lockOf(QStringLiteral("101")), QString());
    EXPECT_EQ(status(QStringLiteral("101")), QStringLiteral("Available"));
    EXPECT_EQ(lockOf(QStringLiteral("107")), QString()) << "107 was never opened";
}

INSTANTIATE_TEST_SUITE_P(ExitRoads, ExitDuringGetNext, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WhileItLoads" : "AtOnce"; });

// The MT reviewer leaves while the servlet holds the download of 113: the exit question
// comes at once, the exit cuts the download short instead of waiting for it, and 113, which
// its check-out locked, is unlocked.
TEST_F(LeavingRoads, AnExitWhileTheDownloadIsHeldEndsAtOnceAndUnlocksTheDictation) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=202&kind=none&delay=45000&times=1")));
    const QDateTime pressed = QDateTime::currentDateTime();
    ASSERT_NO_FATAL_FAILURE(getNextAndLeave(false));
    const Answered answered = answerUntilTheEnd();
    ASSERT_FALSE(HasFailure()) << answered.read();
    EXPECT_EQ(answered.boxes, QList<Box>{ExitQuestion}) << answered.read();
    EXPECT_LT(pressed.secsTo(QDateTime::currentDateTime()), 40) << "the exit waited for the held download";
    EXPECT_EQ(lockOf(QStringLiteral("113")), QString());
    EXPECT_EQ(status(QStringLiteral("113")), QStringLiteral("Available"));
}

}  // namespace

// No lock left that nobody holds, by hand against the servlet's fault control: a check-out
// the servlet made and then answered with an error, a release at the exit that fails or is
// refused once or every time, and a profile store cut off before the exit's releases. After
// the exit the servlet's status.txt and locks/ say what is still held, and the exit's box and
// the editor's errors log name each lock it could not give back.
#include "ProgramRoadFixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kFirst = QStringLiteral("101"), kSecond = QStringLiteral("107");

class NoLockLeft : public Road {
protected:
    // Alt+F4, Yes to closing the open dictation and leaving, and the program's end.
    void leaveWithTheDictationOpen() {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion + QLatin1Char('|') + kCloseDocumentQuestion,
                                       QStringLiteral("alt+y")));
        ASSERT_TRUE(run->waitForExit(120000)) << "the program did not end: " << whatShows() << "\n" << runOutput().toStdString();
        run.reset();
    }
    // 101 open by Get Next and 107 in the cache, each locked to the typist.
    void openTheFirstWithTheSecondCached() {
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
        ASSERT_EQ(getNext(), kFirst);
        ASSERT_TRUE(waitFor([&] { return lockOf(kSecond) == QLatin1String("demo"); }, 30000)) << "the cache fetched nothing";
    }
    void expectFree(const QString& id) const {
        EXPECT_TRUE(lockOf(id).isEmpty()) << id.toStdString() << " stays locked to " << lockOf(id).toStdString();
        EXPECT_NE(status(id), QStringLiteral("CheckedOut")) << id.toStdString();
    }
    // The lines of the editor's errors logs that hold `text`.
    QStringList errorsLogLines(const QString& text) const {
        QStringList lines;
        for (QDirIterator logs(appFolder(), {QStringLiteral("*Errors.log")}, QDir::Files, QDirIterator::Subdirectories); logs.hasNext();)
            for (const QString& line : QString::fromUtf8(readAll(logs.next())).split(QLatin1Char('\n')))
                if (line.contains(text)) lines << line;
        return lines;
    }
};

// The servlet refuses the first check-out, of 101, with an ErrorResponse: the refusal takes
// no lock, so Get Next opens 101, which stayed free; after the exit neither is locked.
TEST_F(NoLockLeft, ARefusedCheckOutLeavesNoLock) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(
        planFault(QStringLiteral("request=201&kind=status&status=200&message=Dictation 101 could not be checked out.&times=1")));
    ASSERT_EQ(getNext(), kFirst);
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    expectFree(kFirst);
    expectFree(kSecond);
}

// The servlet fails the first release at the exit once: that release is sent again and the
// other goes on its own.
class AFailedRelease : public NoLockLeft, public ::testing::WithParamInterface<const char*> {};

TEST_P(AFailedRelease, AtTheExitIsSentAgainAndLeavesNoOtherLock) {
    ASSERT_NO_FATAL_FAILURE(openTheFirstWithTheSecondCached());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&times=1&") + QLatin1String(GetParam())));
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    expectFree(kFirst);
    expectFree(kSecond);
    EXPECT_TRUE(errorsLogLines(QStringLiteral("could not be released")).isEmpty())
        << errorsLogLines(QStringLiteral("could not be released")).join(QLatin1Char('\n')).toStdString();
}

// The exit stores her profile (215) before it releases: the store's answer cut off, the
// store fails, and the releases behind it still go, so neither dictation stays locked.
TEST_F(NoLockLeft, AProfileStoreCutOffAtTheExitStopsNoRelease) {
    ASSERT_NO_FATAL_FAILURE(openTheFirstWithTheSecondCached());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=215&kind=truncate")));
    const qsizetype storedAtTheLogin = loggedSoFar(215, QString()).size();
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    EXPECT_GT(logged(215, QString(), storedAtTheLogin + 1).size(), storedAtTheLogin) << "the exit stored no profile";
    expectFree(kFirst);
    expectFree(kSecond);
}

// A failure on the way (500, dropped) and a refusal in the server's words under a success
// status alike.
const char* const kRefusedRelease = "kind=status&status=200&message=The dictation cannot be unlocked now.";

INSTANTIATE_TEST_SUITE_P(NoLockLeft, AFailedRelease, ::testing::Values("kind=status&status=500", "kind=drop", kRefusedRelease));

// Every release fails: each is tried twice, and the exit's one box names each dictation it
// could not give back, which the servlet then still holds locked to demo; the program then
// ends, its errors log names them too, and their files stay on this computer for the next
// login.
class ReleasesThatFailEveryTime : public NoLockLeft, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReleasesThatFailEveryTime, AreNamedAndKeepTheirFiles) {
    expectError(2, QStringLiteral("^Dictation \\d+ could not be released at the server and stays locked to demo: "));
    ASSERT_NO_FATAL_FAILURE(openTheFirstWithTheSecondCached());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&") + QLatin1String(GetParam())));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    const QString named = QStringLiteral("Dictation %1 could not be released at the server and stays locked to demo");
    const QString box = boxReading(QStringLiteral("^Quillon MT Warning$"), named.arg(kFirst));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(windowText(box).contains(named.arg(kSecond))) << windowText(box).toStdString();
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    for (const QString& id : {kFirst, kSecond}) {
        EXPECT_EQ(logged(201, id, 2, withOperation({QStringLiteral("3")})).size(), 2) << id.toStdString() << "'s releases";
        EXPECT_FALSE(errorsLogLines(named.arg(id)).isEmpty()) << id.toStdString() << " is not named";
        EXPECT_EQ(lockOf(id), QStringLiteral("demo")) << id.toStdString() << ": a failed release gives nothing back";
        EXPECT_TRUE(QFileInfo::exists(appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral(".cfg")))
            << id.toStdString() << "'s files went while the servlet holds it";
    }

    // The next login finds both still hers, their files here, and says so in the status bar:
    // Get Next opens 101 from the cache, and that exit, with the servlet well again, gives both
    // back.
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString bothHers = QStringLiteral("^Dictations (%1, %2|%2, %1) stay locked to you, demo, from your last session: "
                                            "Get Next opens them\\.$").arg(kFirst, kSecond);
    EXPECT_FALSE(shownAt(bothHers, QStringLiteral("QLabel"), 20000).isNull()) << "the login did not say they stay hers: " << whatShows();
    ASSERT_EQ(getNext(), kFirst);
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    expectFree(kFirst);
    expectFree(kSecond);
}

INSTANTIATE_TEST_SUITE_P(NoLockLeft, ReleasesThatFailEveryTime, ::testing::Values("kind=status&status=500", kRefusedRelease));

// The typist gone once she said Yes, the servlet refusing both tries of the first release
// (the open dictation's; a box of both is the road's above): the exit's box of the lock it
// could not give back stands its half minute unanswered, goes, and the program ends by
// itself, that dictation still hers at the servlet and the other one given back.
TEST_F(NoLockLeft, TheBoxOfLocksLeftAtTheExitStandsHalfAMinuteUnanswered) {
    expectError(2, QStringLiteral("^Dictation \\d+ could not be released at the server and stays locked to demo: "));
    ASSERT_NO_FATAL_FAILURE(openTheFirstWithTheSecondCached());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&times=2&") + QLatin1String(kRefusedRelease)));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    const QString box = boxReading(QStringLiteral("^Quillon MT Warning$"),
                                   QStringLiteral("Dictation %1 could not be released at the server").arg(kFirst));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_FALSE(windowText(box).contains(QStringLiteral("Dictation ") + kSecond)) << windowText(box).toStdString();
    QElapsedTimer standing;
    standing.start();
    ASSERT_TRUE(run->waitForExit(90000)) << "the exit waits on its box: " << whatShows() << "\n" << runOutput().toStdString();
    run.reset();
    // Seen a reaction time after it showed, and gone as its half minute ends.
    EXPECT_GE(standing.elapsed(), 25000) << "the box went before its time";
    EXPECT_EQ(lockOf(kFirst), QStringLiteral("demo"));
    expectFree(kSecond);
}

}  // namespace

// Starts that once went wrong off the main road: a crash flag an earlier session left, and two
// copies of the editor started at the same instant. Each start reaches the main window and
// logs in as a start always does.
#include "OwnStart.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// A crash flag left behind stops no later start: the start clears it before its first entry in
// the errors log, which the flag would end the program on.
TEST_F(OwnStart, ACrashFlagAnEarlierSessionLeftStopsNoStart) {
    ASSERT_NO_FATAL_FAILURE(prepareWithTheRunScript());
    QFile flag(appFolder() + QStringLiteral("/Crash.flg"));
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    flag.close();
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    EXPECT_FALSE(QFile::exists(flag.fileName()));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

// Two copies started at the same instant: exactly one runs up to its main window; the other
// says so once, in its box, and shows nothing else. The box is told to its copy by the process
// that shows it.
TEST_F(OwnStart, OfTwoCopiesStartedAtTheSameInstantExactlyOneRuns) {
    // An earlier session, whose first run's notice she told not to show again: the notice
    // would come under the other copy's box, where she cannot see it.
    ASSERT_NO_FATAL_FAILURE(prepareWithTheRunScript());
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    ASSERT_TRUE(QFile::remove(appFolder() + QStringLiteral("/ShowVirusExclusionMsg.flg")));
    ASSERT_NO_FATAL_FAILURE(startTheServletAlone());
    const QString editor = testsupport::binaryFolder() + QStringLiteral("/QuillonMT");
    run = startAnEditor(editor, folder.file(QStringLiteral("run.out")));
    std::unique_ptr<GroupProcess> other = startAnEditor(editor, folder.file(QStringLiteral("other.out")));
    const auto shownBy = [&](const QString& shown) {
        QProcess asked;
        asked.setProcessEnvironment(x->environment(QProcessEnvironment::systemEnvironment()));
        asked.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), shown});
        return asked.waitForFinished(10000) ? QString::fromLatin1(asked.readAllStandardOutput()).trimmed().toLongLong() : 0;
    };
    const QString refusal = x->waitForWindow(QStringLiteral("^Quillon MT$"), 30000);
    ASSERT_FALSE(refusal.isEmpty()) << "neither copy was refused: " << whatShows();
    if (shownBy(refusal) == run->pid()) std::swap(run, other);
    ASSERT_EQ(shownBy(refusal), other->pid()) << "the box is neither copy's";
    window = x->waitForWindow(QStringLiteral("^Quillon MT - DevInstitution$"), 180000);
    ASSERT_FALSE(window.isEmpty()) << "no copy reached its main window: " << whatShows();
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("^Quillon MT$"), 2000, {refusal}).isEmpty()) << "another box: " << whatShows();
    EXPECT_EQ(readAll(appFolder() + QStringLiteral("/Logs/PossibleErrors.log")).count("MSGBOX: Quillon cannot be launched"), 1);
    EXPECT_TRUE(run->running());
    EXPECT_EQ(running(QStringLiteral("QuillonMT")), 2) << "the refused copy waits for its box to be closed";
}

}  // namespace

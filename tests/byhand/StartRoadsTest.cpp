// Starts that once went wrong off the main road: a crash flag an earlier session left, and two
// copies of the editor started at the same instant. Each start reaches the main window and
// logs in as a start always does.
#include "OwnStart.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

const QString kRefusal = QStringLiteral(
    "^Quillon cannot be launched because it is either already running or it is in the process of shutting down\\.$");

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

// Two copies started at the same instant: exactly one runs, the other says so once and ends.
TEST_F(OwnStart, OfTwoCopiesStartedAtTheSameInstantExactlyOneRuns) {
    ASSERT_NO_FATAL_FAILURE(prepareWithTheRunScript());
    ASSERT_NO_FATAL_FAILURE(startTheServletAlone());
    const QString editor = testsupport::binaryFolder() + QStringLiteral("/QuillonMT");
    run = startAnEditor(editor, folder.file(QStringLiteral("run.out")));
    std::unique_ptr<GroupProcess> other = startAnEditor(editor, folder.file(QStringLiteral("other.out")));
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT$")), QRegularExpression(kRefusal)});
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    EXPECT_EQ(answeredAtLogin.count(kRefusal), 1) << answeredAtLogin.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(waitFor([] { return running(QStringLiteral("QuillonMT")) == 1; }, 30000))
        << running(QStringLiteral("QuillonMT")) << " editors run";
    // The one that runs is ended by her exit; the other has gone.
    if (!run->running()) std::swap(run, other);
    EXPECT_FALSE(other->running());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

}  // namespace

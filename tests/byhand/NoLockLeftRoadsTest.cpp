// No lock left that nobody holds, by hand against the servlet's fault control: a check-out
// the servlet made and then answered with an error, a release at the exit that fails once
// or every time, and a pended dictation the cache takes again. After the exit the servlet's
// status.txt and locks/ say what is still held, and the editor's errors log names each lock
// it could not give back.
#include "ByHandFixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

const QString kFirst = QStringLiteral("101"), kSecond = QStringLiteral("107");

class NoLockLeft : public ByHand {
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

// The servlet checks 101 out and answers the check-out with an ErrorResponse. Get Next opens
// the other dictation; once it is uploaded Get Next opens 101, which nobody held meanwhile;
// after the exit neither is locked.
TEST_F(NoLockLeft, ACheckOutAnsweredWithAnErrorLeavesNoLock) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(
        planFault(QStringLiteral("request=201&kind=status&status=200&message=Dictation 101 could not be checked out.&times=1")));
    ASSERT_EQ(getNext(), kSecond);
    EXPECT_TRUE(waitFor([&] { return lockOf(kFirst).isEmpty() || !loggedRequests(202, kFirst).isEmpty(); }, 30000))
        << "101 stays locked though the cache never took it";
    uploadByKey();
    ASSERT_TRUE(waitFor([&] { return status(kSecond) == QLatin1String("Pending"); }, 30000)) << status(kSecond).toStdString();
    ASSERT_TRUE(x->activate(window));
    ASSERT_EQ(getNext(), kFirst);
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    expectFree(kFirst);
    expectFree(kSecond);
}

// 101 open and 107 in the cache, each locked to the typist; the servlet fails the first
// release at the exit once: that release is sent again and the other goes on its own.
class AFailedRelease : public NoLockLeft, public ::testing::WithParamInterface<const char*> {};

TEST_P(AFailedRelease, AtTheExitIsSentAgainAndLeavesNoOtherLock) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), kFirst);
    ASSERT_TRUE(waitFor([&] { return lockOf(kSecond) == QLatin1String("demo"); }, 30000)) << "the cache fetched nothing";
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&times=1&") + QLatin1String(GetParam())));
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    expectFree(kFirst);
    expectFree(kSecond);
    EXPECT_TRUE(errorsLogLines(QStringLiteral("could not be released")).isEmpty())
        << errorsLogLines(QStringLiteral("could not be released")).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(NoLockLeft, AFailedRelease,
                         ::testing::Values("kind=status&status=500", "kind=drop"));

// Every release fails: the program still ends, and its errors log names each dictation left
// locked at the servlet.
TEST_F(NoLockLeft, ReleasesThatFailEveryTimeAreNamed) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), kFirst);
    ASSERT_TRUE(waitFor([&] { return lockOf(kSecond) == QLatin1String("demo"); }, 30000)) << "the cache fetched nothing";
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&kind=status&status=500")));
    ASSERT_NO_FATAL_FAILURE(leaveWithTheDictationOpen());
    EXPECT_EQ(lockOf(kSecond), QStringLiteral("demo"));
    EXPECT_FALSE(errorsLogLines(QStringLiteral("Dictation 107 could not be released at the server and stays locked to demo")).isEmpty())
        << "the dictation left locked is not named";
}

// The pending-list reviewer pends 110 and releases 114; Get Next then takes 110 again from
// the pending list, finds it put down in this session and gives it back at once: Get Next
// says the list holds nothing new, and the servlet holds 110 unlocked while the program runs.
TEST_F(NoLockLeft, APendedDictationTheCacheTakesAgainIsReleasedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    const auto reviewAndUpload = [&](const QString& id, bool resolve) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_EQ(getNext(), id);
        ASSERT_TRUE(waitFor([&] { return !reasonRows().isEmpty(); }, 20000)) << id.toStdString() << " opened without its reasons";
        if (resolve) ASSERT_NO_FATAL_FAILURE(resolveEveryReason());
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    };
    ASSERT_NO_FATAL_FAILURE(reviewAndUpload(QStringLiteral("110"), false));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("110")) == QLatin1String("Pending"); }, 30000));
    ASSERT_NO_FATAL_FAILURE(reviewAndUpload(QStringLiteral("114"), true));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("114")) == QLatin1String("CheckedIn"); }, 30000));

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    const QString box = x->waitForWindow(QStringLiteral("^QuillonClient$"), 60000, {window});
    ASSERT_FALSE(box.isEmpty()) << "Get Next said nothing: " << whatShows();
    EXPECT_FALSE(shownAt(QStringLiteral("^There currently are no dictations in the DevInstitution workqueue for transcriptionist: pending$"),
                         QStringLiteral("QLabel"), 5000)
                     .isNull());
    EXPECT_TRUE(waitFor([&] { return lockOf(QStringLiteral("110")).isEmpty(); }, 20000))
        << "110 stays locked to " << lockOf(QStringLiteral("110")).toStdString() << " while the program runs";
    EXPECT_EQ(status(QStringLiteral("110")), QStringLiteral("Pending"));
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(closed(QStringLiteral("^QuillonClient$")));
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
    expectFree(QStringLiteral("110"));
    EXPECT_EQ(status(QStringLiteral("110")), QStringLiteral("Pending"));
}

}  // namespace

// The typist's work kept while the program or the servlet has something in the way, by
// hand: the auto-save goes on under a box the program shows, so a kill while it is up keeps
// the typed word; an upload the servlet refuses is sent again in the same session.
#include "ReviewerFixture.h"

#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kId = QStringLiteral("101");

class WorkKept : public RoadReviewer {
protected:
    QString autoSavedCopy(const QString& id) const {
        return appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral("AutoSave.doc");
    }
};

// A word typed, then Alt+F4 at once: the question of closing the dictation stays up, not
// answered, past the time between auto-saves (five seconds here). The copy holds the word
// while the box is up, and an editor killed outright then leaves it there.
TEST_F(WorkKept, AWordTypedBeforeABoxIsKeptThroughAKillWhileTheBoxIsUp) {
    expectError(1, QStringLiteral("^QuillonMT has terminated unexpectedly\\.  This process is vital to running Quillon MT\\."));
    ASSERT_NO_FATAL_FAILURE(writeLabTest("[QuillonClientOptions]\r\nAutoSaveMs=5000\r\n"));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), kId);
    const QString word = QStringLiteral("keptunderthebox");
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" ") + word));
    ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    const QString box = boxReading(QStringLiteral("^Quillon MT$"), kExitQuestion + QLatin1Char('|') + kCloseDocumentQuestion);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(waitFor([&] { return plainText(readAll(autoSavedCopy(kId))).contains(word); }, 30000))
        << "no auto-saved copy with the word while the box was up";
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Quillon MT$"), 0, {window}).isEmpty()) << "the box went";
    const pid_t editor = editorProcess();
    ASSERT_NE(editor, 0);
    ASSERT_EQ(::kill(editor, SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return editorProcess() != editor; }, 20000));
    EXPECT_TRUE(plainText(readAll(autoSavedCopy(kId))).contains(word)) << "the kill took the word";
    EXPECT_EQ(lockOf(kId), QStringLiteral("demo")) << "the killed editor's dictation stays its user's";
    // The process monitor's restart is another road's: the desk is cleared here.
    run->kill();
    run.reset();
}

// The servlet refuses the upload once, as a full disk does. The box says so in the
// program's words, without the servlet's folders, and that the upload is tried again; after
// Return the same session sends it again and the servlet holds 101 checked in.
TEST_F(WorkKept, AnUploadTheServletRefusedGoesUpAgainInTheSameSession) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), kId);
    const QString word = QStringLiteral("sentagain");
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" ") + word));
    ASSERT_NO_FATAL_FAILURE(planFault(
        QStringLiteral("request=203&kind=status&status=500&message=The server could not store 0001_Local_101.xrn.&times=1")));
    expectError(2, QStringLiteral("^Received error while uploading XRN file for 101\\. Skipping upload of RTF"));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    const QString refused = boxReading(QStringLiteral("^Quillon MT$"),
                                       QStringLiteral("^An error has occurred while attempting to upload dictation 101\\."));
    ASSERT_FALSE(refused.isEmpty());
    const QString text = windowText(refused);
    EXPECT_TRUE(text.contains(QStringLiteral("Quillon MT will try to upload it again in"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("when you next log in"))) << text.toStdString();
    EXPECT_FALSE(text.contains(data())) << text.toStdString();
    ASSERT_TRUE(x->activate(refused));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return status(kId) == QLatin1String("Pending"); }, 90000))
        << "not sent again: " << status(kId).toStdString() << "; " << whatShows();
    EXPECT_TRUE(storedDocument(kId).contains(word));
    EXPECT_TRUE(waitFor([&] { return lockOf(kId).isEmpty(); }, 20000)) << "101 stays locked";
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
}

// The MT reviewer grades 113 and keeps it at the exit. The next login goes to the servlet
// at another address (the demo's port chosen afresh): the login names 113 as kept on this
// computer, locked to her, and says to log in to that address. Back at the first address 113
// opens again with its grade.
TEST_F(WorkKept, AReviewKeptAtTheExitIsNamedAtALoginToAnotherAddressAndBackAtItsOwn) {
    const QString reviewed = QStringLiteral("113");
    ASSERT_NO_FATAL_FAILURE(gradeAndKeepAtTheExit(reviewed));

    const int ownPort = servletPort();
    port = 0;
    const QString kept = keptForAnotherAddress(reviewed, ownPort);
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT Warning$")), QRegularExpression(kept)});
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    EXPECT_TRUE(answeredAtLogin.contains(kept)) << "the login said nothing of 113";
    EXPECT_EQ(lockOf(reviewed), QStringLiteral("mtreview"));
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());

    port = ownPort;
    alsoAtLogin.clear();
    ASSERT_NO_FATAL_FAILURE(expectTheKeptReviewBack(reviewed));
}

}  // namespace

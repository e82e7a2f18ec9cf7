// A logout's end of the editor (SIGTERM), with Yes at its question whether to restart, ten
// times in a row.
#include "ByHandFixture.h"

#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

const QString kRestartQuestion = QStringLiteral("^Do you want to restart Quillon now\\?$"),
              kRestartNotice = QStringLiteral("^Quillon is now restarting following a system error\\.  ");

// Each time the editor goes down through its crash recovery, which starts it again: it logs
// in, says why it started again, and Get Next gives back the dictation being corrected as it
// stood. An editor that vanishes and nothing started fails the round with the session's log.
TEST_F(ByHand, ALogoutsEndAnsweredWithARestartBringsTheEditorBackWithItsDictationTenTimes) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" kept through a logout")));
    ASSERT_TRUE(waitFor([&] { return documentText().contains(QStringLiteral(" kept through a logout")); }, 10000))
        << documentText().toStdString();
    const QString asItStood = documentText();
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT$")), QRegularExpression(kRestartNotice)});
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const pid_t editor = editorProcess();
        ASSERT_NE(editor, 0);
        ASSERT_EQ(::kill(editor, SIGTERM), 0);
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kRestartQuestion, QStringLiteral("alt+y")));
        // Another editor, or the session's end: an end fails the round with what shows and
        // what the session logged last.
        const auto restartedOrGone = [&] {
            const pid_t now = editorProcess();
            return (now != 0 && now != editor) || (now == 0 && !run->running());
        };
        ASSERT_TRUE(waitFor(restartedOrGone, 60000) && editorProcess() != 0)
            << "no editor started again: " << whatShows() << "\n" << runOutput().toStdString() << "\n"
            << sessionLogs().right(6000).toStdString();
        ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
        EXPECT_TRUE(answeredAtLogin.contains(kRestartNotice)) << "the restarted editor did not say why it started again";
        answeredAtLogin.clear();
        EXPECT_EQ(getNext(), id) << "the dictation being corrected comes first";
        EXPECT_EQ(documentText(), asItStood) << "the document as it stood";
    }
}

}  // namespace

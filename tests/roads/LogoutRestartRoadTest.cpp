// A logout's end of the editor (SIGTERM): Yes at its question whether to restart, ten times
// in a row; and No, which ends the session.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kRestartNotice = QStringLiteral("^Quillon is now restarting following a system error\\.  "),
              kReasonQuestion = QStringLiteral("^You are shutting down Windows before Quillon MT has been completely shut down\\.");

// Each time the editor goes down through its crash recovery, which starts it again: it logs
// in, says why it started again, and Get Next gives back the dictation being corrected as it
// stood. An editor that vanishes and nothing started fails the round with the session's log.
TEST_F(Road, ALogoutsEndAnsweredWithARestartBringsTheEditorBackWithItsDictationTenTimes) {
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
        ASSERT_NO_FATAL_FAILURE(endTheSessionAndAnswer(editor, QStringLiteral("alt+y")));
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

// No, her reason typed and OK: she leaves. The editor logs her reason and ends, and so does
// its monitor; nothing starts it again. The dictation she edited stays hers as at a normal
// exit: the end sends no unlock or upload of it, its document keeps her words, and the next
// login opens it as it stood.
TEST_F(Road, ALogoutsEndAnsweredWithNoEndsTheSessionOnceWithHerReasonAndHerEditKept) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    const QString typed = QStringLiteral(" kept through a logout");
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(typed));
    ASSERT_TRUE(waitFor([&] { return documentText().contains(typed); }, 10000)) << documentText().toStdString();
    const QString asItStood = documentText();
    const qsizetype requestsBefore = loggedSoFar().size();

    const pid_t editor = editorProcess();
    // The end she does not take back is logged as a premature shutdown, of a system error's
    // severity. The next start begins an errors log of its own minute, so that entry is left
    // there unless both starts fall in one minute, and the second log replaces the first.
    expectError(1, QStringLiteral("^Quillon MT Shut Down Prematurely because of Operating System ShutDown\\.\\s+Reason given: "));
    ASSERT_NO_FATAL_FAILURE(endTheSessionAndAnswer(editor, QStringLiteral("alt+n")));
    const QString reason = QStringLiteral("The building is being evacuated");
    const QString box = boxReading(QStringLiteral("^Quillon MT$"), kReasonQuestion);
    ASSERT_FALSE(box.isEmpty());
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->type(reason));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return processesRunning(QStringLiteral("QuillonMT")) != std::vector<pid_t>{editor}; }, 30000))
        << "the editor did not end: " << whatShows();
    window.clear();
    // What would come, had the end been taken for a crash, comes within seconds.
    const auto restarting = [&] {
        return running(QStringLiteral("QuillonMT")) > 0 || running(QStringLiteral("QNMTCrashRecovery")) > 0 ||
               !x->waitForWindow(QStringLiteral("^Quillon MT"), 0).isEmpty();
    };
    EXPECT_FALSE(waitFor(restarting, 8000)) << "the editor started again: " << whatShows();
    EXPECT_TRUE(waitFor([&] { return running(QStringLiteral("QNMTProcMon")) == 0; }, 10000)) << "its monitor outlived it";
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    // The errors log keeps a description's line breaks as tabs.
    QString errors;
    for (const QFileInfo& log : QDir(appFolder() + QStringLiteral("/Errors")).entryInfoList(QDir::Files))
        errors += QString::fromUtf8(readAll(log.filePath()));
    EXPECT_TRUE(errors.contains(QRegularExpression(
        QStringLiteral("<errorDescription>Quillon MT Shut Down Prematurely because of Operating System ShutDown\\.\\s+"
                       "Reason given: \\s+") + reason + QStringLiteral("</errorDescription>"))))
        << "her reason is not in the errors log";

    for (const QUrlQuery& request : loggedSoFar().mid(requestsBefore))
        EXPECT_NE(request.queryItemValue(QStringLiteral("utteranceID")), id)
            << "the end sent " << request.toString().toStdString();
    EXPECT_EQ(lockOf(id), QStringLiteral("demo"));
    EXPECT_EQ(status(id), QStringLiteral("CheckedOut"));
    EXPECT_TRUE(plainText(readAll(appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral(".doc"))).contains(typed))
        << "her words are not in the kept document";

    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    EXPECT_EQ(getNext(), id) << "her dictation comes first";
    EXPECT_EQ(documentText(), asItStood) << "the document as it stood";
}

}  // namespace

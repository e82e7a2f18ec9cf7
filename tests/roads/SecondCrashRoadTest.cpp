// The editor killed a second time while the restarted one still shows why it started again:
// the monitor the new editor started at its own start catches that end too, before any login.
#include "ProgramRoadFixture.h"

#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kRestartNotice = QStringLiteral("^Quillon is now restarting following a system error\\.  ");

TEST_F(Road, AnEditorKilledAgainWhileItsRestartNoticeIsUpIsCaughtAndRestarted) {
    // Each kill is on record, in the errors log the restarts within the minute keep.
    expectError(1, QStringLiteral("^QuillonMT has terminated unexpectedly\\.  This process is vital to running Quillon MT\\."));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // The monitor's box (besides the window of the killed editor that is still going); what it
    // reads is in the session's log, the monitor being no editor that could tell it otherwise.
    const auto boxesLogged = [&] { return sessionLogs().count("MSGBOX: QuillonMT has terminated unexpectedly."); };
    const auto killTheEditorAndAnswerTheMonitor = [&](const char* when, const QStringList& besides) {
        const qsizetype before = boxesLogged();
        ASSERT_NE(killTheEditor(), 0) << when;
        QString box;
        ASSERT_TRUE(waitFor([&] { return boxesLogged() > before && !(box = x->waitForWindow(QStringLiteral("^Quillon MT$"), 0, besides)).isEmpty(); },
                            60000))
            << "no box of the monitor " << when << ": " << whatShows();
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    };
    ASSERT_NO_FATAL_FAILURE(killTheEditorAndAnswerTheMonitor("after the login", {}));
    // The restarted editor's notice, left up: the editor is killed under it.
    const QString notice = boxReading(QStringLiteral("^Quillon MT$"), kRestartNotice);
    ASSERT_FALSE(notice.isEmpty());
    ASSERT_NO_FATAL_FAILURE(killTheEditorAndAnswerTheMonitor("under the restart notice", {notice}));
    // And the editor comes back once more, saying so.
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT$")), QRegularExpression(kRestartNotice)});
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    EXPECT_NE(editorProcess(), 0);
}

}  // namespace

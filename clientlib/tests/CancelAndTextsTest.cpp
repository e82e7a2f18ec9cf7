// Truncation at shutdown, the window's cancel command, and the texts failures end with.
#include "ChannelFixture.h"
#include "clientlib/ErrorTexts.h"
#include "clientlib/qnClientCommonCode.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::kPassword;
using devserver::Fault;

// Truncating alone reports nothing: after settle() there is still no outcome, and the error
// appears only once the form's one-second timer ticks.
TEST(CancelAndTexts, ATruncatedRequestEndsWithTheShutdownText) {
    Channel c;
    c.form().getWork(c.url(), 0, 1, kLogin, kPassword, 10, 0, {}, {}, {}, {});
    c.handler->TruncateRequest();
    c.settle();
    EXPECT_EQ(c.outcomes(), 0);
    c.timers.advance(1000);
    EXPECT_EQ(c.errors, QStringList{clientlib::kTruncatedText});
    EXPECT_TRUE(c.completes.isEmpty());

    // The flag outlives the request until the server turns it off.
    c.form().pingServlet(c.url(), kLogin, kPassword);
    // The tick is needed here because this ping also fails by way of the timer, bringing the
    // errors to two. After the flag is turned off, plain settle() is enough for the completion.
    c.settleAndTick();
    EXPECT_EQ(c.errors.size(), 2);
    c.handler->TurnOffTruncateFlag();
    c.form().pingServlet(c.url(), kLogin, kPassword);
    c.settle();
    EXPECT_EQ(c.completes.size(), 1);
}

TEST(CancelAndTexts, TheWindowsCancelCommandEndsTheRunningRequest) {
    Channel c;
    // The 3000 ms delay keeps the request running while both commands are sent.
    c.server->faults().add(200, {.delayMs = 3000});
    c.form().getWork(c.url(), 0, 1, kLogin, kPassword, 10, 0, {}, {}, {}, {});
    // A few short passes get the transfer going; settle() would wait for it to end and leave
    // nothing to cancel.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(win::SendMessage(c.form().hWnd(), win::WM_COMMAND, 1026, 0), 0);
    EXPECT_EQ(c.outcomes(), 0) << "another command passes on";
    EXPECT_TRUE(c.form().transferControl().StillExecuting());
    // The low word carries the command and the high word a notification code, so 7 in the high
    // word must not hide command 1025. The error is expected at once, without a timer tick.
    EXPECT_EQ(win::SendMessage(c.form().hWnd(), win::WM_COMMAND, (7u << 16) | 1025u, 0), 0);
    EXPECT_EQ(c.errors, QStringList{"Error retrieving worklist.  The request was canceled."});
    EXPECT_FALSE(c.form().transferControl().StillExecuting());
    EXPECT_FALSE(c.watch.timerEnabled());
    // Cancelling ends the request but not the window, which can still be found by its caption.
    EXPECT_EQ(win::FindWindow({}, QString::fromLatin1(clientlib::quillonPenmanTalker::kCaption)), c.form().hWnd());
}

// The prefix is joined with two spaces and not trimmed, so "Saved." with two trailing spaces ends
// up with four. The login text needs an exact match: a final full stop gives the ordinary joined
// form, and a small first letter leaves the bare network text.
TEST(CancelAndTexts, CommunicationsTextFollowsThePrefix) {
    const QString network = QStringLiteral("network communications error");
    const std::pair<QString, QString> cases[] = {
        {"", network},
        {"Error retrieving list of reviewers to view in RDR mode.",
         "Error retrieving list of reviewers to view in RDR mode.  " + network},
        {"Saved.  ", "Saved.    " + network},
        {"Error retrieving institution info",
         "Quillon has encountered a network communications error while attempting to login. Please attempt your login "
         "again.  If this problem persists, please contact your IT Support Staff for assistance."},
        {"Error retrieving institution info.", "Error retrieving institution info.  " + network},
        {"error retrieving institution info", network},
        {"Error connecting to servlet (http://host/servlet)", network},
    };
    for (const auto& [prefix, text] : cases) EXPECT_EQ(clientlib::sfnCommunicationsError(prefix), text) << prefix.toStdString();
}

// Types 4, 10, 14 and -1 have no extension and must give an empty string, while 6, 7 and 9 share
// one.
TEST(CancelAndTexts, ExtensionsAndErrorLists) {
    using namespace clientlib::qnClientCommonCode;
    const std::pair<qint32, QString> cases[] = {{1, ".pcm"}, {2, ".wal"}, {3, ".tem"}, {4, ""},   {5, ".aux"},
                                                {6, ".doc"}, {7, ".doc"}, {8, ".off"}, {9, ".doc"}, {10, ""},
                                                {11, ".rtf"}, {12, ".xrn"}, {13, ".Markup.RTF"}, {14, ""}, {-1, ""}};
    for (const auto& [type, extension] : cases) EXPECT_EQ(getExtension(type), extension) << type;
    EXPECT_FALSE(didEncounterError({}));
    EXPECT_FALSE(didEncounterError({"", ""}));
    // The failure stands last, so a check that looked only at the first entry or stopped at an
    // empty one would be caught.
    EXPECT_TRUE(didEncounterError({"", "", "failed"}));
}

#include "ComponentFixture.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/enums/RequestEnums.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace modQuillonClientUtils;

namespace {

TEST(RequestFailures, MessagesAreClassified) {
    clientutiltest::ComponentFixture component;
    struct Case {
        const char* message;
        bool failure;
    };
    const Case cases[] = {
        {"(12029) Cannot connect", true},
        {"(404) Not found", false},
        {"( 12002 ) blanks around the number", true},
        {"(35761) ", true},
        {"(10) ", true},
        {"(11999) ", false},
        {"(12172) ", false},
        {"(abc) letters", false},
        {"( no closing parenthesis", false},
        {") before ( 12029", false},
        {"Bad checksum in answer", true},
        {"REQUEST TERMINATED DURING SHUTDOWN", true},
        {"request terminated during shutdown", false},
        {"Request terminated because of communications problems during shutdown", true},
        {"Error verifying security rights for user", true},
        {"a network communications error occurred", true},
        {"Missing request number", true},
        {"Plain server error", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bfnRequestTimeOutMessage(c.message), c.failure) << c.message;
}

TEST(RequestFailures, TracesTellHowTheMessageWasRead) {
    clientutiltest::ComponentFixture component;
    bfnRequestTimeOutMessage("(abc) letters");
    bfnRequestTimeOutMessage("(12029) Cannot connect");
    bfnRequestTimeOutMessage("CHECKSUM");
    const QString log = component.log();
    EXPECT_TRUE(log.contains("Extracted illegal number from message: \r\n(abc) letters"));
    EXPECT_FALSE(log.contains("Returns False.  Message was: (abc) letters"));
    EXPECT_TRUE(log.contains("Message Code: 12029"));
    EXPECT_TRUE(log.contains("Returns True.  Message was: (12029) Cannot connect"));
    EXPECT_FALSE(log.contains("Message was: CHECKSUM"));
}

TEST(RequestFailures, NumbersAreClassified) {
    for (qint32 n : {10, 35750, 35754, 35756, 35758, 35761, 35764, 35768, 35773, 35795, 35796, 35930, 35931, 12000,
                     12029, 12171})
        EXPECT_TRUE(bfnRequestTimeOutMessageCode(n)) << n;
    for (qint32 n : {0, -1, 9, 11999, 12172, 35751, 404, 500}) EXPECT_FALSE(bfnRequestTimeOutMessageCode(n)) << n;
}

TEST(RequestFailures, OnlyTheListedCompletionActionsAreKept) {
    const std::set<qint32> kept{5, 7, 9, 10, 12, 19, 22, 24, 32, 40, 47, 50};
    // Every action of the table, and a number on each side of it that names none.
    std::vector<qint32> actions{-1};
    for (const auto& row : kCompletionActions) actions.push_back(qint32(row.value));
    actions.push_back(std::ranges::max(actions) + 1);
    for (const qint32 action : actions)
        EXPECT_EQ(bfnIsDiscardable(action), !kept.count(action)) << action;
}

TEST(RequestFailures, ServletModesAndOperationTexts) {
    struct Mode {
        qint16 mode;
        bool review;
        qint16 servlet;
    };
    for (const Mode& m : {Mode{0, true, 0}, Mode{1, false, 1}, Mode{2, false, 2}, Mode{2, true, 4}, Mode{3, true, 3},
                          Mode{4, false, 5}, Mode{9, true, 0}, Mode{-1, false, 0}})
        EXPECT_EQ(MapModeToServlet(m.mode, m.review), m.servlet) << m.mode;
    EXPECT_EQ(sfnSourceControlOperation(1, "ing"), "Checking out ");
    EXPECT_EQ(sfnSourceControlOperation(2, "ing"), "Checking in ");
    EXPECT_EQ(sfnSourceControlOperation(3, "ing"), "Unlocking ");
    EXPECT_EQ(sfnSourceControlOperation(4, "ing"), "Checking in pending ");
    EXPECT_EQ(sfnSourceControlOperation(5, "ing"), "");
}

}  // namespace

// The login meeting an error answer, by hand: the servlet's fault control answers one of the
// login's requests once with the error document a server sends when it cannot serve it,
// or with nothing, under a success status. The login ends in its own message, in the
// server's words, its window is usable again (OK logs in), and no dictation is left locked
// by the attempt.
#include "ProgramRoadFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

struct RefusedStep {
    const char* name;
    const char* plan;  // the fault control's plan, once
    const char* told;  // what the login's message says of it
};

const char* const kEmptyAnswer = "The server sent an empty answer.";

class LoginErrors : public Road, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(LoginErrors, EndInTheLoginsMessageAndAUsableLoginWindow) {
    const QString refusal = QLatin1String(GetParam().told);
    ASSERT_NO_FATAL_FAILURE(launchTheProgram());
    const QString notice = boxReading(QStringLiteral("^Quillon MT$"), kFirstRunNotice);
    ASSERT_FALSE(notice.isEmpty());
    ASSERT_NO_FATAL_FAILURE(planFault(QLatin1String(GetParam().plan) + QStringLiteral("&times=1")));
    ASSERT_TRUE(x->activate(notice));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));

    // One box, which names the server's words and no internal fault.
    const QRegularExpression told(QRegularExpression::escape(refusal));
    QString box;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& shown : x->shownWindows())
            if (x->windowName(shown) != QLatin1String("Quillon MT - Login") && reads(shown, told)) box = shown;
        return !box.isEmpty();
    }, 120000)) << "the login told nothing: " << whatShows() << "\n" << runOutput().toStdString();
    const QString text = windowText(box);
    for (const char* internal : {"Error 91", "Object variable", "is not a number", "unexpected problem"})
        EXPECT_FALSE(text.contains(QLatin1String(internal))) << text.toStdString();
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("^Quillon MT$"), 3000, {window}).isEmpty()) << "another box: " << whatShows();

    // The login window again, ready: its OK logs in, the fault spent.
    const QString login = x->waitForWindow(QStringLiteral("^Quillon MT - Login$"), 20000, {window});
    ASSERT_FALSE(login.isEmpty()) << "no login window: " << whatShows();
    ASSERT_FALSE(shownAt(QStringLiteral("^(&)?OK$"), QStringLiteral("QPushButton")).isNull()) << whatShows();
    for (const char* id : {"101", "107"}) EXPECT_TRUE(lockOf(QLatin1String(id)).isEmpty()) << id << " left locked";
    ASSERT_TRUE(x->activate(login));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^(&)?OK$"), QStringLiteral("QPushButton")));
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    EXPECT_EQ(getNext(), QStringLiteral("101"));
}

INSTANTIATE_TEST_SUITE_P(EachStep, LoginErrors,
                         ::testing::Values(RefusedStep{"InstitutionInformation",
                                                       "request=1&kind=status&status=200&message=The server cannot serve request 1 now.",
                                                       "The server cannot serve request 1 now."},
                                           RefusedStep{"Lists", "request=402&kind=status&status=200&message=The server cannot serve request 402 now.",
                                                       "The server cannot serve request 402 now."},
                                           RefusedStep{"InstitutionInformationEmpty", "request=1&kind=empty&status=200", kEmptyAnswer},
                                           RefusedStep{"LoginEmpty", "request=12&kind=empty&status=200", kEmptyAnswer},
                                           RefusedStep{"ProfileEmpty", "request=214&kind=empty&status=200", kEmptyAnswer},
                                           RefusedStep{"ListsEmpty", "request=402&kind=empty&status=200", kEmptyAnswer}),
                         [](const ::testing::TestParamInfo<RefusedStep>& info) { return std::string(info.param.name); });

// The first login's contact list answered with nothing, its first segment (206) or its
// changes (207): the login's box says so as of any empty answer, not as an archive that
// cannot be unpacked, and the login goes on without it to a usable main window.
class ContactListAnsweredEmpty : public Road, public ::testing::WithParamInterface<int> {};

TEST_P(ContactListAnsweredEmpty, IsToldAsAnEmptyAnswerAndTheLoginGoesOn) {
    ASSERT_NO_FATAL_FAILURE(launchTheProgram());
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), kFirstRunNotice).isEmpty());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=%1&kind=empty&status=200&times=1").arg(GetParam())));
    const QString told = QRegularExpression::escape(QLatin1String(kEmptyAnswer));
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT Initialization Error$")), QRegularExpression(told)});
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    EXPECT_TRUE(answeredAtLogin.contains(told)) << "the empty answer was not told";
    EXPECT_EQ(getNext(), QStringLiteral("101"));
}

INSTANTIATE_TEST_SUITE_P(LoginErrors, ContactListAnsweredEmpty, ::testing::Values(206, 207),
                         [](const ::testing::TestParamInfo<int>& info) { return "Request" + std::to_string(info.param); });

}  // namespace

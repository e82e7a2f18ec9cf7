// The login meeting an error answer, by hand: the servlet's fault control answers one of the
// login's requests once with the error document a server sends when it cannot serve it.
// The login ends in its own message, its window is usable again (OK logs in), and no
// dictation is left locked by the attempt.
#include "ByHandFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

struct RefusedStep {
    const char* name;
    int request;
};

class LoginErrors : public ByHand, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(LoginErrors, EndInTheLoginsMessageAndAUsableLoginWindow) {
    const QString refusal = QStringLiteral("The server cannot serve request %1 now.").arg(GetParam().request);
    ASSERT_NO_FATAL_FAILURE(launchTheProgram());
    const QString notice = boxReading(QStringLiteral("^Quillon MT$"), kFirstRunNotice);
    ASSERT_FALSE(notice.isEmpty());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=%1&kind=status&status=200&message=%2&times=1")
                                          .arg(GetParam().request)
                                          .arg(refusal)));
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
                         ::testing::Values(RefusedStep{"InstitutionInformation", 1}, RefusedStep{"Lists", 402}),
                         [](const ::testing::TestParamInfo<RefusedStep>& info) { return std::string(info.param.name); });

}  // namespace

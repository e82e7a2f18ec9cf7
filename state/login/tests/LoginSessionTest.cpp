// The login window of a real session against the development servlet.
#include "state/core/tests/SessionFixture.h"
#include "state/login/StateLoginClient.h"
#include "state/login/frmLogin.h"

#include "platform/forms/ComboBox.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "state/settings/clsSettings.h"

#include <QGuiApplication>

namespace QNMTState::testing {
namespace {

const QString kPhrase = QStringLiteral("blue heron dawn");

class LoginSession : public Session {
protected:
    // The verifier stands in for the stored record of the last online login. It captures the
    // fixture and reads verifiedPassword when called, so a test may change that member after the
    // session is made.
    void makeSession() {
        makeState({}, [this](clsStateMain& s) {
            return MakeLoginWindow(s, [this](const QString& login, const QString& password) {
                return login == kLogin && password == verifiedPassword;
            });
        });
    }
    // The cast is to a reference, so a session with another kind of login window throws
    // std::bad_cast here.
    frmLogin& window() const { return dynamic_cast<frmLogin&>(*state->Login()); }
    QString verifiedPassword = kPassword;
};

// What a batch login of an installed system does, on a fresh one whose information URL
// the installation has set.
TEST_F(LoginSession, ABatchLoginGreysTheBoxesAndTheSecureLoginReachesTheServlet) {
    makeSession();
    state->Init(QStringLiteral("Dec19_0511.log"));
    // Set before Login, because OK refuses a given password while the information URL is empty,
    // and that box would break the expectation that no prompt was shown.
    state->Options()->ApplyValueToSetting(5, server->servletUrl());
    window().Login(kLogin, kPassword, QStringLiteral("1001"));
    EXPECT_TRUE(prompts.shown().empty());
    for (const char* box : {"txtLoginID", "txtPassword", "txtInstitution"})
        EXPECT_FALSE(window().control(QLatin1String(box)).widget()->isEnabled()) << box;
    EXPECT_EQ(state->CurrentLocation(), QStringLiteral("1001"));
    ASSERT_NE(state->Server(DBRQUEUE::qNormal), nullptr);
    tick(3);
    EXPECT_EQ(servletRequests(), QStringList{QStringLiteral("12")});
    EXPECT_EQ(server->log().entries().front().login, kLogin);
    // A started login leaves the wait cursor on; it is taken off so that it does not carry over
    // into the next test.
    QGuiApplication::restoreOverrideCursor();
}

TEST_F(LoginSession, OfflineWorkWithTheRightPassPhraseSendsNothing) {
    makeSession();
    state->Init(QStringLiteral("Dec19_0511.log"));
    ASSERT_TRUE(window().isVisible());
    // The file gets the phrase in the form sfnOfflineWorkPasswordSetting makes of it, not as
    // typed.
    folder.write(QStringLiteral("Installation.ini"),
                 "[Installation]\r\nOfflineWorkPassword=" +
                     modQuillonClientUtils::sfnOfflineWorkPasswordSetting(kPhrase).toUtf8() + "\r\n");
    folder.write(QStringLiteral("RoamingOptions.xml"), "<InfoResponse><Options/></InfoResponse>");
    state->Options()->ApplyValueToSetting(12, QStringLiteral("1001"));
    window().control(QStringLiteral("txtLoginID")).setText(kLogin);
    window().control(QStringLiteral("txtInstitution")).setText(QStringLiteral("1001"));
    // Called directly, as setText moves no focus. It loads the realm list for 1001, whose selected
    // realm is part of the contact list's file name below.
    window().txtInstitution_LostFocus();
    // With no selection the index is -1, for which value() returns an empty string, and the next
    // assertion stops the test.
    const QString realm = window().Realms().value(window().control(QStringLiteral("cmbRealmList")).as<forms::ComboBox>()->ListIndex());
    ASSERT_FALSE(realm.isEmpty());
    folder.write(QStringLiteral("ContactList_1001_1001_") + realm + QStringLiteral(".xml"), "<c/>");
    folder.write(QStringLiteral("SearchLists_1001_1001.xml"), "<s/>");

    // Answers are queued in the order PrepareOfflineWork asks: the warning, the phrase, the
    // password. The password is right here, so the phrase alone causes the refusal.
    prompts.answer(prompt::answer::Yes);
    prompts.input(QStringLiteral("wrong phrase"));
    prompts.input(kPassword);
    window().cmdOK_Click();
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("You may not work offline")));
    EXPECT_EQ(state->Server(DBRQUEUE::qNormal), nullptr);

    // The refused attempt left the password box empty, so the second OK asks all three questions
    // again.
    prompts.answer(prompt::answer::Yes);
    prompts.input(kPhrase);
    prompts.input(kPassword);
    window().cmdOK_Click();
    EXPECT_EQ(window().control(QStringLiteral("lblInitializing")).Text(),
              QStringLiteral("Initializing Quillon MT for Offline Work..."));
    ASSERT_NE(state->Server(DBRQUEUE::qNormal), nullptr);
    tick(3);
    EXPECT_TRUE(servletRequests().isEmpty());
    // The phrase passes through the password box and InitializeDBR, and still must not turn up in
    // the log.
    EXPECT_FALSE(detailLog().contains(kPhrase));
    QGuiApplication::restoreOverrideCursor();
}

// Cancel is the state object's own: its event once, and its flag for the end.
TEST_F(LoginSession, CancelMarksTheSessionsLoginCanceledOnce) {
    makeSession();
    state->Init(QStringLiteral("Dec19_0511.log"));
    // A counter rather than a flag, so that an event raised twice fails the test.
    int canceled = 0;
    auto sink = state->LoginCanceled.subscribe([&] { ++canceled; });
    window().cmdCancel_Click();
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(state->LoginCanceledFlag());
    EXPECT_FALSE(window().isVisible());
}

}  // namespace
}  // namespace QNMTState::testing

// The secure login's answer from the servlet, sent by the client library itself: the login
// goes on, or the user is told why not and gets the window back, or is offered the
// password page, or asks for a client certificate.
#include "LoginChainFixture.h"
#include "shared/editorutil/tests/RecordingShell.h"

#include "shared/editorutil/modShellExecute.h"
#include "state/certificate/frmRequestCertificate.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

namespace QNMTState::testing {
namespace {

const QString kIncompatible =
    QStringLiteral("The version of Quillon Server is not compatible with this version of Quillon MT. You must use an older "
                   "version of Quillon MT to access this institution.");

using editorutiltest::RecordingShell;

class SecureLogin : public LoginChain {
protected:
    SecureLogin() {
        // The session fixture's own starts of the certificate request (the last of its list)
        // and the secure login (the first) give way to the client library's.
        actionStarts.erase(actionStarts.begin() + 8);
        actionStarts.erase(actionStarts.begin());
        makeChainState();
    }
    void answer(const QByteArray& infoResponse) { serverData.write(QStringLiteral("answers/12.xml"), infoResponse); }
    void refuse(const QString& message) {
        QFile::remove(serverData.file(QStringLiteral("answers/12.xml")));
        devserver::Fault fault;
        fault.kind = devserver::Fault::Kind::Status;
        fault.message = message;
        server->faults().add(12, fault);
    }
    // Logs in and runs until the secure login's completion is handled.
    void login() {
        initWithBatchLogin();
        const qsizetype before = handledLogins();  // the completion comes with the servers' ticks
        ASSERT_TRUE(runUntil([&] { return handledLogins() > before; }));
        runUntil([] { return false; }, 300);
    }
    // The secure-login completions the dispatcher has handled (the detail log is shared by
    // the state objects of one test).
    qsizetype handledLogins() const {
        static const QRegularExpression handled(QStringLiteral("Returned from individual event handler\\. ID = \\w+\\. Action = 46"));
        return state ? detailLog().count(handled) : 0;
    }
    void newState() {
        state.reset();
        makeChainState();
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : prompts.shown()) texts << shown.title + QStringLiteral(": ") + shown.text;
        return texts;
    }

    RecordingShell shell;
    modShellExecute::ShellOverride shellOverride{shell};
};

TEST_F(SecureLogin, StatusZeroOfVersionTenLogsInAndAsksForTheInitInfo) {
    login();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; }));
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(prompts.shown().empty()) << boxes().join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(requestsSinceLogin().size(), 2);
    EXPECT_EQ(requestsSinceLogin()[1], QStringLiteral("214"));
    EXPECT_TRUE(summaryLog().contains(kLogin + QStringLiteral(" successfully logged in with privileges = ")));
    EXPECT_EQ(state->TranscriptionistName(), QStringLiteral("Mary Tee"));
    EXPECT_FALSE(state->UsingOldServlet());
    EXPECT_EQ(window->reEnabled, 0);
}

TEST_F(SecureLogin, RefusalsSayWhyAndGiveTheWindowBack) {
    struct Case {
        const char* name;
        QByteArray answer;     // the servlet's InfoResponse, or
        QString refusal;       // the servlet's error
        QString box;           // "title: text" of the one box
        bool oldServer;
        bool windowBack;
    } const cases[] = {
        {"version 9",
         "<InfoResponse><status>0</status><majorVersion>9</majorVersion><transcriptionistName>Ann</transcriptionistName>"
         "</InfoResponse>",
         {}, QStringLiteral("Quillon MT: You are attempting to Login to Quillon Server Version 9. ") + kIncompatible, true, true},
        {"no version", "<InfoResponse><status>0</status></InfoResponse>", {},
         QStringLiteral("Quillon MT: You are attempting to Login to Quillon Server Version 7 or 8. ") + kIncompatible, true, true},
        {"old server", {}, QStringLiteral("class REQUEST0012 not Found"),
         QStringLiteral("Quillon MT: You are attempting to Login to Quillon Server Version 6 or older. ") + kIncompatible, true,
         true},
        {"wrong password", {}, QStringLiteral("Login refused: wrong Password"),
         QStringLiteral("Login Error: You supplied an incorrect login ID or password. Please make sure you don't have Caps "
                        "Lock turned on."),
         false, true},
        {"status 2", "<InfoResponse><status> 2 </status></InfoResponse>", {},
         QStringLiteral("Quillon MT: You have supplied an invalid password.  Please check to make sure your caps-lock is not turned on "
                        "and try again."),
         false, true},
        {"no status", "<InfoResponse><majorVersion>10</majorVersion></InfoResponse>", {},
         QStringLiteral("Quillon MT: Quillon MT has detected a problem with the Secure Login and will log out of Quillon MT.  "
                        "Please contact your Kestrel | Norvane representative.\r\n\r\nWe are very sorry for the "
                        "inconvenience."),
         false, false},
        {"empty version", "<InfoResponse><status>0</status><majorVersion/></InfoResponse>", {},
         QStringLiteral("Quillon MT: The was an error determining the Quillon Server Version. You cannot login."), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        server->faults().clear();
        if (c.refusal.isEmpty())
            answer(c.answer);
        else
            refuse(c.refusal);
        newState();
        prompts.answer(1);
        login();
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_EQ(state->UsingOldServlet(), c.oldServer);
        EXPECT_EQ(window->reEnabled, c.windowBack ? 1 : 0);
        EXPECT_FALSE(requestsSinceLogin().contains(QStringLiteral("214"))) << "no init info";
        if (std::string(c.name) == "version 9") {
            EXPECT_EQ(state->TranscriptionistName(), QStringLiteral("Ann"));
        }
    }
}

TEST_F(SecureLogin, AnUnknownStatusShowsNothingAndKeepsTheLoginUnderWay) {
    answer("<InfoResponse><status>5</status></InfoResponse>");
    login();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(window->reEnabled, 0);
    EXPECT_TRUE(window->Visible()) << "brought to the top";
}

TEST_F(SecureLogin, StatusOneOffersThePasswordPage) {
    answer("<InfoResponse><status>1</status><message>Your password has expired.</message></InfoResponse>");
    prompts.answer(prompt::answer::Yes);
    login();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Your password has expired. \r\n\r\n\r\nDo you want to be directed to "
                                                      "a website where you can change your password?"));
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].endsWith(QStringLiteral("/changepassword.shtml"))) << shell.opened[0].toStdString();
    EXPECT_TRUE(shell.opened[0].startsWith(QStringLiteral("http://127.0.0.1"))) << shell.opened[0].toStdString();
    EXPECT_EQ(window->reEnabled, 1);
    EXPECT_EQ(count(QStringLiteral("LoginCanceled")), 0);

    newState();
    prompts.clear();
    prompts.answer(prompt::answer::No);
    login();
    EXPECT_EQ(count(QStringLiteral("LoginCanceled")), 1);
    EXPECT_EQ(window->reEnabled, 0);
    EXPECT_EQ(shell.opened.size(), 1);
}

TEST_F(SecureLogin, StatusThreeAsksForACertificateAndSendsTheRequest) {
    answer("<InfoResponse><status>3</status></InfoResponse>");
    bool filled = false;
    // The request window is modal: filled in and confirmed once it is up.
    std::function<void()> fill = [&] {
        auto* form = qobject_cast<frmRequestCertificate*>(QApplication::activeModalWidget());
        if (!form) return QTimer::singleShot(10, fill);
        form->controls().Item(QStringLiteral("txtFirstName")).setText(QStringLiteral("Ann"));
        form->controls().Item(QStringLiteral("txtLastName")).setText(QStringLiteral("Roe"));
        form->controls().Item(QStringLiteral("cmbReasons")).setText(QStringLiteral("Other"));
        form->controls().Item(QStringLiteral("txtReason")).setText(QStringLiteral("a new desk"));
        filled = true;
        form->cmdOK_Click();
    };
    QTimer::singleShot(0, fill);
    prompts.answer(1);
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return servletRequests().contains(QStringLiteral("13")) && state->DBRCActions() &&
                                      state->DBRCActions()->Count() == 0; }));
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(filled);
    const auto request = server->log().entries().back();
    EXPECT_EQ(request.requestNumber, 13);
    EXPECT_EQ(request.field(QStringLiteral("firstName")), QStringLiteral("Ann"));
    EXPECT_EQ(request.field(QStringLiteral("lastName")), QStringLiteral("Roe"));
    EXPECT_EQ(request.field(QStringLiteral("reason")), QStringLiteral("a new desk"));
    EXPECT_EQ(request.field(QStringLiteral("emailAddress")), QString());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Your request for a certificate at this institution has "
                                                                  "been sent to the server.")));
    EXPECT_EQ(window->reEnabled, 1);
}

}  // namespace
}  // namespace QNMTState::testing

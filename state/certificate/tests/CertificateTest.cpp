// The certificate request forms offscreen, and the request they lead to against the servlet.
#include "state/certificate/frmCertWait.h"
#include "state/certificate/frmRequestCertificate.h"
#include "state/core/tests/SessionFixture.h"

#include "platform/win/Timers.h"
#include "shared/trace/Context.h"

namespace QNMTState::testing {
namespace {

class CertificateForm : public ::testing::Test {
protected:
    CertificateForm() { component.appTrace().appPath = folder.path(); }
    void fill(const QString& first, const QString& last, const QString& reason, const QString& details) {
        form.controls().Item(QStringLiteral("txtFirstName")).setText(first);
        form.controls().Item(QStringLiteral("txtLastName")).setText(last);
        form.controls().Item(QStringLiteral("cmbReasons")).setText(reason);
        form.controls().Item(QStringLiteral("txtReason")).setText(details);
    }

    testsupport::TempFolder folder;
    trace::Context component{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
    trace::ContextScope scope{component};
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    frmRequestCertificate form;
};

TEST_F(CertificateForm, OKChecksTheRequiredFieldsInOrder) {
    struct Case {
        QString first, last, reason, details;
        const char* refusal;  // null: accepted
        QString sent{};
    } const cases[] = {
        {"", "Roe", "Other", "x", "Please enter your first name before continuing."},
        {"Ann", "", "", "", "Please enter your last name before continuing."},
        {"Ann", "Roe", "", "x", "Please enter the reason you are requesting this certificate before continuing."},
        {"Ann", "Roe", "Other", "", "Please provide the details of the reason you are requesting this certificate before continuing."},
        {"Ann", "Roe", "my brother's laptop", "", "Please provide the details of the reason you are requesting this certificate before continuing."},
        {"Ann", "Roe", "Other", "new desk", nullptr, "new desk"},
        {"Ann", "Roe", "New Quillon MT user", "", nullptr, "New Quillon MT user"},
        {" ", "Roe", "New Quillon MT user", "", nullptr, "New Quillon MT user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.first + QLatin1Char('|') + c.reason).toStdString());
        prompts.clear();
        form.show();
        fill(c.first, c.last, c.reason, c.details);
        form.cmdOK_Click();
        if (c.refusal) {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].text, QLatin1String(c.refusal));
            EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon MT"));
            EXPECT_TRUE(form.isVisible());
            continue;
        }
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Canceled());
        EXPECT_EQ(form.Reason(), c.sent);
    }
}

TEST_F(CertificateForm, CancelAsksFirstAndTheCloseBoxDoesTheSame) {
    form.show();
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(form.Unload(forms::FormControlMenu));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Canceled());
    prompts.answer(prompt::answer::Yes);
    form.cmdCancel_Click();
    EXPECT_TRUE(form.Canceled());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(prompts.shown().size(), 2u);
}

TEST_F(CertificateForm, TheWaitBarFillsInAHundredSecondsAndStartsAgain) {
    win::TimerOverride timers;
    frmCertWait wait;
    timers.advance(250 * 1000);
    EXPECT_EQ(wait.Progress(), 48);
}

TEST_F(Session, TheCertificateRequestReachesTheServlet) {
    initWithBatchLogin();
    tick(3);
    state->PostCertificateRequest(QStringLiteral("Ann"), QStringLiteral("Roe"), QStringLiteral("new desk"),
                           QStringLiteral("ann@example.org"));
    tick(5);
    ASSERT_EQ(servletRequests(), (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    const auto request = server->log().entries().back();
    EXPECT_EQ(request.field(QStringLiteral("firstName")), QStringLiteral("Ann"));
    EXPECT_EQ(request.field(QStringLiteral("reason")), QStringLiteral("new desk"));
    EXPECT_EQ(request.field(QStringLiteral("emailAddress")), QStringLiteral("ann@example.org"));
}

}  // namespace
}  // namespace QNMTState::testing

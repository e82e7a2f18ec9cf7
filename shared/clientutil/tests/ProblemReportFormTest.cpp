#include "ComponentFixture.h"
#include "platform/prompt/Prompt.h"
#include "shared/clientutil/frmProblemReport.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ProblemReportForm : public ::testing::Test {
protected:
    void fill(frmProblemReport& form, const QString& description) {
        form.txtDescription.setText(description);
        form.txtDictationID.setText(" 4711 ");
        form.txtEmailAddress.setText("mt@example.org");
        form.txtPhoneNumber.setText("555-0100");
    }
    bool empty(const frmProblemReport& form) {
        for (const forms::Control* box :
             {&form.txtDescription, &form.txtDictationID, &form.txtEmailAddress, &form.txtPhoneNumber})
            if (!box->Text().isEmpty()) return false;
        return true;
    }
    clientutiltest::ComponentFixture component;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
};

TEST_F(ProblemReportForm, LoadsVisibleWithItsLayout) {
    frmProblemReport form(component.context());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Quillon MT - Problem Report");
    EXPECT_EQ(form.size(), QSize(632, 507));  // the client area its design gives
    EXPECT_EQ(form.Label2.Text(), " (Required):");
    EXPECT_EQ(form.cmdCancel.Text(), "Cance&L");
    EXPECT_TRUE(form.Label6.Text().endsWith("for assistance. "));
    form.txtDescription.setText(QString(1100, 'd'));
    EXPECT_EQ(form.txtDescription.Text().size(), 1024);
    EXPECT_TRUE(component.log().contains("frmProblemReport.Form_Load: Loading form."));
}

TEST_F(ProblemReportForm, OKWritesTheReportToTheLogAndEmptiesTheForm) {
    frmProblemReport form(component.context());
    fill(form, "  Audio stops after the second pause.  ");
    form.cmdOK.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(empty(form));
    EXPECT_TRUE(prompts.shown().empty());
    const QString log = component.log();
    for (const char* line : {"frmProblemReport.cmdOK_Click: Entering.",
                             "frmProblemReport.cmdOK_Click: .Description = Audio stops after the second pause.\r\n",
                             "frmProblemReport.cmdOK_Click:  .DictationID = 4711 .LogRoot = ",
                             "frmProblemReport.cmdOK_Click: .eMailAddress = mt@example.org .PhoneNumber = 555-0100",
                             "frmProblemReport.cmdOK_Click: .PhoneNumber = 555-0100 .HasAttachments = True",
                             "frmProblemReport.cmdOK_Click: Before creating Priority Upload.",
                             "frmProblemReport.ClearFields: After Clearing Fields.",
                             "frmProblemReport.cmdOK_Click: After hiding."})
        EXPECT_TRUE(log.contains(line)) << line;

    // The form is kept: shown again, it is empty.
    form.show();
    EXPECT_TRUE(empty(form));
}

TEST_F(ProblemReportForm, ADescriptionIsRequired) {
    frmProblemReport form(component.context());
    for (const char* description : {"", "    "}) {
        fill(form, description);
        form.cmdOK.as<QPushButton>()->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtEmailAddress.Text(), "mt@example.org");
    }
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, "Please enter a description of the problem you are reporting.");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon");
    EXPECT_FALSE(component.log().contains("Before creating Priority Upload."));
}

TEST_F(ProblemReportForm, CancelRecordsNothing) {
    frmProblemReport form(component.context());
    fill(form, "never sent");
    component.clearLog();
    form.cmdCancel.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(empty(form));
    const QString log = component.log();
    EXPECT_TRUE(log.contains("After hiding."));
    EXPECT_FALSE(log.contains("never sent"));
    EXPECT_FALSE(log.contains(".Description"));
}

}  // namespace

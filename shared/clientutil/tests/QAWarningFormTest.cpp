#include "ComponentFixture.h"
#include "shared/clientutil/frmWd2000QAWarning.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The state object's side: the option in its settings store and the options it sent.
class StateObject : public frmWd2000QAWarning::StateObject {
public:
    bool showWarning = true;
    std::vector<bool> sent;
    void setShowWd2000QAWarning(bool value) override { showWarning = value; }
    void PostSendOptions(bool& initialSend) override { sent.push_back(initialSend); }
};

TEST(QAWarningForm, ShowsTheWarningWithItsLayout) {
    clientutiltest::ComponentFixture component;
    StateObject state;
    frmWd2000QAWarning form(component.context(), &state);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Quillon MT - Quillon QA Warning");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(form.size(), QSize(439, 213));  // the client area its design gives
    const QString text = form.lblWarning.Text();
    EXPECT_TRUE(text.startsWith("Due to a bug in Microsoft Word 2000, Quillon MT sometimes is unable to synchronize the \"Red Rectangle\""));
    EXPECT_TRUE(text.contains("QA mode.  If you use Quillon MT QA  frequently"));
    EXPECT_EQ(form.chkDoNotShow.Text(), "Do not show this warning in the future.");
    EXPECT_FALSE(form.chkDoNotShow.as<QCheckBox>()->isChecked());
}

TEST(QAWarningForm, OKHidesAndTurnsTheWarningOffOnlyWhenAsked) {
    clientutiltest::ComponentFixture component;
    StateObject state;
    frmWd2000QAWarning form(component.context(), &state);
    form.show();
    form.cmdOK.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(state.showWarning);
    EXPECT_TRUE(state.sent.empty());

    form.show();
    form.chkDoNotShow.as<QCheckBox>()->setChecked(true);
    form.cmdOK.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(state.showWarning);
    EXPECT_EQ(state.sent, std::vector<bool>{false});
}

TEST(QAWarningForm, WithoutAStateObjectOKOnlyHides) {
    clientutiltest::ComponentFixture component;
    frmWd2000QAWarning form(component.context(), nullptr);
    form.show();
    form.chkDoNotShow.as<QCheckBox>()->setChecked(true);
    form.cmdOK.as<QPushButton>()->click();
    EXPECT_FALSE(form.isVisible());
    // Neither the window's close nor Escape gets past the form: only OK hides it.
    form.show();
    form.close();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible());
}

}  // namespace

#include "ComponentFixture.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "shared/clientutil/ModScreenInfo.h"

#include <gtest/gtest.h>

namespace {

class ScreenInfo : public ::testing::Test {
protected:
    void setFactors(float height, float width) {
        ModScreenInfo::state().HeightDifference = height;
        ModScreenInfo::state().WidthDifference = width;
    }
    clientutiltest::ComponentFixture component;
};

TEST_F(ScreenInfo, FactorsComeFromTheScreenSize) {
    ModScreenInfo::InitScreenInfo();
    const auto& s = ModScreenInfo::state();
    const int height = win::GetSystemMetrics(win::SM_CYSCREEN), width = win::GetSystemMetrics(win::SM_CXSCREEN);
    EXPECT_FLOAT_EQ(s.ScreenHeight, float(height));
    EXPECT_FLOAT_EQ(s.HeightDifference, float(height / 480.0));
    EXPECT_FLOAT_EQ(s.WidthDifference, float(width / 640.0));
    EXPECT_TRUE(component.log().contains(QString("ScreenHeight: %1. ScreenWidth: %2.  HeightDifference: ").arg(height).arg(width)));
}

TEST_F(ScreenInfo, ControlsScaleByTypeAndTag) {
    setFactors(1.6f, 1.6f);
    forms::Form form;
    struct Case {
        const char* type;
        const char* tag;
        double height, width, top, left;  // after InitForm
    };
    const Case cases[] = {
        {"Frame", "", 3216, 7800, 960, 2400},   {"Label", "", 2010, 7800, 960, 2400},
        {"CommandButton", "", 2010, 7800, 960, 2400}, {"TextBox", "", 2010, 7800, 960, 2400},
        {"CheckBox", "HHH", 2010, 7800, 960, 2400}, {"CheckBox", "TTT", 3216, 7800, 600, 2400},
        {"CheckBox", "Fixed", 2010, 4875, 600, 1500},
    };
    int n = 0;
    for (const Case& c : cases) {
        forms::Control& control = form.Add(c.type, QString("c%1").arg(n++));
        control.Tag = c.tag;
        control.setGeometry(1500, 600, 4875, 2010);
    }
    forms::Control& timer = form.Add("Timer", "tmr");
    timer.setLeft(100);
    timer.setTop(50);
    form.setHeight(3000);
    form.show();
    ModScreenInfo::InitForm(form, true, false);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NEAR(form.Height(), 3000, 15);
    for (int i = 0; i < n; ++i) {
        const forms::Control& control = form.controls().Item(i);
        const Case& c = cases[i];
        EXPECT_NEAR(control.Height(), c.height, 0.01) << c.type << c.tag;
        EXPECT_NEAR(control.Width(), c.width, 0.01) << c.type << c.tag;
        EXPECT_NEAR(control.Top(), c.top, 0.01) << c.type << c.tag;
        EXPECT_NEAR(control.Left(), c.left, 0.01) << c.type << c.tag;
    }
    EXPECT_NEAR(timer.Left(), 160, 0.01);
    EXPECT_NEAR(timer.Top(), 80, 0.01);

    // InitControl does not look at "Fixed".
    forms::Control& fixed = form.controls().Item(n - 1);
    ModScreenInfo::InitControl(fixed);
    EXPECT_NEAR(fixed.Width(), 7800, 0.01);
}

TEST_F(ScreenInfo, TheFormScalesWhenAskedAndMayStayHidden) {
    setFactors(2.0f, 2.0f);
    forms::Form form;
    form.setWidth(3000);
    form.setHeight(1500);
    form.show();
    ModScreenInfo::InitForm(form, false, true);
    EXPECT_FALSE(form.isVisible());
    EXPECT_NEAR(form.Width(), 6000, 15);
    EXPECT_NEAR(form.Height(), 3000, 15);
}

TEST_F(ScreenInfo, InitControlNamesItselfWhenItFails) {
    setFactors(1.0f, 1.0f);
    forms::Form form;
    forms::Control& timer = form.Add("Timer", "tmr");
    try {
        ModScreenInfo::InitControl(timer);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::NotSupported);
        EXPECT_TRUE(e.description().contains("\r\nOriginally raised at line ")) << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith(" in QNMTStateExeV10.ModScreenInfo.InitControl"));
    }
}

}  // namespace

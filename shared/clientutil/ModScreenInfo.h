#pragma once
// Forms laid out for a 640 by 480 screen are stretched in proportion to the real screen.
// A control's Tag keeps its height ("HHH"), its top ("TTT") or all of it ("Fixed").
#include <QtGlobal>

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace ModScreenInfo {

struct State {
    float ScreenHeight = 0, ScreenWidth = 0;
    float HeightDifference = 0, WidthDifference = 0;
};
// The current component's factors (0 until InitScreenInfo has run).
State& state();

void InitScreenInfo();
void InitForm(forms::Form& form, bool restoreVisibility, bool scaleForm);
void InitControl(forms::Control& control);
bool bfnFixedHeight(const forms::Control& control);
bool bfnFixedTop(const forms::Control& control);
bool bfnFixedControl(const forms::Control& control);

}  // namespace ModScreenInfo

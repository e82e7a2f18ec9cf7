/*
 * Positions the button frame below the form's frames, gives grid and buttons their tab order and
 * finally sets the control's height. The frame is placed first because the one-row layout keeps
 * the top it finds.
 */
#include "HeaderFormLayout.h"

#include "clsHeaderControl.h"
#include "clsHeaderInstance.h"
#include "platform/forms/Form.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace header {

namespace {
// A grid header whose grid shows no column: the buttons in one row at the control's right edge.
void LayoutButtonHorizontally(clsHeaderControl& objControl) {
    forms::Control& frame = *objControl.fraButtons();
    const double width = objControl.ConfirmButton()->Width(), height = objControl.ConfirmButton()->Height();
    // Room for four buttons of Confirm's width with 150 around each: at width 1000 the frame is
    // 4750, the buttons and gaps end at 4600, and 150 remains on the right.
    const double frameWidth = 4 * width + 750;
    // The frame ends 250 short of the control's right edge; the extra 500 of height leaves 250
    // above and below the buttons.
    frame.setGeometry(objControl.HeaderControl()->Width() - (frameWidth + 250), frame.Top(), frameWidth, height + 500);
    double left = 150;
    for (forms::Control* button : {objControl.SearchButton(), objControl.ConfirmButton(), objControl.ResetButton(),
                                   objControl.HelpButton()}) {
        button->setGeometry(left, 250, button->Width(), button->Height());
        left += button->Width() + 150;
    }
}
}  // namespace

void PlaceButtonFrame(clsHeaderInstance& objForm, clsHeaderControl& objControl, double fFramesBottom) {
    forms::Control* frame = objControl.fraButtons();
    if (!frame) rt::raise(rt::err::ObjectNotSet);
    frame->setTop(fFramesBottom + 25);
    // Search can be used only on a header that requires a grid.
    objControl.SearchButton()->widget()->setEnabled(objForm.HeaderRequiresGrid());
}

void LayoutButtonsAndGrid(clsHeaderInstance& objForm, clsHeaderControl& objControl, forms::Form& objHost,
                          double fFramesBottom) {
    Procedure proc(QStringLiteral("clsHeaderInstance.LayoutHeader"));
    proc.inner([&] {
        proc.step();
        PlaceButtonFrame(objForm, objControl, fFramesBottom);
        proc.step();
        if (objForm.HeaderRequiresGrid()) {
            // The grid takes its tab index before the buttons, so it precedes them in the tab
            // order.
            if (objForm.FocusState().HasGrid())
                objHost.setTabIndex(*objControl.FlexGrid(), objForm.TakeTabIndex());
            else
                LayoutButtonHorizontally(objControl);
        }
        proc.step();
        // The tab order is Confirm, Reset, Search, Help, although the one-row layout shows Search
        // first.
        for (forms::Control* button : {objControl.ConfirmButton(), objControl.ResetButton(), objControl.SearchButton(),
                                       objControl.HelpButton()})
            objHost.setTabIndex(*button, objForm.TakeTabIndex());
        objControl.SetHeight();
    });
}

}  // namespace header

/*
 * Stretches forms and controls laid out for a 640 by 480 screen to the size of the actual one.
 * InitScreenInfo measures the screen and stores one factor for each direction in the shared state;
 * InitForm and InitControl only read these factors, so it has to run before them. Sizes are
 * multiplied in place, so handling the same control twice scales it twice. Control types and tags
 * decide what stays unscaled.
 */
#include "ModScreenInfo.h"

#include "platform/forms/Form.h"
#include "platform/forms/MousePointer.h"
#include "platform/win/Machine.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace ModScreenInfo {
namespace {

// A single-precision value as the runtime writes it: at most seven significant digits.
QString singleText(float value) { return QString::number(double(value), 'g', 7); }

// Each step on its own: a step that fails is skipped and the next one runs.
template <class F>
void passOver(F&& step) {
    // Whatever the step throws is dropped here, so one property that cannot be set does not stop
    // the rest of a form.
    try {
        step();
    } catch (...) {
    }
}

// Steps 3b to 3e of a control's scaling, each handed to run.
template <class Run>
void scaleControl(forms::Control& control, Run&& run) {
    // The caller's run decides what an error does: InitForm passes over the failed step,
    // InitControl lets it end the scaling. Width and left are scaled in every case, height and top
    // only if the control is not exempt.
    const State& s = state();
    if (!bfnFixedHeight(control)) run([&] { control.setHeight(control.Height() * double(s.HeightDifference)); });
    run([&] { control.setWidth(control.Width() * double(s.WidthDifference)); });
    if (!bfnFixedTop(control)) run([&] { control.setTop(control.Top() * double(s.HeightDifference)); });
    run([&] { control.setLeft(control.Left() * double(s.WidthDifference)); });
}

}  // namespace

State& state() { return trace::current().module<State>(); }

void InitScreenInfo() {
    Procedure proc("ModScreenInfo.InitScreenInfo");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        State& s = state();
        s.ScreenHeight = float(win::GetSystemMetrics(win::SM_CYSCREEN));
        s.ScreenWidth = float(win::GetSystemMetrics(win::SM_CXSCREEN));
        // On a 1920 by 1080 screen the factors are 1080 / 480 = 2.25 and 1920 / 640 = 3. A text
        // box at left 10, top 20 and 100 wide then moves to left 30, top 45 and becomes 300 wide,
        // with its height unchanged.
        s.HeightDifference = float(double(s.ScreenHeight) / 480.0);
        s.WidthDifference = float(double(s.ScreenWidth) / 640.0);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("ScreenHeight: ") + singleText(s.ScreenHeight) +
                                                    QStringLiteral(". ScreenWidth: ") + singleText(s.ScreenWidth) +
                                                    QStringLiteral(".  HeightDifference: ") +
                                                    singleText(s.HeightDifference) + QStringLiteral(". WidthDifference: ") +
                                                    singleText(s.WidthDifference) + QStringLiteral("."));
    });
}

// The visibility is read before the form is hidden, so it can be put back at the end; with
// restoreVisibility false the form stays hidden. With scaleForm false the form keeps its own size
// and place, but its controls are still scaled.
void InitForm(forms::Form& form, bool restoreVisibility, bool scaleForm) {
    const State& s = state();
    const bool wasVisible = form.isVisible();
    passOver([&] { form.setVisible(false); });
    if (scaleForm) {
        passOver([&] { form.setHeight(form.Height() * double(s.HeightDifference)); });
        passOver([&] { form.setWidth(form.Width() * double(s.WidthDifference)); });
        passOver([&] { form.setTop(form.Top() * double(s.HeightDifference)); });
        passOver([&] { form.setLeft(form.Left() * double(s.WidthDifference)); });
    }
    for (const auto& control : form.controls()) {
        if (!bfnFixedControl(*control)) scaleControl(*control, [](auto&& step) { passOver(step); });
    }
    if (restoreVisibility) passOver([&] { form.setVisible(wasVisible); });
}

// Scales a single control and stops at the first error, leaving the properties already changed as
// they are. It does not ask bfnFixedControl, so a control tagged "Fixed" is scaled here, unlike in
// InitForm.
void InitControl(forms::Control& control) {
    Procedure proc("ModScreenInfo.InitControl");
    try {
        proc.step();
        scaleControl(control, [](auto&& step) { step(); });
    } catch (...) {
        // This procedure's own wording of the re-raised error.
        rt::Error e = rt::currentAsError();
        e.setDescription(e.description() + QStringLiteral("\r\nOriginally raised at line ") + QString::number(proc.line()) +
                         QStringLiteral(" in ") + proc.location());
        throw e;
    }
}

// Buttons, text boxes and labels keep their height whatever their tag; other types need the exact
// tag "HHH".
bool bfnFixedHeight(const forms::Control& control) {
    Procedure proc("ModScreenInfo.bfnFixedHeight");
    return proc.topLevel([&] {
        const QString& type = control.TypeName();
        if (type == QLatin1String("CommandButton") || type == QLatin1String("TextBox") || type == QLatin1String("Label"))
            return true;
        return control.Tag == QLatin1String("HHH");
    });
}

// A control has one tag, so "TTT" and "HHH" exclude each other; a label tagged "TTT" still keeps
// both top and height, the latter through its type.
bool bfnFixedTop(const forms::Control& control) {
    Procedure proc("ModScreenInfo.bfnFixedTop");
    return proc.logged([&] { return control.Tag == QLatin1String("TTT"); });
}

// InitForm leaves out a control with this tag completely, so neither its size nor its position
// changes.
bool bfnFixedControl(const forms::Control& control) {
    Procedure proc("ModScreenInfo.bfnFixedControl");
    return proc.ignoring([&] { return control.Tag == QLatin1String("Fixed"); });
}

}  // namespace ModScreenInfo

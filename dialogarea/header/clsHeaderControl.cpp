/*
 * Wraps the header user control that Init creates on the host form, and lets the header form work
 * it without knowing its inner parts. Init has to come first, because the accessors, sizing and
 * switches all rest on the control and host pointers it sets. Bottom measures the content and
 * SetHeight fits the control to it. Enabling goes through one remembered state for the whole
 * control, while single buttons can be switched separately through the objects Switches hands out.
 */
#include "clsHeaderControl.h"

#include "ctlHeaderControl.h"
#include "platform/forms/Form.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace header {

// Switches one button without owning it. A null button is allowed: it reads as disabled and
// ignores being set.
class clsHeaderControl::ButtonSwitch : public Switch {
public:
    explicit ButtonSwitch(forms::Control* button) : m_button(button) {}
    bool Enabled() const override { return m_button && m_button->widget()->isEnabled(); }
    void setEnabled(bool bEnabled) override {
        if (m_button) m_button->widget()->setEnabled(bEnabled);
    }

private:
    forms::Control* m_button;
};

// Goes through the wrapper rather than the widget, so the wrapper's remembered enabled state stays
// in step.
class clsHeaderControl::ControlSwitch : public Switch {
public:
    explicit ControlSwitch(clsHeaderControl& wrapper) : m_wrapper(wrapper) {}
    bool Enabled() const override { return m_wrapper.Enabled(); }
    void setEnabled(bool bEnabled) override { m_wrapper.setEnabled(bEnabled); }

private:
    clsHeaderControl& m_wrapper;
};

clsHeaderControl::clsHeaderControl() = default;
clsHeaderControl::~clsHeaderControl() = default;

void clsHeaderControl::Init(forms::Form& objHostForm, HeaderControlType eType, const QString& sHeaderID) {
    Procedure proc(QStringLiteral("clsHeaderControl.Init"));
    proc.inner([&] {
        proc.step();
        m_host = &objHostForm;
        m_type = eType;
        const bool grid = eType == HeaderControlType::GridHeader;
        if (grid || eType == HeaderControlType::NonGridHeader) {
            const QString progId = QString::fromLatin1(grid ? ctlHeaderControl::kGridClassName : ctlHeaderControl::kNonGridClassName);
            // The control is named after the last dotted part of the class name plus the header
            // ID, which tells the controls of different headers apart: "Lib.Ctl" with ID "7" gives
            // "Ctl7".
            m_extender = &objHostForm.Add(progId, progId.section(QLatin1Char('.'), -1) + sHeaderID);
            m_control = m_extender->as<ctlHeaderControl>();
            if (!m_control) rt::raise(rt::err::ObjectNotSet);
            m_control->Build(objHostForm, *m_extender, grid);
        } else {
            QString text = QStringLiteral("This HeaderControlType not implemented yet");
            modAppTrace::ErrMsgBox(text);
        }
        proc.step();
        // The container form's place for a dialog: no control was made for another type.
        if (!m_extender) rt::raise(rt::err::ObjectNotSet);
        // Leaves a margin of 50 on the left, top and right and keeps the height: a host 9000 wide
        // gives a control 8900 wide, ending at 8950.
        m_extender->setGeometry(50, 50, objHostForm.Width() - 100, m_extender->Height());
    });
}

// This and the next five accessors give null until Init has made the control, so callers have to
// test the result.
forms::Control* clsHeaderControl::ConfirmButton() const { return m_control ? m_control->ConfirmButton() : nullptr; }
forms::Control* clsHeaderControl::ResetButton() const { return m_control ? m_control->ResetButton() : nullptr; }
forms::Control* clsHeaderControl::HelpButton() const { return m_control ? m_control->HelpButton() : nullptr; }
forms::Control* clsHeaderControl::SearchButton() const { return m_control ? m_control->SearchButton() : nullptr; }
forms::Control* clsHeaderControl::fraButtons() const { return m_control ? m_control->fraButtons() : nullptr; }
forms::Control* clsHeaderControl::FlexGrid() const { return m_control ? m_control->FlexGrid() : nullptr; }

forms::Control* clsHeaderControl::HeaderControl() const {
    Procedure proc(QStringLiteral("clsHeaderControl.HeaderControl"));
    GlobalTrace(proc.source(), QStringLiteral("Entering sub. Control = ") + (m_extender ? m_extender->Name() : QString()));
    GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    return m_extender;
}

// Filters the host's flat control list by widget ancestry, so controls nested at any depth are
// found. The pointers are borrowed from the host form.
std::vector<forms::Control*> clsHeaderControl::Controls() const {
    std::vector<forms::Control*> inside;
    if (!m_host || !m_control) return inside;
    for (const auto& control : m_host->controls())
        if (control->widget() && m_control->isAncestorOf(control->widget())) inside.push_back(control.get());
    return inside;
}

void clsHeaderControl::SizeControl(double dHostWidth) {
    Procedure proc(QStringLiteral("clsHeaderControl.SizeControl"));
    proc.inner([&] {
        if (!m_extender) rt::raise(rt::err::ObjectNotSet);
        m_extender->setGeometry(0, 0, dHostWidth, m_extender->Height());
    });
}

double clsHeaderControl::Bottom() const {
    Procedure proc(QStringLiteral("clsHeaderControl.Bottom"));
    return proc.inner([&] {
        if (m_type != HeaderControlType::GridHeader && m_type != HeaderControlType::NonGridHeader) {
            modAppTrace::MsgBox(QStringLiteral("Bottom property for this header controltype is not implemented yet"),
                                prompt::style::OKOnly | prompt::style::SystemModal);
            return 0.0;
        }
        const forms::Control* buttons = fraButtons();
        if (!buttons) rt::raise(rt::err::ObjectNotSet);
        const double buttonsBottom = buttons->Top() + buttons->Height();
        const forms::Control* grid = FlexGrid();
        // isHidden tests for the grid itself being hidden, not for whether it is on screen, so a
        // grid in a form not yet shown can still count.
        if (m_type == HeaderControlType::NonGridHeader || !grid || grid->widget()->isHidden()) return buttonsBottom;
        // Buttons ending at 1000 and a grid from 200 with height 1500 give 1700; with the grid
        // hidden the result is 1000.
        return std::max(buttonsBottom, grid->Top() + grid->Height());
    });
}

// Leaves 100 below the lowest content, so it has to be called again after the grid is shown,
// hidden or resized.
void clsHeaderControl::SetHeight() {
    if (!m_extender) rt::raise(rt::err::ObjectNotSet);
    m_extender->setHeight(Bottom() + 100);
}

void clsHeaderControl::setEnabled(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderControl.Enabled"));
    proc.inner([&] {
        // A repeated call does nothing, so a button switched off by itself stays off when an
        // already enabled control is enabled again. Going from disabled to enabled does switch
        // every inner control on.
        if (bEnabled == m_enabled) return;
        Enable(bEnabled);
        // Stored only after Enable has returned, so an error there leaves the old state and the
        // next call tries again.
        m_enabled = bEnabled;
    });
}

void clsHeaderControl::Enable(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderControl.Enable"));
    for (forms::Control* control : Controls()) {
        // A control that refuses is passed over.
        const bool done = proc.ignoring([&] {
            control->widget()->setEnabled(bEnabled);
            return true;
        });
        if (!done) GlobalTrace(proc.source(), QStringLiteral("Unable to change enabled state of control"));
    }
    // Qt treats the children of a disabled widget as disabled, so the buttons react only while
    // their frame is enabled too.
    if (forms::Control* buttons = fraButtons()) buttons->widget()->setEnabled(bEnabled);
}

forms::Control* clsHeaderControl::FirstTab() {
    Procedure proc(QStringLiteral("clsHeaderControl.FirstTab"));
    return proc.logged([&] {
        // Only a found control is remembered: a null result is searched for again on the next
        // call, while later changes to the tab order do not alter one already found.
        if (m_firstTab) return m_firstTab;
        qint32 best = -1;
        for (forms::Control* control : Controls()) {
            bool stops = false;
            proc.ignoring([&] { stops = control->TabStop(); });
            if (!stops) continue;
            const qint32 index = m_host->TabIndex(*control);
            // -1 means none found yet. Indexes 5, 2, 7 end with the control at 2, and of two equal
            // indexes the one added earlier wins.
            if (best < 0 || index < best) {
                best = index;
                m_firstTab = control;
            }
            // No index comes before 0, so the search can stop.
            if (best == 0) break;
        }
        return m_firstTab;
    });
}

// Call after Init, as the buttons are looked up now and kept. Each call destroys the switches
// given out before, so pointers from an earlier call must no longer be used.
FormControls clsHeaderControl::Switches() {
    m_switches.clear();
    auto keep = [&](std::unique_ptr<Switch> made) {
        // The vector owns the switches through unique_ptr, so growing it moves the owners and the
        // plain pointers returned here stay valid.
        m_switches.push_back(std::move(made));
        return m_switches.back().get();
    };
    FormControls controls;
    controls.control = keep(std::make_unique<ControlSwitch>(*this));
    controls.confirm = keep(std::make_unique<ButtonSwitch>(ConfirmButton()));
    controls.reset = keep(std::make_unique<ButtonSwitch>(ResetButton()));
    controls.search = keep(std::make_unique<ButtonSwitch>(SearchButton()));
    controls.help = keep(std::make_unique<ButtonSwitch>(HelpButton()));
    return controls;
}

}  // namespace header

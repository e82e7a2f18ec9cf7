#pragma once
// A header form's user control as the form engine draws it on the host form: the wrapper
// (clsHeaderControl) with the buttons' events, the dividers between frames, the layout of
// buttons and grid, and the place where the form's fields make their input controls.
#include "HeaderFormLinks.h"
#include "clsHeaderControl.h"
#include "dialogarea/inputcontrols/InputControlLinks.h"

#include <QPointer>
#include <memory>

namespace header {

class HeaderButtonEvents;

class HeaderControlWrapper : public ControlWrapper, private inputcontrols::InputHeaderForm {
public:
    // Adds the grid or non-grid control to the host form, across its width at the top left.
    HeaderControlWrapper(forms::Form& objHost, clsHeaderInstance& objForm, bool bWithGrid);
    ~HeaderControlWrapper() override;
    HeaderControlWrapper(const HeaderControlWrapper&) = delete;
    HeaderControlWrapper& operator=(const HeaderControlWrapper&) = delete;

    clsHeaderControl& Control() { return m_control; }

    // ---- ControlWrapper
    FormControls Switches() override { return m_control.Switches(); }
    double Width() const override;
    // "Line<n>_<header ID>", bright white, across the control.
    void AddFrameDivider(double fTop) override;
    void PlaceButtonFrame(double fFramesBottom) override;
    double LayoutButtons(double fFramesBottom) override;
    void setVisible(bool bVisible) override;
    void SetFocus() override;
    forms::Control* Extender() override { return m_control.HeaderControl(); }
    inputcontrols::InputHeaderForm& InputForm() override { return *this; }

private:
    // ---- InputHeaderForm
    QString HeaderID() const override;
    forms::Form& DialogControls() override { return m_host; }
    // The form's summary's own control; error 91 for a form without summary.
    forms::Form& SummaryControls() override;
    forms::Control* DialogContainer() override { return m_control.HeaderControl(); }
    inputcontrols::GridCellGeometry HeaderGrid() const override;
    QString SearchTypeAhead() const override;
    void setSearchTypeAhead(const QString& sText) override;
    // The framer here keeps no flag of where the focus is.
    void setFramerFieldFocus(bool) override {}
    QString procedureDate() const override;

    forms::Form& m_host;
    clsHeaderInstance& m_form;
    clsHeaderControl m_control;
    std::unique_ptr<HeaderButtonEvents> m_events;
    // The form's keys claimed from the window's shortcuts (forms::claimKeys).
    QPointer<QObject> m_keyClaim;
    qint32 m_dividerCount = 0;
};

}  // namespace header

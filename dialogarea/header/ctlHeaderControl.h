#pragma once
// The user controls a header form is drawn on: ctlGridHeader (buttons below each other and
// the visit/order grid) and ctlNonGridHeader (buttons in a row). The control is a widget
// that the host form creates by its identifier; its designed parts are controls of the
// host form inside it, so they keep the form's twips, names and tab order like the fields
// that are added to it later.
#include <QWidget>

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace header {

class ctlHeaderControl : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kGridClassName = "QuillonMT.ctlGridHeader";
    static constexpr const char* kNonGridClassName = "QuillonMT.ctlNonGridHeader";
    explicit ctlHeaderControl(QWidget* parent) : QWidget(parent) {}

    // Adds the designed parts to the host form inside this control (self); their names end
    // in the control's own name, so every header form has its own.
    void Build(forms::Form& objHost, forms::Control& objSelf, bool bWithGrid);
    forms::Control* ConfirmButton() const { return m_confirm; }
    forms::Control* ResetButton() const { return m_reset; }
    forms::Control* SearchButton() const { return m_search; }
    forms::Control* HelpButton() const { return m_help; }
    forms::Control* fraButtons() const { return m_buttons; }
    // The grid header's only.
    forms::Control* FlexGrid() const { return m_grid; }

private:
    forms::Control* m_confirm = nullptr;
    forms::Control* m_reset = nullptr;
    forms::Control* m_search = nullptr;
    forms::Control* m_help = nullptr;
    forms::Control* m_buttons = nullptr;
    forms::Control* m_grid = nullptr;
};

// Makes both controls known to the forms by their identifiers.
void registerHeaderControls();

}  // namespace header

#pragma once
// clsHeaderControl: the wrapper of a header form's user control. It creates the grid or
// non-grid control on the host form, hands out its buttons, frame and grid, sizes it to
// its content, enables and disables it as a whole and finds its first tab stop. It also
// gives the header form its buttons and control as switches.
#include "HeaderFormLinks.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <memory>
#include <vector>

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace header {

class ctlHeaderControl;

using HeaderControlType = HEADERCONTROLTYPE;

class clsHeaderControl {
public:
    clsHeaderControl();
    ~clsHeaderControl();
    clsHeaderControl(const clsHeaderControl&) = delete;
    clsHeaderControl& operator=(const clsHeaderControl&) = delete;

    // A type other than the two headers is reported and raises.
    void Init(forms::Form& objHostForm, HeaderControlType eType, const QString& sHeaderID);
    forms::Control* ConfirmButton() const;
    forms::Control* ResetButton() const;
    forms::Control* HelpButton() const;
    forms::Control* SearchButton() const;
    forms::Control* fraButtons() const;
    forms::Control* FlexGrid() const;
    forms::Control* HeaderControl() const;
    // The host form's controls inside the user control, in the order they were added.
    std::vector<forms::Control*> Controls() const;
    // At the top left of the host form across its width (twips).
    void SizeControl(double dHostWidth);
    double Bottom() const;
    void SetHeight();
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool bEnabled);
    // The tab stop with the lowest tab index, found once; null when nothing stops the tab key.
    forms::Control* FirstTab();
    // The user control and its four buttons as the header form switches them.
    FormControls Switches();

private:
    class ButtonSwitch;
    class ControlSwitch;
    void Enable(bool bEnabled);

    forms::Form* m_host = nullptr;
    HeaderControlType m_type = HeaderControlType::NonGridHeader;
    forms::Control* m_extender = nullptr;
    ctlHeaderControl* m_control = nullptr;
    bool m_enabled = true;
    forms::Control* m_firstTab = nullptr;
    std::vector<std::unique_ptr<Switch>> m_switches;
};

}  // namespace header

#pragma once
// The input control of pick-list fields: a combo box whose typing moves the selection of
// the pick list's shared drop-down list box; the value handed over is the selected entry.
#include "ControlEvents.h"
#include "IInputControlImpl.h"
#include "InputControlLinks.h"
#include "PickListLinks.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace forms {
class ComboBox;
class Control;
}  // namespace forms

namespace inputcontrols {

class clsICEComboListbox : public IInputControl {
public:
    void Init(InputRegion& objRegion, InputHeaderForm& objHeader, std::shared_ptr<PickList> objSearchList, bool bDisplayedFromGrid);
    forms::Control* ComboBox() const { return m_ComboBox; }
    std::shared_ptr<IInputControlImpl> Implementation() override;
    void TearDown() override;

    // The combo box's events.
    void m_ComboBox_Change();
    void m_ComboBox_DropDown();
    void m_ComboBox_GotFocus();
    void m_ComboBox_KeyDown(qint16 nKeyCode, qint16 nShift);
    void m_ComboBox_KeyUp(qint16 nKeyCode, qint16 nShift);
    void m_ComboBox_LostFocus();

private:
    void DefineInputControl(InputRegion& objRegion);
    void PlaceListBox();
    void listenToHub();
    void listenToListBox();
    void UpdateValues(bool bEnableConfirm, bool bSetFocus);
    void Display(bool bShow);
    // The list side.
    void ShowListBox();
    void HideListBox();
    void UpdateListSelection(bool bSkipFocus);
    void TransferCurListEntry();
    bool SelectionMatchesComboText();
    void HandleScrollKey(qint16 nKeyCode);
    void comboKeyDown(qint16 nKeyCode, qint16 nShift);
    void comboKeyUp(qint16 nKeyCode, qint16 nShift);
    void focusCombo();
    bool ownsListBox() const;
    forms::ComboBox& combo() const;
    QString labelName() const;

    std::shared_ptr<IInputControlImpl> m_objInputControlImpl;
    forms::Control* m_ComboBox = nullptr;
    QPointer<forms::ComboBox> m_combo;
    QPointer<ControlEvents> m_events;
    // Shared, so a header made again while this control lives leaves it its own list.
    std::shared_ptr<PickList> m_objSearchList;
    SuperListBox* m_lstSearchEntries = nullptr;
    forms::Control* m_lblLabel = nullptr;
    InputHeaderForm* m_objHeader = nullptr;
    bool m_bMouseDownInList = false;
    bool m_bKeyDownReceived = false;
    bool m_bReceivedKeyWithAlt = false;
    bool m_bDropDownClicked = false;
    // While the refusal box or a focus move of this control's own runs, leaving the combo
    // box is not the user leaving the field.
    bool m_bOwnFocusMove = false;
    QString m_sKeyLogName;
    float m_sngListTop = 0;
    float m_sngListLeft = 0;
    bool m_bDisplayedFromGrid = false;
    bool m_bHandleScrollKey = false;
    std::vector<com::Subscription> m_subscriptions;
};

}  // namespace inputcontrols

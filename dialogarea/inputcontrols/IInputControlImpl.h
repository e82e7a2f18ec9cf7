#pragma once
// The hub between one field input control and the field that owns it: the flags both sides
// need and one event per request, each handled by one side. Events are delivered
// synchronously and listeners may call back into the hub while one runs.
#include "dialogarea/DialogLinks.h"
#include "dialogarea/header/clsFieldValStrings.h"
#include "platform/com/Events.h"

#include <QString>
#include <memory>

namespace forms {
class Control;
}

namespace inputcontrols {

class IInputControlImpl : public dialogarea::IInputControlImpl {
public:
    // Control side.
    com::Event<bool, qint32> ChangeFontEvent;  // ChangeFont, raised by the operation of that name
    com::Event<qint32, const QString&> ValueInitialized;
    com::Event<> CurrentValueApplied;
    com::Event<bool> Visible;
    com::Event<> SetFocus;
    com::Event<> Clear;
    com::Event<> Highlight;
    com::Event<> AppliedInputToSearch;
    // Owner side.
    com::Event<const clsFieldValStrings&> ValueChanged;
    com::Event<> Reset;
    com::Event<qint32, const QString&> ShowDialog;
    com::Event<> GotFocus;
    com::Event<> LostFocus;
    com::Event<> MouseClick;

    void ApplyCurrentValue();
    void Init(forms::Control* objControl, bool bIsGridOverride);
    // While the control shows the value, its own edit reports do not count as edits.
    void InitValue(qint32 eValueType, const QString& sValue);
    void ChangeFont(bool bBold, qint32 nColor);
    // The owner recalculates the Confirm state after every listener has reset.
    void Fire_Reset();
    void Fire_ValueChanged(const clsFieldValStrings& objValues, bool bEnableConfirm);
    bool IsGridOverrideControl() const;
    void Show();
    void Hide();

    // The platform control's place in twips; error 91 before Init.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float f);
    void setTop(float f);
    void setWidth(float f);
    void setHeight(float f);
    void Move();

    bool ChangeInProcess() const { return m_bChangeInProcess; }
    void setChangeInProcess(bool b);
    forms::Control* Control() const { return m_objControl; }
    bool ValueRequired() const { return m_bValueRequired; }
    void setValueRequired(bool b) { m_bValueRequired = b; }

    void Fire_ShowDialog(qint32 eDialogType, const QString& sFirstChar);
    void Fire_GotFocus();
    void Fire_SetFocus() override;
    void Fire_LostFocus();
    void Fire_Highlight();
    void Fire_Clear();
    void Fire_AppliedInputToSearch();
    void Fire_MouseClick();

private:
    forms::Control& control() const;

    bool m_bIsGridOverrideControl = false;
    bool m_bChangeInProcess = false;
    bool m_bValueRequired = false;
    bool m_bInitializingValue = false;
    forms::Control* m_objControl = nullptr;
};

// What an owner holds of its input control.
class IInputControl {
public:
    virtual ~IInputControl() = default;
    // The owner keeps its own reference; error 91 after TearDown.
    virtual std::shared_ptr<IInputControlImpl> Implementation() = 0;
    // Lets go of the hub and the platform controls; leaves them on the form.
    virtual void TearDown() = 0;
};

}  // namespace inputcontrols

#pragma once
// The input control of date, time and date-and-time fields: a date picker in the
// institution's pattern for the field's kind, which can also hold no date (an unchecked
// box before a greyed date, in italics while unfocused). P sets the procedure date, T now,
// F3 no date; the owner receives the picker's date written in the pattern.
#include "ControlEvents.h"
#include "IInputControlImpl.h"
#include "InputControlLinks.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace forms {
class Control;
class DatePicker;
}  // namespace forms

namespace inputcontrols {

class clsICEDateTime : public IInputControl {
public:
    // Errors are reported to the user, not passed on.
    void Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid);
    forms::Control* DTPicker() const { return m_DTPicker; }
    std::shared_ptr<IInputControlImpl> Implementation() override { return m_objInputControlImpl; }
    void TearDown() override;
    // The value text: empty while the picker holds no date.
    QString CurrentDatePickerValue() const;

    void m_DTPicker_Change();
    void m_DTPicker_KeyDown(qint16 nKeyCode, qint16 nShift);
    void m_DTPicker_KeyPress(qint16 nKeyAscii);
    void m_DTPicker_KeyUp(qint16 nKeyCode, qint16 nShift);
    void m_DTPicker_GotFocus();
    void m_DTPicker_LostFocus();

private:
    void DefineInputControl(InputRegion& objRegion);
    void listenToHub();
    void SetFormat();
    void SetUndefined(bool bSignalChange);
    void SetDate(const QString& sText);
    void RefreshDatePicker(QString sText);
    void SetToProcDate(bool bWarn);
    void InitEnabledState(qint16 nKeyCode);
    void SignalChangeInProcess();
    void ClearGridDTPicker();
    void handOver(bool bEnableConfirm);
    void Display(bool bShow);
    bool italic() const;
    void setItalic(bool b);
    forms::DatePicker& picker() const;

    std::shared_ptr<IInputControlImpl> m_objInputControlImpl;
    forms::Control* m_DTPicker = nullptr;
    QPointer<forms::DatePicker> m_picker;
    std::vector<QPointer<ControlEvents>> m_events;
    QString m_sDateFormat;
    forms::Control* m_lblLabel = nullptr;
    InputHeaderForm* m_objHeader = nullptr;
    bool m_bDisplayedFromGrid = false;
    qint32 m_eGuiType = gui::gtDate;
    std::vector<com::Subscription> m_subscriptions;
};

}  // namespace inputcontrols

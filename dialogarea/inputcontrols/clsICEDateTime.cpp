/*
 * Keeps a date picker and the owner's value in step by way of the hub, m_objInputControlImpl.
 * Values from the hub pass through RefreshDatePicker, which ends in SetDate or SetUndefined; edits
 * by the user raise the hub's change-in-process flag, and handOver sends the picker's text out on
 * focus loss or on certain keys. An empty picker value means no date, and the italic font marks
 * that state and also decides whether emptying counts as a change. Init has to run before any
 * event is handled, and after TearDown the event handlers find no hub and return.
 */
#include "clsICEDateTime.h"

#include "FieldControls.h"
#include "TextBoxHub.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Control.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>

namespace inputcontrols {

using trace::Procedure;

namespace {
constexpr qint32 kCustomFormat = 3;
constexpr qint16 kKeyT = 84, kTab = 9, kEscape = 27;

QString at(const QString& name) { return QStringLiteral("clsICEDateTime.") + name; }
// Written as text because SetDate parses text: 5 March 2024 at 2:07 pm becomes 03/05/2024
// 14:07:00.
QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")); }
}  // namespace

void clsICEDateTime::Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid) {
    Procedure proc(at(QStringLiteral("Init")));
    proc.topLevel([&] {
        // The header must be set before DefineInputControl uses it, and the hub must exist before
        // listenToHub dereferences it. In a grid no label is made and m_lblLabel stays null.
        m_objHeader = &objHeader;
        m_bDisplayedFromGrid = bDisplayedFromGrid;
        if (!bDisplayedFromGrid) m_lblLabel = &DefineLabel(objRegion, objHeader, false);
        m_objInputControlImpl = std::make_shared<IInputControlImpl>();
        DefineInputControl(objRegion);
        listenToHub();
    });
}

void clsICEDateTime::DefineInputControl(InputRegion& objRegion) {
    Procedure proc(at(QStringLiteral("DefineInputControl")));
    proc.inner([&] {
        m_eGuiType = objRegion.GuiType();
        dialogarea::DialogState* state = modCaseHeader::StateMain();
        if (!state) rt::raise(91);
        // This copy serves to measure the picker's width in a grid cell. SetFormat fetches the
        // pattern anew whenever it runs.
        m_sDateFormat = state->GetDateCustomFormat(m_eGuiType, true);
        forms::Form& host = m_objHeader->DialogControls();
        m_DTPicker = &AddFieldControl(*m_objHeader, false, QStringLiteral("MSComCtl2.DTPicker"),
                                      FieldControlName(QStringLiteral("DTPicker"), objRegion.fieldTypeID(), m_bDisplayedFromGrid));
        m_picker = m_DTPicker->as<forms::DatePicker>();
        host.setTabIndex(*m_DTPicker, objRegion.TabIndex() + 1);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("DTPicker \"") + objRegion.Label() + QStringLiteral("\" tabindex = ") +
                                                    QString::number(host.TabIndex(*m_DTPicker)));
        // The picker is both sender and context, so the connection ends with it, and TearDown can
        // cut it by naming the picker on both sides.
        QObject::connect(m_picker, &forms::DatePicker::Change, m_picker, [this] { m_DTPicker_Change(); });
        // The keys and the focus go to the picker's parts, its date or, while it holds none,
        // its check box, before the picker itself sees them.
        for (QWidget* part : {static_cast<QWidget*>(m_picker->editor()), static_cast<QWidget*>(m_picker->checkBox())}) {
            // Both parts lead to the same handlers, so a key or focus change is treated alike
            // whether the picker holds a date or not. TearDown deletes these objects.
            auto* events = new ControlEvents(*part);
            m_events.push_back(events);
            events->GotFocus = [this] { m_DTPicker_GotFocus(); };
            events->LostFocus = [this] { m_DTPicker_LostFocus(); };
            events->KeyDown = [this](qint16 k, qint16 s) { m_DTPicker_KeyDown(k, s); };
            events->KeyUp = [this](qint16 k, qint16 s) { m_DTPicker_KeyUp(k, s); };
            events->KeyPress = [this](qint16 c) { m_DTPicker_KeyPress(c); };
        }
        m_picker->setVisible(false);
        // A grid picker gets its format with its first value and its position in Display, because
        // the cell is not known yet.
        if (m_bDisplayedFromGrid) return;
        SetFormat();
        // False, because starting without a date is not an edit.
        SetUndefined(false);
        modCaseHeader::PositionControl(*m_DTPicker, objRegion.InputControlRect());
    });
}

void clsICEDateTime::listenToHub() {
    IInputControlImpl& hub = *m_objInputControlImpl;
    const auto logged = [](const char* name, std::function<void()> body, qint32 severity = 2) {
        return LoggedHubHandler(QStringLiteral("clsICEDateTime"), name, std::move(body), severity);
    };
    m_subscriptions.push_back(hub.ValueInitialized.subscribe([this](qint32, const QString& sValue) {
        Procedure proc(at(QStringLiteral("m_objInputControlImpl_ValueInitialized")));
        proc.topLevel([&] { RefreshDatePicker(sValue); });
    }));
    m_subscriptions.push_back(hub.CurrentValueApplied.subscribe(logged("CurrentValueApplied", [this] {
        const QString source = at(QStringLiteral("m_objInputControlImpl_CurrentValueApplied"));
        // The value is patient data: heavy-debug level only.
        modAppTrace::GlobalTrace(source, QStringLiteral("Entering sub.  DTPicker.Value = ") + CurrentDatePickerValue() + QStringLiteral(".  IsNull = ") +
                                             (picker().Value() ? "False" : "True"),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        // Passes the current value on without enabling confirmation, unlike the hand-overs that
        // follow a user's key or focus loss.
        handOver(false);
        modAppTrace::GlobalTrace(source, QStringLiteral("Exiting sub"));
    })));
    m_subscriptions.push_back(hub.Clear.subscribe(logged("Clear", [this] {
        // The flag is lowered after the picker is emptied, so a cleared field is not handed over
        // as an edit when it loses focus.
        SetUndefined(false);
        m_objInputControlImpl->setChangeInProcess(false);
    })));
    m_subscriptions.push_back(hub.SetFocus.subscribe(logged("SetFocus", [this] { picker().setFocus(); }, 4)));
    m_subscriptions.push_back(hub.Highlight.subscribe(logged("Highlight", [this] { picker().setFocus(); })));
    m_subscriptions.push_back(hub.Visible.subscribe([this](bool bShow) {
        Procedure proc(at(QStringLiteral("m_objInputControlImpl_Visible")));
        proc.logged([&] { Display(bShow); });
    }));
}

forms::DatePicker& clsICEDateTime::picker() const {
    // The guarded pointer turns null when the widget is destroyed, so late use raises an error
    // instead of reaching a dead object.
    if (!m_picker) rt::raise(91);
    return *m_picker;
}

bool clsICEDateTime::italic() const { return picker().font().italic(); }

void clsICEDateTime::setItalic(bool b) {
    QFont font = picker().font();
    font.setItalic(b);
    picker().setFont(font);
}

void clsICEDateTime::SetFormat() {
    picker().setFormat(kCustomFormat);
    picker().setCustomFormat(modCaseHeader::StateMain()->GetDateCustomFormat(m_eGuiType, true));
}

void clsICEDateTime::SetUndefined(bool bSignalChange) {
    // Italic means the field already shows no date, so emptying it again is no change. This must
    // be read before the font is set below. With a date shown in upright type, a first erase
    // signals a change; a second one straight after finds italics and does not.
    if (italic()) bSignalChange = false;
    picker().setCheckBox(true);
    SetFormat();
    // The value is set to now and then removed, so the last date the picker held is the current
    // one and not the erased one.
    picker().setValue(QDateTime::currentDateTime());
    setItalic(true);
    picker().setValue(std::nullopt);
    if (bSignalChange) SignalChangeInProcess();
}

// Shows a date in upright type, or falls back to no date if the text cannot be converted. It
// signals no change itself; callers acting for the user do that. With a pattern that shows only
// the day, 03/05/2024 14:07:00 ends up as 03/05/2024.
void clsICEDateTime::SetDate(const QString& sText) {
    try {
        picker().setCheckBox(false);
        setItalic(false);
        SetFormat();
        // Read back through the pattern: the picker keeps only what the pattern shows.
        picker().setValue(rt::CDate(sText));
        picker().setValue(rt::CDate(picker().Text()));
    } catch (...) {
        SetUndefined(false);
    }
}

void clsICEDateTime::RefreshDatePicker(QString sText) {
    Procedure proc(at(QStringLiteral("RefreshDatePicker")));
    proc.inner([&] {
        // The zone is removed first so that both the validity test and the conversion work on the
        // bare date. Text that fails the test empties the picker without signalling a change.
        sText = modQuillonClientUtils::sfnRemoveTimeZone(sText);
        if (modCaseHeader::ValidDate(sText))
            SetDate(sText);
        else
            SetUndefined(false);
    });
}

void clsICEDateTime::SetToProcDate(bool bWarn) {
    // A known procedure date wins. Without one, the P key (bWarn true) brings a message and leaves
    // the picker as it is, while the first key in an empty field (bWarn false) fills in the
    // current time.
    const QString sProcDate = m_objHeader->procedureDate();
    if (!sProcDate.isEmpty())
        RefreshDatePicker(sProcDate);
    else if (bWarn)
        modAppTrace::MsgBox(QStringLiteral("No procedure date has been specified yet for this dictation"), prompt::style::OKOnly,
                            QStringLiteral("Quillon MT"), 3);
    else
        SetDate(nowText());
}

// Gives an empty field a starting date at its first key: T takes the current time, and another
// key, such as a digit, takes the procedure date or, failing that, the current time.
void clsICEDateTime::InitEnabledState(qint16 nKeyCode) {
    picker().setEnabled(true);
    setItalic(false);
    SetFormat();
    if (nKeyCode == kKeyT)
        SetDate(nowText());
    else
        SetToProcDate(false);
}

void clsICEDateTime::SignalChangeInProcess() {
    modAppTrace::GlobalTrace(at(QStringLiteral("SignalChangeInProcess")), QStringLiteral("Entering sub"));
    // Focus loss, shortcuts and hot keys in a grid consult this flag to decide whether there is
    // something to hand over.
    m_objInputControlImpl->setChangeInProcess(true);
    modCaseHeader::EnableConfirmButton();
}

void clsICEDateTime::ClearGridDTPicker() {
    SetUndefined(false);
    picker().setVisible(false);
}

QString clsICEDateTime::CurrentDatePickerValue() const { return picker().Value() ? picker().Text() : QString(); }

// Reads the picker at the moment of the call, so callers must set or empty it first and hide or
// clear a finished grid picker's value afterwards.
void clsICEDateTime::handOver(bool bEnableConfirm) { m_objInputControlImpl->Fire_ValueChanged(FieldValue(CurrentDatePickerValue()), bEnableConfirm); }

void clsICEDateTime::Display(bool bShow) {
    // A true result means the form case is already dealt with; what follows places the picker over
    // a grid cell.
    if (ShowOrHideOnForm(*m_DTPicker, m_lblLabel, m_bDisplayedFromGrid, bShow)) return;
    const GridCellGeometry grid = m_objHeader->HeaderGrid();
    dialogarea::clsContainerForm* host = modCaseHeader::ContainerForm();
    if (!host) rt::raise(91);
    // Room for the pattern, four wide letters and two scroll bar widths: a measured text of 120
    // and a bar of 17 give 120 + 34 = 154. The height is one and a half text lines, so 16 gives
    // 24.
    const double width = host->TextWidth(m_sDateFormat + QStringLiteral("WWWW")) +
                         2.0 * host->SystemMetric(dialogarea::SYSTEM_METRIC::VerticalScrollBarWidth);
    const double height = 1.5 * host->Form().TextHeight(QStringLiteral("H"));
    // The corner lies 5 units above and left of the cell: a grid at 100 with the cell at 40 puts
    // the left edge at 135.
    m_DTPicker->setGeometry(grid.GridLeft + grid.CellLeft - 5, grid.GridTop + grid.CellTop - 5, width, height);
    picker().setVisible(true);
    m_DTPicker->ZOrder(0);
    picker().setFocus();
}

void clsICEDateTime::TearDown() {
    // Subscriptions go before the hub they belong to. Once the hub is gone, an event raised during
    // the remaining steps returns at its handler's first test.
    m_subscriptions.clear();
    m_objInputControlImpl.reset();
    if (m_picker) QObject::disconnect(m_picker, nullptr, m_picker, nullptr);
    // The guarded pointers read null for objects already destroyed, and deleting null does
    // nothing. A second TearDown finds the list empty.
    for (const QPointer<ControlEvents>& events : m_events) delete events.data();
    m_events.clear();
    m_picker.clear();
    m_DTPicker = nullptr;
    m_lblLabel = nullptr;
}

void clsICEDateTime::m_DTPicker_Change() {
    Procedure proc(at(QStringLiteral("m_DTPicker_Change")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        // A changed value means the field now holds a date, so the check box and italics of the
        // empty state go. The value itself is not handed over yet; the raised flag leaves that to
        // a later key or the loss of focus.
        picker().setCheckBox(false);
        picker().setEnabled(true);
        setItalic(false);
        SetFormat();
        SignalChangeInProcess();
    });
}

void clsICEDateTime::m_DTPicker_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_DTPicker_KeyDown")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        modAppTrace::GlobalTrace(proc.source(), m_DTPicker->Name() + QStringLiteral(") Key=%1 .Shift = %2").arg(nKeyCode).arg(nShift));
        IInputControlImpl& hub = *m_objInputControlImpl;
        // Erasing is done at key up. Without this return, an erase key in an empty field would
        // reach the last branch and fill in a date.
        if (modCaseHeader::EraseKeyCode(nKeyCode)) return;
        if (modCaseHeader::IsHotKey(nKeyCode)) {
            // On the main form a hot key hands nothing over here; a pending change there goes out
            // when focus is lost.
            if (m_bDisplayedFromGrid && hub.ChangeInProcess()) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Hotkey pressed in grid while change in process."));
                handOver(true);
            }
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            // The pending date goes out before the shortcut runs, so the command does not act on
            // the older value.
            if (hub.ChangeInProcess()) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Handling shortcut.  Change in process."));
                handOver(true);
            }
            modCaseHeader::HandleShortCut(nKeyCode, nShift);
        } else if (!picker().Value() && nKeyCode != kEscape && nKeyCode != kTab) {
            // Esc and Tab leave an undefined field undefined: they are not the start of a date.
            InitEnabledState(nKeyCode);
            hub.setChangeInProcess(true);
            handOver(true);
        }
    });
}

void clsICEDateTime::m_DTPicker_KeyPress(qint16 nKeyAscii) {
    Procedure proc(at(QStringLiteral("m_DTPicker_KeyPress")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        // Kept to tell at the end whether the key altered the value text.
        const QString before = CurrentDatePickerValue();
        if (nKeyAscii == 'P' || nKeyAscii == 'p') {
            SetToProcDate(true);
            picker().keyAnswered();
        } else if (nKeyAscii == 'T' || nKeyAscii == 't') {
            SetDate(nowText());
            picker().keyAnswered();
        } else if (nKeyAscii >= '0' && nKeyAscii <= '9') {
            // A digit counts as an edit at once, even if the value text has not changed yet.
            SignalChangeInProcess();
        }
        // The date a key gave is the user's edit: it reaches the owner as a typed one does.
        if (CurrentDatePickerValue() != before && !m_objInputControlImpl->ChangeInProcess()) SignalChangeInProcess();
    });
}

void clsICEDateTime::m_DTPicker_KeyUp(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_DTPicker_KeyUp")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        // The key's character is what the user typed: heavy-debug level only.
        modAppTrace::GlobalTrace(proc.source(), m_DTPicker->Name() + QStringLiteral(") Key=") + modCaseHeader::KeyCodes().sfnLowerCaseCharFromKeyCode(nKeyCode) +
                                                    QStringLiteral(".Shift = %1").arg(nShift),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        IInputControlImpl& hub = *m_objInputControlImpl;
        if (modCaseHeader::EraseKeyCode(nKeyCode)) {
            // A required field keeps its date: the message is shown and nothing is emptied or
            // handed over. In a grid there is no label, so the message gets an empty caption.
            if (hub.ValueRequired()) {
                ShowRequiredFieldMessage(m_bDisplayedFromGrid || !m_lblLabel ? QString() : m_lblLabel->Text());
                return;
            }
            // Emptied before the hand-over, so that the owner receives an empty text.
            SetUndefined(true);
            if (m_bDisplayedFromGrid) picker().setVisible(false);
            handOver(true);
        } else if (modCaseHeader::IsHotKey(nKeyCode) || modCaseHeader::isShortCut(nKeyCode, nShift)) {
            return;
        } else if (modCaseHeader::RetrieveValue(nKeyCode)) {
            // In a grid the edit is dropped by emptying and hiding the picker, with no hand-over
            // in this branch. On the main form the owner is asked to reset the value.
            if (m_bDisplayedFromGrid) {
                SetUndefined(false);
                picker().setVisible(false);
            } else {
                hub.Fire_Reset();
            }
        } else if (modCaseHeader::IsEnterKey(nKeyCode) && m_bDisplayedFromGrid) {
            // Must precede the clearing, which would otherwise leave an empty text to hand over.
            handOver(true);
            ClearGridDTPicker();
        }
    });
}

void clsICEDateTime::m_DTPicker_GotFocus() {
    Procedure proc(at(QStringLiteral("m_DTPicker_GotFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        modAppTrace::GlobalTrace(proc.source(), m_DTPicker->Name());
        // An empty field is upright while focused. This also lets an erase in it count as a
        // change, since SetUndefined tests for italics.
        if (!picker().Value()) setItalic(false);
        m_objInputControlImpl->Fire_GotFocus();
    });
}

void clsICEDateTime::m_DTPicker_LostFocus() {
    Procedure proc(at(QStringLiteral("m_DTPicker_LostFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        if (m_bDisplayedFromGrid) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("DateControl in grid lost focus"));
            picker().setVisible(false);
        }
        // The value goes out before the focus event, so a listener to the latter already has the
        // new date. On the main form that event fires only after a change; an unchanged empty
        // field just gets its italics back.
        if (m_objInputControlImpl->ChangeInProcess()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Change in process."));
            handOver(true);
            if (!m_bDisplayedFromGrid) m_objInputControlImpl->Fire_LostFocus();
        } else if (!m_bDisplayedFromGrid && !picker().Value()) {
            setItalic(true);
        }
    });
}

}  // namespace inputcontrols

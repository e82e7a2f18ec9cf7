/*
 * Connects a single-line text box with the hub object through which the rest of the header code
 * drives an input control. Init builds the text box, then the hub, then subscribes to the hub's
 * events; commands such as focus, clear or show arrive that way, while the box's own events are
 * turned into hub notifications. Edits are tracked by the hub's change-in-process flag: a text
 * change sets it, and the key and focus handlers read it to decide whether to hand the text over.
 * The grid flag, fixed in Init, selects between a box laid over a grid cell and a placed box with
 * a label. After TearDown the hub is null, and the box's event handlers return at once.
 */
#include "clsICEFreeText.h"

#include "ControlEvents.h"
#include "FieldControls.h"
#include "editor/dialogarea/clsContainerForm.h"
#include "editor/dialogarea/modCaseHeader.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

namespace inputcontrols {

using trace::Procedure;

namespace {
constexpr qint16 kKeyP = 80, kKeyU = 85, kAltShift = 5;

QString at(const QString& name) { return QStringLiteral("clsICEFreeText.") + name; }
void traceAt(const QString& name, const QString& message, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
    modAppTrace::GlobalTrace(at(name), message, level);
}
}  // namespace

// The header and the grid flag are stored first because DefineInputControl reads both. An error
// raised on the way passes to the caller.
void clsICEFreeText::Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid, bool bIsSummary) {
    Procedure proc(at(QStringLiteral("Init")));
    proc.inner([&] {
        m_objHeader = &objHeader;
        m_bDisplayedFromGrid = bDisplayedFromGrid;
        if (bDisplayedFromGrid) {
            // The name prefixes the key log entries. A field labelled MRN logs as
            // "MRN_TextBox_KeyUp" on the form and, under header 4, as "Grid4_MRN_TextBox_KeyUp" in
            // the grid.
            m_sKeyLogName = QStringLiteral("Grid") + objHeader.HeaderID() + QStringLiteral("_") + objRegion.Label() + QStringLiteral("_TextBox_");
        } else {
            m_lblLabel = &DefineLabel(objRegion, objHeader, bIsSummary);
            m_sKeyLogName = objRegion.Label() + QStringLiteral("_TextBox_");
        }
        DefineInputControl(objRegion, bIsSummary);
        // Made after the text box, so a box event raised during the set-up finds no hub and is
        // dropped instead of counting as a user's change.
        m_objInputControlImpl = std::make_shared<IInputControlImpl>();
        listenToHub();
    });
}

void clsICEFreeText::DefineInputControl(InputRegion& objRegion, bool bIsSummary) {
    Procedure proc(at(QStringLiteral("DefineInputControl")));
    proc.inner([&] {
        forms::Form& host = bIsSummary ? m_objHeader->SummaryControls() : m_objHeader->DialogControls();
        const QString prefix = bIsSummary ? QStringLiteral("txtSummaryField") : QStringLiteral("txtField");
        m_InputTextBox = &host.Add(QStringLiteral("TextBox"), FieldControlName(prefix, objRegion.fieldTypeID(), m_bDisplayedFromGrid));
        m_edit = m_InputTextBox->as<QLineEdit>();
        // The box stays hidden until the hub's Visible event reaches Display.
        m_edit->setVisible(false);
        listenToTextBox();
        host.setTabIndex(*m_InputTextBox, objRegion.TabIndex() + 1);
        traceAt(QStringLiteral("DefineInputControl"), QStringLiteral("TextBox \"") + objRegion.Label() + QStringLiteral("\" tabindex = ") +
                                                          QString::number(host.TabIndex(*m_InputTextBox)));
        // A grid box is neither locked nor positioned here; it gets its place over the cell each
        // time it is shown. On the form, a summary field is locked even if its region is editable,
        // and it takes the window's colour when there is a container form.
        if (!m_bDisplayedFromGrid) {
            const bool bLocked = bIsSummary || !objRegion.IsEditable();
            m_InputTextBox->setLocked(bLocked);
            if (bLocked && modCaseHeader::ContainerForm())
                m_InputTextBox->setBackColor(forms::toOleColor(modCaseHeader::ContainerForm()->Form().palette().color(QPalette::Window)));
            PositionControl(*m_InputTextBox, objRegion.InputControlRect());
        }
        // Zero or a negative limit means no limit of the field's own; 32767 is QLineEdit's
        // default. A region with MaxChars 20 gets 20, one with 0 gets 32767.
        m_edit->setMaxLength(objRegion.MaxChars() > 0 ? objRegion.MaxChars() : 32767);
    });
}

void clsICEFreeText::listenToTextBox() {
    // The widget is the connection's context, so the connection ends with it. The lambda also
    // captures this control, which is why TearDown cuts the connection while the widget may live
    // on.
    m_changeConnection = QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this] { m_InputTextBox_Change(); });
    auto* events = new ControlEvents(*m_edit);
    // Kept in a QPointer: if the object is destroyed elsewhere first, the pointer turns null and
    // the delete in TearDown does nothing.
    m_events = events;
    events->GotFocus = [this] { m_InputTextBox_GotFocus(); };
    events->LostFocus = [this] { m_InputTextBox_LostFocus(); };
    events->Click = [this] { m_InputTextBox_Click(); };
    events->KeyDown = [this](qint16 k, qint16 s) { m_InputTextBox_KeyDown(k, s); };
    events->KeyUp = [this](qint16 k, qint16 s) { m_InputTextBox_KeyUp(k, s); };
}

void clsICEFreeText::listenToHub() {
    IInputControlImpl& hub = *m_objInputControlImpl;
    // Wraps a handler body so that it runs inside a traced procedure and its errors are logged
    // with the given severity. The generic argument list lets one wrapper serve events with no,
    // one or two parameters.
    const auto handler = [this](const char* name, auto body, qint32 severity = 2) {
        return [this, name, body, severity](auto&&... args) {
            Procedure proc(at(QStringLiteral("m_objInputControlImpl_") + QLatin1String(name)));
            proc.logged([&] { body(args...); }, severity);
        };
    };
    m_hubSubscriptions.push_back(hub.ValueInitialized.subscribe([this](qint32, const QString& sValue) {
        Procedure proc(at(QStringLiteral("m_objInputControlImpl_ValueInitialized")));
        proc.topLevel([&] { edit().setText(sValue); });
    }));
    m_hubSubscriptions.push_back(hub.CurrentValueApplied.subscribe(handler("CurrentValueApplied", [this] {
        traceAt(QStringLiteral("m_objInputControlImpl_CurrentValueApplied"), QStringLiteral("Entering sub"));
        handOver(false);
        traceAt(QStringLiteral("m_objInputControlImpl_CurrentValueApplied"), QStringLiteral("Exiting sub"));
    })));
    m_hubSubscriptions.push_back(hub.Clear.subscribe(handler("Clear", [this] {
        // Emptying the box raises its change event, which sets the change-in-process flag. The
        // flag must therefore be reset after the text; the other way round, a cleared field would
        // count as edited.
        edit().setText(QString());
        m_objInputControlImpl->setChangeInProcess(false);
    })));
    m_hubSubscriptions.push_back(hub.SetFocus.subscribe(handler("SetFocus", [this] {
        // Qt would accept setFocus on a hidden or disabled widget without any error, so the
        // refusal is raised by hand. isVisible is also false while a parent is hidden.
        if (!edit().isVisible() || !edit().isEnabled()) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
        edit().setFocus();
    }, 4)));
    m_hubSubscriptions.push_back(hub.Highlight.subscribe(handler("Highlight", [this] { SelectTextInTextBox(edit()); })));
    m_hubSubscriptions.push_back(hub.ChangeFontEvent.subscribe(handler("ChangeFont", [this](bool bBold, qint32 nColor) {
        for (forms::Control* c : {m_InputTextBox, m_lblLabel}) {
            // A grid box has no label, so the second pointer is null there.
            if (!c) continue;
            QFont font = c->widget()->font();
            font.setBold(bBold);
            c->widget()->setFont(font);
            c->setForeColor(nColor);
        }
    })));
    m_hubSubscriptions.push_back(hub.Visible.subscribe(handler("Visible", [this](bool bShow) { Display(bShow); })));
}

void clsICEFreeText::Display(bool bShow) {
    if (m_bDisplayedFromGrid) {
        Procedure proc(at(QStringLiteral("DisplayFromGrid")));
        proc.inner([&] {
            // The cell is covered anew on every showing because one box can be shown again after
            // the grid has changed.
            if (bShow)
                CoverGridCell(*m_InputTextBox, m_objHeader->HeaderGrid());
            else
                edit().setVisible(false);
        });
        return;
    }
    Procedure proc(at(QStringLiteral("DisplayFromMainDialog")));
    proc.inner([&] {
        edit().setVisible(bShow);
        if (m_lblLabel) m_lblLabel->widget()->setVisible(bShow);
    });
}

std::shared_ptr<IInputControlImpl> clsICEFreeText::Implementation() {
    Procedure proc(at(QStringLiteral("IInputControl_Implementation")));
    return proc.topLevel([&] {
        // There is no hub before Init or after TearDown; the caller gets error 91 instead of a
        // null pointer.
        if (!m_objInputControlImpl) rt::raise(91);
        return m_objInputControlImpl;
    });
}

// The subscriptions go first, so no hub event can reach a half-dismantled control. The text box
// and label are only forgotten, not deleted; they were added to the host form.
void clsICEFreeText::TearDown() {
    Procedure proc(at(QStringLiteral("IInputControl_TearDown")));
    proc.topLevel([&] {
        m_hubSubscriptions.clear();
        m_objInputControlImpl.reset();
        QObject::disconnect(m_changeConnection);
        delete m_events.data();
        m_edit.clear();
        m_InputTextBox = nullptr;
        m_lblLabel = nullptr;
        m_objHeader = nullptr;
    });
}

// The pointer is null after TearDown and also once the widget itself has been destroyed, so use of
// a lost box ends in error 91 rather than a stale access.
QLineEdit& clsICEFreeText::edit() const {
    if (!m_edit) rt::raise(91);
    return *m_edit;
}

QString clsICEFreeText::labelCaption() const { return m_lblLabel ? m_lblLabel->Text() : QString(); }

// Uses the hub without a check; event handlers that call it have to test for the hub first.
void clsICEFreeText::handOver(bool bEnableConfirm) {
    clsFieldValStrings values;
    values.Add(edit().text(), FieldValueType::Default);
    m_objInputControlImpl->Fire_ValueChanged(values, bEnableConfirm);
}

void clsICEFreeText::hideTextBox() { edit().setVisible(false); }

void clsICEFreeText::m_InputTextBox_Change() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_Change")));
    proc.topLevel([&] {
        if (!m_objInputControlImpl) return;
        // Runs for every change of the text, whether typed or set by code, since textChanged does
        // not tell them apart.
        m_objInputControlImpl->setChangeInProcess(true);
        modCaseHeader::EnableConfirmButton();
    });
}

void clsICEFreeText::m_InputTextBox_GotFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_GotFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        traceAt(QStringLiteral("m_InputTextBox_GotFocus"), m_InputTextBox->Name());
        // With the whole text selected, the first key typed replaces the old value.
        SelectTextInTextBox(edit());
        m_objInputControlImpl->Fire_GotFocus();
    });
}

void clsICEFreeText::m_InputTextBox_Click() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_Click")));
    proc.logged([&] {
        if (m_objInputControlImpl) m_objInputControlImpl->Fire_MouseClick();
    });
}

void clsICEFreeText::m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyDown")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        if (modCaseHeader::IsHotKey(nKeyCode)) {
            // On the form a hot key is left alone. In the grid it ends the editing of the cell: a
            // pending change is handed over, then the box is hidden.
            if (!m_bDisplayedFromGrid) return;
            if (m_objInputControlImpl->ChangeInProcess()) {
                traceAt(QStringLiteral("m_InputTextBox_KeyDown"), QStringLiteral("Hotkey pressed in grid while change in process."));
                // The value goes out before the box is hidden, because hiding a focused widget
                // makes it lose focus and can run the lost-focus handler.
                handOver(true);
            }
            hideTextBox();
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            modCaseHeader::HandleShortCut(nKeyCode, nShift);
            // m_edit is tested again after the shortcut has run, as the box may no longer exist by
            // then.
            if (nKeyCode == kKeyU && m_edit) modQuillonClientUtils::RemoveTxtBoxIllegalChars(*m_edit, false);
        }
    });
}

void clsICEFreeText::m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) {
    const QString name = QStringLiteral("m_InputTextBox_KeyUp");
    Procedure proc(at(name));
    proc.logged([&] {
        // A locked box ignores every key release, so Escape, F3 and Enter cannot alter a summary
        // field or one that is not editable.
        if (!m_objInputControlImpl || m_InputTextBox->Locked()) return;
        if (modCaseHeader::RetrieveValue(nKeyCode)) {
            traceAt(name, QStringLiteral("User pressed Escape key to reset value"));
            if (m_bDisplayedFromGrid) hideTextBox();
            m_objInputControlImpl->Fire_Reset();
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            // On release, only P with exactly Alt and Shift is acted on. Every shortcut returns
            // from this branch, so it skips the keystroke log at the end.
            if (nKeyCode == kKeyP && nShift == kAltShift) {
                // The key's character is what the user typed: heavy-debug level only.
                traceAt(name, QStringLiteral("Handling shortcut. Key = ") + modCaseHeader::KeyCodes().sfnUpperCaseCharFromKeyCode(nKeyCode),
                        TRACE_LEVEL::tlHEAVYDEBUG);
                modCaseHeader::HandleShortCut(nKeyCode, nShift);
            }
            return;
        } else if (modCaseHeader::EraseKeyCode(nKeyCode)) {
            // A required value may not be blanked: the user gets a message and the text stays. A
            // grid box has no label, so the message gets an empty caption.
            if (m_objInputControlImpl->ValueRequired()) {
                ShowRequiredFieldMessage(m_bDisplayedFromGrid ? QString() : labelCaption());
            } else {
                traceAt(name, QStringLiteral("User pressed F3 to blank out value."));
                edit().setText(QString());
            }
        } else if (modCaseHeader::IsEnterKey(nKeyCode) && m_bDisplayedFromGrid) {
            // Enter hands over the grid cell's text even if nothing was changed; on the form,
            // Enter has no effect here beyond the log entry.
            handOver(true);
            hideTextBox();
        }
        modCaseHeader::LogKeyStroke(m_sKeyLogName + QStringLiteral("KeyUp"), nKeyCode, nShift);
    });
}

void clsICEFreeText::m_InputTextBox_LostFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_LostFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        // Cleaning comes before the flag is read: removing a character changes the text, sets the
        // flag, and so gets the cleaned value handed over.
        modQuillonClientUtils::RemoveTxtBoxIllegalChars(edit(), true);
        if (m_objInputControlImpl->ChangeInProcess()) {
            traceAt(QStringLiteral("m_InputTextBox_LostFocus"), QStringLiteral("Change in process."));
            handOver(true);
            // A changed grid box is hidden with no lost-focus notice, a changed form field sends
            // one after its value. If nothing changed, only a grid box sends the notice.
            if (m_bDisplayedFromGrid)
                hideTextBox();
            else
                m_objInputControlImpl->Fire_LostFocus();
        } else if (m_bDisplayedFromGrid) {
            m_objInputControlImpl->Fire_LostFocus();
        }
    });
}

}  // namespace inputcontrols

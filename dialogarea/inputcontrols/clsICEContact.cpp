/*
 * Turns keystrokes in a locked text box into requests that go to the owner through the hub,
 * m_objInputControlImpl. Prepare, DefineInputControl and ListenToHub are the steps of Init; after
 * them the hub's Visible event drives Display, and the box's focus and key events drive the
 * handlers. Key down runs shortcuts or asks for the contact dialog, while key up resets or blanks
 * the value. The chosen contact is not written into the box by this code; what it hands over
 * itself is the empty value.
 */
#include "clsICEContact.h"

#include "FieldControls.h"
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/EditorFace.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

namespace inputcontrols {

using trace::Procedure;

namespace {
constexpr qint32 kV9Interface = 2;
constexpr qint64 kLightYellow = 0xC0FFFF;

// The dialog the console's contact-list interface selects.
qint32 ContactDialogKind() {
    // Without a state or console settings the choice falls back to CCList. An interface setting of
    // 2 gives CCListNet, and any other value gives CCList.
    dialogarea::DialogState* state = modCaseHeader::StateMain();
    dialogarea::ConsoleSettingsSource* console = state ? state->AppConsoleSettings() : nullptr;
    return console && console->CCListInterface() == kV9Interface ? dialogtype::CCListNet : dialogtype::CCList;
}
}  // namespace

void clsICEContact::Prepare(InputRegion& objRegion) {
    // Stored here for the key handler. Display asks for the kind again, so in a grid a changed
    // console setting takes effect at the next showing.
    m_eContactDialogType = ContactDialogKind();
    // Also in a grid column: the key log names the region's field.
    m_sKeyLogName = objRegion.Label() + QStringLiteral("_TextBox_");
}

void clsICEContact::ListenToHub(IInputControlImpl& hub) {
    m_hubSubscriptions.push_back(hub.Visible.subscribe([this](bool bShow) {
        Procedure visible(at(QStringLiteral("m_objInputControlImpl_Visible")));
        visible.logged([&] { Display(bShow); });
    }));
}

void clsICEContact::DefineInputControl(InputRegion& objRegion) {
    Procedure proc(at(QStringLiteral("DefineInputControl")));
    proc.inner([&] {
        forms::Form& host = m_objHeader->DialogControls();
        forms::Control& box =
            AddFieldControl(*m_objHeader, false, QStringLiteral("TextBox"),
                            FieldControlName(QStringLiteral("txtField"), objRegion.fieldTypeID(), m_bDisplayedFromGrid));
        // Stays hidden until the hub's Visible event. In a grid column Display returns before it
        // reaches the box, so nothing there shows it.
        box.widget()->setVisible(false);
        bindTextBox(box);
        box.setLocked(true);
        box.setBackColor(kLightYellow);
        modCaseHeader::PositionControl(box, objRegion.InputControlRect());
        host.setTabIndex(box, objRegion.TabIndex() + 1);
    });
}

void clsICEContact::Display(bool bShow) {
    // In a grid, being shown means opening the dialog, with an empty string because no key started
    // it. Being hidden needs no action.
    if (m_bDisplayedFromGrid) {
        if (bShow) m_objInputControlImpl->Fire_ShowDialog(ContactDialogKind(), QString());
        return;
    }
    Procedure proc(at(QStringLiteral("DisplayFromMainDialog")));
    proc.inner([&] {
        edit().setVisible(bShow);
        // The label pointer may be null, so the box must be able to show or hide alone.
        if (m_lblLabel) m_lblLabel->widget()->setVisible(bShow);
    });
}

void clsICEContact::m_InputTextBox_GotFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_GotFocus")));
    proc.logged([&] {
        // Focus events without a hub are ignored, since the code below dereferences it.
        if (!m_objInputControlImpl) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("entering sub"));
        // Set before the event fires, so that a listener already sees the header field as focused.
        // The lost-focus handler clears it in the same order.
        m_objHeader->setFramerFieldFocus(true);
        SelectTextInTextBox(edit());
        m_objInputControlImpl->Fire_GotFocus();
    });
}

void clsICEContact::m_InputTextBox_LostFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_LostFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("entering sub"));
        m_objHeader->setFramerFieldFocus(false);
        m_objInputControlImpl->Fire_LostFocus();
    });
}

void clsICEContact::m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyDown")));
    proc.logged([&] {
        if (m_objInputControlImpl) HandleKeyDown(edit(), nKeyCode, nShift);
    });
}

void clsICEContact::m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyUp")));
    proc.logged([&] {
        if (m_objInputControlImpl) HandleKeyUp(edit(), nKeyCode, nShift);
    });
}

void clsICEContact::HandleKeyDown(QLineEdit&, qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("HandleKeyDown")));
    proc.inner([&] {
        // The order of the tests matters: hot keys are left alone here, and a shortcut is run and
        // ends the handling, so neither can also open the dialog.
        if (modCaseHeader::IsHotKey(nKeyCode)) return;
        if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            modCaseHeader::HandleShortCut(nKeyCode, nShift);
            return;
        }
        if (!modCaseHeader::IsDialogLaunchKey(nKeyCode)) return;
        // Must come before the dialog is requested. In a grid nothing is preserved.
        if (!m_bDisplayedFromGrid) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Preserving insertion text"));
            dialogarea::editorFace().preserveInsertionText(nKeyCode, nShift);
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Calling Fire_ShowDialog"));
        m_objInputControlImpl->Fire_ShowDialog(m_eContactDialogType, modCaseHeader::KeyCodes().sfnLowerCaseCharFromKeyCode(nKeyCode));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After calling Fire_ShowDialog"));
    });
}

void clsICEContact::HandleKeyUp(QLineEdit& textBox, qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("HandleKeyUp")));
    proc.inner([&] {
        // Reset, shortcut and erase are tested in that order and exclude one another. A shortcut
        // returns before the key log below, whereas reset and erase keys are still logged.
        if (modCaseHeader::RetrieveValue(nKeyCode)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("User pressed Escape key to reset value"));
            m_objInputControlImpl->Fire_Reset();
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            return;
        } else if (modCaseHeader::EraseKeyCode(nKeyCode)) {
            // The empty value is handed over only if the blanking reports success, so a refused
            // erase sends the owner nothing.
            if (BlankUnlessRequired(m_objInputControlImpl->ValueRequired(), textBox, labelCaption(), proc.source())) FieldValue();
        }
        modCaseHeader::LogKeyStroke(m_sKeyLogName + QStringLiteral("KeyUp"), nKeyCode, nShift);
    });
}

void clsICEContact::FieldValue() {
    Procedure proc(at(QStringLiteral("FieldValue")));
    proc.inner([&] {
        // The saved form and both display forms are emptied together, so that none of them keeps
        // the former contact.
        clsFieldValStrings values;
        values.Add(QString(), FieldValueType::SaveAs);
        values.Add(QString(), FieldValueType::displayAs);
        values.Add(QString(), FieldValueType::DisplayLongAs);
        m_objInputControlImpl->Fire_ValueChanged(values, true);
    });
}

}  // namespace inputcontrols

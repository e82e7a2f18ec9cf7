/*
 * Makes a locked text box the entry point of the online search. A launch key is turned into a
 * character, stored in the header form as type-ahead text, and the search dialog is opened. A
 * pending flag, shared by the key handling and the hub subscription, decides whether a character
 * starts a new search text or extends the one being gathered. Paste, shortcuts and launching are
 * handled as a key goes down, Escape and erasing as it comes up. The owner hears of the outcome
 * through the hub's Fire_ calls, so the box's event handlers do nothing while the hub is unset.
 */
#include "clsICESearch.h"

#include "FieldControls.h"
#include "TextBoxHub.h"
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/clsDialogController.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/EditorFace.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace inputcontrols {

using trace::Procedure;

namespace {
// The shift state is a bit mask: Shift counts 1 and Alt 4, so both together give 5.
constexpr qint16 kKeyP = 80, kAltShift = 5, kShiftBit = 1;
// An OLE colour has blue in its highest byte: 0xC0FFFF is red FF, green FF, blue C0.
constexpr qint64 kPaleYellow = 0xC0FFFF;

// What the user types is patient data: the heavy-debug level only.
void traceKey(const Procedure& proc, const QString& prefix, qint16 nKeyCode) {
    // The key code itself is taken as the character, whatever the shift state: 65 is traced as A,
    // and 114, the F3 key, as r.
    modAppTrace::GlobalTrace(proc.source(), prefix + QChar(nKeyCode), TRACE_LEVEL::tlHEAVYDEBUG);
}
}  // namespace

void clsICESearch::Prepare(InputRegion& objRegion) {
    m_sKeyLogName = KeyLogName(objRegion, *m_objHeader, m_bDisplayedFromGrid);
}

void clsICESearch::ListenToHub(IInputControlImpl& hub) {
    // Once the typed text has been applied to the search, the next key starts a new text instead
    // of adding to the old one.
    m_hubSubscriptions.push_back(hub.AppliedInputToSearch.subscribe([this] { m_bTypeAheadPending = false; }));
    // This handler and the one above capture this, so the subscriptions must not outlive the
    // control.
    m_hubSubscriptions.push_back(hub.Visible.subscribe([this](bool bShow) {
        Procedure visible(at(QStringLiteral("m_objInputControlImpl_Visible")));
        visible.topLevel([&] { Display(bShow); });
    }));
}

void clsICESearch::DefineInputControl(InputRegion& objRegion) {
    Procedure proc(at(QStringLiteral("DefineInputControl")));
    proc.inner([&] {
        m_InputTextBox = &AddFieldTextBox(*m_objHeader, false,
                                          FieldControlName(QStringLiteral("txtField"), objRegion.fieldTypeID(), m_bDisplayedFromGrid),
                                          objRegion, proc.source());
        bindTextBox(*m_InputTextBox);
        m_InputTextBox->setLocked(true);
        m_InputTextBox->setBackColor(kPaleYellow);
        // A grid box gets no place here; Display lays it over its cell when it is shown.
        if (!m_bDisplayedFromGrid) modCaseHeader::PositionControl(*m_InputTextBox, objRegion.InputControlRect());
    });
}

void clsICESearch::Display(bool bShow) {
    // True means the helper has dealt with the request; otherwise the box still has to be placed
    // over a cell of the header grid.
    if (ShowOrHideOnForm(*m_InputTextBox, m_lblLabel, m_bDisplayedFromGrid, bShow)) return;
    PlaceOverGridCell(*m_InputTextBox, m_objHeader->HeaderGrid(), false);
}

void clsICESearch::m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyDown")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        traceKey(proc, QStringLiteral("Key = "), nKeyCode);
        // Tested ahead of the shortcuts, so that Ctrl+V is not taken for one of them. This branch
        // does not return: the key goes on to the launch check at the end.
        if (modCaseHeader::IsControlV(nKeyCode, nShift)) {
            QGuiApplication::clipboard()->clear();
        } else if (modCaseHeader::IsHotKey(nKeyCode)) {
            // A key such as Shift going down by itself must not open the search; the key pressed
            // with it comes as its own event.
            return;
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            traceKey(proc, QStringLiteral("Handling shortcut. Key = "), nKeyCode);
            modCaseHeader::HandleShortCut(nKeyCode, nShift);
            return;
        }
        if (modCaseHeader::IsDialogLaunchKey(nKeyCode)) LaunchSearch(nKeyCode, nShift);
    });
}

void clsICESearch::LaunchSearch(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("LaunchSearch")));
    proc.logged([&] {
        const clsKeyCodes& codes = modCaseHeader::KeyCodes();
        // Key 65 is looked up in its upper-case form with shift state 1 and in its lower-case form
        // with 0 or 4, since only the Shift bit counts.
        QString sChar = (nShift & kShiftBit) ? codes.sfnUpperCaseCharFromKeyCode(nKeyCode) : codes.sfnLowerCaseCharFromKeyCode(nKeyCode);
        // A launch key that has no character counts as one blank, so the type-ahead text is not
        // empty when the dialog opens.
        if (sChar.isEmpty()) sChar = QStringLiteral(" ");
        // The type-ahead text is complete before the search opens: the header form reports
        // back from inside ShowDialog.
        if (m_bTypeAheadPending) {
            // Typing b and then c before the search has applied its input gives "b" and then "bc".
            m_objHeader->setSearchTypeAhead(m_objHeader->SearchTypeAhead() + sChar);
        } else {
            m_bTypeAheadPending = true;
            m_objHeader->setSearchTypeAhead(sChar);
        }
        dialogarea::editorFace().preserveInsertionText(0, 0);
        modCaseHeader::DialogController().ShowDialog(dialogtype::OnlineSearch, true, QString());
    });
}

void clsICESearch::m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyUp")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        // Logged ahead of the branches, so that hot keys, which return early, are recorded too.
        modCaseHeader::LogKeyStroke(m_sKeyLogName + QStringLiteral("KeyUp"), nKeyCode, nShift);
        if (modCaseHeader::RetrieveValue(nKeyCode)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("User pressed Escape key to reset value"));
            m_objInputControlImpl->Fire_Reset();
        } else if (modCaseHeader::IsHotKey(nKeyCode)) {
            return;
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            // Of the shortcuts only Alt+Shift+P is acted on at release; the others belong to the
            // key-down handler.
            if (nKeyCode == kKeyP && nShift == kAltShift) {
                traceKey(proc, QStringLiteral("Handling shortcut. Key = "), nKeyCode);
                modCaseHeader::HandleShortCut(nKeyCode, nShift);
            }
        } else if (modCaseHeader::EraseKeyCode(nKeyCode)) {
            // A required field refuses the erasing and nothing is fired. Otherwise the blank value
            // is handed over at once, without waiting for the focus to leave.
            if (BlankUnlessRequired(m_objInputControlImpl->ValueRequired(), edit(), labelCaption(), proc.source()))
                m_objInputControlImpl->Fire_ValueChanged(FieldValue(QString()), true);
        }
    });
}

void clsICESearch::m_InputTextBox_GotFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_GotFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        const bool bFromShortCut = modCaseHeader::DialogController().InShowDialogFromShortCut();
        modAppTrace::GlobalTrace(proc.source(), m_InputTextBox->Name() + QStringLiteral("InShowDialogFromShortCut: ") +
                                                    (bFromShortCut ? QStringLiteral("True") : QStringLiteral("False")));
        SelectTextInTextBox(edit());
        m_objInputControlImpl->Fire_GotFocus();
    });
}

void clsICESearch::m_InputTextBox_LostFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_LostFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        if (m_objInputControlImpl->ChangeInProcess()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Change in process."));
            // The value goes out before the LostFocus, so the owner already has it when it hears
            // that the field was left.
            m_objInputControlImpl->Fire_ValueChanged(FieldValue(edit().text()), true);
        }
        m_objInputControlImpl->Fire_LostFocus();
    });
}

}  // namespace inputcontrols

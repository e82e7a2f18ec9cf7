/*
 * Keeps the header area's shared references in one state object and answers questions about
 * keystrokes for its controls. Calls meant for the header form go from the dialog manager through
 * its header dialog to the current header, and each link is checked before use. Depending on the
 * caller, a missing link surfaces as error 91 or is ignored. The key rules are mostly plain tests
 * on the key code and the Shift mask, but isShortCut may have to ask the current header.
 */
#include "modCaseHeader.h"

#include "clsDialog.h"
#include "dialogarea/EditorFace.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QKeyEvent>

namespace modCaseHeader {

namespace {

// The raw pointers are borrowed: whoever sets one must clear it before the object goes, since
// nothing here notices its end. Only the key-code table is owned.
struct State {
    clsDialogController* controller = nullptr;
    DialogState* stateMain = nullptr;
    clsDialog* dialog = nullptr;
    clsContainerForm* containerForm = nullptr;
    std::unique_ptr<clsKeyCodes> keyCodes;
};

// The state lives in the area context, so these functions work on the context current at the time
// of the call.
State& state() { return dialogarea::areaContext().module<State>(); }

// Turns a null pointer into runtime error 91, which the Procedure wrappers can handle, instead of
// a null dereference.
template <class T>
T& existing(T* object) {
    if (!object) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return *object;
}

constexpr qint16 kShift = 1, kCtrl = 2, kAlt = 4;
constexpr qint16 kTab = 9, kEnter = 13, kShiftKey = 16, kCtrlKey = 17, kAltKey = 18, kEscape = 27, kPageUp = 33,
                 kPageDown = 34, kEnd = 35, kHome = 36, kUp = 38, kDown = 40, kInsert = 45, kV = 86, kF3 = 114;

}  // namespace

void SetRefToController(clsDialogController* objController) { state().controller = objController; }
clsDialogController& DialogController() { return existing(state().controller); }

void SetRefToStateMain(DialogState* objStateMain) {
    modAppTrace::GlobalTrace(QStringLiteral("modCaseHeader.SetRefToStateMain"),
                             objStateMain ? QStringLiteral("Initializing m_objStateMain") : QStringLiteral("Dereferencing m_objStateMain"));
    state().stateMain = objStateMain;
}
DialogState* StateMain() { return state().stateMain; }

void SetRefToDialog(clsDialog* objDialog) { state().dialog = objDialog; }
clsDialog& CurrentDialog() { return existing(state().dialog); }

void SetRefToContainerForm(clsContainerForm* objForm) { state().containerForm = objForm; }
clsContainerForm* ContainerForm() { return state().containerForm; }

clsKeyCodes& KeyCodes() {
    std::unique_ptr<clsKeyCodes>& codes = state().keyCodes;
    if (!codes) codes = std::make_unique<clsKeyCodes>();
    return *codes;
}

HeaderDialogLink* HeaderDialog() {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("modCaseHeader.HeaderDialog"));
    // CurrentDialog raises error 91 when no dialog manager is set, so it is called inside the
    // logged body, not before it.
    return proc.logged([]() -> HeaderDialogLink* { return &CurrentDialog().HeaderDialog(); });
}

// Two checks are needed: the inner one for a missing header dialog, the outer one for a dialog
// that has no current header form.
HeaderInstance& CurrentHeader() { return existing(existing(HeaderDialog()).CurrentHeader()); }

void HandleShortCut(qint16 nKeyCode, qint16 nShift) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.HandleShortCut"));
    proc.inner([&] {
        // The test comes before CurrentHeader, so Alt alone raises no error even when there is no
        // header.
        if (nKeyCode != kAltKey) CurrentHeader().HandleShortCut(nKeyCode, nShift);
    });
}

void EnableConfirmButton() {
    trace::Procedure proc(QStringLiteral("modCaseHeader.EnableConfirmButton"));
    // CurrentHeader's error 91 is dropped here, which lets callers use this without first testing
    // for a header.
    proc.ignoring([] { CurrentHeader().setConfirmEnabled(true); });
}

void RecalculateConfirmState() {
    trace::Procedure proc(QStringLiteral("modCaseHeader.RecalculateConfirmState"));
    proc.ignoring([] { CurrentHeader().RecalculateConfirmState(); });
}

bool EraseKeyCode(qint16 nKeyCode) { return nKeyCode == kF3; }
bool RetrieveValue(qint16 nKeyCode) { return nKeyCode == kEscape; }
// Insert counts as Enter too.
bool IsEnterKey(qint16 nKeyCode) { return nKeyCode == kEnter || nKeyCode == kInsert; }

bool IsCancelKey(const QEvent& event) {
    // The type test must come first: the cast to QKeyEvent is valid only for key events.
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Escape && !(key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier));
}

bool IsScrollKey(qint16 nKeyCode, qint16 nShift) {
    if (nKeyCode == kUp || nKeyCode == kDown || nKeyCode == kPageUp || nKeyCode == kPageDown) return true;
    // Home and End scroll only with Ctrl. The mask is tested by bit, so Ctrl with Shift (3) counts
    // as well, while plain Home does not.
    return (nShift & kCtrl) && (nKeyCode == kHome || nKeyCode == kEnd);
}

bool IsControlDigit(qint16 nKeyCode, qint16 nShift) {
    // The ranges are the digits 1 to 8 on the main row (49 to 56) and on the number pad (97 to
    // 104); 0 and 9 are left out of both.
    const bool digit = (nKeyCode >= 49 && nKeyCode <= 56) || (nKeyCode >= 97 && nKeyCode <= 104);
    if (!(nShift & kCtrl) || !digit) return false;
    modAppTrace::GlobalTrace(QStringLiteral("modCaseHeader.IsControlDigit"), QStringLiteral(" KeyCode %1").arg(nKeyCode));
    return true;
}

bool IsControlV(qint16 nKeyCode, qint16 nShift) { return nKeyCode == kV && (nShift & kCtrl); }
bool IsHotKey(qint16 nKeyCode) { return nKeyCode == kShiftKey || nKeyCode == kCtrlKey || nKeyCode == kAltKey; }

bool isShortCut(qint16 nKeyCode, qint16 nShift) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.isShortCut"));
    return proc.inner([&] {
        // A modifier key pressed by itself arrives with its own mask bit set, so it is ruled out
        // before the mask is read.
        if (nShift == 0 || IsHotKey(nKeyCode)) return false;
        if ((nShift & kAlt) || (nShift & kCtrl)) return true;
        // Only plain Shift combinations get this far. For 65 with mask 1 the header decides by its
        // shortcut table, so a header must exist; 86 with mask 2 was already accepted above
        // without one.
        return CurrentHeader().ShortCutID(nKeyCode, nShift) != 0;
    });
}

// Looks at the key code alone. Ctrl (17) and Alt (18) pass, so callers have to judge modifiers
// themselves.
bool IsDialogLaunchKey(qint16 nKeyCode) {
    return nKeyCode != kShiftKey && nKeyCode != kTab && !EraseKeyCode(nKeyCode) && !RetrieveValue(nKeyCode);
}

// The order is fixed whatever order the keys went down in: mask 6 gives "ALT-CTRL-", and mask 0
// gives an empty text.
QString ShiftType(qint16 nShift) {
    QString text;
    if (nShift & kAlt) text += QStringLiteral("ALT-");
    if (nShift & kCtrl) text += QStringLiteral("CTRL-");
    if (nShift & kShift) text += QStringLiteral("SHIFT-");
    return text;
}

void LogKeyStroke(const QString& sSource, qint16 nKeyCode, qint16 nShift) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.LogKeyStroke"));
    proc.inner([&] {
        const clsKeyCodes& codes = KeyCodes();
        QString message;
        // Shift is tested first, so the Shift key itself (16 with mask 1) is logged here and not
        // as a hot key. Key 65 with mask 0 falls through to the last branch and reads "KeyCode =
        // 65.  Pressed: " and the lower-case character.
        if (nShift & kShift)
            message = QStringLiteral("KeyCode = %1.  ").arg(nKeyCode) + ShiftType(nShift) + codes.sfnUpperCaseCharFromKeyCode(nKeyCode);
        else if (IsHotKey(nKeyCode))
            message = QStringLiteral("Keycode = %1.  Shift = ").arg(nKeyCode) + ShiftType(nShift);
        else
            message = QStringLiteral("KeyCode = %1.  Pressed: ").arg(nKeyCode) + ShiftType(nShift) + codes.sfnLowerCaseCharFromKeyCode(nKeyCode);
        // What the user types in the header is patient data.
        modAppTrace::GlobalTrace(sSource, message, TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

}  // namespace modCaseHeader

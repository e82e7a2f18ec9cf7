/*
 * Answers the contact dialogs' requests by forwarding them: dialogs, current header and key rules
 * go through modCaseHeader, typed text through the editor face, and the selection start and hold
 * note through callbacks. Nothing is cached, so each call sees the header area as it is at that
 * moment. The window and the settings are held by reference and the state by plain pointer, so
 * they must outlive this object. Either callback may be unset, and a neutral value is returned
 * then.
 */
#include "HeaderAreaContactHost.h"

#include "dialogarea/clsDialogController.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/EditorFace.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/trace/Procedure.h"

namespace contacts {

using trace::Procedure;

namespace {
QString at(const char* procedure) { return QStringLiteral("HeaderAreaContactHost.") + QLatin1String(procedure); }
}  // namespace

HeaderAreaContactHost::HeaderAreaContactHost(dialogarea::DialogWindow& window, dialogarea::SessionSettingsHolder& settings,
                                             ContactState* state, MainWindowParts parts)
    : m_window(window), m_settings(settings), m_state(state), m_parts(std::move(parts)) {}

QString HeaderAreaContactHost::CurrentUtteranceID() {
    // Looked up on each call, because the header dialog may be absent; the id is then an empty
    // string and no error is raised.
    dialogarea::HeaderDialogLink* header = modCaseHeader::HeaderDialog();
    return header ? header->CurrentUtteranceID() : QString();
}

QString HeaderAreaContactHost::OriginalHoldNote() { return m_parts.originalHoldNote ? m_parts.originalHoldNote() : QString(); }

// Finds out by trying: the controller is fetched and dropped, and true is reached only if that
// raised nothing. The methods below fetch it without this guard, so a caller that may run early
// has to ask here first, as ctlContacts::AddNewContact does.
bool HeaderAreaContactHost::HasDialogController() const {
    Procedure proc(at("HasDialogController"));
    return proc.ignoring([] {
        modCaseHeader::DialogController();
        return true;
    });
}

void HeaderAreaContactHost::Fire_InlineContactInsert(const QString& sText) { modCaseHeader::DialogController().Fire_InlineContactInsert(sText); }

void HeaderAreaContactHost::ShowDialogFromShortCut(qint32 eType, const QString& sAction, bool bEnabled) {
    modCaseHeader::DialogController().ShowDialogFromShortCut(eType, sAction, bEnabled);
}

void HeaderAreaContactHost::ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) {
    modCaseHeader::DialogController().ShowDialog(eType, bEnabled, sFirstChar);
}

qint32 HeaderAreaContactHost::PreviousDialogType() const { return modCaseHeader::CurrentDialog().PreviousDialogType(); }

// Goes straight to the dialog manager, not through the controller as ShowDialog does, which lets
// the caller choose whether the current dialog is hidden and which field is the source.
void HeaderAreaContactHost::ShowDialogManager(qint32 eType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                                              dialogarea::Region* objSourceRegion) {
    modCaseHeader::CurrentDialog().Show(eType, bEnabled, bHideCurrent, sFirstChar, objSourceRegion, nullptr);
}

dialogarea::Region* HeaderAreaContactHost::CCListRegion() {
    Procedure proc(at("CCListRegion"));
    return proc.logged([] { return modCaseHeader::CurrentHeader().CCListRegion(); });
}

void HeaderAreaContactHost::ShowHelp(qint32 lContext) {
    QString sDefault;
    modHelpFile::ShowHelp(0, lContext, sDefault);
}

// Without the callback the answer is 0, which a caller cannot tell from a selection at position 0.
qint32 HeaderAreaContactHost::CurrentSelectionText() { return m_parts.selectionStart ? m_parts.selectionStart() : 0; }

QString HeaderAreaContactHost::NewDialogInsertionText() { return dialogarea::editorFace().newDialogInsertionText(); }

void HeaderAreaContactHost::PreserveInsertionText(qint16 nKeyCode, qint16 nShift) {
    dialogarea::editorFace().preserveInsertionText(nKeyCode, nShift);
}

bool HeaderAreaContactHost::isShortCut(qint16 nKeyCode, qint16 nShift) { return modCaseHeader::isShortCut(nKeyCode, nShift); }

bool HeaderAreaContactHost::IsControlDigit(qint16 nKeyCode, qint16 nShift) { return modCaseHeader::IsControlDigit(nKeyCode, nShift); }

void HeaderAreaContactHost::HandleShortCut(qint16 nKeyCode, qint16 nShift) { modCaseHeader::HandleShortCut(nKeyCode, nShift); }

}  // namespace contacts

// What a header field does when its input control's hub reports focus, a reset, a dialog
// request or a new value; its key hint in the status bar; the contact and search dialogs.
#include "clsRegion.h"

#include "components/enums/InterfaceEnums.h"
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace {

// The setting value that selects the interop contact dialog. This half compares it with the
// session's setting; the value half of the region compares its own constant with the console's.
constexpr qint32 kInteropContacts = 2;

// Picks the key hint by GUI type and by whether the grid shortcuts apply. The caller's sTextHint
// goes into the plain text case alone; the other kinds have fixed wording.
QString hintFor(qint32 eGuiType, bool bHasGrid, const QString& sTextHint) {
    switch (eGuiType) {
    case gui::Text:
        return sTextHint + (bHasGrid ? QStringLiteral("   F3 clears value. Esc retrieves original value. Alt-Shift-1..0 goes to grid cols 1-10.")
                                     : QStringLiteral("   F3 clears value.   Esc retrieves original value."));
    case gui::SearchableText:
        return bHasGrid ? QStringLiteral("Type to open search dlg. Alt-s prefills search dlg.  F3 clears value.  Esc retrieves "
                                         "original value.  Alt-Shift-1..0 goes to grid cols 1-10.")
                        : QStringLiteral("Type to open search dlg.  Alt-s prefills search dlg.  F3 clears value.   Esc retrieves "
                                         "original value.");
    case gui::ComboBox:
    case gui::ListBox:
        return bHasGrid ? QStringLiteral("Type to view list.  F3 clears value.   Esc retrieves original value.  Alt-Shift-1..0 "
                                         "goes to grid cols 1-10")
                        : QStringLiteral("Type to view list.  F3 clears value.   Esc retrieves original value.");
    case gui::gtDate:
    case gui::gtTime:
    case gui::DateTime:
        return bHasGrid ? QStringLiteral("Use cursor to change date fields.  F3 clears value.  Esc retrieves original value.  "
                                         "Alt-Shift-1..0 goes to grid cols 1-10.")
                        : QStringLiteral("Use cursor to change date fields. F3 clears value. Esc retrieves original value.");
    case gui::Contact:
    case gui::ContactList:
        return bHasGrid ? QStringLiteral("Type to open contact list.   F3 clears value.   Esc retrieves original value.  "
                                         "Alt-Shift-1..0 goes to grid cols 1-10.")
                        : QStringLiteral("Type to open contact list.   F3 clears value.   Esc retrieves original value.");
    // An empty answer is the signal DisplayToolTip tests for, so a new GUI type without a case
    // shows no hint at all.
    default:
        return {};
    }
}

}  // namespace

void clsRegion::m_objInputControlImplementation_GotFocus() {
    Procedure proc(QStringLiteral("clsRegion.m_objInputControlImplementation_GotFocus"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), m_sLabelText + QStringLiteral(" got focus."));
        // The setter also raises the focus count, which voids a focus loss still pending. It is
        // called even when this field is already the current one, as that is how a quick loss and
        // return keeps the focus.
        m_focus.setCurrentFocusRegion(m_iFieldTypeID);
        proc.step();
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letHeaderFieldGotFocus, QString::number(m_iFieldTypeID));
        // From here on the form refocuses this field's hub and not the grid, so the flag and the
        // hub pointer are set together. The pointer does not own the hub, which must outlive its
        // use there.
        m_focus.setSetFocusOnGrid(false);
        m_focus.setCurrentInputControl(m_objInputControlImplementation.get());
        proc.step();
        DisplayToolTip();
    });
}

void clsRegion::m_objInputControlImplementation_LostFocus() {
    Procedure proc(QStringLiteral("clsRegion.m_objInputControlImplementation_LostFocus"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), m_sLabelText + QStringLiteral(" lost focus."));
        // The region is cleared only after the current event. Say field 11 loses the focus at
        // count 5 and field 12 takes it, making the count 6: the delayed check finds 12 and 6, not
        // 11 and 5, and leaves 12 in place.
        m_focus.clearCurrentFocusRegionLater(m_iFieldTypeID);
    });
}

void clsRegion::m_objInputControlImplementation_Reset() {
    Procedure proc(QStringLiteral("clsRegion.m_objInputControlImplementation_Reset"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Region %1 (%2) received reset.").arg(m_iFieldTypeID).arg(m_sLabelText));
        proc.step();
        Reset();
    });
}

void clsRegion::m_objInputControlImplementation_ShowDialog(qint32 eType, const QString& sFirstChar) {
    Procedure proc(QStringLiteral("clsRegion.m_objInputControlImplementation_ShowDialog"));
    proc.inner([&] {
        // The two contact types share one path: which of them the hub asked for is not passed on,
        // because ShowContactDialog chooses again from the session setting. The first typed
        // character goes along for contacts only. Other dialog types are ignored.
        switch (DIALOG_TYPE(eType)) {
        case DIALOG_TYPE::CCList:
        case DIALOG_TYPE::CCListNet:
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Hiding Header"));
            proc.step();
            ShowContactDialog(sFirstChar);
            break;
        case DIALOG_TYPE::OnlineSearch:
            proc.step();
            ShowSearchDialog();
            break;
        default:
            break;
        }
    });
}

void clsRegion::m_objInputControlImplementation_ValueChanged(const clsFieldValStrings& colFieldValues) {
    Procedure proc(QStringLiteral("clsRegion.m_objInputControlImplementation_ValueChanged"));
    // Results of the contact dialog arrive here as well as typed values, so both take the same way
    // into the field's value, the summary and the header state.
    proc.logged([&] { UpdateFieldValues(colFieldValues); });
}

void clsRegion::DisplayToolTip() {
    // While the header reports that it is retrieving a changed header, focus changes leave the
    // status bar alone.
    if (m_header.RetrievingChangedHeader()) return;
    if (!m_bIsEditable) {
        m_area.SetToolTip(QStringLiteral("Non-editable, informational field."));
        return;
    }
    const QString sSuffix = m_focus.HasTempVisitRow() ? QStringLiteral("  Ctrl-t creates temp visit.") : QString();
    QString sTextHint = QStringLiteral("Type desired value ");
    // These two field types accept "T" for a temporary value, so their text names it with the
    // field's own description, as in ("T" = temp MRN) for a field described as MRN.
    if (m_iFieldTypeID == fieldtype::MRN || m_iFieldTypeID == fieldtype::VISIT_CODE)
        sTextHint += QStringLiteral(" (\"T\" = temp ") + m_sDescription + QStringLiteral(").");
    else
        sTextHint += QLatin1Char('.');
    const QString sHint = hintFor(m_eGuiType, m_focus.HasGrid(), sTextHint);
    // Other kinds leave the status bar as it was.
    if (!sHint.isEmpty()) m_area.SetToolTip(sHint + sSuffix);
}

void clsRegion::ShowContactDialog(const QString& sFirstChar) {
    Procedure proc(QStringLiteral("clsRegion.ShowContactDialog"));
    proc.inner([&] {
        const DIALOG_TYPE eType = m_area.SessionCCListInterface() == kInteropContacts ? DIALOG_TYPE::CCListNet : DIALOG_TYPE::CCList;
        // no
        proc.step();
        // The result comes later, as a ValueChanged on this region's own hub.
        m_area.ShowDialog(qint32(eType), true, true, sFirstChar, this, nullptr);
    });
}

void clsRegion::ShowSearchDialog() {
    Procedure proc(QStringLiteral("clsRegion.ShowSearchDialog"));
    proc.inner([&] {
        // A second request while a search is open is dropped without a message. The flag is shared
        // by the whole form, so a search started from another field counts too.
        if (m_focus.SearchInProcess()) return;
        // Set before the call, so a request that arrives while ShowDialog is still running is
        // refused. After a successful call it stays set, because ShowDialog returns before the
        // dialog has a result; whoever ends the search has to clear it.
        m_focus.setSearchInProcess(true);
        proc.step();
        try {
            // Unlike the contact dialog, the search is given no source region and no first
            // character, so its result is not bound to this field.
            m_area.ShowDialog(qint32(DIALOG_TYPE::OnlineSearch), true, true, QString(), nullptr, nullptr);
        } catch (...) {
            // A search that never opened must not block the next one.
            m_focus.setSearchInProcess(false);
            throw;
        }
    });
}

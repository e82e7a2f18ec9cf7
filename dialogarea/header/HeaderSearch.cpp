// The online search from a header form: the search dialog opens with the search type of
// the header and a prefill from the focused field, and the rows the user chooses from the
// answer replace the header's grid rows.
#include "clsFieldValue.h"
#include "clsHeaderDialog.h"
#include "clsHeaderInstance.h"
#include "clsHeaderState.h"
#include "platform/prompt/Prompt.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// Stands in for a field type when the search dialog opens without a prefill.
constexpr qint16 kNoPrefill = -1;
// The message in ApplySearchAnswer spells this number out as text, so the two have to change
// together.
constexpr qint32 kMostResultsShown = 100;
const QString kNoResults =
    QStringLiteral("The search returned no results.  Please try different search criteria or cancel the search dialog.");
}  // namespace

// Without grid columns the Search button is switched off and m_searchResults stays null, which
// ShowSearchResultsDialog tests before it uses the dialog.
void clsHeaderInstance::InitSearchResultsDialog(const xml::Node& objHeader) {
    Procedure proc(QStringLiteral("clsHeaderInstance.InitSearchResultsDialog"));
    proc.logged([&] {
        proc.step();
        if (!m_headerRequiresGrid) {
            setButton(m_controls.search, false);
            return;
        }
        m_searchResults = m_session.NewSearchResults();
        m_searchResults->Init(objHeader.selectSingleNode(QStringLiteral("columnDefinitions")), false);
    });
}

// Text already typed ahead wins over the focused field's value as the prefill. The dialog is shown
// first and then given the waiting-for-confirm flag and warning.
void clsHeaderInstance::ShowSearch() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ShowSearch"));
    proc.inner([&] {
        proc.step();
        header::SearchDialog& dialog = m_session.OnlineSearchDialog();
        if (m_searchTypeAhead.isEmpty()) {
            ShowSearchForFocusedRegion(dialog);
        } else {
            // A negative focus region means no field has the focus, so there is no field to put
            // the typed text in and the dialog opens empty.
            if (m_focus.CurrentFocusRegion() < 0) {
                dialog.Show(m_searchTypeID, kNoPrefill, QString(), true);
            } else {
                // The text is passed unselected so that the caret follows it and the next key adds
                // to it; a selected prefill would be replaced by that key.
                dialog.Show(m_searchTypeID, m_focus.CurrentFocusRegion(), m_searchTypeAhead, false);
                const QString key = QString::number(m_focus.CurrentFocusRegion());
                if (m_regions.Contains(key))
                    if (inputcontrols::IInputControlImpl* hub = m_regions.Item(key)->InputControlImpl()) hub->Fire_AppliedInputToSearch();
            }
            // Cleared in both cases, so the next ShowSearch without new typing takes its prefill
            // from the focused field.
            m_searchTypeAhead.clear();
        }
        proc.step();
        // While the search dialog is up, an action that needs the header confirmed is
        // warned about with the header's warning.
        ReconstructConfirmWarning();
        dialog.setWaitingForConfirm(m_waitingForConfirm);
        dialog.setWaitingForConfirmWarning(m_confirmWarning);
    });
}

// Chooses the prefill when nothing was typed ahead: none without a focused field, the grid cell
// for an order number or visit code, else the field's display value. It traces under ShowSearch's
// name, so its log entries appear as that method's.
void clsHeaderInstance::ShowSearchForFocusedRegion(header::SearchDialog& objDialog) {
    Procedure proc(QStringLiteral("clsHeaderInstance.ShowSearch"));
    const qint16 focus = m_focus.CurrentFocusRegion();
    if (focus < 0) {
        objDialog.Show(m_searchTypeID, kNoPrefill, QString(), true);
        return;
    }
    // The order number and visit code come from the grid cell last entered.
    if (m_headerGrid && (focus == fieldtype::ORDER_NUM || focus == fieldtype::VISIT_CODE)) {
        // Without a grid the same two field types fall through to the lookup below and use the
        // field's own display value.
        objDialog.Show(m_searchTypeID, focus, m_headerGrid->SearchPrefillValue(), true);
        return;
    }
    const QString key = QString::number(focus);
    if (!m_regions.Contains(key)) {
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("We've got a focus region (") + key +
                                         QStringLiteral("), but it's not in our collection"),
                                     2);
        // A focus region unknown to the form is logged, but the search still opens, only without a
        // prefill.
        proc.ignoring([&] { objDialog.Show(m_searchTypeID, kNoPrefill, QString(), true); });
        return;
    }
    proc.ignoring([&] {
        objDialog.Show(m_searchTypeID, focus, m_regions.Item(key)->FieldValueObject().DisplayValue(), true);
    });
}

// Left waiting, the dialog would take no Search again: nothing answers a refused one.
void clsHeaderInstance::SearchRefused() { m_session.OnlineSearchDialog().setWaitingOnSearchResults(false); }

// Takes the server's answer to a search. The waiting flag decides whether the answer is still
// wanted; ApplySearchAnswer then does the work, and its result decides whether the user lands on
// the header or back in the search dialog.
void clsHeaderInstance::ShowSearchResultsDialog(const QString& sResultsXML) {
    Procedure proc(QStringLiteral("clsHeaderInstance.ShowSearchResultsDialog"));
    proc.topLevel([&] {
        proc.step();
        header::SearchDialog& dialog = m_session.OnlineSearchDialog();
        // A canceled search has cleared the flag, so its late answer is dropped before it touches
        // the header.
        if (!dialog.WaitingOnSearchResults()) {
            GlobalTrace(proc.source(), QStringLiteral("Search was canceled before results returned"));
            return;
        }
        // Cleared before the answer is handled, because the results dialog is modal and the flag
        // would otherwise stay set for as long as it is open.
        dialog.setWaitingOnSearchResults(false);
        if (!m_searchResults) {
            // Only a header with grid columns has a results dialog to show rows in.
            GlobalTrace(proc.source(), QStringLiteral("Search results reached header ") + m_headerID +
                                           QStringLiteral(", which has no grid to show them in."));
            m_session.StopProgressStatus();
            dialog.Fire_SetFocus();
            return;
        }
        // False covers both an empty answer and a results dialog closed without a choice; either
        // way the search dialog gets the focus back for another try.
        const bool applied = ApplySearchAnswer(sResultsXML);
        proc.step();
        m_session.StopProgressStatus();
        if (applied)
            dialog.ToggleToHeader();
        else
            dialog.Fire_SetFocus();
        m_session.SetDefaultMousePointer();
    });
}

// Returns true only once chosen rows have gone into the header state. The earlier exits leave that
// state as it was.
bool clsHeaderInstance::ApplySearchAnswer(const QString& sResultsXML) {
    Procedure proc(QStringLiteral("clsHeaderInstance.ShowSearchResultsDialog"));
    return proc.inner([&] {
        proc.step();
        clsXMLDocument doc;
        doc.LoadXMLFromMemory(sResultsXML);
        // Tells an answer without a searchResults element from one whose element holds no rows.
        // Both leave the row list empty and end in the no-results message; only the first is
        // traced here.
        const bool hasResults = !doc.RetrieveNode(QStringLiteral("InfoResponse/searchResults")).isNull();
        xml::NodeList rows = doc.RetrieveNodeList(QStringLiteral("InfoResponse/searchResults/resultRow"));
        if (!hasResults) {
            GlobalTrace(proc.source(), QStringLiteral("objXMLDoc.RetrieveNodeList(\"InfoResponse/searchResults/resultRow\") "
                                                      "returned nothing."));
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndHL7SearchRequest, QStringLiteral("0"));
        }
        if (rows.length() == 0) {
            modAppTrace::MsgBox(kNoResults, prompt::style::OKOnly, QStringLiteral("Quillon MT"));
            return false;
        }
        // Exactly 100 rows pass uncut. With 250, the loop keeps items 0 to 99 and the list is
        // replaced by those 100.
        if (rows.length() > kMostResultsShown) {
            modAppTrace::MsgBox(QStringLiteral("This search returned over 100 results.  Only the first 100 will be displayed."),
                                prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"));
            std::vector<xml::Node> first;
            for (qint32 i = 0; i < kMostResultsShown; ++i) first.push_back(rows.item(i));
            rows = xml::NodeList(std::move(first));
        }
        // Counts the rows after the cut, so an answer of 250 is logged as 100.
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndHL7SearchRequest, QString::number(rows.length()));
        proc.step();
        // The rows leave the local document here, so nothing further may look for them in doc.
        m_searchResults->LoadResults(rows);
        // A topmost window stays above ordinary ones, so the main window gives that up before the
        // modal dialog opens.
        m_session.SetMainWindowTopMost(false);
        m_searchResults->Show();
        m_session.ForceMainWindowToForeground();
        m_session.SetMainWindowTopMost(false);
        // Show is modal, so the user's choice is final by now.
        if (!m_searchResults->SelectedVisits()) return false;
        proc.step();
        const xml::Node chosen = m_searchResults->SearchResults();
        // The rows hold the patient's values.
        GlobalTrace(proc.source(), QStringLiteral("Search results returned the following:\r\n") + chosen.xml(),
                    TRACE_LEVEL::tlHEAVYDEBUG);
        clsHeaderState& state = currentState();
        // The order matters: the new rows go into the state first, the temporary visit row is
        // added to them, and Populate then fills the grid from the finished state. The temporary
        // row is copied from the grid while it still shows the old rows.
        state.ApplyNewSearchResults(chosen);
        if (m_focus.HasTempVisitRow()) state.AddTemporaryVisitRow(m_headerGrid->TemporaryVisitRow(), false);
        if (m_headerGrid) m_headerGrid->Populate(state, true, true);
        return true;
    });
}

/*
 * Drives the online search of the header area. Show prepares and prefills the criteria control,
 * whose signals come back here: one carries a finished query to be posted to the state object, the
 * other returns the user to the header form. Hide, focus and enable requests from the shared
 * dialog state arrive through subscriptions and are passed to the control. The flag that blocks a
 * second search while one is running lives in the control; this class resets it when posting
 * fails.
 */
#include "clsSearchCriteria.h"

#include "components/enums/InterfaceEnums.h"
#include "dialogarea/HeaderFieldOps.h"
#include "platform/forms/Twips.h"
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace search {

clsSearchCriteria::clsSearchCriteria(QWidget& frmContainer, SearchState& state, SearchHeader& header, SearchHost& host,
                                     std::unique_ptr<SearchDialogImpl> objIDialogImpl)
    : m_state(state), m_header(header), m_host(host) {
    Procedure proc(QStringLiteral("clsSearchCriteria.Class_Initialize"));
    proc.inner([&] {
        proc.step();
        // The container form is the Qt parent, so deleting that form deletes the control too.
        m_objSearchCriteriaDialog = new ctlSearchCriteria(state, header, host, &frmContainer);
        m_objControlExtender = std::make_unique<forms::Control>(
            QStringLiteral("ctlSearchCriteria"), QStringLiteral("QuillonMT.ctlSearchCriteria"), m_objSearchCriteriaDialog);
        modCaseHeader::SizeControlToForm(*m_objControlExtender);
        // These connections name no receiver object, so Qt does not drop them when this object
        // dies; the destructor has to. They are also direct calls: the handler runs inside the
        // control's emit and sees the control's own query string by reference.
        QObject::connect(m_objSearchCriteriaDialog, &ctlSearchCriteria::SearchParameters,
                         [this](QString& parameters) { m_objSearchCriteriaDialog_SearchParameters(parameters); });
        QObject::connect(m_objSearchCriteriaDialog, &ctlSearchCriteria::Cancel,
                         [this] { m_objSearchCriteriaDialog_Cancel(); });
        // Stores the extender that the control's Show and Hide switch on and off; while it is
        // null, both leave the visibility alone.
        m_objSearchCriteriaDialog->InitControl();
        proc.step();
        // Ownership is taken first, because the subscriptions below attach to events of this very
        // object.
        m_objIDialogImpl = std::move(objIDialogImpl);
        m_hideSubscription = m_objIDialogImpl->HideDialog.subscribe([this] { m_objIDialogImpl_HideDialog(); });
        m_focusSubscription = m_objIDialogImpl->SetFocus.subscribe([this] { m_objIDialogImpl_SetFocus(); });
        m_enabledSubscription = m_objIDialogImpl->Enabled.subscribe([this](bool b) { m_objIDialogImpl_Enabled(b); });
    });
}

// Cuts the routes by which a callback could still reach this object through a captured this. The
// disconnect with null arguments removes everything connected to the control's signals, not only
// the two connections made here.
clsSearchCriteria::~clsSearchCriteria() {
    m_hideSubscription.reset();
    m_focusSubscription.reset();
    m_enabledSubscription.reset();
    if (m_objSearchCriteriaDialog) QObject::disconnect(m_objSearchCriteriaDialog, nullptr, nullptr, nullptr);
}

// The order matters: Initialize empties the fields and forgets the focus field, the prefill fills
// one and remembers it, and the control's Show puts the focus there. A negative field type means
// no prefill, and so does a value with "unknown" anywhere in it, in upper or lower case.
void clsSearchCriteria::Show(qint16 nSearchTypeID, qint16 nPrefillFieldTypeID, const QString& sPrefillValue,
                             bool bSelectText) {
    Procedure proc(QStringLiteral("clsSearchCriteria.Show"));
    proc.logged([&] {
        proc.step();
        m_objSearchCriteriaDialog->Initialize(nSearchTypeID);
        if (nPrefillFieldTypeID >= 0 && !sPrefillValue.contains(QLatin1String("Unknown"), Qt::CaseInsensitive)) {
            // A patient's value: heavy-debug level only.
            GlobalTrace(proc.source(),
                        QStringLiteral("Prefilling search dialog with field %1: ").arg(nPrefillFieldTypeID) + sPrefillValue,
                        TRACE_LEVEL::tlHEAVYDEBUG);
            m_objSearchCriteriaDialog->prefillCriteriaField(nPrefillFieldTypeID, sPrefillValue, bSelectText, false);
        }
        proc.step();
        m_objSearchCriteriaDialog->Show();
        ResetIDialogImpl();
    });
}

void clsSearchCriteria::Hide() {
    Procedure proc(QStringLiteral("clsSearchCriteria.Hide"));
    proc.inner([&] { m_objSearchCriteriaDialog->Hide(); });
}

// Only asks the host for the header dialog. The criteria control is not hidden here; that is done
// by Hide, which a HideDialog request also reaches.
void clsSearchCriteria::ToggleToHeader() {
    Procedure proc(QStringLiteral("clsSearchCriteria.ToggleToHeader"));
    proc.inner([&] { m_host.ShowDialog(dialogtype::Header, true, QString()); });
}

float clsSearchCriteria::Height() const {
    Procedure proc(QStringLiteral("clsSearchCriteria.Height"));
    // The control sets its own height for each search type.
    return proc.inner([&] { return float(forms::toTwips(m_objControlExtender->widget()->height())); });
}

bool clsSearchCriteria::WaitingOnSearchResults() {
    Procedure proc(QStringLiteral("clsSearchCriteria.WaitingOnSearchResults"));
    return proc.logged([&] { return m_objSearchCriteriaDialog->WaitingOnSearchResults(); });
}

// False lets Search work again. After a successful post nothing in this class resets the flag, so
// Search clicks are ignored until this is called, the user cancels or the dialog is shown anew.
void clsSearchCriteria::setWaitingOnSearchResults(bool bWaiting) {
    Procedure proc(QStringLiteral("clsSearchCriteria.WaitingOnSearchResults"));
    proc.logged([&] { m_objSearchCriteriaDialog->setWaitingOnSearchResults(bWaiting); });
}

void clsSearchCriteria::m_objSearchCriteriaDialog_SearchParameters(QString& parameterString) {
    Procedure proc(QStringLiteral("clsSearchCriteria.m_objSearchCriteriaDialog_SearchParameters"));
    proc.topLevel([&] {
        try {
            proc.step();
            // The entry keeps the query's keys only: the values are a patient's.
            static const QRegularExpression values(QStringLiteral("=[^&]*"));
            // Works on a copy, so the posted query keeps its values. For example
            // "useNewHeaders=Y&age=40&visitCode=7" becomes "&age=40&visitCode=7", then
            // "&age=&visitCode=", and is logged as ",age=,visitCode=".
            QString entry = parameterString;
            entry.remove(QStringLiteral("useNewHeaders=Y"), Qt::CaseInsensitive);
            entry.replace(values, QStringLiteral("="));
            entry.replace(QLatin1Char('&'), QLatin1Char(','));
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartHL7SearchRequest, entry);
            proc.step();
            // Either condition alone is enough to choose the upload queue, and the second is asked
            // only when the first is false.
            const bool upload = m_header.ChangedForThisDictation() || m_header.RetrievingChangedHeader();
            if (upload)
                GlobalTrace(proc.source(), QStringLiteral("The header for ") + m_header.UtteranceID() +
                                               QStringLiteral(" has changed.  Sending online search on upload queue."));
            else
                GlobalTrace(proc.source(), QStringLiteral("Sending search for utterance ") + m_header.UtteranceID() +
                                               QStringLiteral(" on high priority queue."));
            proc.step();
            m_state.PostOnlineSearch(m_state.CurrentlyEditedUtterance(), parameterString, upload);
            // Started only once the post has returned, so a post that throws leaves no progress
            // message behind.
            m_host.StartProgressStatus(QStringLiteral("Retrieving search results.  Please wait..."));
        } catch (...) {
            // The box tells what failed; Search works again at once.
            m_objSearchCriteriaDialog->setWaitingOnSearchResults(false);
            throw;
        }
    });
}

void clsSearchCriteria::m_objSearchCriteriaDialog_Cancel() {
    Procedure proc(QStringLiteral("clsSearchCriteria.m_objSearchCriteriaDialog_Cancel"));
    // The control has already cleared its waiting flag before it raised the signal, so only the
    // change of dialog is left to do.
    proc.logged([&] { ToggleToHeader(); });
}

void clsSearchCriteria::m_objIDialogImpl_HideDialog() {
    Procedure proc(QStringLiteral("clsSearchCriteria.m_objIDialogImpl_HideDialog"));
    proc.logged([&] { Hide(); });
}

void clsSearchCriteria::m_objIDialogImpl_SetFocus() {
    Procedure proc(QStringLiteral("clsSearchCriteria.m_objIDialogImpl_SetFocus"));
    proc.logged(
        [&] {
            GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
            proc.step();
            // Text typed into the document while the dialog was up is taken out of it and added to
            // the end of the field that was prefilled last.
            const QString typed = m_host.NewDialogInsertionText();
            m_objSearchCriteriaDialog->prefillCriteriaField(m_objSearchCriteriaDialog->CurrentPrefillID(), typed, false,
                                                            true);
            proc.step();
            // The control as a whole gets the focus and its focusInEvent hands it to the field
            // remembered by the prefill.
            m_objControlExtender->widget()->setFocus();
            GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
        },
        4);
}

void clsSearchCriteria::m_objIDialogImpl_Enabled(bool bEnabled) {
    Procedure proc(QStringLiteral("clsSearchCriteria.m_objIDialogImpl_Enabled"));
    // Qt passes the enabled state down to child widgets, so one call covers the fields and
    // buttons.
    proc.logged([&] { m_objControlExtender->widget()->setEnabled(bEnabled); });
}

void clsSearchCriteria::ResetIDialogImpl() {
    Procedure proc(QStringLiteral("clsSearchCriteria.ResetIDialogImpl"));
    proc.inner([&] { m_objIDialogImpl->Reset(dialogtype::OnlineSearch, m_objSearchCriteriaDialog->ControlExtender()); });
}

}  // namespace search

/*
 * Carries the document's amendment work to the objects that do it: posts and console settings to
 * the state object, modal forms to the host, review grids and addendum headers to the dialog area.
 * The addendum search runs in a modal form that posts through the nested state adapter and hears
 * the answers through the same adapter; the user's choice comes back as a plain record, from which
 * the amended dictation is later prepared. The dialog area is looked up anew on each call, so it
 * may appear or vanish during the link's life.
 */
#include "AmendmentLink.h"

#include "DialogAreaForwarder.h"
#include "DialogAreaLink.h"

#include "editor/addendum/frmAddendum.h"
#include "editor/addendum/frmLinkDocument.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/clsDocument.h"
#include "dialogarea/header/HeaderFiles.h"
#include "platform/com/Factory.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"
#include "state/workqueue/clsAmendedDictation.h"

namespace editor {

namespace {
// Leaves a trace where a call had no receiver; the caller gets no error and no result that would
// tell.
void notJoined(const char* member) {
    modAppTrace::GlobalTrace(QStringLiteral("AmendmentLink.") + QLatin1String(member),
                             QStringLiteral("There is no dialog area; nothing was done."));
}
}  // namespace

// Passes the state object's events on to the search form. The arguments stay references, so a
// value changed by a listener reaches the state object too. The lambdas capture this adapter, and
// the subscriptions are its members, so they are held exactly as long as it lives.
AmendmentLink::StateAddendum::StateAddendum(QNMTState::clsStateMain& state) : m_state(state) {
    m_events.push_back(state.DictationSearchResults.subscribe(
        [this](QString& sResults, bool& bIsError) { DictationSearchResults.fire(sResults, bIsError); }));
    m_events.push_back(state.LinkDictationCandidate.subscribe([this](QString& sError) { LinkDictationCandidate.fire(sError); }));
    m_events.push_back(
        state.LinkDictation.subscribe([this](QString& sResults, bool& bIsError) { LinkDictation.fire(sResults, bIsError); }));
}

void AmendmentLink::StateAddendum::PostDictationSearch(const QString& sParameters) { m_state.PostDictationSearch(sParameters); }
void AmendmentLink::StateAddendum::PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion) {
    m_state.PostDownloadLinkDictation(sUtteranceID, sDocumentVersion);
}
void AmendmentLink::StateAddendum::PostLinkDictation(const QString& sUtteranceID, const QString& sParentID, bool bCheckOut) {
    m_state.PostLinkDictation(sUtteranceID, sParentID, bCheckOut);
}

AmendmentLink::AmendmentLink(QNMTState::clsStateMain& state, DocumentHost& host, SessionSettings& settings,
                             DialogController* dialogs)
    : m_state(state), m_host(host), m_dialogs(dialogs), m_settings(settings), m_stateAddendum(state) {}

DialogAreaLink* AmendmentLink::dialogArea() const {
    // Null comes back in three cases: no controller was given, the controller is not a forwarder,
    // or the forwarder has no target at present. The cast accepts a null pointer, so no test is
    // needed before it.
    auto* forwarder = dynamic_cast<DialogAreaForwarder*>(m_dialogs);
    return forwarder ? forwarder->Target() : nullptr;
}

AmendmentLink::~AmendmentLink() = default;

bool AmendmentLink::DisableAmendment() {
    const auto console = m_state.AppConsoleSettings();
    // Without console settings the answer is false, which leaves amendments enabled.
    return console && console->DisableAmendment();
}

AmendmentChoice AmendmentLink::ShowAddendumForm(const QString& sCurrentDocumentVersion, const QString& sMedicalRecordNumber,
                                                const QString& sUtteranceID) {
    addendum::frmAddendum form(*this);
    form.setCurrentDocumentVersion(sCurrentDocumentVersion);
    form.setMedicalRecordNumber(sMedicalRecordNumber);
    form.setUtteranceID(sUtteranceID);
    // The form gets its version, record number and utterance before Init, and is shown only
    // afterwards. The adapter passed here outlives the form, which is local to this call.
    form.Init(m_stateAddendum);
    m_host.ShowFormModally(form);
    // Filled by position, so the order must match the fields of AmendmentChoice. Two strings
    // swapped here would still compile and, for example, put the MRN in the place of the visit
    // code. The values are read before Unload, while the form still holds them.
    AmendmentChoice chosen{form.Action(),       form.SelectedDictationID(), form.FileToBeInserted(), form.VisitCode(),
                           form.BusinessEntity(), form.MRN(),               form.PatientFirstName(),  form.PatientLastName(),
                           form.SpeakerName(),    form.WorkType(),          form.DocumentVersion()};
    form.Unload();
    return chosen;
}

// The record is complete before the state object receives it. The chosen action and the file to be
// inserted are not part of it.
void AmendmentLink::PrepareAmendedDictation(const AmendmentChoice& chosen) {
    const auto amended = com::create<QNMTState::clsAmendedDictation>(QLatin1String(QNMTState::kAmendedDictationProgId));
    amended->setAccountNumber(chosen.visitCode);
    amended->setBusinessEntity(chosen.businessEntity);
    amended->setDictationID(chosen.selectedDictationID);
    amended->setMRN(chosen.mrn);
    amended->setPatientFirstName(chosen.patientFirstName);
    amended->setPatientLastName(chosen.patientLastName);
    amended->setSpeakerName(chosen.speakerName);
    amended->setWorkType(chosen.workType);
    amended->setDocumentVersion(chosen.documentVersion);
    m_state.PrepareAmendedDictation(*amended);
}

void AmendmentLink::SetLinkedDocumentID(const QString& sLinkedDocumentID, bool bIsAddendum) {
    m_state.SetLinkedDocumentID(sLinkedDocumentID, bIsAddendum);
}

void AmendmentLink::InitializeChangedHeader(const QString& sDictationID) {
    const QString sHeaderFile = modCaseHeader::HeaderFilePath(sDictationID);
    // The only dialog area call here with a substitute receiver: without an area, the host's
    // header instance loads the same file.
    if (DialogAreaLink* area = dialogArea()) area->RetrieveChangedHeader(sHeaderFile);
    else m_host.InitializeHeaderInstance(sHeaderFile);
}

void AmendmentLink::ApplyAddendumHeader(const QString& sDictationID) {
    // Unlike a changed header, an addendum header has no other place to go, so without a dialog
    // area the call is only traced.
    if (DialogAreaLink* area = dialogArea()) area->ApplyAddendumHeader(modCaseHeader::HeaderFilePath(sDictationID));
    else notJoined("ApplyAddendumHeader");
}

void AmendmentLink::ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) { m_state.ApplyDateFormat(DTPickerControl, eGuiType); }

win::HWND AmendmentLink::ContainerWindow() { return win::HWND(m_host.hWnd()); }

std::unique_ptr<addendum::LinkPreview> AmendmentLink::NewLinkDocument() {
    // The new preview works with this link as its area, so the link has to outlive it.
    return std::make_unique<addendum::frmLinkDocument>(*this);
}

void AmendmentLink::MarkLinkDocForCleanup(const QString& sPath) {
    // Until setDocument has been called there is no document to note the file, and the call passes
    // without a trace.
    if (m_document) m_document->MarkLinkDocForCleanup(sPath);
}

qint32 AmendmentLink::PendingReasonInterface() { return m_settings.PendingReasonInterface(); }
void AmendmentLink::SetPendingReasonXMLFile(const QString& sFile) {
    if (DialogAreaLink* area = dialogArea()) area->SetPendingReasonXMLFile(sFile);
    else notJoined("SetPendingReasonXMLFile");
}
void AmendmentLink::SaveMTReviewXML() {
    // This goes to the controller itself, not to the area behind it, so it also works with a
    // controller that is not a forwarder.
    if (m_dialogs) m_dialogs->SaveMTReviewXML();
    else notJoined("SaveMTReviewXML");
}
void AmendmentLink::RemoveNewMTRCEntriesFromGridAndDoc() {
    if (DialogAreaLink* area = dialogArea()) area->RemoveNewMTRCEntriesFromGridAndDoc();
    else notJoined("RemoveNewMTRCEntriesFromGridAndDoc");
}
void AmendmentLink::DisableNewModificationsToMTRCGrid() {
    if (DialogAreaLink* area = dialogArea()) area->DisableNewModificationsToMTRCGrid();
    else notJoined("DisableNewModificationsToMTRCGrid");
}
qint32 AmendmentLink::QAReviewInterface() { return m_settings.QAReviewInterface(); }
qint32 AmendmentLink::WorkQueueMode() { return qint32(m_settings.WorkQueueMode()); }
void AmendmentLink::ShowFormModally(forms::Form& form) { m_host.ShowFormModally(form); }

}  // namespace editor

// The single operations the editor asks of the state object (a new dictation, the online
// patient search, a lock, the link of two dictations and its candidates, and the dictation
// search), each in a file of its own beside this one: who takes their completions, and the
// session's login and location they name. Each posts one request and its completion answers
// the editor with one event; an operation that could not post answers at once, so the editor
// never waits in vain.
#include "state/core/clsStateMain.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

void clsStateMain::RegisterDictationOperations() {
    using CA = QNC_COMPLETION_ACTION;
    RouteCompletion(CA::CA_REQUESTCERTIFICATE, &clsStateMain::HandleCertificateRequest);
    RouteCompletion(CA::CA_CREATENEWDICTATION, &clsStateMain::HandleCreateNewDictation);
    RouteCompletion(CA::CA_LOSTCREATION, &clsStateMain::HandleLostCreationLookup);
    RouteCompletion(CA::CA_ONLINESEARCH, &clsStateMain::HandleOnlineSearchResults);
    RouteCompletion(CA::CA_LOCKDICTATION, &clsStateMain::HandleLockDictation);
    RouteCompletion(CA::CA_DOWNLOADLINKCANDIDATE, &clsStateMain::HandleDownloadLinkDictation);
    RouteCompletion(CA::CA_LINKDICTATION, &clsStateMain::HandleLinkDictation);
    RouteCompletion(CA::CA_DICTATIONSEARCH, &clsStateMain::HandleDictationSearch);
    // Nothing asks for a new-header update; its answer is read as any header update's.
    for (const CA action : {CA::CA_UPDATEDICTFIELDS, CA::CA_UPDATEDICTFIELDS_FORNEWHEADER})
        RouteCompletion(action, &clsStateMain::HandleUpdateDictFields);
    RouteCompletion(CA::CA_QASCORE, &clsStateMain::HandleQAScore);
    RouteCompletion(CA::CA_REMOVEQAREVIEW, &clsStateMain::HandleRemoveQAReview);
    RouteCompletion(CA::CA_LOADNOTIFICATION, &clsStateMain::HandleUtteranceLoadNotification);
    // The properties update is answered by nothing.
    SetCompletionHandler(CA::CA_UPDATEDICTATION, [](std::shared_ptr<clsDatabaseRequest>&) {});
}

QString clsStateMain::SessionLogin() const {
    const auto connection = ConnectionInfo();
    return connection ? connection->Transcriptionist() : m_sTranscriptionist;
}

qint32 clsStateMain::SessionLocationID() const {
    const auto connection = ConnectionInfo();
    return connection ? connection->CurrentLocationID() : 0;
}

}  // namespace QNMTState

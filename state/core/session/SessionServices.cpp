// The session services' completions routed to their handlers, and the services standing
// in for those the host's parts leave empty.
#include "state/core/clsStateMain.h"

namespace QNMTState {

void clsStateMain::RegisterSessionServices() {
    SetCompletionHandler(QNC_COMPLETION_ACTION::CA_SPLITDICTATION,
                         [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) { HandleSplitDictationRequest(request); });
    SetCompletionHandler(QNC_COMPLETION_ACTION::CA_GETCURRELINFO,
                         [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) { HandleCurRelInfoRequest(request); });
    auto& operations = m_parts.operations;
    if (!operations.PostponeHighPriorityPrompt)
        operations.PostponeHighPriorityPrompt = [this](const QString& id, bool requested) { PostponeHighPriorityPrompt(id, requested); };
    if (!operations.CleanupOldInstalls) operations.CleanupOldInstalls = [this] { CleanupOldInstalls(); };
    if (!operations.PostSplitDictationRequest)
        operations.PostSplitDictationRequest = [this](qint32 end, qint32 begin, qint32 id, bool synchronize, bool chain) {
            PostSplitDictationRequest(end, begin, id, synchronize, chain);
        };
    auto& followUp = m_parts.followUp;
    if (!followUp.WarnAboutLocksWithNoDownloads)
        followUp.WarnAboutLocksWithNoDownloads = [this](const auto& locks) { WarnAboutLocksWithNoDownloads(locks); };
    if (!followUp.WarnAboutLockOnOtherMachines)
        followUp.WarnAboutLockOnOtherMachines = [this](const auto& locks) { WarnAboutLockOnOtherMachines(locks); };
    if (!followUp.SetupMouseHook) followUp.SetupMouseHook = [this] { SetupMouseHook(); };
    if (!m_parts.followUp.RestoreTempFile) m_parts.followUp.RestoreTempFile = [this](const QString& id) { RestoreTempFile(id); };
}

}  // namespace QNMTState

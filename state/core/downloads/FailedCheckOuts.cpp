// Dictations the cache could not take, or took back after the user had put them down in this
// session: whatever the check-out's answer, the server may hold them locked to the user. They
// wait among the failed downloads while downloads are on their way (the lock keeps the server
// from offering them again to those downloads), then go back. A check-out refused here for a
// number whose files are another address's never reached the server: none of this.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"

#include <algorithm>

namespace QNMTState {

using ReqServer::clsUtteranceObject;

QString clsStateMain::ReleaseKey(const clsUtteranceObject& objUtterance) {
    return objUtterance.ID() + QLatin1Char('|') + objUtterance.DocumentVersion();
}

bool clsStateMain::IsAmongTheDownloaded(const clsUtteranceObject& objUtterance) const {
    return m_colDownloadedUtterances &&
           m_colDownloadedUtterances->bfnMatches(objUtterance.UtteranceID(), objUtterance.locationID(), objUtterance.DocumentVersion());
}

void clsStateMain::ReleaseOnceDownloadsEnd(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    if (!objUtterance || IsAmongTheDownloaded(*objUtterance) || bfnKeptForAnotherAddress(objUtterance->UtteranceID())) return;
    AddToFailedDownloads(objUtterance);
    const QString key = ReleaseKey(*objUtterance);
    m_releasedFailedDownloads.remove(key);
    const bool waiting = std::any_of(m_releaseOnceDownloadsEnd.begin(), m_releaseOnceDownloadsEnd.end(),
                                     [&](const auto& held) { return ReleaseKey(*held) == key; });
    if (!waiting) m_releaseOnceDownloadsEnd.push_back(objUtterance);
}

void clsStateMain::ReleaseFailedCheckOuts() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ReleaseFailedCheckOuts"));
    proc.topLevel([&] {
        // The exit releases the failed downloads itself.
        if (m_nNumDownloadsPending > 0 || m_releaseOnceDownloadsEnd.empty() || m_bShutDownInProcess) return;
        auto release = NewUtteranceCollection(DBRQUEUE::qNormal);
        if (!release) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        bool any = false;
        for (const auto& record : std::exchange(m_releaseOnceDownloadsEnd, {})) {
            // Checked out and downloaded again since (Get Next after a refused check-out): hers.
            if (IsAmongTheDownloaded(*record)) {
                trace2(proc.source(), QStringLiteral("Keeping %1: it was checked out and downloaded again.").arg(record->UtteranceID()));
                continue;
            }
            trace2(proc.source(), QStringLiteral("Releasing %1: its download failed or it was done already.").arg(record->UtteranceID()));
            AddUtteranceToReleaseList(*release, record);
            any = true;
        }
        if (!any) return;
        auto spec = UnlockRequest(DBRQUEUE::qNormal, release);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_PLAINUNLOCK, DBRQUEUE::qNormal);
    });
}

}  // namespace QNMTState

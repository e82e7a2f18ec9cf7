// The rapid cache refresh: the editor waits for the next dictation that arrives.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"

namespace QNMTState {

void clsStateMain::SetRapidCacheRefreshFlag(bool bValue) {
    trace2(QStringLiteral("clsStateMain.RapidCacheRefreshFlag"),
           QStringLiteral("Setting flag ") + (bValue ? QStringLiteral("True") : QStringLiteral("False")));
    m_bRapidCacheRefresh = bValue;
}

void clsStateMain::RapidCacheRefreshRequest() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RapidCacheRefreshRequest"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        m_bRapidCacheRefresh = true;
        if (!m_parts.operations.DownloadNextX) return;
        if (m_nNumDownloadsPending == 0) m_parts.operations.DownloadNextX(1, true, true);
        m_parts.operations.DownloadNextX(qint16(m_nCacheSize - 1), true, false);
    });
}

}  // namespace QNMTState

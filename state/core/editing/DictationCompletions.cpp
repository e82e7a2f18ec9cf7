// The completions of the dictation requests routed to their handlers, and the session's
// own operations standing in for those its parts leave empty.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"
#include "state/core/windows/frmQueueChooser.h"

namespace QNMTState {

void clsStateMain::RegisterDictationCompletions() {
    using Request = std::shared_ptr<ReqServer::clsDatabaseRequest>;
    const auto route = [this](QNC_COMPLETION_ACTION action, void (clsStateMain::*handler)(Request&)) {
        SetCompletionHandler(action, [this, handler](Request& request) { (this->*handler)(request); });
    };
    route(QNC_COMPLETION_ACTION::CA_LISTVIEWDOWNLOAD, &clsStateMain::ListViewDownload);
    route(QNC_COMPLETION_ACTION::CA_LISTVIEWSOURCECONTROL, &clsStateMain::ListViewSourceControl);
    route(QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, &clsStateMain::ListViewUpload);
    route(QNC_COMPLETION_ACTION::CA_PLAINUNLOCK, &clsStateMain::ResponseToPlainUnlock);
    route(QNC_COMPLETION_ACTION::CA_GETNEXTUNLOCK, &clsStateMain::HandleGetNextUnlock);
    for (const auto action : {QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD, QNC_COMPLETION_ACTION::CA_RAPIDDOWNLOAD})
        SetCompletionHandler(action, [this](Request& request) { PlainDownload(request, false); });
    for (const auto action : {QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS, QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS})
        SetCompletionHandler(action, [this, action](Request& request) {
            trace2(QStringLiteral("clsStateMain.HandleDBRCompletionEvent"),
                   QStringLiteral("m_bReleaseUntouchedDownloadInProcess = False ID = ") + request->ID() +
                       QStringLiteral(". Action = %1").arg(qint32(action)));
            m_bReleaseUntouchedDownloadInProcess = false;
            RecordAllReleasedFiles(request);
        });

    auto& operations = m_parts.operations;
    if (!operations.DownloadNextX)
        operations.DownloadNextX = [this](qint16 count, bool progress, bool rapid) { DownloadNextX(count, progress, rapid); };
    if (!operations.ReleaseUntouchedDownloads)
        operations.ReleaseUntouchedDownloads = [this](bool stale) { ReleaseUntouchedDownloads(stale); };
    if (!operations.WarnAboutUnfinishedDocs) operations.WarnAboutUnfinishedDocs = [this] { WarnAboutUnfinishedDocs(); };
    if (!operations.ChooseNextQueue)
        operations.ChooseNextQueue = [this]() -> qint32 {
            trace::ContextScope scope(*m_context);
            frmQueueChooser chooser;
            try {
                chooser.setTopMost(true);
                chooser.activateWindow();
                chooser.exec();
            } catch (const rt::Error&) {
                return -1;
            }
            return chooser.Chosen();
        };
}

}  // namespace QNMTState

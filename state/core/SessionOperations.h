#pragma once
// Operations of the session that other parts of the state program carry out (the
// download cache, the split request, the distribution dialog, the unfinished-document
// warning, the release of untouched downloads, the editor's restart). The session calls
// them where its own work needs them; one left empty is traced and skipped.
#include "components/enums/RequestEnums.h"

#include <QString>
#include <functional>
#include <memory>

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

struct SessionOperations {
    // Tops the download cache up to lCount dictations.
    std::function<void(qint16 lCount, bool bShowProgress, bool bRapid)> DownloadNextX;
    std::function<void(qint32 lEndAudioOffset, qint32 lBeginAudioOffset, qint32 lUtteranceID, bool bSynchronize,
                       bool bChainUploadRequest)>
        PostSplitDictationRequest;
    std::function<void(ReqServer::clsUtteranceObject&)> ShowDistributionRuleDialog;
    // Tells the user, unlocks the dictation and keeps its files aside when its XRN file
    // is missing; true then.
    std::function<bool(ReqServer::clsUtteranceObject&)> XRNFileIsMissing;
    std::function<void()> WarnAboutUnfinishedDocs;
    std::function<void(bool bStaleCheck)> ReleaseUntouchedDownloads;
    // Restarts the idle count of the inactivity window.
    std::function<void()> ResetInactivityTimer;
};

}  // namespace QNMTState

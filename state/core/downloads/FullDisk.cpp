// A full disk under the download folder: every download fails on it the same way, so the
// cache stops with one box that says why, instead of a box per dictation, and fills again
// once there is room.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/editorutil/modDiskUtils.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {
// The room a dictation's files take at most (its audio twice, its documents), in the disk
// helper's megabytes; an unreadable disk counts as roomy.
constexpr double kRoomForADictation = 20;
}  // namespace

bool clsStateMain::bfnDownloadDiskFull() const {
    return modDiskUtils::FreeDiskSpace(m_sDownloadPath, kRoomForADictation) < kRoomForADictation;
}

void clsStateMain::TellDiskFull(const QString& sWhatFailed) {
    modDiskUtils::TellDiskFull(m_sDownloadPath, sWhatFailed,
                               QStringLiteral("Quillon MT downloads no more dictations until there is room on that "
                                              "disk.  Please free some space on it; Get Next then downloads again."));
}

bool clsStateMain::bfnCacheWaitsForRoom() {
    if (!m_bCacheStoppedForFullDisk) return false;
    if (bfnDownloadDiskFull()) {
        trace2(QStringLiteral("clsStateMain.DownloadNextX"), QStringLiteral("The download folder's disk is still full: nothing is downloaded."));
        return true;
    }
    m_bCacheStoppedForFullDisk = false;
    trace2(QStringLiteral("clsStateMain.DownloadNextX"), QStringLiteral("The download folder's disk has room again."));
    return false;
}

}  // namespace QNMTState

#pragma once
// What the login follow-up asks of other parts of the state program and the editor's side:
// the download cache's file checks and moves, the uploads and unlocks of the
// reconciliation, the windows it fills and the start-up services it starts. One left
// empty is traced and skipped; a check left empty answers so that nothing is deleted,
// unlocked or relocked on its account.
#include <QString>
#include <functional>
#include <memory>

namespace ReqServer {
class clsUtteranceObject;
class clsUtterances;
}  // namespace ReqServer

namespace QNMTState {

struct FollowUpOperations {
    using Record = std::shared_ptr<ReqServer::clsUtteranceObject>;
    using Collection = std::shared_ptr<ReqServer::clsUtterances>;

    // ---- The download cache and the dictation files (empty check: the files are there)
    std::function<bool(const QString& sUtteranceID, const QString& sLocationID)> HaveFilesNecessaryForTranscription;
    std::function<void(const QString& sUtteranceID)> DeleteAllFilesForUtterance;
    std::function<void(const QString& sUtteranceID, const QString& sFromFolder, const QString& sToFolder)>
        MoveDictationFiles;
    std::function<void(const QString& sUtteranceID, const QString& sDocumentVersion)> RemoveFromDownloadedObjectList;
    std::function<void(const Record& objUtterance)> AddToDownloadedObjectList;
    // Cached dictations not loaded yet (pending uploads excluded) plus pending downloads.
    std::function<qint16()> nfnNumFilesInCache;
    std::function<void(const QString& sUtteranceID)> RestoreTempFile;

    // ---- Requests of the reconciliation (empty retry check: no retry)
    std::function<bool(const Record& objUtterance, const Collection& colLockedList)> bfnOkayForRetries;
    std::function<void(const Collection& colUtterances, bool bShowProgress, bool bRefreshCache, bool bIsSplit,
                       bool bUseHighPriority, bool bIsRetry)>
        UploadCollectionOfUtterances;
    std::function<void(const Collection& colUtterances)> UnlockCollectionOfDictations;
    std::function<void(const Collection& colUtterances)> WarnAboutLocksWithNoDownloads;
    std::function<void(const Collection& colUtterances)> WarnAboutLockOnOtherMachines;
    // Empty: the user has the special privilege, so nothing is relocked or given up.
    std::function<bool()> bfnHasSpecialLoginPrivileges;
    std::function<bool(const Record& objUtterance)> RePostUpdates;

    // ---- Start-up services and windows
    std::function<void()> SetupMouseHook;
    std::function<void()> LogSystemState;
    std::function<void()> SetUploadLogInfo;
    std::function<void()> LaunchLogShipper;
    std::function<void()> SetupInactivityTimer;
    std::function<void()> LoadHoldNoteForm;
    // Fetches the template browser page; false when it could not.
    std::function<bool(const QString& sPagePath, const QString& sURL)> GetTemplateHtml;
    std::function<void()> ShowWorkQueueModeDialog;
    std::function<void(const QString& sXML)> FillRDRComboBox;
    std::function<void(const QString& sXML)> FillRDRReviewerComboBox;
    std::function<QString()> WorkQueueRDRTranscriptionist;
    std::function<QString()> WorkQueueRDRReviewer;
    // The work-queue window's row of a dictation, while the window is loaded.
    std::function<void(const QString& sListViewKey)> RemoveWorkQueueRow;
    std::function<void(const Record& objUtterance)> SetWorkQueueStatusCell;
    std::function<void(const QString& sAverageGrade)> SetAverageGrade;
    std::function<void(ReqServer::clsUtteranceObject& objUtterance)> PostRetrieveTemplateRequest;
};

}  // namespace QNMTState

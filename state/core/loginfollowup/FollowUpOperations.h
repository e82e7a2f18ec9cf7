#pragma once
// What the login follow-up asks of other parts of the state program and the editor's side:
// the reconciliation's warnings and reposts, the windows it fills and the start-up
// services it starts. One left empty is traced and skipped.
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

    // ---- The download cache and the reconciliation's warnings
    std::function<void(const QString& sUtteranceID)> RestoreTempFile;
    std::function<void(const Collection& colUtterances)> WarnAboutLocksWithNoDownloads;
    std::function<void(const Collection& colUtterances)> WarnAboutLockOnOtherMachines;

    // ---- Start-up services and windows
    std::function<void()> SetupMouseHook;
    std::function<void()> LogSystemState;
    std::function<void()> SetUploadLogInfo;
    std::function<void()> LaunchLogShipper;
    std::function<void()> SetupInactivityTimer;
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
};

}  // namespace QNMTState

#pragma once
// clsQueue: the editor's work flow. It turns the work-flow commands (get next, upload,
// create, split, pend, high priority, the work queue) into calls on the state object,
// loads what comes back, owns the busy flag with its named event "QuillonBusyEvent", and
// divides the review files of a split between its two dictations.
#include "editor/document/DocumentHost.h"
#include "editor/workflow/QueueLinks.h"
#include "platform/win/Types.h"
#include "platform/xml/Dom.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace trace {
class Procedure;
}

namespace editor {

// Where a review entry's bookmark lies in a split document.
enum class BOOKMARK_LOCATION : qint32 {
    blNotClassified = 0,
    blWholeDocument = 1,
    blHighLightedText = 2,
    blHeader = 3,
};

struct udtPendingReasonEntry {
    BOOKMARK_LOCATION Location = BOOKMARK_LOCATION::blNotClassified;
    QString BookMark;
    QString BookMarkRoot;
    QString CriteriaType;
};

struct udtGradingEntry {
    BOOKMARK_LOCATION Location = BOOKMARK_LOCATION::blNotClassified;
    QString BookMark;
    QString BookMarkRoot;
};

// The record of one split.
struct udtSplitSegment {
    QString sDocPath;
    QString sDocName;
    QString sCopyPath;
    QString sOriginalID;
    QString sCurrentID;
    qint32 lNextSegmentID = 0;
};

// The command messages that carry an arrival to the command window.
inline constexpr win::UINT QNMT_NEXTFILEDOWNLOADED = 1066;
inline constexpr win::UINT QNMT_NEWDICTATIONCREATED = 1067;

class clsQueue : public WorkFlow {
public:
    explicit clsQueue(QueueServices services);
    ~clsQueue() override;
    clsQueue(const clsQueue&) = delete;
    clsQueue& operator=(const clsQueue&) = delete;

    // ---- The object and its busy flag
    QString DictationRequestedAt() const override { return m_sDictationRequestedAt; }
    void TearDown();
    void CloseBusyEvent();
    void SetBusy(bool value) override;
    bool Busy() const;
    void Init(QueueState* objQuillonState);
    // ---- Creation and continuing after an upload
    void CreateDictation();
    void UploadAndCreateDictation();
    void GetUnlockInfo(QString& sUtterance, qint32& lLocation, QString& sStatus, QString& sConfigFile);
    // ---- Next dictation
    void GetNext(bool bCheckGetNextOption) override;
    void UploadAndGetNext(bool bOverRideWarnings);
    void HandleNewDictationCreated(const QString& sFileName);
    void HandleNextFileDownloaded(const QString& sFileName);
    // ---- Upload
    void SetHandlingUpload(bool value);
    bool bfnUploadAllowed(QString& sReason, bool& bDidNotListen);
    bool UploadCurrentDictation(bool bRefreshCache, bool bLoadEmptyDoc, bool bOverRideWarnings);
    // ---- Queue window, split, pend, high priority
    void Show();
    void SplitCurrentDictation();
    void PendCurrentDictation(const QString& sPendingMessage, bool bPotentialSplitPend);
    void TryToGetHighPriorityDictation();
    // ---- Review bookmarks and files of a split
    std::optional<QStringList> GetAllBookMarks();
    std::optional<QStringList> GetBookMarksFromHighLightedText(const qint32& lEnd);
    // The bookmarks the review files of a split divide by: the document's, and those of the
    // segment that ends at lEnd.
    void NoteBookMarks(qint32 lEnd);
    std::shared_ptr<xml::Document> ReadAndStorePendingReasons(const QString& sUtteranceID);
    std::shared_ptr<xml::Document> ReadAndStoreMTRCGrading(const QString& sUtteranceID);
    void ProcessLoadedPendingReasons(qint16 iMax);
    void ProcessLoadedGradingReasons(qint16 iMax);
    void ProcessAndWritePendingReasons(const xml::Document& objDoc, const QString& sUtteranceID, const QString& sNextID);
    void ProcessAndWriteQAGData(const xml::Document& objDoc, const QString& sUtteranceID, const QString& sNextID);
    void WritePendingReasonsTOXMLAfterSplit(const xml::Document& objDoc, const QString& sUtteranceID);
    void WriteMTRCFileTOXMLAfterSplit(const xml::Document& objDoc, const QString& sUtteranceID);
    bool IsPRofCurrentVersion(qint16 iVersion);

    // ---- Closing checks
    bool AllowedToCloseFile(const QString& sAction);
    // ---- Upload's own rules
    bool ListenedToAudio(qint32& lPercent);
    static qint32 ReasonableTimeTilUpload() { return 0; }
    static QString DidNotListenMessage(const QString& sReason);
    // The note a dictation not heard to its end is uploaded with.
    QString DidNotListenNote(const QString& sReason);
    // ---- Split notes
    static QString SplitHoldNote(bool bWithText, qint32 lOffset);
    // The next segment's document: every occurrence of the current id replaced.
    static QString NextSegmentPath(const udtSplitSegment& udtSegment);

private:
    void CreateBusyEvent();
    void GetNextDocument(bool bUploadRequested);
    void loadArrival(const QString& sFileName);
    bool NeedToConstructRDRQueue();
    void InformUserAboutStatus(const QString& sStatusMessage);
    void SetStatusComplete(const QString& sStatusMessage);
    bool bfnReviewedDictation();
    void UploadSpecifiedFile(const QString& sFileName, bool bRefreshCache);
    QString SaveForUpload(trace::Procedure& proc, const QString& sDidNotListenNote);
    // The state object's events: posted to the command window, never handled in the call.
    void m_objQuillonState_NextFileDownloaded(const QString& sFileName);
    void m_objQuillonState_NewDictationCreated(const QString& sFileName);
    void postArrival(const QString& procedure, win::UINT uMsg, const QString& sFileName);
    bool waitingDecision(const QString& sAction);

    // Split.
    bool SplitDataIsOkay(clsSplitData& objSplitData);
    bool SplitSetupOkay(clsSplitData& objSplitData, qint32 lStartOffset);
    void WaitForMutex(bool& bGaveUp);
    void UploadSplitAndGetNext(udtSplitSegment& udtSegment, clsSplitData& objSplitData);
    void CancelSplitAndGetNext(udtSplitSegment& udtSegment, clsSplitData& objSplitData, bool bGaveUp);
    void PendSplitAndGetNext(const QString& sDocName, clsSplitData& objSplitData, bool bPotential);
    void PendSplitWithTextAndGetNext(udtSplitSegment& udtSegment, clsSplitData& objSplitData, bool bPotential);
    void UploadSplitFile(const QString& sDocName, bool bPotential);
    void LoadNextSplit(const QString& sNextPath, clsSplitData& objSplitData);
    void ShowSegmentSetupMessage();
    void HideSegmentSetupMessage();
    QueueConnector& connector();
    // The state object; error 91 without one.
    QueueState& state() const;

    QueueServices m_services;
    QString m_sDictationRequestedAt;
    bool m_bBusy = false;
    win::HANDLE m_hSplitMutex = 0;
    std::vector<win::HANDLE> m_colBusyEvents;
    std::vector<udtPendingReasonEntry> m_udtPendingReasons;
    std::vector<udtGradingEntry> m_udtGradingErrors;
    std::optional<QStringList> m_colAllBookMarks;
    std::optional<QStringList> m_colHighLightedBookMarks;
    QueueState* m_objQuillonState = nullptr;
    std::vector<com::Subscription> m_stateEvents;
};

}  // namespace editor

#pragma once
// quillonPenmanTalker: the hidden request form through which every request of the client
// library is posted. One request at a time goes through its transfer control iXfer; the
// answer comes back as RequestComplete (text), BinaryReceived (file written) or
// RequestError, on the owner's thread. Failures are delivered by a one-shot timer a second
// after they are found, so that the transfer is canceled first.
#include "platform/com/Events.h"
#include "platform/http/async/TransferControl.h"
#include "platform/win/Windows.h"
#include "platform/xml/Dom.h"
#include "platform/forms/TimerControl.h"

#include <QFile>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace idlewatch {
class clsIdleWatch;
}
namespace trace {
class Context;
class Procedure;
}  // namespace trace

namespace clientlib {

class ClientLibrary;

class quillonPenmanTalker {
public:
    static constexpr const char* kCaption = "Quillon Penman Talker";
    static constexpr qint32 kChunkSize = 1024;
    static constexpr win::WPARAM kCancelCommand = 1025;

    explicit quillonPenmanTalker(ClientLibrary& library);
    ~quillonPenmanTalker();
    quillonPenmanTalker(const quillonPenmanTalker&) = delete;
    quillonPenmanTalker& operator=(const quillonPenmanTalker&) = delete;

    void Form_Load();
    void Form_Unload();

    com::Event<QString&> RequestComplete;
    com::Event<> BinaryReceived;
    com::Event<QString&> RequestError;
    com::Event<> ReinitializeHandler;
    // True once a request has waited kServerSilenceMs without a sign of the server (the
    // server is not answering); False at the first answer after that and at every whole
    // answer.
    com::Event<bool&> ServerSilence;
    static constexpr qint32 kServerSilenceMs = 10000;

    // ---- Posting and body helpers
    void PostRequest(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword, const QString& sRequestString,
                     const QString& sErrorPrefix, bool bXMLResponse, const QString& sDownloadFilePath,
                     bool bReturnImmediately);
    void pingServlet(const QString& url, const QString& login, const http::MaskedSecret& password);
    QString encode(const QString& text);
    // A refusal of the request under way as the form tells it: its error prefix, then the
    // server's message.
    QString refusalText(const QString& message) const { return m_sErrorPrefix.trimmed() + QStringLiteral(".  ") + message; }

    // ---- Truncation at shutdown
    void TruncateRequest();
    void TurnOffTruncateFlag();

    // ---- Time-out supervision
    void InitializeTimeOutMechanism(qint32 lTimeOutInterval, idlewatch::clsIdleWatch* tmrIdleWatch,
                                    double dIntervalInMinutes);
    void TerminateRequest();
    void AdjustTimersForShutDown();

    // ---- Settings from the form handler
    void PrepareUseCustomDateFormat(bool bUseCustom);
    QString GetuseCustomDateFormating();
    void SetBinaryRTFUploadsImplemented(bool bImplemented);
    void SetCutoffForRTFTextUpload(qint32 lCutoffInKb);

    // ---- Work list and source control
    void getWork(const QString& URL, qint16 includeAll, qint16 LocationID, const QString& login, const http::MaskedSecret& password,
                 qint16 returnMax, qint16 nWorkQueueMode, const QString& sReviewedTranscriptionist,
                 const QString& sIncludeViewing, const QString& sIncludeViewed, const QString& sReviewer);
    void controlFile(const QString& URL, qint32 LocationID, qint32 UtteranceID, qint32 operation, const QString& login,
                     const http::MaskedSecret& password, qint16 workQueueMode, const QString& sDocumentVersion,
                     bool bUsePendingReasons, const QString& sHoldNote, const QString& sClientMachine,
                     const QString& sLinkedDocument, const QString& sPendedDictationOwnerID);
    void AddPendingReasonToXML(xml::Document& xmlDocPendingReasons, xml::Node& xmlPendingReasonsNode,
                               qint16 nextBookmark, qint16 noteType, const QString& noteText);

    // ---- Downloads
    void getFile(const QString& URL, qint32 LocationID, qint32 UtteranceID, const QString& destinationPath,
                 qint32 fileType, const QString& login, const http::MaskedSecret& password, const QString& sDocVersion, qint16 mode);
    void GetContactsFile(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                         const QString& sDownloadFile, const QString& sVersionID, const QString& sFirstContactID,
                         const QString& doCompress);
    void GetContactChanges(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                           const QString& sVersionID, const QString& sTimeStamp, const QString& sDownloadFile,
                           const QString& doCompress);
    void GetLockedDictations(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                             const QString& sLocationID);

    // ---- Uploads
    void putFile(const QString& URL, qint32 LocationID, qint32 UtteranceID, const QString& linkedDocument,
                 const QString& sourcePath, const QString& login, const http::MaskedSecret& password,
                 const QString& sQuillonVersion, const QString& sFinalAudioSpeed, const QString& sSecondsOpen,
                 qint32 eFileType, const QString& sDocumentVersion, qint16 nWorkQueueMode);
    void putBinaryFile(const QString& URL, qint32 LocationID, const QString& clientMachine,
                       const QString& uploadFileName, const QString& mimeType, const QString& login,
                       const http::MaskedSecret& password, const QString& sInstitution, const QString& sTranscriptionist);
    void UploadRTFFileAsBinary(const QString& URL, qint32 LocationID, qint32 UtteranceID, const QString& uploadFileName,
                               const QString& login, const http::MaskedSecret& password, const QString& sQuillonVersion,
                               const QString& sFinalAudioSpeed, const QString& sSecondsOpen, qint32 eFileType,
                               const QString& sDocumentVersion, qint16 nWorkQueueMode);

    // ---- Reference, search and measurement requests
    void getInstitutionInfo(const QString& URL, const QString& Institution, const QString& login,
                            const http::MaskedSecret& password);
    void getTemplateText(const QString& URL, qint32 LocationID, qint32 UtteranceID, const QString& login,
                         const http::MaskedSecret& password, const std::optional<QVariant>& sNewXML = std::nullopt);
    void GetPatientInfo(const QString& URL, const QString& login, const http::MaskedSecret& password, const QString& sLastName,
                        const QString& sMRN, const QString& sVisitCode);
    void GetTranscriptionMeasures(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                  const QString& sLocationID, const QString& sStartDate, const QString& sEndDate,
                                  qint16 mode);
    void GetTranscriptionMeasurements(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                      const QString& sLocationID, const QString& sStartDate, const QString& sEndDate,
                                      qint16 mode);
    void GetListsCompressed(const QString& URL, const QString& login, const http::MaskedSecret& password,
                            const QString& sDataTypes, const QString& sInstitutionID, const QString& sApplication,
                            const QString& sFileName, const QString& sCertificate);
    void GetList(const QString& URL, const QString& login, const http::MaskedSecret& password, const QString& sDataTypes,
                 const QString& sInstitutionID, const QString& sApplication);
    void GetDictationProperties(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                const QString& sParmString);
    void UpdateDictationProperties(const QString& URL, const QString& login, const http::MaskedSecret& password,
                                   const QString& sParmString);

    // The form's hidden window, the door for the cancel command.
    win::HWND hWnd() const { return m_hWnd; }
    // What tests read of the transfer control, and its limits on an answer's size and time.
    const http::TransferControl& transferControl() const { return iXfer; }
    http::TransferControl& transferControl() { return iXfer; }

    // The window's cancel command: stops the running request and ends it with RequestError.
    void cancelByCommand();

private:

    trace::Context& ctx();

    // Posting sequence shared by every request: answer kind, prefix and the control's
    // address and credentials; false when the control is busy and nothing may be sent.
    bool beginRequest(bool xmlResponse, const QString& errorPrefix, const QString& url, const QString& login,
                      const http::MaskedSecret& password);
    void execute(const QByteArray& body, const QString& requestHeaders);
    void summary(const trace::Procedure& proc, const QString& line);
    // Runs a builder; a failure ends the request through RaiseRuntimeError.
    template <class F>
    void guarded(trace::Procedure& proc, F&& body);
    QString locationText(const trace::Procedure& proc) const;

    QString getContents(const QString& path);
    QByteArray getRawContents(const QString& path);
    QString AddHoldNoteParameter(qint32 UtteranceID, const QString& body, const QString& sHoldNote,
                                 const QString& sEncodedNote, qint16 mode, bool bUsePendingReasons, qint32 operation);
    QString GetPendingReasonXML(qint32 UtteranceID, const QString& sHoldNote);
    bool bfnBinaryRTFUploadNeeded(const QString& path, qint32 eFileType);
    static QString sfnQAReviewParameter(qint32 eFileType);
    void postCallersBody(trace::Procedure& proc, const QString& prefix, const QString& url, const QString& login,
                         const http::MaskedSecret& password, const QString& body);
    void sendMultipart(trace::Procedure& proc, const QString& url, const QString& login, const http::MaskedSecret& password,
                       const std::vector<std::pair<QString, QString>>& fields, const QString& uploadFileName,
                       const QString& mimeType, const QString& summaryLine);

    // ---- Delivery
    void Fire_RequestComplete(QString responseString);
    void Fire_BinaryReceived();
    void Fire_RequestError(QString message);
    void Fire_ReinitializeHandler();
    void RaiseRuntimeError(qint32 number, const QString& description, const QString& prefix, const QString& location);

    // ---- Response handling
    void iXfer_StateChanged(qint16 state);
    void handleState(qint16 state);
    void handleCompletedAnswer();
    // Leaves the answer handling when the request was truncated or (with a trace) canceled.
    void leaveIfStopped(const char* canceledTrace);
    void readTextAnswer();
    void readFileAnswer();
    void handleErrorAnswer();
    // The request fails with the server's reason, as every refused answer does.
    void refuseWith(const QString& serverMessage);
    void handleTransferError();
    void handleUnexpectedState(qint16 state);
    void handleFailureInHandler(const trace::Procedure& proc);
    void cancelAsCommunicationsFailure();

    // ---- Cancel and truncation
    void SetReqErrorMessage(const QString& sMessage);
    void PostCancel();
    void StopCurrentRequest();
    void tmrCancelRequest_Timer();
    void tmrImmediateReturn_Timer();

    // ---- Time-out supervision
    void StartIdleWatch();
    void RestartIdleWatch();
    void StopIdleWatch();
    // The monitor lets events run while it stops, and one of them may discard this form (a
    // request server making a new form handler): false then, and nothing of the form may
    // be touched any more.
    [[nodiscard]] bool stopIdleWatchAndLive();
    void m_tmrIdleWatch_TimeOut(QVariant& vTimeOutID);
    void RaiseTimeOut(const QString& sMessage, bool bReinitializing);
    bool bfnControlIsFree();
    void CloseOpenFile();
    // The watch for a server that does not answer: a sign of the server restarts it; the
    // first answer after it ran out says the server answers again.
    void watchForSilence(bool on);
    void heardFromServer(qint16 state);
    void tmrServerSilence_Timer();

    ClientLibrary& m_library;
    // False once the form is destroyed; held by a call that may outlive the form.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    http::TransferControl iXfer;
    com::Subscription m_xferSubscription;
    forms::TimerControl tmrImmediateReturn;
    forms::TimerControl tmrCancelRequest;
    forms::TimerControl tmrServerSilence;
    bool m_bServerSilent = false;
    win::HWND m_hWnd = 0;

    bool m_bXMLResponse = false;
    QString m_sErrorPrefix;
    QString m_sDownloadFilePath;
    QString m_sReqErrorMessage;
    bool m_bInStateChanged = false;
    bool m_bRequestCanceled = false;
    bool m_bTruncateRequest = false;
    bool m_bFileOpen = false;
    bool m_bShuttingDown = false;
    win::WNDPROC m_lPrevWndProc;
    idlewatch::clsIdleWatch* m_tmrIdleWatch = nullptr;
    com::Subscription m_idleWatchSubscription;
    qint32 m_lTimeOutInterval = 0;
    QString m_sUseCustomDateFormat;
    bool m_bBinaryRTFUploadsImplemented = false;
    qint32 m_lCutoffForRTFTextUpload = 0;
};

}  // namespace clientlib

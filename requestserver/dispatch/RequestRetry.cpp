// How the running action of a queued request ends: the shared completion frame, and the
// retry path for failures on the wire with its question, warnings and route trace.
#include "ServerLink.h"
#include "clsDatabaseRequest.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <algorithm>
#include <limits>
#include <map>

namespace ReqServer {

using modAppTrace::GlobalSummaryLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString kRetrySource = QStringLiteral("clsDatabaseRequest.SetupRequestForRetry");
const QString kRequestTruncatedMessage = QStringLiteral("REQUEST TERMINATED DURING SHUTDOWN");
// Compared after rewindForRetry has raised the count: at counts 1 to 4 the failed header retrieval
// is only traced, and from 5 on the user is warned.
constexpr qint16 kHeaderWarningRetries = 5;
// Compared before the count is raised: a checksum failure at count 0 or 1 may be tried again, at 2
// it is final, even where RetryLimit would allow more.
constexpr qint16 kChecksumRetries = 2;
// A release failing during shutdown is sent once more.
constexpr qint16 kShutdownReleaseRetries = 1;
const QString kHighPriorityInstance = QStringLiteral("2");

// Failures the server answered on purpose: asking again gives the same answer.
bool bfnAnsweredByServer(const QString& message) {
    // The first phrase has to match in its exact case, the second in any case, so "File Not Found"
    // counts as an answer too. A new phrase here ends every request whose message contains it,
    // without a retry.
    return message.contains(QLatin1String("Error verifying security rights")) ||
           message.contains(QLatin1String("not found"), Qt::CaseInsensitive);
}

bool isChecksumFailure(const QString& message) { return message.toUpper().contains(QLatin1String("CHECKSUM")); }
}  // namespace

// Looks up the text of the given action first and turns to the action at m_nCurrentRequest only
// when there is none. Action 5 has no text: with a 4 at the current index the result is "Checkin".
QString clsDatabaseRequest::ActionDescription(DBR_REQUEST_TYPE eAction) const {
    static const std::map<qint32, const char*> texts{
        {0, "Upload"}, {1, "Download"}, {2, "Workqueue Retrieval"}, {3, "Checkout"}, {4, "Checkin"}, {6, "Unlock"},
        {7, "Soft Checkout"}, {8, "Retrieve Institution Info"}, {9, "Retrieve Templates"}, {10, "Ping Servlet"},
        {11, "Retrieve Contacts File"}, {12, "Retrieve Contact Changes"}, {13, "Retrieve List of Locked Dictations"}};
    if (const auto found = texts.find(qint32(eAction)); found != texts.end()) return QString::fromLatin1(found->second);
    // An action without a text is named by the action at the index, when that has one.
    if (m_nCurrentRequest < 0 || size_t(m_nCurrentRequest) >= m_arrRequests.size()) return QString();
    const auto atIndex = texts.find(m_arrRequests[size_t(m_nCurrentRequest)]);
    return atIndex == texts.end() ? QString() : QString::fromLatin1(atIndex->second);
}

// Finds the request that an answer belongs to. When it returns null through one of the two checks,
// the request has already been closed with its reason in m_sGlobalErrorMessage, so the caller has
// nothing left to complete. The message is set before CloseRequest so that it is there while the
// close runs.
std::shared_ptr<clsGenericRequest> clsDatabaseRequest::objfnHandleVanillaGenericRequest(const QString& sCaller,
                                                                                        DBR_REQUEST_TYPE eAction) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.objfnHandleVanillaGenericRequest"));
    return proc.inner([&]() -> std::shared_ptr<clsGenericRequest> {
        GlobalTrace(proc.source(), QStringLiteral("Entering from ") + sCaller);
        if (!m_colGenericRequests) {
            m_sGlobalErrorMessage = QStringLiteral("GenericObjects collection uninitialized on return from ") + sCaller +
                                    QStringLiteral(" request.");
            CloseRequest();
            return nullptr;
        }
        proc.step();
        // Asks for a request that is not completed, where GetRDRArgs asks for one not yet
        // transmitted: at this point the answer is back, so the request has been sent.
        auto request = m_colGenericRequests->NextAction(eAction, REQUEST_STATE::NotCompleted);
        if (!request) {
            m_sGlobalErrorMessage =
                QStringLiteral("No free GenericRequest objects on return from ") + sCaller + QStringLiteral(" request.");
            CloseRequest();
            return nullptr;
        }
        GlobalTrace(proc.source(), QStringLiteral("Exiting to ") + sCaller);
        return request;
    });
}

// For actions whose answer is one piece of XML: the shared CompleteAnswer frame does the work, and
// the handler stores the response under the key "1". The handler captures xmlResponse by
// reference, so it must run before this call returns and must not be kept for later.
void clsDatabaseRequest::CompleteSingleAnswer(const QString& sCaller, DBR_REQUEST_TYPE eAction, bool bErrorsEncountered,
                                              const QString& errorMessage, const QString& xmlResponse,
                                              bool errorsInRequest) {
    CompleteAnswer({.caller = sCaller, .action = eAction, .errorsInRequest = errorsInRequest}, bErrorsEncountered, errorMessage,
                   [&](clsGenericRequest& request) { request.ResponseStrings()->Add(xmlResponse, QStringLiteral("1")); });
}

// An explicit limit of zero or more wins, and 0 means that the first failure is final. A negative
// m_nMaxRetries means no explicit limit: discardable actions then get kUnlimitedRetriesBound, the
// others 32767, the largest count a qint16 can hold.
qint16 clsDatabaseRequest::RetryLimit() const {
    if (m_nMaxRetries >= 0) return m_nMaxRetries;
    return modQuillonClientUtils::bfnIsDiscardable(qint32(m_eCompletionAction)) ? kUnlimitedRetriesBound
                                                                                 : std::numeric_limits<qint16>::max();
}

// Decides what follows a failure, and the order of the tests matters: a truncated request, then
// shutdown, then an answer the server gave on purpose, then the retry limits, and last the
// question to the user. A path that runs to its end either closes the request or sets the timer
// going and returns true; a new path must do the same, or the queue stands still.
void clsDatabaseRequest::SetupRequestForRetry(const QString& sMessage,
                                              const std::shared_ptr<clsGenericRequest>& objGenericRequest) {
    Procedure proc(context(), kRetrySource);
    const bool decided = proc.logged([&] {
        GlobalTrace(kRetrySource, QStringLiteral("Entering sub. Message: ") + sMessage);
        ServerLink& server = RequiredServer();
        proc.step();
        // Done ahead of all the decisions, so the form handler is renewed even when this request
        // is closed and not sent again.
        if (server.ReinitializeFormHandler()) {
            GlobalTrace(kRetrySource, QStringLiteral("Calling gobjReqServer.MakeNewFormHandler"));
            server.MakeNewFormHandler();
        }
        // The truncated request is neither closed nor given an error message here: it is marked to
        // be ignored and the timer is enabled for what comes next.
        if (sMessage.contains(kRequestTruncatedMessage)) {
            m_bIgnore = true;
            GlobalTrace(kRetrySource, QStringLiteral("Received truncate message. Enabling timer."));
            server.EnableRequestTimer();
            return true;
        }
        if (server.ShutDownInProcess()) {
            // A release at the exit is the server's last chance to get its lock back: it is
            // tried once more, and its failure stops no other release queued behind it.
            const bool release = UnlocksOnly();
            // Asked before any error message is set, because a release that gets its second
            // attempt has not failed yet and has to stay open.
            if (bfnReleaseMayBeRetriedAtShutdown()) {
                RetryReleaseAtShutdown(objGenericRequest);
                return true;
            }
            // The server's own answer is told in its words, with a message or with its status
            // alone: only a failure on the way is one of communications.
            const QString answer = modQuillonClientUtils::sfnServerAnswer(sMessage);
            m_sGlobalErrorMessage = !answer.isEmpty() ? answer
                                    : modQuillonClientUtils::bfnRequestTimeOutMessage(sMessage)
                                        ? QStringLiteral("Request terminated because of communications problems during shutdown")
                                        : sMessage;
            if (!release) server.SetCancelAllRequests(true);
            CloseRequest();
            return true;
        }
        // Stands after the shutdown branch, which words server answers in its own way. No route
        // probe is run, since a server that answered was reached.
        if (bfnAnsweredByServer(sMessage)) {
            GlobalTrace(kRetrySource, QStringLiteral("Not a communications failure; not retried."));
            m_sGlobalErrorMessage = sMessage;
            CloseRequest();
            return true;
        }
        const qint16 limit = RetryLimit();
        // The limit is tested against the retries already made: with a limit of 3, failures at
        // counts 0, 1 and 2 may go on and the one at 3 is final. Halted retries end the request at
        // any count.
        const bool final = !m_bContinueRetries || m_nRetries >= limit ||
                           (m_nRetries >= kChecksumRetries && isChecksumFailure(sMessage));
        proc.step();
        // The user is asked only in the instance marked "2", while retries remain and when an
        // explicit limit was set. Otherwise a failure that is not final goes straight to
        // retryOrWarn without a question.
        if (!final && server.Instance().trimmed() == kHighPriorityInstance && m_nMaxRetries >= 0) {
            if (m_eCompletionAction == QNC_COMPLETION_ACTION::CA_SPLITDICTATION ||
                m_eCompletionAction == QNC_COMPLETION_ACTION::CA_LOADNOTIFICATION) {
                // These two actions are closed at this failure without a question and without a
                // route probe.
                closeWithError(sMessage, false);
                return true;
            }
            const bool search = m_eCompletionAction == QNC_COMPLETION_ACTION::CA_HL7SEARCH;
            const QString crlf2 = QStringLiteral("\r\n\r\n");
            // The stored sentence is lower-cased to stand in the middle of another: "Retrieving
            // the header files for the dictation: 12" becomes "... problems while retrieving the
            // header files for the dictation: 12." The opening words depend on whether a retry has
            // been counted before.
            const QString text =
                (m_nRetries == 0 ? QStringLiteral("Quillon has encountered communications problems while ")
                                 : QStringLiteral("Quillon is continuing to encounter communications problems while ")) +
                Description(DBR_REQUEST_STATE::RawDesc).toLower() + QStringLiteral(".  ") +
                (search ? crlf2 + QStringLiteral("You may retry this search.") + crlf2 +
                              QStringLiteral("Or you may pend the dictation and upload it after completing the transcription.") +
                              crlf2 + QStringLiteral("Do you want to retry this search?")
                        : QStringLiteral("Do you want to retry this action?"));
            if (CommMessage(text) == prompt::answer::No) {
                RunRouteProbe(sMessage);
                GlobalTrace(kRetrySource, QStringLiteral("User declined to retry request.  Error was: ") + sMessage);
                // Two spaces, not an empty string: sfnErrorMessagesAsOneString tests for
                // emptiness, so the declined request still counts as ended with errors although no
                // words are shown.
                m_sGlobalErrorMessage = QStringLiteral("  ");
                CloseRequest();
                return true;
            }
            ++m_nRetries;
        } else if (final) {
            // The timed-out text is logged before closeWithError replaces the error message and
            // closes the request.
            GlobalSummaryLog(kRetrySource, QStringLiteral("Closing request: ") + Description(DBR_REQUEST_STATE::TimedOut));
            GlobalTrace(kRetrySource, QStringLiteral("Closing request. m_bContinueRetries = ") + rt::CStr(m_bContinueRetries) +
                                          QStringLiteral(" m_nMaxRetries = ") + QString::number(m_nMaxRetries) +
                                          QStringLiteral(".  m_nRetries = ") + QString::number(m_nRetries));
            m_bActive = true;
            // A checksum failure is closed without a route probe; other final failures run one,
            // unless this request has already started its probe.
            closeWithError(sMessage, !isChecksumFailure(sMessage));
            return true;
        }
        retryOrWarn(sMessage, objGenericRequest);
        return true;
    });
    // Whatever failed on the way, the request must not stall its queue.
    if (!decided) {
        // The block gives false when something in it raised. A message that was already set is
        // kept, since it may say more than the failure that started the retry; sMessage only fills
        // the gap.
        if (m_sGlobalErrorMessage.isEmpty()) m_sGlobalErrorMessage = sMessage;
        CloseRequest();
    }
}

// The probe goes first, while the request is still open. An earlier m_sGlobalErrorMessage is
// overwritten.
void clsDatabaseRequest::closeWithError(const QString& sMessage, bool probeRoute) {
    if (probeRoute) RunRouteProbe(sMessage);
    m_sGlobalErrorMessage = sMessage;
    CloseRequest();
}

// The empty list is excluded by hand, because all_of is true for an empty range and a request
// without actions would pass as a release. One other action among the unlocks is enough for false.
bool clsDatabaseRequest::UnlocksOnly() const {
    return !m_arrRequests.empty() && std::all_of(m_arrRequests.begin(), m_arrRequests.end(), [](qint32 action) {
        return action == qint32(DBR_REQUEST_TYPE::DBR_UNCHECKOUT);
    });
}

// The count covers the whole life of the request: a release that was already retried before the
// shutdown began has m_nRetries of at least 1 and gets no further attempt.
bool clsDatabaseRequest::bfnReleaseMayBeRetriedAtShutdown() const {
    return RequiredServer().ShutDownInProcess() && UnlocksOnly() && m_nRetries < kShutdownReleaseRetries;
}

// The request is rewound before the timer is armed, so that the next tick finds it inactive and
// pointing at the release again. No probe is run and no warning is raised on this path.
void clsDatabaseRequest::RetryReleaseAtShutdown(const std::shared_ptr<clsGenericRequest>& objGenericRequest) {
    GlobalTrace(kRetrySource, QStringLiteral("Retrying the release during shutdown."));
    rewindForRetry(objGenericRequest);
    RequiredServer().ArmRequestTimer(kRetryWaitMs);
}

// A refusal may pass as a failure on the way does, and until the server has the lock back
// nobody else can work on the dictation.
bool clsDatabaseRequest::bfnRetriedRefusedRelease() {
    // True means that a new attempt is armed and the request has to stay open; false leaves the
    // ending to the caller.
    if (!m_colUtterances || !bfnReleaseMayBeRetriedAtShutdown()) return false;
    const auto records = m_colUtterances->NewEnum();
    // The release is sent again only when every dictation was refused. With errors "x" and "" one
    // lock is already back, so the result is false. The empty list is tested first because any_of
    // finds nothing in it and would let it through.
    if (records.empty() ||
        std::any_of(records.begin(), records.end(), [](const auto& record) { return record->ErrorString().isEmpty(); }))
        return false;
    for (const auto& record : records) {
        GlobalTrace(kRetrySource, QStringLiteral("Release refused: ") + record->ErrorString());
        // The old refusals have to go, or sfnErrorMessagesAsOneString would still find them after
        // a successful second attempt. They are traced first, since the text is lost here.
        record->ClearErrors();
    }
    RetryReleaseAtShutdown(nullptr);
    return true;
}

// The running action is to be sent again: the request steps back to it.
void clsDatabaseRequest::rewindForRetry(const std::shared_ptr<clsGenericRequest>& objGenericRequest) {
    m_bActive = false;
    // The index stops at 0, as a negative one would point before the first action.
    if (m_nCurrentRequest > 0) {
        --m_nCurrentRequest;
        GlobalTrace(kRetrySource, QStringLiteral("Decremented m_nCurrentRequest to ") + QString::number(m_nCurrentRequest) +
                                      QStringLiteral(". ActionsRemaining = ") + QString::number(ActionsRemaining()));
    } else {
        GlobalTrace(kRetrySource,
                    QStringLiteral("Didn't increment m_nCurrentRequest.  It is: ") + QString::number(m_nCurrentRequest));
    }
    // The pointer may be null: bfnRetriedRefusedRelease has no generic request to hand over.
    if (objGenericRequest) {
        GlobalTrace(kRetrySource, QStringLiteral("Clearing generic request object"));
        objGenericRequest->Clear();
    }
    // The count is raised here, so code that runs after the rewind sees the number of the coming
    // retry and code before it the number already made.
    ++m_nRetries;
}

// Prepares the next attempt: probe, rewind, warn, and the timer last. The warning and the log rely
// on the count that rewindForRetry has raised, so they cannot move in front of it.
void clsDatabaseRequest::retryOrWarn(const QString& sMessage, const std::shared_ptr<clsGenericRequest>& objGenericRequest) {
    ServerLink& server = RequiredServer();
    RunRouteProbe(sMessage);
    rewindForRetry(objGenericRequest);
    if (bfnRaiseCommunicationsWarning(m_eCompletionAction)) {
        QString warning;
        COMMUNICATION_FAILURE_ACTION action = COMMUNICATION_FAILURE_ACTION::None;
        QVariant info;
        if (bfnRetrievingChangedHeader(m_eCompletionAction)) {
            if (m_nRetries < kHeaderWarningRetries) {
                GlobalTrace(kRetrySource, QStringLiteral("Going to retry retrieving new header"));
            } else {
                // A missing dictation number leaves the id empty, and the warning still goes out.
                Procedure ignore(context(), kRetrySource);
                const QString id = ignore.ignoring([&] { return firstUtteranceNumber(); });
                GlobalTrace(kRetrySource,
                            QStringLiteral("Raising RETRIEVE_NEW_HEADER communications failure for uttid: ") + id);
                warning = QStringLiteral("Quillon MT encountered communications problems while attempting to retrieve "
                                         "the new header for this dictation.");
                action = COMMUNICATION_FAILURE_ACTION::RetrieveNewHeader;
                info = id;
            }
        } else {
            warning = QStringLiteral("Quillon MT has encountered communications problems while ") +
                      Description(DBR_REQUEST_STATE::RawDesc).toLower() + QStringLiteral(".  \r\n") +
                      QStringLiteral("You may continue to work while Quillon attempts to reestablish the communications "
                                     "with the database.\r\nThank you.");
        }
        // The warning is empty only during the early header retries. A general warning carries the
        // action None and an invalid QVariant; the header warning carries the dictation number.
        if (!warning.isEmpty()) server.Fire_CommunicationsWarning(warning, action, info);
    }
    GlobalSummaryLog(kRetrySource, Description(DBR_REQUEST_STATE::TimedOut));
    // Armed after the index, the count and the active flag are set, so the next attempt starts
    // from a finished state.
    server.ArmRequestTimer(kRetryWaitMs);
    GlobalSummaryLog(kRetrySource, QStringLiteral("FrmTimer.tmrRequest.Enabled=True"));
}

// An additional warning text forces a true result, but the text itself is only traced here.
// Without it, actions that are not discardable raise a warning, and of the discardable ones just
// the three downloads named below.
bool clsDatabaseRequest::bfnRaiseCommunicationsWarning(QNC_COMPLETION_ACTION eAction) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.bfnRaiseCommunicationsWarning"));
    return proc.logged([&] {
        const QString additional = RequiredServer().AdditionalCommWarning();
        if (!additional.isEmpty()) {
            GlobalTrace(proc.source(), QStringLiteral("AdditionalCommWarning: ") + additional);
            return true;
        }
        if (!modQuillonClientUtils::bfnIsDiscardable(qint32(eAction))) return true;
        return eAction == QNC_COMPLETION_ACTION::CA_LISTVIEWDOWNLOAD || eAction == QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD ||
               eAction == QNC_COMPLETION_ACTION::CA_RAPIDDOWNLOAD;
    });
}

// Both conditions are needed: the same action in another queue gets the general warning, without
// the quiet first retries.
bool clsDatabaseRequest::bfnRetrievingChangedHeader(QNC_COMPLETION_ACTION eAction) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.bfnRetrievingChangedHeader"));
    return proc.logged([&] {
        return RequiredServer().QueueType() == DBRQUEUE::qUploadPriority &&
               eAction == QNC_COMPLETION_ACTION::CA_UPDATEDICTFIELDS_FORNEWHEADER;
    });
}

qint32 clsDatabaseRequest::CommMessage(const QString& sMessage) {
    // The question goes through the prompt service, which a test scripts and which answers
    // with its default button where nobody can press one.
    const qint32 answer = prompt::service().messageBox(
        sMessage, prompt::style::YesNo | prompt::style::Question | prompt::style::SystemModal,
        QStringLiteral("Quillon MT - Communications Information"));
    // Any answer other than Yes is turned into No, so the caller can test for No alone and an
    // unexpected result does not start a retry.
    return answer == prompt::answer::Yes ? prompt::answer::Yes : prompt::answer::No;
}

// Starts the probe program at most once for a request; later failures only add their message to
// the summary log. The guard around the body keeps a probe that cannot start from stopping the
// retry or the close that called it.
void clsDatabaseRequest::RunRouteProbe(const QString& sMessage) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.RunRouteProbe"));
    proc.logged([&] {
        const QString crlf2 = QStringLiteral("\r\n\r\n");
        if (m_bTraceRouteStarted) {
            GlobalSummaryLog(proc.source(), QStringLiteral("Still encountering communications problems but have already "
                                                           "sent a tracert for this request.  Error message: ") +
                                                crlf2 + sMessage);
        } else {
            GlobalSummaryLog(proc.source(), QStringLiteral("Running a tracert.  Error message: ") + crlf2 + sMessage);
            GlobalTrace(proc.source(), QStringLiteral("AppPath: ") + modAppTrace::AppPath());
            // The error text is an argument of its own: nothing in it can change what runs.
            const QStringList arguments{modAppTrace::ModulePath() + QStringLiteral("/RouteProbe.exe"),
                                        QStringLiteral("LOGROOT=") + modAppTrace::LogRoot(),
                                        QStringLiteral("ERRORMESSAGE=") + sMessage};
            win::STARTUPINFO startup;
            win::PROCESS_INFORMATION info;
            proc.step();
            // The raise leaves m_bTraceRouteStarted false, so the next failure of this request
            // tries to start the probe again.
            if (!win::CreateProcessWithArguments(arguments, win::NORMAL_PRIORITY_CLASS, QString(), startup, info))
                rt::raise(-1, QStringLiteral("Error ") + QString::number(win::GetLastError()) +
                                  QStringLiteral(" returned from CreateProcess"));
            m_bTraceRouteStarted = true;
            // The probe is not waited for. Closing the handles does not end the process; it only
            // gives up this program's hold on it, and without that each probe would leak them.
            win::CloseHandle(info.hProcess);
            if (info.hThread) win::CloseHandle(info.hThread);
        }
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

}  // namespace ReqServer

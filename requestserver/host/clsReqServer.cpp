/*
 * Ties together one server's request queue, timer form, form handler and idle watch, and is the
 * object a client talks to. Settings are kept here or in the server's context and passed on to the
 * form handler, which can be released and made anew while the server runs. Posted requests wake
 * the timer through EnableRequestTimer, and the Fire_ methods carry results, warnings and login
 * news back to the client as events. Parts that may still be in use further up the call stack are
 * not destroyed on the spot but retired to the event loop. Cleanup lets go of the parts in a fixed
 * order.
 */
#include "clsReqServer.h"

#include "frmExitProcess.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Convert.h"
#include "requestserver/process/modDBRUtils.h"
#include "requestserver/requests/ServerUtils.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
QString pid() { return QString::number(QCoreApplication::applicationPid()); }

// A part the server no longer holds (after Cleanup, or an initialisation that failed) is
// error 91, as a call on a released object would be.
template <class T>
T& required(const std::shared_ptr<T>& part) {
    if (!part) rt::raise(rt::err::ObjectNotSet);
    return *part;
}

// By the owner's maker, else by programmatic identifier; error 429 when neither gives one.
template <class T>
std::shared_ptr<T> make(const std::function<std::shared_ptr<T>()>& maker, const char* progId) {
    std::shared_ptr<T> object = maker ? maker() : com::create<T>(QLatin1String(progId));
    if (!object) rt::raise(rt::err::CannotCreateObject);
    return object;
}
}  // namespace

// Only stores the parts and makes the context. Everything else waits for Class_Initialize, because
// shared_from_this cannot be used during construction.
clsReqServer::clsReqServer(ClientParts parts) : m_parts(std::move(parts)), m_context(NewServerContext()) {}

// The object must be owned by a shared pointer before Class_Initialize runs, since that calls
// shared_from_this; without an owner the call would throw.
std::shared_ptr<clsReqServer> clsReqServer::Create(ClientParts parts) {
    std::shared_ptr<clsReqServer> server(new clsReqServer(std::move(parts)));
    server->Class_Initialize();
    return server;
}

// The parts are made in order: queue, log information, form handler, timer. An error on the way
// leaves the later ones null, and the calls that need them raise error 91.
void clsReqServer::Class_Initialize() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Class_Initialize"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        m_bLoggedIn = false;
        m_colDatabaseRequests = std::make_shared<clsDatabaseRequests>();
        modAppTrace::SetComponentSuffix(QString());
        modAppTrace::SetAppName(QStringLiteral("RequestBroker"));
        proc.step();
        m_objLogInfo = make(m_parts.logInfo, kLogInfoProgId);
        SetGlobalServer(shared_from_this());
        proc.step();
        m_objFormHandler = makeFormHandler();
        m_bCancelAllRequests = m_bShutDownInProcess = m_bForceError = m_bTimerBlocked = false;
        proc.step();
        m_frmTimer = std::make_unique<frmTimer>(*m_context);
        // The timer gets the same queue object that clients post to, so a request added there is
        // what a tick finds.
        m_frmTimer->SetRequestCollection(m_colDatabaseRequests);
    });
}

// Runs under ignoring because an exception leaving a destructor would end the process. The context
// is still there for the traces, as members are destroyed only after this body.
clsReqServer::~clsReqServer() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Class_Terminate"));
    proc.ignoring([&] {
        GlobalTrace(proc.source(), QStringLiteral("Start Termination of PID: ") + pid());
        m_colDatabaseRequests.reset();
        m_frmTimer.reset();
        if (m_frmExitProcess) GlobalTrace(proc.source(), QStringLiteral("Form open: frmExitProcess"));
        GlobalTrace(proc.source(), QStringLiteral("End Termination."));
    });
}

// Gives a handler what it needs from its first moment: the date format and a listener for the
// server's silence. The subscription is kept in a member, where the one to a new handler takes the
// place of the one before.
std::shared_ptr<IFormHandler> clsReqServer::makeFormHandler() {
    auto handler = make(m_parts.formHandler, kFormHandlerProgId);
    handler->SetUseCustomDateFormat(modDBRUtils::UseCustomDateFormat());
    m_silenceSubscription = handler->ServerSilence.subscribe([this](bool& silent) {
        // The exchange stores the new state and returns the old one, so the client hears of
        // changes only. Starting from false, the reports true, true, false raise two events: one
        // for the first true and one for the false. The state belongs to the server and so
        // outlasts a change of handler.
        if (std::exchange(m_bServerSilent, silent) == silent) return;
        trace::ContextScope scope(*m_context);
        GlobalTrace(QStringLiteral("clsReqServer.ServerNotAnswering"),
                    silent ? QStringLiteral("The server is not answering.") : QStringLiteral("The server answers again."));
        // The event gets a copy, so nothing a client writes to its argument finds its way back to
        // the form handler.
        bool notAnswering = silent;
        ServerNotAnswering.fire(notAnswering);
    });
    return handler;
}

IFormHandler& clsReqServer::formHandler() const { return required(m_objFormHandler); }

namespace {
// Destroyed once the event loop runs again, after whatever call is using the object.
template <class T>
void retire(std::shared_ptr<T> object) {
    // The empty function does nothing when called; its captured pointer is what matters. It holds
    // the object until the event loop has run and discarded it, so a method of the object that is
    // still on the call stack can return first. Any other owner keeps the object alive beyond
    // that.
    if (object) QMetaObject::invokeMethod(QCoreApplication::instance(), [object] {}, Qt::QueuedConnection);
}
}  // namespace

// A form handler stops the time-out monitor as it goes: the retired handler keeps the
// monitor until it has gone.
struct clsReqServer::RetiredFormHandler {
    std::shared_ptr<IFormHandler> handler;
    std::shared_ptr<idlewatch::clsIdleWatch> monitor;
    // Members are destroyed in reverse order, which would let go of the monitor first. Resetting
    // the handler here turns that round.
    ~RetiredFormHandler() { handler.reset(); }
};

// The handler sits in a slot with two owners' worth of indirection: the event loop holds the
// shared slot, and the list holds a weak reference to it. That lets DropRetiredFormHandlers empty
// the slot early, while the queued call later finds nothing left to destroy.
void clsReqServer::releaseFormHandler() {
    // Makes a second release harmless, as when Cleanup follows ShutDownQuillonClientDLL.
    if (!m_objFormHandler) return;
    auto retired = std::make_shared<std::unique_ptr<RetiredFormHandler>>(
        std::make_unique<RetiredFormHandler>(RetiredFormHandler{std::move(m_objFormHandler), m_objIdleWatch}));
    // Slots the event loop has already dropped are cleared out, so the list does not grow with
    // each new form handler.
    std::erase_if(m_retiredFormHandlers, [](const auto& slot) { return slot.expired(); });
    m_retiredFormHandlers.push_back(retired);
    retire(std::move(retired));
}

// Destroys the waiting handlers now, without the event loop, so it must not be called from inside
// a call or event of one of them. The list is emptied before the loop starts, so a call that comes
// back in while a handler goes finds no slot to treat twice.
void clsReqServer::DropRetiredFormHandlers() {
    for (const auto& slot : std::exchange(m_retiredFormHandlers, {}))
        if (const auto retired = slot.lock()) retired->reset();
}

// Until this has run, ForceCrash has no handler to ask and answers false. A second call replaces
// the handler.
void clsReqServer::InitCrashHandlers(bool bUseVectorHandler) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.InitCrashHandlers"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub.  bUseVectorHandler = ") + rt::CStr(bUseVectorHandler));
        proc.step();
        m_objCrashHandler = make(m_parts.crashHandler, kCrashHandlerProgId);
        m_objCrashHandler->Init(true, modAppTrace::ComponentName(), bUseVectorHandler);
    });
}

void clsReqServer::SetLogFilePath(const QString& value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.LogFilePath"));
    proc.topLevel([&] {
        // The path is stored and put in the context before the handler is asked for, so the
        // server's own logging follows it even when no handler is held and error 91 is raised.
        m_sLogFilePath = value;
        m_context->appTrace().logFolder = value;
        proc.step();
        formHandler().SetLogFilePath(value);
    });
}

QString clsReqServer::GlobalLogFile() const { return m_context->appTrace().detailLogPath; }

// The path lives in three places: the context for this server's own traces, the log information
// object, and the form handler. All three have to be changed together, or the parts would write to
// different files.
void clsReqServer::SetGlobalLogFile(const QString& value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.GlobalLogFile"));
    proc.topLevel([&] {
        m_context->appTrace().detailLogPath = value;
        required(m_objLogInfo).SetGlobalLogFile(value);
        proc.step();
        formHandler().SetGlobalLogFile(m_context->appTrace().detailLogPath);
    });
}

QString clsReqServer::GlobalSummaryLogFile() const { return m_context->appTrace().summaryLogPath; }

void clsReqServer::SetGlobalSummaryLogFile(const QString& value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.GlobalSummaryLogFile"));
    proc.topLevel([&] {
        m_context->appTrace().summaryLogPath = value;
        required(m_objLogInfo).SetGlobalSummaryFile(value);
        proc.step();
        formHandler().SetGlobalSummaryLogFile(value);
    });
}

// The timer goes first so that no further tick can start work on parts that are being released;
// the form handler follows, then its monitor, and the queue last. The null checks let it run again
// after a first cleanup.
void clsReqServer::Cleanup() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Cleanup"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        // The retired timer lives on until the event loop runs; it must not hold the queue for
        // that long.
        if (m_frmTimer) m_frmTimer->ReleaseRequestCollection();
        GlobalTrace(proc.source(), QStringLiteral("After releasing request collection."));
        // The client may clean up from inside the tick's completion event.
        if (m_frmTimer) m_frmTimer->Form_Unload();
        // The move leaves the member null at once, so from here on EnableRequestTimer and
        // ArmRequestTimer raise error 91, although the form itself still exists.
        retire(std::shared_ptr<frmTimer>(std::move(m_frmTimer)));
        releaseFormHandler();
        if (m_objIdleWatch) {
            proc.step();
            m_objIdleWatch->TearDown();
            // The form handler, retired above, still stops this monitor when it goes; so the
            // monitor goes after it.
            retire(std::move(m_objIdleWatch));
        }
        m_colDatabaseRequests.reset();
        SetGlobalServer(nullptr);
    });
}

void clsReqServer::SetTimerBlocked(bool value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.TimerBlocked"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("TimerBlocked set to: ") + rt::CStr(value));
        m_bTimerBlocked = value;
    });
}

// The scope makes this server's context the current one while the object is constructed. The other
// factory methods that open a scope or a Procedure do it for the same reason.
std::shared_ptr<clsRequestSpec> clsReqServer::NewRequestSpec() {
    trace::ContextScope scope(*m_context);
    return std::make_shared<clsRequestSpec>();
}

std::shared_ptr<clsConnectInfo> clsReqServer::NewConnectInfo() { return std::make_shared<clsConnectInfo>(); }

std::shared_ptr<clsUtterances> clsReqServer::NewUtteranceCollection() {
    trace::ContextScope scope(*m_context);
    return std::make_shared<clsUtterances>();
}

std::shared_ptr<clsParameters> clsReqServer::NewParametersCollection() {
    trace::ContextScope scope(*m_context);
    return std::make_shared<clsParameters>();
}

std::shared_ptr<clsUtteranceObject> clsReqServer::NewUtteranceObject() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.NewUtteranceObject"));
    GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
    auto record = std::make_shared<clsUtteranceObject>();
    GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    return record;
}

std::shared_ptr<clsWorkQueue> clsReqServer::NewWorkQueue() {
    trace::ContextScope scope(*m_context);
    return std::make_shared<clsWorkQueue>();
}

std::shared_ptr<clsStatusString> clsReqServer::NewStatusStringObject() { return std::make_shared<clsStatusString>(); }

// Closes the queue without emptying it: requests already posted stay in the collection, while Add
// returns null from now on. The timer is switched off first, so no tick comes between the steps.
void clsReqServer::StopAllRequests() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.StopAllRequests"));
    proc.topLevel([&] {
        if (!m_frmTimer) m_frmTimer = std::make_unique<frmTimer>(*m_context);
        m_frmTimer->tmrRequest.SetEnabled(false);
        proc.step();
        required(m_colDatabaseRequests).SetAcceptingRequests(false);
        required(m_colDatabaseRequests).SetRequestActive(false);
    });
}

// A connection counts as active until the current request has had to be retried: 0 retries give
// true, 1 or more give false. Without a queue or a current request there is no sign of trouble,
// and the answer is true.
bool clsReqServer::ConnectionActive() const {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.ConnectionActive"));
    bool active = true;
    proc.topLevel([&] {
        if (!m_colDatabaseRequests) return;
        if (const auto current = m_colDatabaseRequests->CurrentRequest()) active = current->Retries() <= 0;
    });
    return active;
}

// The queue gets the flag too, because it decides there whether a failed removal is shown or only
// logged. With true, errors are no longer displayed to the user, and the form handler is told to
// prepare. With false, only the two flags change.
void clsReqServer::SetShutDownInProcess(bool value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.ShutDownInProcess"));
    proc.topLevel([&] {
        m_bShutDownInProcess = value;
        proc.step();
        required(m_colDatabaseRequests).SetShutDownInProcess(value);
        if (!value) return;
        modAppTrace::SetDisplayErrorsToUser(false);
        // Tested and not required, because the handler may have been released before the shutdown
        // starts.
        if (m_objFormHandler) m_objFormHandler->PrepareForShutDown();
    });
}

void clsReqServer::SetAppPath(const QString& value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.AppPath"));
    proc.topLevel([&] {
        m_sAppPath = value;
        m_context->appTrace().appPath = value;
    });
}

// The suffix is set before the trace below, so that line is already written under the new
// instance. NotifyMonitor comes last because it reads the stored instance.
void clsReqServer::SetInstance(const QString& value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Instance"));
    proc.topLevel([&] {
        m_sInstance = value;
        modAppTrace::SetComponentSuffix(value);
        proc.step();
        formHandler().SetInstance(value);
        GlobalTrace(proc.source(), m_context->executableName() + QStringLiteral(" PID: ") + pid());
        NotifyMonitor();
    });
}

// Only the instances 1, 2 and 3 have a message of their own: " 2 " is trimmed and posts
// PM_REQUESTSERVER2, while an empty or other name leaves the message at 0 and nothing is posted.
void clsReqServer::NotifyMonitor() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.NotifyMonitor"));
    proc.logged([&] {
        const QString instance = m_sInstance.trimmed();
        qint32 message = 0;
        if (instance == QStringLiteral("1")) message = modProcMonMessages::PM_REQUESTSERVER1;
        if (instance == QStringLiteral("2")) message = modProcMonMessages::PM_REQUESTSERVER2;
        if (instance == QStringLiteral("3")) message = modProcMonMessages::PM_REQUESTSERVER3;
        if (message) modProcMonMessages::PostMessageToMonitor(message);
    });
}

// A level of 0 or below reads as 2, while the value in the context stays as it is; 3 reads as 3.
TRACE_LEVEL clsReqServer::TraceLevel() const {
    const qint32 level = m_context->appTrace().traceLevel;
    return TRACE_LEVEL(level <= 0 ? 2 : level);
}

// The context takes the level before the handler is asked for, so it holds even when that raises
// error 91. No Procedure stands around the call, so the error goes on to the caller.
void clsReqServer::SetTraceLevel(TRACE_LEVEL value) {
    trace::ContextScope scope(*m_context);
    m_context->appTrace().traceLevel = qint32(value);
    formHandler().SetTraceLevel(value);
}

// The window is made on the first call and kept, so later calls return the handle of the same
// window.
quintptr clsReqServer::ExitProcessWindowHandle() {
    if (!m_frmExitProcess) m_frmExitProcess = std::make_unique<frmExitProcess>();
    return m_frmExitProcess->hWnd();
}

std::shared_ptr<clsDBRTerminator> clsReqServer::Terminator() {
    trace::ContextScope scope(*m_context);
    return std::make_shared<clsDBRTerminator>();
}

void clsReqServer::TruncateRequest() {
    trace::ContextScope scope(*m_context);
    formHandler().TruncateRequest();
}

void clsReqServer::TurnOffTruncateFlag() {
    trace::ContextScope scope(*m_context);
    formHandler().TurnOffTruncateFlag();
}

void clsReqServer::SetCancelAllRequests(bool value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.CancelAllRequests"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Set CancelAllRequests = ") + rt::CStr(value));
        m_bCancelAllRequests = value;
        modDBRUtils::SetCancelAllRequests(value);
    });
}

void clsReqServer::SetForceError(bool value) {
    trace::ContextScope scope(*m_context);
    GlobalTrace(QStringLiteral("clsReqServer.ForceError"), QStringLiteral("Set ForceError = ") + rt::CStr(value));
    m_bForceError = value;
}

// Puts a fresh handler in place of the old one and repeats to it the settings kept in this object.
// The old one is only retired, so this can be called while one of its calls is still running.
void clsReqServer::MakeNewFormHandler() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.MakeNewFormHandler"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Releasing the form handler."));
        releaseFormHandler();
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Creating a new form handler."));
        m_objFormHandler = makeFormHandler();
        GlobalTrace(proc.source(), QStringLiteral("Setting BinaryRTFUploadsImplemented."));
        m_objFormHandler->SetBinaryRTFUploadsImplemented(m_bBinaryRTFUploadsImplemented);
        GlobalTrace(proc.source(), QStringLiteral("Setting CutoffForRTFTextUpload."));
        m_objFormHandler->SetCutoffForRTFTextUpload(m_lCutoffForRTFTextUpload);
        GlobalTrace(proc.source(), QStringLiteral("Setting Instance."));
        m_objFormHandler->SetInstance(m_sInstance);
        GlobalTrace(proc.source(), QStringLiteral("Initializing the time-out mechanism."));
        // The monitor outlives the handler, but the new handler has not been given it yet.
        // Repeating the call with the stored minutes hands it over and sets the same interval
        // again.
        InitializeTimeOutMechanism(m_dTimeOutMinutes);
    });
}

// Leaves the server without a form handler until MakeNewFormHandler is called. Setters that test
// for a handler still store their value; calls that go through formHandler() raise error 91.
void clsReqServer::ShutDownQuillonClientDLL() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.ShutDownQuillonClientDLL"));
    proc.logged([&] { releaseFormHandler(); });
}

// The value is stored even when no handler is held, and MakeNewFormHandler passes it to the next
// one. The cutoff below works the same way.
void clsReqServer::SetBinaryRTFUploadsImplemented(bool value) {
    m_bBinaryRTFUploadsImplemented = value;
    if (m_objFormHandler) m_objFormHandler->SetBinaryRTFUploadsImplemented(value);
}

void clsReqServer::SetCutoffForRTFTextUpload(qint32 value) {
    m_lCutoffForRTFTextUpload = value;
    if (m_objFormHandler) m_objFormHandler->SetCutoffForRTFTextUpload(value);
}

bool clsReqServer::ReinitializeFormHandler() const {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.ReinitializeFormHandler"));
    return proc.topLevel([&] { return formHandler().Reinitialize(); });
}

// Sets the interval of the idle watch, making the watch on the first call, and then hands it to
// the form handler. It can be called again at any time to change the interval.
void clsReqServer::InitializeTimeOutMechanism(double dIntervalInMinutes) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.InitializeTimeOutMechanism"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        qint32 interval = 60000;
        proc.step();
        // A time that cannot be converted falls back to one minute; 2 minutes give 120000
        // milliseconds. The value is set again here because the failed call was given the variable
        // by reference and may have changed it.
        if (!modQuillonClientUtils::bfnMillisecondsFromMinutes(dIntervalInMinutes, interval)) interval = 60000;
        // Keeps the minutes as asked for and not the fallback, so a new form handler starts from
        // the same request.
        m_dTimeOutMinutes = dIntervalInMinutes;
        proc.step();
        // The log paths and the trace level are read only when the watch is made, and later calls
        // change nothing but the interval. They should therefore be set before the first call.
        if (!m_objIdleWatch) {
            const auto& log = m_context->appTrace();
            idlewatch::clsGeneralLogInfo logInfo;
            logInfo.SetGlobalLog(log.detailLogPath);
            logInfo.SetGlobalSummaryLog(log.summaryLogPath);
            logInfo.SetLogFilePath(log.logFolder);
            logInfo.SetTraceLevel(TraceLevel());
            m_objIdleWatch = std::make_shared<idlewatch::clsIdleWatch>();
            m_objIdleWatch->Init(modAppTrace::ComponentName(), interval, logInfo, false);
        } else {
            m_objIdleWatch->SetTimerInterval(interval);
        }
        proc.step();
        formHandler().InitializeTimeOutMechanism(interval, *m_objIdleWatch, m_dTimeOutMinutes);
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

bool clsReqServer::ForceCrash(const QString& sProcessName) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.ForceCrash"));
    return proc.logged([&] { return m_objCrashHandler && m_objCrashHandler->ForceCrash(sProcessName); });
}

void clsReqServer::SetDBRDateAndTimeFormat(const QString& value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.DateAndTimeFormat"));
    proc.logged([&] { modDBRUtils::SetDateAndTimeFormat(value); });
}

void clsReqServer::SetDBRUseCustomDateFormat(bool value) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.UseCustomDateFormat"));
    proc.logged([&] {
        modDBRUtils::SetUseCustomDateFormat(value);
        proc.step();
        formHandler().SetUseCustomDateFormat(value);
    });
}

// The event passes its argument by reference, so it is given a copy of the caller's constant text.
void clsReqServer::Fire_LoginStatus(const QString& sStatusMessage) {
    trace::ContextScope scope(*m_context);
    QString message = sStatusMessage;
    LoginStatus.fire(message);
}

// Raises the event until the client sets bReceived, five times at most. Passes 0 to 3 reset the
// answers, log "Pass 1" to "Pass 4" and go round again; the fifth raise, with pass at 4, is the
// last. An unacknowledged request is then logged with its description, and its answers are reset
// so that they can still be read.
void clsReqServer::Fire_DatabaseRequestComplete(const std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Fire_DatabaseRequestComplete"));
    proc.topLevel([&] {
        // The client may remove the request from the queue inside the event; this copy keeps it
        // alive for the further passes and for the log text.
        std::shared_ptr<clsDatabaseRequest> request = objDatabaseRequest;
        // The next raise hands the answers out again from the beginning.
        const auto handOutAgain = [&] {
            if (const auto generic = request->GenericRequests())
                for (const auto& g : generic->NewEnum()) g->SetRetrieved(false);
        };
        bool bReceived = false;
        for (qint32 pass = 0;; ++pass) {
            GlobalTrace(proc.source(), QStringLiteral("Before event"));
            proc.step();
            DatabaseRequestComplete.fire(request, bReceived);
            GlobalTrace(proc.source(), QStringLiteral("After event.  bReceived = ") + rt::CStr(bReceived));
            if (bReceived) return;
            if (pass < 4) {
                handOutAgain();
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Pass ") + QString::number(pass + 1), 2, true,
                                             true);
                continue;
            }
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Pass 4: Exiting sub"), 2, true, true);
            // Not dropped silently: the client can still take the answers from the request.
            handOutAgain();
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Request ") + request->ID() +
                                             QStringLiteral(" was not acknowledged after 5 completion events; its "
                                                            "results stay readable on the request: ") +
                                             request->Description(DBR_REQUEST_STATE::RawDesc),
                                         2, true, true);
            return;
        }
    });
}

// All three arguments are the caller's own variables. The client answers by writing to them inside
// the event, so the caller reads its decision from eAction after the return.
void clsReqServer::Fire_CommunicationsWarning(QString& sWarning, COMMUNICATION_FAILURE_ACTION& eAction,
                                              QVariant& AdditionalInfo) {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Fire_CommunicationsWarning"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Before event"));
        CommunicationsWarning.fire(sWarning, eAction, AdditionalInfo);
        GlobalTrace(QStringLiteral("clsReqServer.CommunicationsWarning"), QStringLiteral("After event"));
    });
}

void clsReqServer::Fire_NewLogin() {
    Procedure proc(*m_context, QStringLiteral("clsReqServer.Fire_NewLogin"));
    proc.topLevel([&] { NewLogin.fire(); });
}

// Here and in the three methods below, a missing part raises error 91 straight to the caller; no
// Procedure reports it on the way.
void clsReqServer::StopIdleWatch() {
    if (!m_objIdleWatch) rt::raise(rt::err::ObjectNotSet);
    m_objIdleWatch->StopTimer();
}

// Called by the queue when a request arrives while it is idle, so a server that has been cleaned
// up makes itself known there as an error.
void clsReqServer::EnableRequestTimer() {
    if (!m_frmTimer) rt::raise(rt::err::ObjectNotSet);
    m_frmTimer->tmrRequest.Wake();
}

void clsReqServer::ArmRequestTimer(qint32 milliseconds) {
    if (!m_frmTimer) rt::raise(rt::err::ObjectNotSet);
    // The interval is set before the timer is enabled, so the next tick is measured by the new
    // time and not by the old one.
    m_frmTimer->tmrRequest.SetInterval(milliseconds);
    m_frmTimer->tmrRequest.SetEnabled(true);
}

DBRQUEUE clsReqServer::QueueType() const {
    if (!m_colDatabaseRequests) rt::raise(rt::err::ObjectNotSet);
    return m_colDatabaseRequests->QueueType();
}

}  // namespace ReqServer

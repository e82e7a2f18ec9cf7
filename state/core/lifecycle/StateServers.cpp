// The three request servers: made at the first login, given the session's identity and
// connection settings, and the options once they are known.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"
#include "state/core/lifecycle/modDBR.h"

#include "platform/runtime/Convert.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using ReqServer::clsReqServer;

namespace {

struct QueueFacts {
    const char* instance;
    const char* name;
    const char* failure;
};

constexpr QueueFacts kQueues[] = {
    {"1", "Normal Priority Queue", "Unable to initialize Request Broker."},
    {"2", "High Priority Queue", "Unable to initialize Priority Request Broker."},
    {"3", "Upload Priority Queue", "Unable to initialize Upload Request Broker."},
};

// Option IDs of the settings store.
constexpr qint32 kLocation = 3, kInfoURL = 5, kInstitutionID = 12, kLocationID = 13, kCacheSize = 15,
                 kMinutesBeforeCommTimeOut = 16, kTraceLevel = 17, kSecondsBetweenRetries = 39, kRealm = 46,
                 kBinaryRTFUploadsImplemented = 94, kRTFTextUploadCutoff = 95;

}  // namespace

// Read as the option's typed get checks it, so a bad value gets her answer, not the raw text.
QString clsStateMain::option(qint32 eID, const QString& sDefault) const {
    return m_objOptions ? m_objOptions->sfnGetCheckedOptionValue(eID, sDefault) : sDefault;
}

// A login that stored no ids (the batch login does not) has them from its connection.
QString clsStateMain::InstitutionID() const {
    const QString stored = option(kInstitutionID);
    const auto connection = ConnectionInfo();
    return stored.isEmpty() && connection ? connection->InstitutionID() : stored;
}
QString clsStateMain::LocationID() const {
    const QString stored = option(kLocationID);
    const auto connection = ConnectionInfo();
    return stored.isEmpty() && connection ? QString::number(connection->CurrentLocationID()) : stored;
}
QString clsStateMain::CurrentLocation() const { return option(kLocation); }

void clsStateMain::SetCurrentLocation(const QString& sLocation) {
    if (m_objOptions) m_objOptions->ApplyValueToSetting(kLocation, sLocation);
}

// The privileges are part of the user's profile: until it has arrived (the login's summary
// line is written before) there are none to read, and reading would log an error.
QString clsStateMain::LoginPrivileges() const {
    return m_objOptions && m_objOptions->RoamingOptionsInitialized() ? m_objOptions->LoginPrivileges().toString() : QString();
}

ReqServer::clsReqServer* clsStateMain::Server(DBRQUEUE eQueue) const {
    const auto index = std::size_t(eQueue);
    return index < m_servers.size() ? m_servers[index].server.get() : nullptr;
}

namespace {
ReqServer::clsReqServer& bound(const clsStateMain& state, DBRQUEUE eQueue) {
    auto* server = state.Server(eQueue);
    if (!server) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *server;
}
}  // namespace

std::shared_ptr<ReqServer::clsRequestSpec> clsStateMain::NewRequestSpec(DBRQUEUE eQueue) const {
    return bound(*this, eQueue).NewRequestSpec();
}

std::shared_ptr<ReqServer::clsUtterances> clsStateMain::NewUtteranceCollection(DBRQUEUE eQueue) const {
    return bound(*this, eQueue).NewUtteranceCollection();
}

std::shared_ptr<ReqServer::clsWorkQueue> clsStateMain::NewWorkQueue(DBRQUEUE eQueue) const {
    return bound(*this, eQueue).NewWorkQueue();
}

void clsStateMain::InitializeDBR(const QString& sLogin, const http::MaskedSecret& sPassword) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.InitializeDBR"));
    const bool ok = proc.topLevel([&] {
        proc.step();
        trace2(proc.source(), QStringLiteral("Entering function"));
        modAppTrace::LogUser(sLogin);
        modAppTrace::LogInstitution(CurrentLocation(), option(kRealm));
        // The login-specific options are found under the login the state object holds: it
        // must be this one before they are loaded.
        m_sTranscriptionist = sLogin;
        m_sPassword = sPassword;
        if (m_objOptions) {
            m_objOptions->setLoginID(sLogin);
            m_objOptions->InitLoginSpecificOptions();
        }

        proc.step();
        const bool bServersExisted = m_servers[0].server != nullptr;
        if (!bServersExisted && !CreateServers()) return true;
        for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
            InitializeReqServer(queue, sLogin, sPassword, bServersExisted);

        proc.step();
        if (!bServersExisted) {
            m_colDBRCActions = std::make_unique<clsDBRCActions>();
            trace2(proc.source(), QStringLiteral("Creating m_colUploadedPendingModeUtterances"));
            m_colUploadedPendingModeUtterances = modDBR::NewUtteranceCollection(DBRQUEUE::qNormal);
            trace2(proc.source(), QStringLiteral("After setting new clsDBRCActions"));
        }
        proc.step();
        if (LoginWaitsOnReleaseCheck()) return true;
        PostSecureLogin();
        return true;
    });
    if (!ok && m_frmLogin) m_frmLogin->Hide();
}

bool clsStateMain::CreateServers() {
    for (std::size_t i = 0; i < m_servers.size(); ++i) {
        const auto queue = DBRQUEUE(qint32(i));
        try {
            m_servers[i].server = clsReqServer::Create(m_parts.serverParts ? m_parts.serverParts(queue)
                                                                           : ReqServer::ClientParts{});
        } catch (const rt::Error&) {
            m_servers[i].server.reset();
        }
        if (!m_servers[i].server) {
            if (m_frmLogin) m_frmLogin->Hide();
            modAppTrace::MsgBox(QLatin1String(kQueues[i].failure), 0x1000);
            return false;
        }
        auto& slot = m_servers[i];
        slot.sinks.push_back(slot.server->DatabaseRequestComplete.subscribe(
            [this, queue](std::shared_ptr<ReqServer::clsDatabaseRequest>& request, bool& bReceived) {
                OnDatabaseRequestComplete(queue, request, bReceived);
            }));
        slot.sinks.push_back(slot.server->CommunicationsWarning.subscribe(
            [this, queue](QString& sWarning, COMMUNICATION_FAILURE_ACTION& eAction, QVariant& info) {
                OnCommunicationsWarning(queue, sWarning, eAction, info);
            }));
        slot.sinks.push_back(slot.server->ServerNotAnswering.subscribe(
            [this, queue](bool& silent) { OnServerNotAnswering(queue, silent); }));
        if (queue == DBRQUEUE::qNormal) {
            slot.sinks.push_back(slot.server->NewLogin.subscribe([this] { OnNewLogin(); }));
            slot.sinks.push_back(slot.server->LoginStatus.subscribe([this](QString& s) { OnLoginStatus(s); }));
        }
    }
    return true;
}

void clsStateMain::InitializeReqServer(DBRQUEUE eQueue, const QString& sLogin, const http::MaskedSecret& sPassword,
                                       bool bServerExisted) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.InitializeReqServer"));
    proc.topLevel([&] {
        auto& slot = m_servers[std::size_t(eQueue)];
        clsReqServer& server = *slot.server;
        QString queueName;
        proc.step();
        if (!bServerExisted) {
            const QueueFacts& facts = kQueues[std::size_t(eQueue)];
            queueName = QLatin1String(facts.name);
            server.SetQuillonVersion(modAppTrace::Version());
            server.SetGlobalLogFile(m_sDetailLogPath);
            server.SetGlobalSummaryLogFile(m_sSummaryLogPath);
            server.SetDownloadPath(m_sDownloadPath);
            server.SetLogFilePath(m_sLogsFolder);
            server.SetAppPath(m_sAppPath);
            server.SetTraceLevel(TRACE_LEVEL::tlDEBUG);
            server.SetInstance(QLatin1String(facts.instance));
            server.InitializeTimeOutMechanism(1.0);
            trace2(proc.source(), QStringLiteral("After setting new objReqServer for ") + queueName);
        }
        proc.step();
        auto requests = server.DatabaseRequests();
        auto connection = requests->ConnectionInfo();
        const QString realm = option(kRealm);
        trace2(proc.source(), QStringLiteral("Initializing connectioninfo. Realm = ") + realm);
        connection->SetDownloadPath(m_sDownloadPath);
        connection->SetPassword(sPassword);
        connection->SetTranscriptionist(sLogin);
        trace2(proc.source(), QStringLiteral("Retrieving DatabaseInfoURL"));
        connection->SetInformationURL(option(kInfoURL));
        trace2(proc.source(), QStringLiteral("Retrieving InstitutionID"));
        connection->SetInstitutionID(InstitutionID());
        trace2(proc.source(), QStringLiteral("Retrieving LocationID"));
        proc.step();
        connection->SetCurrentLocationID(rt::CInt(LocationID().isEmpty() ? QStringLiteral("0") : LocationID()));
        trace2(proc.source(), QStringLiteral("Retrieving ModulePath"));
        connection->SetQuillonClientPath(modAppTrace::ModulePath());
        connection->SetQuillonVersion(modAppTrace::Version());
        connection->SetMachineID(modQuillonClientUtils::sfnMachineID());
        connection->SetRealm(realm);
        trace2(proc.source(), QStringLiteral("After Retrieving Realm"));
        if (!bServerExisted) {
            requests->SetQueueType(eQueue);
            slot.requests = requests;
            slot.connection = connection;
            modDBR::Init(slot.server, eQueue);
        }
        trace2(proc.source(), QStringLiteral("Initial connection info for ") + queueName + QStringLiteral(".  Login: ") +
                                  sLogin + QStringLiteral(". DownloadDir: ") + m_sDownloadPath +
                                  QStringLiteral(". AppPath: ") + m_sAppPath + QStringLiteral(". Realm: ") +
                                  connection->Realm());
        trace2(proc.source(), QStringLiteral("After setting new DatabaseReqs collection for ") + queueName);
    });
}

void clsStateMain::InitializeOptions(bool bOffline) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.InitializeOptions"));
    proc.topLevel([&] {
        proc.step();
        const QString level = option(kTraceLevel, QStringLiteral("2"));
        m_context->appTrace().traceLevel = rt::IsNumeric(level) ? qBound(1, qint32(rt::CInt(level)), 4) : 2;
        trace2(proc.source(), QStringLiteral("geTraceLevel set to: %1").arg(m_context->appTrace().traceLevel));
        // A value the check could not have corrected (no box could be shown) still leaves a
        // cache that holds a dictation: with none, Get Next would ask the server for nothing.
        const QString cache = option(kCacheSize, QStringLiteral("1"));
        m_nCacheSize = rt::IsNumeric(cache) ? qMax(qint16(1), rt::CInt(cache)) : qint16(1);
        m_sLoginPrivileges = LoginPrivileges();
        trace2(proc.source(), QStringLiteral("After sfnGetOptions(ClientId)"));
        if (m_objOptions) m_sTranscriptionist = m_objOptions->LoginID();
        proc.step();
        InitializeStaleDictationTimer();
        SetupCrashHandlers();
        if (!bOffline)
            for (auto& slot : m_servers)
                if (slot.server) InitializeDBROptions(*slot.server);
        modAppTrace::GlobalErrorsLog(QStringLiteral("***"),
                                     QStringLiteral("Errors in ") + m_sDetailLogPath +
                                         QStringLiteral(" occurred in Quillon Version: ") + modAppTrace::Version() +
                                         QStringLiteral("\t***\r\n"),
                                     5);
        if (!bOffline) CheckForNewHeadlines();
    });
}

void clsStateMain::InitializeDBROptions(clsReqServer& objServer) {
    trace::Procedure proc(QStringLiteral("clsStateMain.InitializeDBROptions"));
    proc.inner([&] {
        objServer.SetTraceLevel(TRACE_LEVEL(m_context->appTrace().traceLevel));
        if (!m_objOptions) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objOptions is nothing."));
            objServer.SetRetryTimerInterval(10000);
            objServer.SetBinaryRTFUploadsImplemented(false);
            objServer.SetCutoffForRTFTextUpload(100);
        } else {
            const QString seconds = option(kSecondsBetweenRetries, QStringLiteral("10"));
            objServer.SetRetryTimerInterval(qint32(rt::IsNumeric(seconds) ? qMax(qint16(0), rt::CInt(seconds)) : 10) * 1000);
            objServer.SetBinaryRTFUploadsImplemented(rt::CBool(option(kBinaryRTFUploadsImplemented, QStringLiteral("False"))));
            objServer.SetCutoffForRTFTextUpload(rt::CLng(option(kRTFTextUploadCutoff, QStringLiteral("100"))));
        }
        objServer.InitializeTimeOutMechanism(commTimeOutMinutes());
    });
}

double clsStateMain::commTimeOutMinutes() const {
    const QString minutes = option(kMinutesBeforeCommTimeOut, QStringLiteral("1"));
    const double value = rt::IsNumeric(minutes) ? rt::CDbl(minutes) : 1.0;
    return value > 0 ? value : 1.0;
}

qint32 clsStateMain::UploadTimeOutMs() const { return qint32(commTimeOutMinutes() * 60 * 1000); }

}  // namespace QNMTState

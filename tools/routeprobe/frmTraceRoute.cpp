#include "frmTraceRoute.h"

#include "TracertOutput.h"
#include "UploadAnswer.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/clientutil/clsHttpRequest.h"
#include "shared/clientutil/clsInternetSession.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/enums/ServletRequests.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/modPrioritySDK.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr qint32 kTraceWaitMs = 900000;
constexpr qint32 kSessionTimeOutSeconds = 600;
constexpr qint32 kAttempts = 4;

QString logsFolder() { return modAppTrace::AppPath() + QStringLiteral("/Logs"); }

}  // namespace

frmTraceRoute::frmTraceRoute(trace::Context& component) : m_component(component) {}
frmTraceRoute::~frmTraceRoute() = default;

void frmTraceRoute::SetRealm(const QString& value) { m_realm = value; }
void frmTraceRoute::SetLogRoot(const QString& value) { m_logRoot = value; }
void frmTraceRoute::SetErrorMessage(const QString& value) { m_errorMessage = value; }

QString frmTraceRoute::setting(const char* name, const QString& fallback) const {
    return builtinsecrets::BuiltInSecret(modAppTrace::AppPath(), QLatin1String(name), fallback);
}

int frmTraceRoute::Form_Load(const QString& commandLine) {
    Procedure proc(m_component, "frmTraceRoute.Form_Load");
    // What went wrong, for the person who started it; empty when the route went up.
    QString failure = QStringLiteral("the route trace stopped on an unexpected error (see the errors log)");
    int failureCode = toolkit::kJobFailedCode;
    proc.logged([&] {
        proc.step();
        m_realm = QStringLiteral("prodURL");
        auto& state = m_component.appTrace();
        state.logFolder = logsFolder();
        win::makePrivateFolder(logsFolder());
        state.detailLogPath = logsFolder() + QStringLiteral("/RouteProbe.log");
        modAppTrace::InitializeErrorsLog(modAppTrace::GetErrorLogFullPath(state.detailLogPath));
        if (!commandLine.trimmed().isEmpty())
            modParseUtils::ParseCommandLine(commandLine, [&](const QString& name, const QString& value) {
                const QString key = name.toUpper();
                if (key == QLatin1String("LOGROOT")) SetLogRoot(value);
                else if (key == QLatin1String("ERRORMESSAGE")) SetErrorMessage(value);
                else if (key == QLatin1String("REALM")) SetRealm(value);
                else
                    modAppTrace::GlobalErrorsLog(QStringLiteral("modRouteProbe.AssignCommandlineParm"),
                                                 QStringLiteral("Unexpected parameter in RouteProbe: ") + name);
            });
        if (m_logRoot.isEmpty()) {
            failure = QStringLiteral("LOGROOT=<log root> is required");
            failureCode = toolkit::kUsageErrorCode;
            return;
        }
        // The log root names the session's logs inside the log folder, never a path.
        if (!toolkit::isOneComponent(m_logRoot)) {
            failure = QStringLiteral("LOGROOT is the name of a session's logs in ") + logsFolder() +
                      QStringLiteral(", not a path: ") + m_logRoot;
            failureCode = toolkit::kUsageErrorCode;
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unexpected log root: ") + m_logRoot);
            return;
        }
        if (m_errorMessage.isEmpty()) m_errorMessage = QStringLiteral("Unspecified error.");
        QFile::remove(modAppTrace::GetErrorLogFullPath(state.detailLogPath));
        state.detailLogPath = logsFolder() + QLatin1Char('/') + m_logRoot + QStringLiteral(".log");
        state.summaryLogPath = logsFolder() + QLatin1Char('/') + m_logRoot + QStringLiteral("Summary.log");
        m_timeStamp = rt::Format(rt::Now(), QStringLiteral("MMMDD_hhnnss"));
        // Without the server's host there is no route to trace, and no trace log to queue.
        if (setting(kProductionHost).trimmed().isEmpty()) {
            failure = QStringLiteral("no host to trace: ") + QLatin1String(kProductionHost) +
                      QStringLiteral(" is not set in the private settings of ") + modAppTrace::AppPath();
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("TraceRoute not run: no host to trace. CommError was: ") + m_errorMessage);
            return;
        }
        proc.step();
        if (!RunRouteProbe()) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("TraceRoute did not complete. CommError was: ") + m_errorMessage);
            failure = QStringLiteral("the route trace did not complete (see ") + m_traceLogPath + QLatin1Char(')');
            return;
        }
        modPrioritySDK::SetProcessBelowNormalPriority();
        m_objTraceRoute = std::make_unique<clsTraceRouteXML>();
        m_objTraceRoute->FatalError = [this](const QString& message) { m_objTraceRoute_FatalError(message); };
        proc.step();
        bool ok = false;
        if (m_objTraceRoute->SetupFromLog(m_traceLogPath)) UploadTraceRouteInfo(m_objTraceRoute->XML(), ok);
        m_objTraceRoute.reset();
        failure = ok ? QString() : QStringLiteral("the route trace was not uploaded (see ") + state.detailLogPath + QLatin1Char(')');
    });
    if (failure.isEmpty()) return 0;
    toolkit::tellFailure(QStringLiteral("RouteProbe"), failure);
    return failureCode;
}

void frmTraceRoute::m_objTraceRoute_FatalError(const QString& message) {
    Procedure proc(m_component, "frmTraceRoute.m_objTraceRoute_FatalError");
    proc.logged([&] { modAppTrace::GlobalErrorsLog(proc.source(), message); });
}

QString frmTraceRoute::sfnTraceRouteLogName() const {
    Procedure proc("frmTraceRoute.sfnTraceRouteLogName");
    return proc.inner([&] {
        return logsFolder() + QLatin1Char('/') + m_logRoot + QStringLiteral("TraceRt_") + m_timeStamp + QStringLiteral(".log");
    });
}

bool frmTraceRoute::RunRouteProbe() {
    Procedure proc("frmTraceRoute.RunRouteProbe");
    return proc.inner([&] {
        proc.step();
        m_traceLogPath = sfnTraceRouteLogName();
        if (m_traceLogPath.isEmpty()) return false;
        QFile log(m_traceLogPath);
        if (!win::openPrivate(log, QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(75, QStringLiteral("Path/File access error: ") + m_traceLogPath);
        const QString head = kCrLf + QStringLiteral("***  Communications Error Occurred At ") + rt::CStr(rt::Now()) +
                             QStringLiteral("  ***") + kCrLf + kCrLf + m_errorMessage + kCrLf + kCrLf;
        log.write(head.toUtf8());
        log.close();
        proc.step();
        // Whatever the realm, the route traced is the one to the production server.
        return tracert::AppendTrace(setting(kProductionHost), m_traceLogPath, kTraceWaitMs);
    });
}

RealmLogin frmTraceRoute::RetrieveLoginParms() {
    Procedure proc("frmTraceRoute.RetrieveLoginParms");
    return proc.logged([&] {
        proc.step();
        const QString realm = m_realm.toUpper();
        RealmLogin values{setting(kProductionHost), setting(kUploadServlet), setting(kUploadLogin, QStringLiteral("logger")),
                          setting(kUploadPassword)};
        if (realm == QLatin1String("DEVURL") || realm == QLatin1String("TESTURL") || realm == QLatin1String("DEV")) {
            values.host = setting(kTestHost);
        } else if (realm == QLatin1String("PLAY")) {
            values.servletPath = setting(kSecondServlet);
            values.login = setting(kSecondLogin);
            values.password = setting(kSecondPassword);
        } else if (realm != QLatin1String("PRODURL") && realm != QLatin1String("PROD")) {
            m_realm = QStringLiteral("ProdURL");
        }
        return values;
    });
}

QString frmTraceRoute::sfnUploadTraceRouteInfoParameters(const QString& xml) {
    Procedure proc("frmTraceRoute.sfnUploadTraceRouteInfoParameters");
    QString body;
    // Every value is encoded: a "&" or "=" in a value would otherwise start a new field.
    const auto add = [&](const char* name, const QString& value) {
        body += (body.isEmpty() ? QString() : QStringLiteral("&")) + QLatin1String(name) + QLatin1Char('=') +
                modQuillonClientUtils::EncodeStringForHttp(value);
    };
    proc.logged([&] {
        proc.step();
        add("request", servletWireNumber(ServletRequest::RouteTrace));
        toolkit::clsUploadParams params;
        params.Init(m_logRoot);
        add("urlPrefix", params.Institution());
        add("userLogin", params.Login());
        clsAppMachineInfo machine;
        machine.Init(modAppTrace::AppPath(), QStringLiteral("5"));
        add("clientMachine", machine.machineName());
        add("macAddress", machine.macAddress());
        add("platformInfo", machine.PlatformInfo());
        add("auxiliaryAppVersion", machine.auxiliaryAppVersion());
        add("majorVersion", machine.majorVersion());
        add("minorVersion", machine.minorVersion());
        add("patchNumber", machine.patchNumber());
        add("applicationID", machine.appID());
        add("tracertData", xml);
    });
    return body;
}

std::unique_ptr<clsHttpRequest> frmTraceRoute::NewRequest(std::shared_ptr<clsInternetSession> session, const QString& body) {
    Procedure proc("frmTraceRoute.NewRequest");
    return proc.inner([&] {
        proc.step();
        const RealmLogin login = RetrieveLoginParms();
        auto request = std::make_unique<clsHttpRequest>();
        request->Init(std::move(session));
        request->setLogin(login.login);
        request->setPassword(login.password);
        request->setURL(login.host);
        request->setSubDirectory(login.servletPath);
        request->setParameters(body);
        request->setPort(setting(kServerPort, QStringLiteral("443")).toInt());
        request->setSSL(true);
        request->Connect();
        proc.step();
        request->OpenRequest(QStringLiteral("POST"), 0);
        return request;
    });
}

void frmTraceRoute::UploadTraceRouteInfo(const QString& xml, bool& ok) {
    Procedure proc(m_component, "frmTraceRoute.UploadTraceRouteInfo");
    ok = false;
    proc.logged([&] {
        for (qint32 attempt = 0;;) {
            proc.step();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Uploading tracert info from: ") + m_traceLogPath);
            toolkit::clsUploadParams params;
            params.Init(m_logRoot);
            params.AddUploadFile(m_traceLogPath, false);
            auto session = std::make_shared<clsInternetSession>();
            session->setTimeOutSeconds(kSessionTimeOutSeconds);
            const QString body = sfnUploadTraceRouteInfoParameters(xml);
            proc.step();
            std::unique_ptr<clsHttpRequest> request = NewRequest(session, body);
            QString httpError;
            const qint32 status = request->SendRequest(httpError, true);
            bool repeat = false;
            if (status == 200) {
                modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Upload of ") + m_traceLogPath +
                                                                 QStringLiteral(" successful"));
                ok = true;
            } else {
                const QString text = uploadanswer::FailureText(*request, httpError, logsFolder() + QStringLiteral("/UploadTracert.txt"));
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("An error occurred while attempting to upload ") +
                                                            m_traceLogPath + QLatin1Char(':') + kCrLf + kCrLf + text);
                repeat = status != 202;
            }
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Beginning cleanup"));
            uploadanswer::CloseRequest(QStringLiteral("frmTraceRoute.CloseRequest"), true, request.get());
            request.reset();
            session.reset();
            if (!repeat) return;
            if (++attempt >= kAttempts) {
                modAppTrace::GlobalTrace(proc.source(),
                                         QStringLiteral("Quitting after 3rd attempt because of communications problems."));
                return;
            }
            modAppTrace::GlobalTrace(proc.source(),
                                     QStringLiteral("Repeating request because of communications problem.  Retry ") +
                                         QString::number(attempt));
        }
    });
}

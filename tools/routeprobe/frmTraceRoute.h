#pragma once
// The route tracer's one run: after a communications failure it traces the route to the
// production server into a trace log of the caller's session, queues that log for the log
// uploader and posts the route as request 8. It shows no window.
#include "clsTraceRouteXML.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace trace {
class Context;
}
class clsHttpRequest;
class clsInternetSession;

// The servlet values of a realm.
struct RealmLogin {
    QString host, servletPath, login, password;
};

class frmTraceRoute {
public:
    explicit frmTraceRoute(trace::Context& component);
    ~frmTraceRoute();

    void SetRealm(const QString& value);
    void SetLogRoot(const QString& value);
    void SetErrorMessage(const QString& value);
    bool RunRouteProbe();
    void UploadTraceRouteInfo(const QString& xml, bool& ok);

    // The whole run for a command line; the exit code of the process: 0 when the route went
    // up, 2 for a line without a log root name, else 1, with a line on standard error that
    // says what went wrong.
    int Form_Load(const QString& commandLine);

    const QString& TraceLogPath() const { return m_traceLogPath; }
    const QString& Realm() const { return m_realm; }
    // The realm's servlet values, the realm itself set to "ProdURL" when it is unknown.
    RealmLogin RetrieveLoginParms();

    // Names of the settings in the user's private settings file.
    static constexpr const char* kProductionHost = "RouteProbeProductionHost";
    static constexpr const char* kTestHost = "RouteProbeTestHost";
    static constexpr const char* kUploadServlet = "RouteProbeUploadServletPath";
    static constexpr const char* kSecondServlet = "RouteProbeSecondServletPath";
    static constexpr const char* kUploadLogin = "RouteProbeUploadLogin";
    static constexpr const char* kUploadPassword = "RouteProbeUploadPassword";
    static constexpr const char* kSecondLogin = "RouteProbeSecondLogin";
    static constexpr const char* kSecondPassword = "RouteProbeSecondPassword";
    static constexpr const char* kServerPort = "RouteProbeServerPort";

private:
    QString sfnTraceRouteLogName() const;
    std::unique_ptr<clsHttpRequest> NewRequest(std::shared_ptr<clsInternetSession> session, const QString& body);
    QString sfnUploadTraceRouteInfoParameters(const QString& xml);
    QString setting(const char* name, const QString& fallback = {}) const;
    void m_objTraceRoute_FatalError(const QString& message);

    trace::Context& m_component;
    QString m_logRoot;
    QString m_errorMessage;
    QString m_realm = QStringLiteral("prodURL");
    QString m_timeStamp;
    QString m_traceLogPath;
    std::unique_ptr<clsTraceRouteXML> m_objTraceRoute;
};

#pragma once
// The development servlet: an HTTP or HTTPS server on loopback that answers the numbered
// requests from its data folder, checks Basic authentication against its users, records
// every request and can be told to fail. Tests start it in process on any free port.
#include "DataFolder.h"
#include "Faults.h"
#include "RequestLog.h"

#include <QString>
#include <memory>

namespace devserver {

struct ServerOptions {
    QString dataFolder;
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;  // 0: any free port, see DevServer::port()
    bool https = false;
    QString certificateFile;  // PEM, with https
    QString keyFile;          // PEM, with https
    bool controlPath = false;  // the /control/ path for fault plans and the log, loopback callers only
};

class DevServer {
public:
    static constexpr const char* servletPath = "/servlet/PenmanServlet";
    static constexpr const char* informationPath = "/servlet/InfoServlet";

    explicit DevServer(ServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens and serves on a thread of its own; throws std::runtime_error when it cannot.
    void start();
    void stop();

    int port() const;
    QString baseUrl() const;     // "http://127.0.0.1:<port>" (or https)
    QString servletUrl() const;  // where the numbered requests go
    QString informationUrl() const;  // the institution-information address for request 1

    DataFolder& data();
    FaultPlan& faults();
    RequestLog& log();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace devserver

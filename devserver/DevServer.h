#pragma once
// The development servlet: an HTTP or HTTPS server on loopback that answers the numbered
// requests from its data folder, checks Basic authentication against its users, records
// every request and can be told to fail. It also serves the release downloads
// (/common/<path>) and the template pages (/Norvane/<path>) to its users. Tests start it in
// process on any free port.
#include "devserver/store/DataFolder.h"
#include "Faults.h"
#include "devserver/store/RequestLog.h"

#include <QString>
#include <memory>

namespace devserver {

struct ServerOptions {
    QString dataFolder;
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;  // 0: any free port, see DevServer::port()
    bool https = false;
    QString certificateFile{};  // PEM, with https
    QString keyFile{};          // PEM, with https
    // From 0 up (0: any free port): the template pages also over HTTPS on this port, with the
    // certificate and key above, whether or not the servlet itself answers over HTTPS.
    int templatePagesPort = -1;
    // The /control/ path for fault plans and the log: loopback callers holding the token, which
    // start() writes to controlTokenFile() (mode 0600) and which goes in an "X-Control-Token" header.
    bool controlPath = false;
    // Bounds of a logged-in user's request body; larger ones are refused with 413 before
    // they are read. Any other request's body, and the servlet's before its login is checked,
    // is read only up to smallBodyBytes.
    qint64 maxBodyBytes = 32 << 20;
    // The bound of a file upload (a multipart body): as large as the diagnostics program's
    // dump folder may grow, so a dump it may send is taken.
    qint64 maxUploadBytes = 800000000;
    qint64 smallBodyBytes = 16 << 10;
    // A head (request line and fields) that takes longer to come, from the connection's start
    // or its previous answer, is cut off; one begun is answered 408.
    int requestHeadMs = 2000;
    // A body is never cut off while it keeps coming: only when no byte came for bodyStallMs,
    // or when, past that time, it came slower on average than minBodyBytesPerSecond. The
    // client is answered 408 with the reason.
    int bodyStallMs = 10000;
    qint64 minBodyBytesPerSecond = 16 << 10;
    // Requests answered at once. Connections waiting for their requests hold no worker: a
    // few threads for each port read the heads and bodies of all its connections as they
    // come. More than a busy day's clients, as a request may wait on another's dictation.
    int workers = 256;
    RequestLogSettings logSettings{};
};

class DevServer {
public:
    static constexpr const char* servletPath = "/servlet/PenmanServlet";
    static constexpr const char* informationPath = "/servlet/InfoServlet";

    explicit DevServer(ServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens and serves on a thread of its own; throws std::runtime_error when it cannot
    // (a port in use among the reasons: no two servlets share one).
    void start();
    void stop();

    int port() const;
    QString baseUrl() const;     // "http://127.0.0.1:<port>" (or https)
    QString servletUrl() const;  // where the numbered requests go
    QString informationUrl() const;  // the institution-information address for request 1
    QString templatePagesUrl() const;  // "https://127.0.0.1:<port>" of the template pages' own port, empty without
    QString controlTokenFile() const;  // "<data folder>.control-token", beside the folder

    DataFolder& data();
    FaultPlan& faults();
    RequestLog& log();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace devserver

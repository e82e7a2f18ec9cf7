#pragma once
// A request server as the client session sets one up, with the real client library, its
// queue running real actions against the development servlet on loopback.
#include "devserver/DevServer.h"
#include "platform/win/Timers.h"
#include "requestserver/host/clsReqServer.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <memory>

namespace ReqServer::fixture {

inline const QString kLogin = QStringLiteral("mt1");
inline const QString kPassword = QStringLiteral("p&ss=word");
// The parts of a dictation a download takes besides its audio.
inline constexpr const char* kTextParts[] = {".wal", ".tem", ".aux", ".off"};

class LiveServer {
public:
    LiveServer();
    ~LiveServer();

    // Posts these actions; the connection points to the servlet as the login, location 3.
    std::shared_ptr<clsDatabaseRequest> post(const ActionList& actions,
                                             const std::function<void(clsRequestSpec&)>& fill = {});
    // One action whose generic request holds these parameters, by name.
    std::shared_ptr<clsDatabaseRequest> postWithParameters(qint32 action,
                                                           const QList<std::pair<QString, QString>>& parameters);
    // Ticks the request timer and runs the event loop until the request has ended.
    void runToEnd(const std::shared_ptr<clsDatabaseRequest>& request);
    // The generic request of that action the request was posted with.
    std::shared_ptr<clsGenericRequest> genericOf(const clsDatabaseRequest& request, DBR_REQUEST_TYPE action) const;
    // A dictation on the servlet with what a download takes: this audio, and small text
    // files for the others.
    void addDownloadable(const QString& id, const QByteArray& audio);
    // Whether the server's request form has a transfer under way.
    bool transferRunning();
    QString downloads() const { return test.folder().file("Downloads"); }

    ServerTestContext test;
    win::TimerOverride timers;
    std::unique_ptr<devserver::DevServer> servlet;
    std::shared_ptr<clsReqServer> server;
};

}  // namespace ReqServer::fixture

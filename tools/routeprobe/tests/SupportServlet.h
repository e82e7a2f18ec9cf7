#pragma once
// The development servlet over HTTPS on loopback with a throw-away authority the client
// trusts, for the support tools' upload tests; requests keep what the client sent.
#include "devserver/DevServer.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/SentRequests.h"

#include <QString>
#include <memory>

namespace supporttest {

class SupportServlet {
public:
    explicit SupportServlet(const QString& folder) {
        const auto certificates = devserver::testing::makeTestCertificates(folder + "/certs");
        devserver::ServerOptions options;
        options.dataFolder = folder + "/servlet";
        options.https = true;
        options.certificateFile = certificates.certificateFile;
        options.keyFile = certificates.keyFile;
        options.logSettings.keepSentValues = true;
        m_server = std::make_unique<devserver::DevServer>(options);
        m_server->start();
        m_previousCa = qgetenv("QUILLON_CA_FILE");
        qputenv("QUILLON_CA_FILE", certificates.caFile.toLocal8Bit());
    }
    ~SupportServlet() {
        m_server->stop();
        testsupport::noteSentRequests(m_server->log().entries());
        if (m_previousCa.isEmpty()) qunsetenv("QUILLON_CA_FILE");
        else qputenv("QUILLON_CA_FILE", m_previousCa);
    }
    devserver::DevServer& server() { return *m_server; }
    // The requests of one number, in arrival order.
    QList<devserver::LoggedRequest> requests(int number) const {
        QList<devserver::LoggedRequest> found;
        for (const auto& entry : m_server->log().entries())
            if (entry.requestNumber == number) found << entry;
        return found;
    }

private:
    std::unique_ptr<devserver::DevServer> m_server;
    QByteArray m_previousCa;
};

}  // namespace supporttest

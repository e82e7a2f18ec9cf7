#pragma once
// A throw-away certificate authority and a server certificate it signed for "localhost"
// and 127.0.0.1, written as PEM files, for tests that talk HTTPS to the development servlet.
#include <QString>

namespace devserver::testing {

struct TestCertificates {
    QString caFile;           // the authority's certificate, for the client to trust
    QString certificateFile;  // the server's certificate
    QString keyFile;          // the server's private key
};

// Throws std::runtime_error when OpenSSL fails.
TestCertificates makeTestCertificates(const QString& folder);

}  // namespace devserver::testing

#pragma once
// A plain libcurl call for the servlet tests: one POST or GET, the whole answer kept.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace devserver::testing {

struct HttpCall {
    QString url;
    QByteArray body;
    QByteArray contentType = "application/x-www-form-urlencoded";
    QString login;
    QString password;
    QString caFile;   // trusted authority for https; empty: the system's
    long timeoutMs = 5000;
    bool get = false;
    bool postWithoutBody = false;  // a POST with neither body nor length, as `curl -X POST` sends it
    QByteArrayList headers;        // more "Name: value" lines
};

struct HttpResult {
    int curlCode = 0;  // CURLcode; 0 when the transfer completed
    long status = 0;
    QByteArray headers;
    QByteArray body;
};

HttpResult perform(const HttpCall& call);

// A blocking socket connected to the port on loopback; -1 when it cannot connect.
int connectToLoopback(int port);

// A form body from name and value pairs, every value percent-encoded.
QByteArray formBody(std::initializer_list<std::pair<const char*, QString>> fields);

}  // namespace devserver::testing

#pragma once
// A plain libcurl call for the servlet tests: one POST or GET, the whole answer kept.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

#include <functional>

namespace devserver::testing {

struct HttpCall {
    QString url{};
    QByteArray body{};
    QByteArray contentType = "application/x-www-form-urlencoded";
    QString login{};
    QString password{};
    QString caFile{};  // trusted authority for https; empty: the system's
    long timeoutMs = 5000;
    bool get = false;
    bool postWithoutBody = false;  // a POST with neither body nor length, as `curl -X POST` sends it
    QByteArrayList headers{};      // more "Name: value" lines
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

// A file upload of `fileBytes` by the login, after the form's `values` (a log upload, request 3,
// when none are given), sent over a socket a megabyte at a time as `bytesAt(at, n)` makes
// them; the status answered, 0 when it could not be sent.
int streamUpload(int port, const QByteArray& credentials, qint64 fileBytes, const std::function<QByteArray(qint64 at, qint64 n)>& bytesAt,
                 const QList<std::pair<QByteArray, QByteArray>>& values = {{"request", "3"}});

// A form body from name and value pairs, every value percent-encoded.
QByteArray formBody(std::initializer_list<std::pair<const char*, QString>> fields);

}  // namespace devserver::testing

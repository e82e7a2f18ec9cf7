#pragma once
// The one libcurl set-up of every HTTP exchange, synchronous or asynchronous: address and
// protocols, login, certificate verification with the installation's extra authority,
// the time limits, the bound on the answer's size and the callbacks. The owner drives the
// easy handle (a multi handle of its own or an event loop's) and reads the outcome here.
#include "Session.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace http {

// The extra certificate authority the installation names (QUILLON_CA_FILE), trusted
// beside the system's store; empty when none is named.
QString extraCaFileSetting();

class CurlExchange {
public:
    struct Options {
        QByteArray url;
        QByteArray agent;
        QByteArray login, password;  // Basic login; an empty login sends none
        QString extraCaFile;         // trusted beside the system's store
        bool post = false;
        QByteArray body;                  // of a POST
        std::vector<QByteArray> headers;  // "Name: value" lines
        bool followRedirects = false;
        bool http10 = false;
        bool freshConnection = false;  // no connection is reused or kept
        Timeouts timeouts;             // connecting, the whole exchange and the low-speed limit
        qint64 maxAnswerBytes = defaultMaxAnswerBytes;
    };
    // Each is optional. body returns the bytes taken: all of them, or CURL_WRITEFUNC_PAUSE.
    struct Callbacks {
        std::function<void()> connecting;  // a socket is opened
        std::function<void()> connected;   // the request is about to go out
        std::function<void(const QByteArray& line)> header;
        std::function<size_t(const char* data, size_t size)> body;
        std::function<void(curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded)> progress;
    };

    CurlExchange(Options options, Callbacks callbacks);
    ~CurlExchange();
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    // Null when the client library could not make a transfer.
    CURL* easy() const { return m_easy; }
    const Options& options() const { return m_options; }
    long responseCode() const;

    // A finished transfer's result, with an answer stopped at the size bound, or a head
    // line past the client library's bound, reported as too large rather than as a local
    // write failure or a lack of memory, and an answer whose lengths disagree as a bad one.
    CURLcode outcome(CURLcode reported) const;
    // What went wrong, for the failure text.
    QString describe(CURLcode outcome) const;
    // Sets the text of a failure the owner detects itself.
    void setErrorText(const QString& text);

private:
    bool headerRefused(CURLcode reported) const;
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded);
    static curl_socket_t onOpenSocket(void* self, curlsocktype, curl_sockaddr* address);
    static int onConnected(void* self, char*, char*, int, int);
    static CURLcode onSslContext(CURL*, void* context, void* self);

    Options m_options;
    Callbacks m_callbacks;
    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    qint64 m_received = 0;
    bool m_tooLarge = false;
    std::optional<QByteArray> m_announcedLength;  // of the answer's head so far
    bool m_conflictingLengths = false;
    bool m_headEnded = false;  // the blank line after the last head arrived
    mutable bool m_headRefused = false;  // what outcome() found, for describe()
};

}  // namespace http

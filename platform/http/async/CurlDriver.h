#pragma once
// A libcurl multi handle run by the calling thread's Qt event loop: socket notifiers and
// one timer tell curl when to move data. done() reports each finished transfer; the
// callbacks of the transfer itself run inside curl and must not call back into it.
#include <curl/curl.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

namespace http::async {

class CurlDriver {
public:
    explicit CurlDriver(std::function<void(CURL*, CURLcode)> done);
    ~CurlDriver();
    CurlDriver(const CurlDriver&) = delete;
    CurlDriver& operator=(const CurlDriver&) = delete;

    void add(CURL* easy);
    void remove(CURL* easy);

private:
    struct Watch {
        std::unique_ptr<QSocketNotifier> read, write;
    };
    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*);
    static int onTimer(CURLM*, long ms, void* self);
    void act(curl_socket_t socket, int flags);
    void unwatch(curl_socket_t socket);

    CURLM* m_multi = nullptr;
    QTimer m_timer;
    std::map<curl_socket_t, Watch> m_watches;
    std::function<void(CURL*, CURLcode)> m_done;
};

}  // namespace http::async

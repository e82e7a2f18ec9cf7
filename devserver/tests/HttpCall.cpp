/*
 * Sends HTTP requests to a server under test and returns the outcome as plain values. perform
 * drives libcurl for a request whose body is already in memory, such as one made by formBody.
 * streamUpload instead writes the HTTP by hand on a socket from connectToLoopback, so a large file
 * is produced and sent piece by piece and never held whole.
 */
#include "HttpCall.h"

#include <QUrl>
#include <arpa/inet.h>
#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devserver::testing {
namespace {

// Serves body and header lines alike through the target pointer. libcurl takes a returned count
// smaller than the one offered as a failed write and aborts the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

}  // namespace

HttpResult perform(const HttpCall& call) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    const QByteArray url = call.url.toUtf8();
    const QByteArray login = call.login.toUtf8(), password = call.password.toUtf8(), ca = call.caFile.toLocal8Bit();
    curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + call.contentType).constData());
    for (const QByteArray& header : call.headers) headers = curl_slist_append(headers, header.constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Only the method word changes here: libcurl still runs the transfer as a GET, so no
    // Content-Length goes out. This case wins over get, and body is ignored.
    if (call.postWithoutBody) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "POST");
    } else if (!call.get) {
        // libcurl keeps this pointer without copying, so call.body must live until the transfer
        // ends. The explicit size lets a body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(call.body.size()));
    }
    if (!call.login.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    if (!call.caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, call.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
    result.curlCode = curl_easy_perform(curl);
    // Stays 0 when no response arrived; a transfer that timed out midway can have a status beside
    // a nonzero curlCode.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

int connectToLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Names go in as given and only values are encoded: {"a", "x&y"} gives a=x%26y.
QByteArray formBody(std::initializer_list<std::pair<const char*, QString>> fields) {
    QByteArrayList parts;
    for (const auto& [name, value] : fields) parts << QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    return parts.join('&');
}

int streamUpload(int port, const QByteArray& credentials, qint64 fileBytes, const std::function<QByteArray(qint64 at, qint64 n)>& bytesAt,
                 const QList<std::pair<QByteArray, QByteArray>>& values) {
    const QByteArray boundary = "spooledUploadBoundary7Yq2", piece = "\r\n--" + boundary;
    QByteArray before;
    for (const auto& [name, value] : values) before += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    before += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.bin\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n";
    const QByteArray after = piece + "--\r\n";
    // The length is promised before the file is made, so bytesAt must return exactly n bytes each
    // time.
    const QByteArray head = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " + credentials.toBase64() +
                            "\r\nContent-Type: multipart/form-data; boundary=" + boundary +
                            "\r\nContent-Length: " + QByteArray::number(before.size() + fileBytes + after.size()) + "\r\n\r\n";
    const int fd = connectToLoopback(port);
    const auto sendAll = [fd](const QByteArray& bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed
            // peer into an error instead of a SIGPIPE that would end the test process.
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += n;
        }
        return true;
    };
    bool sent = fd >= 0 && sendAll(head + before);
    // For 2500000 bytes the pieces start at 0, 1048576 and 2097152, the last one 402848 long.
    for (qint64 at = 0; sent && at < fileBytes; at += 1 << 20) sent = sendAll(bytesAt(at, std::min<qint64>(1 << 20, fileBytes - at)));
    sent = sent && sendAll(after);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n = 1; sent && n > 0 && !answer.contains("\r\n\r\n");) {
        n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) answer.append(buffer, n);
    }
    if (fd >= 0) ::close(fd);
    // "HTTP/1.1 " is nine characters, so the three after it are the status; an empty answer
    // converts to 0.
    return sent ? answer.mid(9, 3).toInt() : 0;
}

}  // namespace devserver::testing

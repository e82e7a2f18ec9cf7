#pragma once
// A request as the servlet's connections read it, the answer a worker gives, and the
// reading of a request's head and chunked body from the bytes as they come.
#include <QByteArray>
#include <QtGlobal>

class QFile;

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace devserver {

// A body past this much is written to a spool file as it comes, and a part of such a body
// past it is read from there when it is stored: a connection holds about this much of a body.
inline constexpr qsizetype spoolPieceBytes = 1 << 20;

// `n` bytes of a spool file from `at`, its position left alone for its other readers;
// throws std::runtime_error when they cannot be read.
QByteArray readSpool(const QFile& spool, qint64 at, qint64 n);

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: the path and query
    std::string path;    // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> headers;  // in the order they came
    bool keepAlive = true;   // HTTP/1.1 without "Connection: close"
    bool chunked = false;    // the body comes in chunks, its length unknown
    qint64 contentLength = 0;
    bool expectsContinue = false;
    std::string remoteAddress;
    int remotePort = 0;
    QByteArray body;  // the body, or its last bytes not yet written to `spool`
    // A large body, written to a file of no name as it comes (see HttpListener); the file
    // goes with the request's last holder.
    std::shared_ptr<QFile> spool;
    qint64 spooledBytes = 0;
    // True once the client has closed its side of the connection (plain connections only;
    // over TLS it stays false); none outside a listener.
    std::function<bool()> clientHungUp;

    qint64 receivedBytes() const { return spooledBytes + body.size(); }
    // The first field of that name (any case), empty when there is none.
    std::string header(std::string_view name) const;
    bool hasBody() const { return chunked || contentLength > 0; }
};

struct HttpResponse {
    enum class Ending { Whole, Drop, HalfBody };

    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // besides the type, length and connection
    bool close = false;
    Ending ending = Ending::Whole;
    // In place of `body`: its first `fileBytes` bytes, read as the connection takes them, so
    // a large download is never held whole.
    std::shared_ptr<QFile> file;
    qint64 fileBytes = 0;
    // How long the answer waits before it is sent: the connection waits, no thread with it.
    std::chrono::milliseconds holdBack{0};

    static HttpResponse text(int status, QByteArray body, bool close = false);
    qint64 bodyBytes() const { return file ? fileBytes : body.size(); }
    // The bytes on the wire: the status line, the fields and, unless `head`, the body (a
    // file's is not among them).
    QByteArray serialized(bool keepAlive, bool head) const;
};

struct HeadBounds {
    qsizetype bytes = 16 << 10;
    int fields = 100;
};

// The head of a request (the bytes up to and including its blank line), or the refusal
// for one no client writes: a framing that another reader could take otherwise (both a
// length and chunks, lengths that disagree, a coding other than chunked), a body on a
// method that takes none, fields folded or named with a blank before the colon.
std::variant<HttpRequest, HttpResponse> parseHead(std::string_view head, const HeadBounds& bounds);

// Where the head of the buffered bytes ends (past its blank line), 0 while it has not all come.
size_t headEnd(std::string_view buffered);
// True as soon as the first bytes of a head cannot begin a request line (its method is no
// token), as a TLS handshake sent to the plain port: no more bytes can make it a request.
bool beginsNoRequestLine(std::string_view buffered);

// Reads a chunked body as its bytes come; the trailer fields are read past and not kept.
class ChunkedBody {
public:
    enum class State { More, Done, Bad };
    // Takes what it can of `in` (removing it) into `body`.
    State feed(std::string& in, QByteArray& body);

private:
    enum class Part { Size, Data, DataEnd, Trailer } m_part = Part::Size;
    qint64 m_left = 0;
    qsizetype m_trailerBytes = 0;
};

}  // namespace devserver

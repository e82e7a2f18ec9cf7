/*
 * Turns the bytes of a request's head into a request or a refusal, decodes a chunked body piece by
 * piece and writes an answer out as bytes. headEnd measures a head, and parseHead takes the bytes
 * up to there, checks them and settles how the body is framed: by a length, by chunks or not at
 * all. Of these, only ChunkedBody keeps state from one call to the next. Bad input comes back as a
 * refusal or as State::Bad, while a failed read of a spool file throws.
 */
#include "HttpMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <unistd.h>

#include <QFile>

namespace devserver {
namespace {

// Field names are ASCII tokens: folded without the locale's look-up for each letter, on
// every header a request's handlers ask for.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// Strips blanks and tabs only. The result is a view into the caller's text and must not outlive
// it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// An empty text is no token, which is how a field line that begins with its colon gets refused.
// The cast keeps bytes above 127 from reaching isalnum as negative numbers, which is undefined.
bool isToken(std::string_view text) {
    static const std::string_view others = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum((unsigned char)c) || others.find(c) != std::string_view::npos;
    });
}

// A "%" without two hex digits after it stays as it is, and so does "+": "a%2Fb%4" becomes
// "a/b%4". The result can hold any byte, a slash or a NUL included.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto hex = [](char c) { return std::isxdigit((unsigned char)c) ? (std::isdigit((unsigned char)c) ? c - '0' : (std::tolower(c) - 'a' + 10)) : -1; };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Each refusal closes the connection, since after a head that was turned down the next bytes need
// not be the start of a request.
HttpResponse refusal(int status, const char* text) { return HttpResponse::text(status, text, true); }

const char* reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 418: return "I'm a teapot";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 507: return "Insufficient Storage";
    default: return status < 400 ? "OK" : "Error";
    }
}

}  // namespace

// A field sent with an empty value looks the same here as one not sent; search `headers` itself to
// tell them apart.
std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameText(key, name)) return value;
    return {};
}

HttpResponse HttpResponse::text(int status, QByteArray body, bool close) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.close = close;
    return r;
}

// Content-Length gives the full size even when fewer bytes follow. For HalfBody, a body of 10
// bytes is announced as 10 and sent as 5, so the client sees it cut off; for `head` or a file,
// only the fields are written here.
QByteArray HttpResponse::serialized(bool keepAlive, bool head) const {
    const QByteArrayView sentBody =
        head || file ? QByteArrayView() : ending == Ending::HalfBody ? QByteArrayView(body).first(body.size() / 2) : QByteArrayView(body);
    const QByteArrayView connection = keepAlive && !close ? "keep-alive" : "close";
    // Its size reckoned first, so it is made without growing and copying on the way.
    qsizetype fieldBytes = 0;
    // The 4 is for the ": " and the line end around each field. The 128 below covers the status
    // line and fixed fields; the total is only a reservation, so a low guess costs a copy and
    // nothing else.
    for (const auto& [name, value] : headers) fieldBytes += name.size() + value.size() + 4;
    QByteArray out;
    out.reserve(128 + contentType.size() + fieldBytes + sentBody.size());
    out.append("HTTP/1.1 ").append(QByteArray::number(status)).append(' ').append(reason(status)).append("\r\n");
    out.append("Content-Type: ").append(contentType).append("\r\nContent-Length: ").append(QByteArray::number(bodyBytes()));
    out.append("\r\nConnection: ").append(connection).append("\r\n");
    for (const auto& [name, value] : headers) out.append(name).append(": ").append(value).append("\r\n");
    out.append("\r\n").append(sentBody);
    return out;
}

// Without a blank yet, all that has come is judged as the start of a method: "GE" is still a token
// and gives false, while a first byte of 0x16 gives true at once. An empty buffer gives false.
bool beginsNoRequestLine(std::string_view buffered) {
    return !buffered.empty() && !isToken(buffered.substr(0, buffered.find(' ')));
}

// npos is the largest size_t, so min picks whichever blank line was found, or the earlier of two.
// The lengths are added only to a found position, as npos + 4 would wrap round to 3. For "GET /
// HTTP/1.1\r\nHost: a\r\n\r\n" the match is at 23 and the result 27.
size_t headEnd(std::string_view buffered) {
    const size_t crlf = buffered.find("\r\n\r\n");
    const size_t lf = buffered.find("\n\n");
    const size_t end = std::min(crlf == std::string_view::npos ? crlf : crlf + 4, lf == std::string_view::npos ? lf : lf + 2);
    return end == std::string_view::npos ? 0 : end;
}

// The checks run in order, and the first that fails is the answer: size, lines, request line,
// fields, then framing. `lines` holds views into `head`, while the request gets copies and may
// outlive it.
std::variant<HttpRequest, HttpResponse> parseHead(std::string_view head, const HeadBounds& bounds) {
    if (qsizetype(head.size()) > bounds.bytes) return refusal(431, "The request's head is larger than the servlet accepts.\n");
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < head.size();) {
        size_t end = head.find('\n', at);
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(at, end - at);
        // Takes off one carriage return, so both line endings are read; one that remains is caught
        // by the check below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) return refusal(400, "The request has no request line.\n");
    // A lone carriage return or a NUL ends a line for some readers and not for others.
    if (std::any_of(lines.begin(), lines.end(), [](std::string_view l) { return l.find_first_of(std::string_view("\r\0", 2)) != l.npos; }))
        return refusal(400, "The request's head holds a lone carriage return or a NUL.\n");
    // The request line is not counted: with a bound of 100 fields, 101 lines pass and 102 are
    // refused.
    if (qsizetype(lines.size()) - 1 > bounds.fields)
        return refusal(431, "The request has more header fields than the servlet accepts.\n");

    HttpRequest req;
    const std::string_view line = lines.front();
    // The method ends at the first blank and the version starts after the last, so "GET /a b
    // HTTP/1.1" has the target "/a b", which the check for a blank in it then refuses.
    const size_t space1 = line.find(' '), space2 = line.rfind(' ');
    if (space1 == std::string_view::npos || space1 == space2) return refusal(400, "The request line is not one the servlet reads.\n");
    req.method = line.substr(0, space1);
    req.target = line.substr(space1 + 1, space2 - space1 - 1);
    const std::string_view version = line.substr(space2 + 1);
    if (!isToken(req.method) || req.target.empty() || req.target.find(' ') != std::string::npos ||
        (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return refusal(400, "The request line is not one the servlet reads.\n");
    // The absolute form, which a client writes to a proxy, names the same resource as its
    // path and query; a server takes it as it takes those.
    if (const size_t scheme = req.target.find("://"); req.target.front() != '/' && scheme != std::string::npos &&
                                                      isToken(std::string_view(req.target).substr(0, scheme))) {
        const size_t path = req.target.find_first_of("/?", scheme + 3);
        req.target = path == std::string::npos ? "/" : req.target[path] == '?' ? "/" + req.target.substr(path) : req.target.substr(path);
    }
    // The query is cut off before decoding, so an escaped question mark stays in the path:
    // "/a%3Fb?c" gives "/a?b".
    req.path = percentDecoded(std::string_view(req.target).substr(0, req.target.find('?')));
    // Only the version's default; a Connection field below can change it.
    req.keepAlive = version == "HTTP/1.1";

    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view field = lines[i];
        const size_t colon = field.find(':');
        // A folded line or a blank before the colon: readers differ on what either means.
        if (colon == std::string_view::npos || !isToken(field.substr(0, colon)))
            return refusal(400, "A header field of the request is not one the servlet reads.\n");
        req.headers.emplace_back(field.substr(0, colon), trimmed(field.substr(colon + 1)));
    }

    // Which host a request is for must be told once: an HTTP/1.1 request without it, or
    // either version with two, may be taken for another host's by a reader in between.
    const auto hosts = std::count_if(req.headers.begin(), req.headers.end(), [](const auto& field) { return sameText(field.first, "Host"); });
    if (hosts > 1 || (hosts == 0 && version == "HTTP/1.1")) return refusal(400, "The request must name its host in one Host field.\n");

    std::optional<qint64> length;
    std::string coding;
    for (const auto& [name, value] : req.headers) {
        if (sameText(name, "Transfer-Encoding")) {
            // Repeated fields are joined as one list, so "chunked" sent twice becomes
            // "chunked,chunked" and is refused below.
            coding += (coding.empty() ? "" : ",") + value;
        } else if (sameText(name, "Content-Length")) {
            // The "<=" gives an empty value, or one ending in a comma, a last empty item, which is
            // refused. "5, 5" is read as 5, while "5, 6" and "5," are turned down.
            for (size_t at = 0; at <= value.size();) {
                size_t end = value.find(',', at);
                if (end == std::string::npos) end = value.size();
                const std::string_view item = trimmed(std::string_view(value).substr(at, end - at));
                qint64 n = -1;
                const auto [past, error] = std::from_chars(item.data(), item.data() + item.size(), n);
                // Eighteen digits always fit a qint64. The digit test is needed beside `n < 0`
                // because from_chars reads "-0" as zero. `length` is kept across fields, so two
                // separate ones must agree as well.
                if (item.empty() || item.size() > 18 || error != std::errc() || past != item.data() + item.size() || n < 0 ||
                    !std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                    (length && *length != n))
                    return refusal(400, "The request's Content-Length fields disagree or are no length.\n");
                length = n;
                at = end + 1;
            }
        } else if (sameText(name, "Connection")) {
            std::string lower(value);
            std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
            // The value may be a list, so the word is looked for anywhere in it, and "close" is
            // tried first: "keep-alive, close" ends the connection.
            if (lower.find("close") != std::string::npos) req.keepAlive = false;
            else if (lower.find("keep-alive") != std::string::npos) req.keepAlive = true;
        } else if (sameText(name, "Expect")) {
            if (!sameText(value, "100-continue")) return refusal(417, "The servlet meets no expectation but 100-continue.\n");
            req.expectsContinue = true;
        }
    }
    if (!coding.empty()) {
        if (length) return refusal(400, "The request has both a Content-Length and a Transfer-Encoding.\n");
        // An HTTP/1.0 reader does not know the chunks: one in between takes them for the body.
        if (version != "HTTP/1.1") return refusal(400, "An HTTP/1.0 request has no Transfer-Encoding.\n");
        if (!sameText(trimmed(coding), "chunked")) return refusal(400, "The request's body has a coding the servlet does not read.\n");
        req.chunked = true;
    }
    req.contentLength = length.value_or(0);
    // A GET with "Content-Length: 0" passes, since hasBody() is false for it; a chunked GET is
    // refused even if its chunks would turn out empty.
    if (req.hasBody() && req.method != "POST" && req.method != "PUT" && req.method != "PATCH")
        return refusal(400, "The request's method takes no body.\n");
    return req;
}

// Steps through the parts of the body, with m_part and m_left carrying over between calls. An
// unfinished line stays in `in`, so the caller appends new bytes to the same buffer.
// "4\r\nWiki\r\n0\r\n\r\n" goes Size, Data with 4 left, DataEnd, Size, Trailer, Done. Bytes after
// the end stay in `in`, and another body needs a new object.
ChunkedBody::State ChunkedBody::feed(std::string& in, QByteArray& body) {
    constexpr size_t lineBound = 1024;
    constexpr qsizetype trailerBound = 16 << 10;
    size_t at = 0;
    State state = State::More;
    while (state == State::More) {
        if (m_part == Part::Data) {
            const size_t take = size_t(std::min<qint64>(m_left, qint64(in.size() - at)));
            // m_left is above zero throughout Data, so taking nothing means the input is used up.
            if (take == 0) break;
            body.append(in.data() + at, qsizetype(take));
            at += take;
            m_left -= qint64(take);
            if (m_left == 0) m_part = Part::DataEnd;
            continue;
        }
        const size_t end = in.find('\n', at);
        if (end == std::string::npos) {
            // Without this, a line that never ends would make the buffer grow for as long as bytes
            // came.
            if (in.size() - at > lineBound) state = State::Bad;
            break;
        }
        std::string_view line(in.data() + at, end - at);
        at = end + 1;
        // Each line ends in a carriage return and a line feed: readers differ on a bare one.
        if (line.empty() || line.back() != '\r') {
            state = State::Bad;
            break;
        }
        line.remove_suffix(1);
        switch (m_part) {
        case Part::Size: {
            // The size's digits begin the line; only an extension's blanks and ";" may follow.
            const size_t digits = std::min(line.find_first_not_of("0123456789abcdefABCDEF"), line.size());
            const std::string_view size = line.substr(0, digits), rest = line.substr(digits);
            qint64 n = -1;
            const auto [past, error] = std::from_chars(size.data(), size.data() + size.size(), n, 16);
            // Fifteen hex digits stay below 2^60 and so fit a qint64. "1A;x=1" is a chunk of 26
            // bytes; "1A x" is bad.
            if (size.empty() || size.size() > 15 || error != std::errc() || past != size.data() + size.size() || n < 0 ||
                (!rest.empty() && trimmed(rest).substr(0, 1) != ";")) {
                state = State::Bad;
            } else if (n == 0) {
                m_part = Part::Trailer;
            } else {
                m_left = n;
                m_part = Part::Data;
            }
            break;
        }
        case Part::DataEnd:
            // The data must end just where its size said: in "3\r\nabcd\r\n" the "d" is left over
            // and makes the body bad.
            if (!line.empty()) state = State::Bad;
            m_part = Part::Size;
            break;
        case Part::Trailer:
            // Summed over all trailer lines and calls, so many short lines meet the same bound as
            // one long one.
            m_trailerBytes += qsizetype(line.size());
            if (line.empty()) state = State::Done;
            else if (m_trailerBytes > trailerBound) state = State::Bad;
            break;
        case Part::Data: break;
        }
    }
    // Erased once at the end, so the remaining bytes are not moved up again for each chunk.
    in.erase(0, at);
    return state;
}

// pread can return fewer bytes than asked for, hence the loop. Reaching the file's end early
// counts as a failure, so unfilled bytes are never returned. It reads through the descriptor and
// does not see what QFile still buffers: a writer must have flushed first.
QByteArray readSpool(const QFile& spool, qint64 at, qint64 n) {
    QByteArray bytes(qsizetype(n), Qt::Uninitialized);
    for (qsizetype got = 0; got < bytes.size();) {
        const ssize_t read = ::pread(spool.handle(), bytes.data() + got, size_t(bytes.size() - got), at + got);
        if (read <= 0) throw std::runtime_error("the servlet could not read back a request body it kept");
        got += read;
    }
    return bytes;
}

}  // namespace devserver

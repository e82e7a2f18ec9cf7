#include "DevServer.h"

#include "devserver/connection/FormFields.h"
#include "devserver/connection/GrowingThreadPool.h"
#include "devserver/connection/HttpListener.h"
#include "devserver/handlers/institution/TemplateListPage.h"
#include "devserver/handlers/search/TranscriptionSearchPage.h"
#include "devserver/rules/LoginGuard.h"
#include "Servlet.h"

#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/PasswordKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace devserver {
namespace {

const char* const authorizationPage =
    "<html><head><title>401 Authorization Required</title></head><body><h1>Authorization Required</h1>"
    "<p>This server could not verify that you are authorized to access the document requested.</p></body></html>";

QByteArray forbiddenPage(const QString& path) {
    return "<html><head><title>403 Forbidden</title></head><body><h1>Forbidden</h1>"
           "<p>You don't have permission to access " +
           path.toHtmlEscaped().toUtf8() + " on this server.</p></body></html>";
}

std::pair<QString, QString> basicCredentials(const HttpRequest& req) {
    const QByteArray header = QByteArray::fromStdString(req.header("Authorization"));
    if (!header.startsWith("Basic ")) return {};
    const QByteArray::FromBase64Result read =
        QByteArray::fromBase64Encoding(header.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& decoded = read.decoded;
    // Neither a login nor a password holds a control character: credentials with one are none.
    if (!read || std::any_of(decoded.begin(), decoded.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return {};
    const qsizetype colon = decoded.indexOf(':');
    if (colon < 0) return {};
    return {QString::fromUtf8(decoded.left(colon)), QString::fromUtf8(decoded.mid(colon + 1))};
}

HttpResponse replied(const Reply& answer) {
    HttpResponse res;
    res.status = answer.status;
    res.body = answer.body;
    res.contentType = answer.contentType;
    if (answer.file) {
        res.file = answer.file;
        res.fileBytes = answer.file->size();
    }
    return res;
}

HttpResponse notFound() { return HttpResponse::text(404, "Not found\n"); }

HttpResponse loginAsked(const char* realm) {
    HttpResponse res = HttpResponse::text(401, authorizationPage);
    res.contentType = "text/html";
    res.headers.emplace_back("WWW-Authenticate", QByteArray("Basic realm=\"") + realm + "\"");
    return res;
}

// A burst of large bodies leaves the allocator holding what they took, in every arena the
// burst's threads used; when the last request of a burst is done, and the burst brought more
// than a little, that is given back to the system. The allocator is told (once, at the first
// start) to keep few arenas and to map every large block on its own, so a body's room goes
// back to the system when it is freed and the rest is little enough for the trim to return.
void limitAllocatorHolding() {
    static std::once_flag once;
    std::call_once(once, [] {
        ::mallopt(M_ARENA_MAX, 8);
        ::mallopt(M_MMAP_THRESHOLD, 256 << 10);
    });
}

struct Burst {
    std::atomic<int> inFlight{0};
    std::atomic<qint64> bodyBytes{0};  // received since memory was last given back
};

class InFlight {
public:
    InFlight(Burst& burst, qint64 bodyBytes) : m_burst(burst) {
        ++m_burst.inFlight;
        m_burst.bodyBytes += bodyBytes;
    }
    ~InFlight() {
        constexpr qint64 worthGivingBack = 4 << 20;
        if (--m_burst.inFlight == 0 && m_burst.bodyBytes.load() > worthGivingBack) {
            m_burst.bodyBytes = 0;
            ::malloc_trim(0);
        }
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    Burst& m_burst;
};

QByteArray randomToken() {
    QByteArray bytes(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size())) != 1)
        throw std::runtime_error("no random control token is available");
    return bytes.toHex();
}

// The request number as the client writes it: decimal digits, no sign, blank or leading
// zero, but for the server-time request, which the client writes "009"; -1 for anything else.
int requestNumber(const QByteArray& text) {
    // "0", "009", or up to nine digits without a leading zero.
    const bool digits = !text.isEmpty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool written = text == "0" || text == "009" || (digits && text[0] != '0');
    return written ? text.toInt() : -1;
}

// The request field is named in any letter case, as every other field is (sameFieldName).
int requestNumberOf(const LoggedRequest& r) {
    for (const auto& [name, value] : r.sentFields)
        if (sameFieldName(name, QStringLiteral("request"))) return requestNumber(value);
    return -1;
}

constexpr qsizetype maxMultipartParts = maxFormFields;
// The control path's forms are a few short values.
constexpr qint64 controlBodyBytes = 8 << 10;

bool isLoopback(const std::string& address) { return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1"; }

bool isMultipart(const HttpRequest& req) {
    return QByteArray::fromStdString(req.header("Content-Type")).trimmed().toLower().startsWith("multipart/form-data");
}

// A path of the servlet and how it is answered: what the head must show before any of the
// body is read, and the answer once it has all come. `match` holds the path's captures.
struct Route {
    enum class Body { None, Control, Servlet };
    const char* method;
    QRegularExpression path;
    Body body;
    std::function<HttpResponse(HttpRequest&, const QRegularExpressionMatch& match)> answer;
    // The answer made on the connections' thread, none when it would wait (HttpHandler).
    std::function<std::optional<HttpResponse>(HttpRequest&)> answerAtOnce = nullptr;
};

}  // namespace

class DevServer::Impl {
public:
    explicit Impl(ServerOptions options)
        : options(std::move(options)),
          data(this->options.dataFolder),
          log(data.path("log/requests.log"), this->options.logSettings),
          servlet(data, [this] { return servletUrl(); }, [this] { return templatePagesUrl(); }) {}

    QString baseUrl() const {
        return QStringLiteral("%1://%2:%3").arg(options.https ? "https" : "http", options.host).arg(port);
    }
    QString servletUrl() const { return baseUrl() + QString::fromLatin1(servletPath); }
    QString templatePagesUrl() const {
        return pagesPort > 0 ? QStringLiteral("https://%1:%2").arg(options.host).arg(pagesPort) : QString();
    }

    QString controlTokenFile() const { return QDir::cleanPath(options.dataFolder) + QStringLiteral(".control-token"); }

    // The routes of one port, and how its heads and requests are met.
    class Port : public HttpHandler {
    public:
        Port(Impl& server, std::vector<Route> routes) : m_server(server), m_routes(std::move(routes)) {}

        Verdict head(const HttpRequest& head) override {
            const auto fresh = m_server.data.freshReads();
            Verdict verdict;
            const auto [login, password] = basicCredentials(head);
            verdict.slowCheck = m_server.logins.checksSlowly(login, password);
            const Route* route = find(head);
            if (std::any_of(head.path.begin(), head.path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
                verdict.refusal = HttpResponse::text(400, "The request path holds a control character.\n");
            } else if (!route) {
                verdict.refusal = notFound();
            } else if (route->body == Route::Body::Control) {
                verdict.refusal = m_server.controlRefusal(head);
                verdict.bodyBound = controlBodyBytes;
            } else if (route->body == Route::Body::Servlet) {
                verdict.bodyBound = m_server.options.smallBodyBytes;
                verdict.admitLarger = true;
            }
            if (verdict.refusal && route && route->body == Route::Body::Servlet) m_server.logRefusal(head, *verdict.refusal);
            return verdict;
        }

        Verdict admit(const HttpRequest& head) override {
            Verdict verdict;
            verdict.refusal = m_server.refusalBeforeBody(head);
            verdict.bodyBound = m_server.bodyBound(head);
            if (verdict.refusal) m_server.logRefusal(head, *verdict.refusal);
            return verdict;
        }

        HttpResponse answer(HttpRequest& request) override {
            const InFlight counted(m_server.burst, request.receivedBytes());
            const Route* route = find(request);
            if (!route) return notFound();
            return route->answer(request, route->path.match(QString::fromStdString(request.path)));
        }

        std::optional<HttpResponse> answerAtOnce(HttpRequest& request) override {
            const Route* route = find(request);
            if (!route || !route->answerAtOnce) return std::nullopt;
            const InFlight counted(m_server.burst, request.receivedBytes());
            return route->answerAtOnce(request);
        }

        void refused(const HttpRequest& head, const HttpResponse& refusal) override {
            const Route* route = find(head);
            if (route && route->body == Route::Body::Servlet) m_server.logRefusal(head, refusal);
        }

    private:
        // The route of the request's method and path; a HEAD request takes a GET's.
        const Route* find(const HttpRequest& req) const {
            const std::string& method = req.method == "HEAD" ? std::string("GET") : req.method;
            const QString path = QString::fromStdString(req.path);
            for (const Route& route : m_routes)
                if (method == route.method && route.path.match(path).hasMatch()) return &route;
            return nullptr;
        }

        Impl& m_server;
        std::vector<Route> m_routes;
    };

    void start() {
        limitAllocatorHolding();
        {
            std::lock_guard lock(stopMutex);
            stopping = false;
        }
        if (options.https || options.templatePagesPort >= 0) {
            tls = serverTlsContext(options.certificateFile.toStdString(), options.keyFile.toStdString());
            if (!tls)
                throw std::runtime_error(options.https ? "the certificate or key cannot be loaded"
                                                       : "the certificate or key of the template pages cannot be loaded");
        }
        workers = std::make_unique<GrowingThreadPool>(size_t(std::max(1, options.workers)));
        std::vector<Route> routes = routesOfBothPorts();
        if (options.controlPath) addControlPath(routes);
        addDocumentation(routes);
        addTemplateList(routes);
        addTranscriptionSearch(routes);
        mainPort = std::make_unique<Port>(*this, std::move(routes));
        listener = std::make_unique<HttpListener>(*mainPort, *workers, bounds(), options.https ? tls.get() : nullptr);
        const std::string host = options.host.toStdString();
        port = listener->listen(host, options.port, backlog);
        if (port <= 0)
            throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(options.port) +
                                     ": the port is in use by another program, or not open to this user");
        if (options.controlPath) DataFolder::writePrivateFile(controlTokenFile(), controlToken = randomToken());
        listener->start();
        if (options.templatePagesPort >= 0) startTemplatePages();
    }

    ListenerBounds bounds() const {
        ListenerBounds b;
        b.headTime = std::chrono::milliseconds(options.requestHeadMs);
        b.stallTime = std::chrono::milliseconds(options.bodyStallMs);
        b.minBodyBytesPerSecond = options.minBodyBytesPerSecond;
        b.smallBodyBytes = options.smallBodyBytes;
        b.spoolFolder = QFile::encodeName(data.spoolPath()).toStdString();
        return b;
    }

    // The template pages over HTTPS on a port of their own, for a servlet that answers over
    // plain HTTP: the template chooser opens only pages it can trust. The servlet and the
    // release downloads answer there too, for the small programs that speak only TLS, with
    // the same bounds.
    void startTemplatePages() {
        pagesHandler = std::make_unique<Port>(*this, routesOfBothPorts());
        pagesListener = std::make_unique<HttpListener>(*pagesHandler, *workers, bounds(), tls.get());
        const std::string host = options.host.toStdString();
        pagesPort = pagesListener->listen(host, options.templatePagesPort, backlog);
        if (pagesPort <= 0)
            throw std::runtime_error("cannot listen for the template pages on " + host + ":" +
                                     std::to_string(options.templatePagesPort));
        pagesListener->start();
    }

    // The template pages, the release downloads and the servlet answer on either port.
    std::vector<Route> routesOfBothPorts() {
        std::vector<Route> routes;
        addTemplatePages(routes);
        addReleaseDownloads(routes);
        for (const char* path : {servletPath, informationPath})
            routes.push_back({"POST", exact(path), Route::Body::Servlet,
                              [this](HttpRequest& req, const QRegularExpressionMatch&) { return *serve(req, false); },
                              [this](HttpRequest& req) { return serve(req, true); }});
        return routes;
    }

    static QRegularExpression exact(const QString& pattern) { return QRegularExpression(QRegularExpression::anchoredPattern(pattern)); }
    static QRegularExpression exact(const char* path) { return exact(QRegularExpression::escape(QString::fromLatin1(path))); }

    void stop() {
        {
            std::lock_guard lock(stopMutex);
            stopping = true;
        }
        stopSignal.notify_all();
        if (pagesListener) pagesListener->stop();
        if (listener) listener->stop();
        // The workers' answers go to listeners that no longer send them, and so are dropped.
        if (workers) workers->shutdown();
        pagesListener.reset();
        listener.reset();
        workers.reset();
        pagesHandler.reset();
        mainPort.reset();
        pagesPort = 0;
    }

    // Waits, but gives up early when the server stops.
    void pause(int ms) {
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // A failed login or a body over the bound is answered before the body is read.
    std::optional<HttpResponse> refusalBeforeBody(const HttpRequest& req) { return refusalBeforeBody(req, checkLogin(req)); }

    std::optional<HttpResponse> refusalBeforeBody(const HttpRequest& req, const LoginGuard::Verdict& login) {
        if (std::optional<HttpResponse> refused = loginRefusal(login, "PenmanServlet")) return refused;
        if (!req.chunked && req.contentLength > bodyBound(req))
            return HttpResponse::text(413, "The request body is larger than the servlet accepts.\n");
        return std::nullopt;
    }

    // The largest body the request may carry: a file upload's bound, or the bound of the rest.
    qint64 bodyBound(const HttpRequest& req) const {
        return isMultipart(req) ? std::max(options.maxBodyBytes, options.maxUploadBytes) : options.maxBodyBytes;
    }

    // A log entry with what the headers tell.
    // Numbered as it comes, unless `numbered` is false: then as it is logged.
    LoggedRequest headerEntry(const HttpRequest& req, bool numbered = true) { return headerEntry(req, basicCredentials(req).first, numbered); }
    // The same of a request whose credentials were read already.
    LoggedRequest headerEntry(const HttpRequest& req, const QString& login, bool numbered) {
        LoggedRequest r;
        if (numbered) r.sequence = log.nextSequence();
        r.method = QString::fromStdString(req.method);
        r.path = QString::fromStdString(req.path);
        r.contentType = QString::fromStdString(req.header("Content-Type"));
        r.login = login;
        return r;
    }

    void logRefusal(const HttpRequest& head, const HttpResponse& refusal) {
        LoggedRequest r = headerEntry(head);
        r.status = refusal.status;
        log.append(r);
    }

    void logged(LoggedRequest& r) {
        if (r.sequence == 0) r.sequence = log.nextSequence();
        log.append(r);
    }

    // Only a request that has arrived whole comes here, on one of the workers; or `atOnce`
    // on the connections' thread, where only a form of a reader's request while no fault is
    // planned is answered, and none when it would wait for a lock, with `req` as it came.
    std::optional<HttpResponse> serve(HttpRequest& req, bool atOnce) {
        // What changed in the data folder before the request came is what it reads: its
        // head took it.
        const auto fresh = data.readsAsOfTheHead();
        if (atOnce && (isMultipart(req) || req.spool || faults.anyPlanned() ||
                       !Servlet::onlyReads(requestNumber(firstFormValue(req.body, "request").toByteArray()))))
            return std::nullopt;
        // A password the slow hash must check is the checkers' (the login's verdict may have
        // been forgotten since the head was read).
        const auto [login, password] = basicCredentials(req);
        const std::optional<LoginGuard::Verdict> verdict = atOnce ? logins.checkKnown(login, password) : logins.check(login, password);
        if (!verdict) return std::nullopt;
        // Numbered as it is logged, so a request left for a worker leaves no gap.
        LoggedRequest r = headerEntry(req, login, !atOnce);
        if (std::optional<HttpResponse> refused = refusalBeforeBody(req, *verdict)) {
            refused->close = true;
            r.status = refused->status;
            logged(r);
            return *refused;
        }
        const Body body = readBody(req, r, atOnce);
        if (body != Body::Whole) {
            r.fields.clear();
            r.sentFields.clear();
            r.files.clear();
            HttpResponse refused = reply(bodyRefusal(body), r);
            refused.close = true;
            return refused;
        }
        r.requestNumber = requestNumberOf(r);
        if (atOnce) {
            const std::optional<Reply> answer = servletAnswer(r, true);
            if (!answer) return std::nullopt;
            return reply(*answer, r);
        }

        const std::optional<Fault> fault = faults.take(r.requestNumber);
        if (fault && fault->delayMs > 0) pause(fault->delayMs);
        // A request held back before the server began it is never begun once its client has
        // left: a client's later request (an exit's unlock) is not undone by it.
        if (fault && fault->delayMs > 0 && req.clientHungUp && req.clientHungUp()) return dropped(r);
        if (fault && !carriesOut(fault->kind)) return refusedByPlan(*fault, r);
        const Reply answer = *servletAnswer(r, false);
        if (fault && fault->kind == Fault::Kind::Lost) return dropped(r);
        HttpResponse res = reply(answer, r);
        if (fault && fault->kind == Fault::Kind::Truncate) res.ending = HttpResponse::Ending::HalfBody;
        return res;
    }

    // The servlet's answer, a failure's as an error answer; with `atOnce`, none where it would wait.
    std::optional<Reply> servletAnswer(const LoggedRequest& r, bool atOnce) {
        try {
            return atOnce ? servlet.answerAtOnce(r) : servlet.answer(r);
        } catch (const std::exception& e) {
            return errorReply(withoutDataFolder(QString::fromUtf8(e.what())));
        }
    }

    // A planned refusal, answered in place of the request, which is not carried out.
    HttpResponse refusedByPlan(const Fault& fault, LoggedRequest& r) {
        switch (fault.kind) {
        case Fault::Kind::Status:
            return reply(fault.message.isEmpty() ? Reply{fault.status, "Error " + QByteArray::number(fault.status), "text/plain"}
                                                 : errorReply(fault.message, fault.status), r);
        case Fault::Kind::Empty: return reply(Reply{fault.status, {}, "text/plain"}, r);
        case Fault::Kind::Unauthorized: {
            HttpResponse res = reply({401, authorizationPage, "text/html"}, r);
            res.headers.emplace_back("WWW-Authenticate", "Basic realm=\"PenmanServlet\"");
            return res;
        }
        case Fault::Kind::LockedOut: return reply({403, forbiddenPage(r.path), "text/html"}, r);
        default: return dropped(r);
        }
    }

    HttpResponse dropped(LoggedRequest& r) {
        r.status = 0;
        logged(r);
        HttpResponse res;
        res.ending = HttpResponse::Ending::Drop;
        return res;
    }

    // A failure's text as the client is told it: where the data folder lies is the servlet's
    // own business, so the paths in it are named relative to the folder.
    QString withoutDataFolder(QString text) const {
        for (const QString& root : {data.root(), QFileInfo(data.root()).absoluteFilePath()}) text.replace(root + u'/', QString());
        return text;
    }

    HttpResponse reply(const Reply& answer, LoggedRequest& r) {
        r.status = answer.status;
        logged(r);
        return replied(answer);
    }

    enum class Body { Whole, TooManyParts, ValuesTooLarge, Incomplete };

    Reply bodyRefusal(Body body) const {
        if (body == Body::TooManyParts) return {413, "The request body has more parts or fields than the servlet accepts.\n", "text/plain"};
        if (body == Body::ValuesTooLarge)
            return {413, "A value part of the request body holds more than a field holds (" + QByteArray::number(DataFolder::maxStoredText) +
                             " bytes), or its values more than a form may (" + QByteArray::number(options.maxBodyBytes) + " bytes).\n",
                    "text/plain"};
        return {400, "The request body did not arrive whole.\n", "text/plain"};
    }

    // A multipart body without its closing boundary is refused, so no part of it is stored.
    // With `keep`, the request keeps its body (a form's, not spooled) for a worker to read again.
    Body readBody(HttpRequest& req, LoggedRequest& r, bool keep = false) {
        // A form is bounded by --max-body and read whole; an upload's parts are read from
        // the spool, a large one left there.
        if (req.spool && !isMultipart(req)) {
            if (!req.spool->seek(0)) return Body::Incomplete;
            req.body = std::exchange(req.spool, nullptr)->readAll();
        }
        QByteArray body = keep ? req.body : std::move(req.body);
        if (!isMultipart(req)) {
            std::optional<QList<std::pair<QString, QByteArray>>> fields = parseFormBytes(body, maxFormFields);
            if (!fields) return Body::TooManyParts;
            body = {};  // what the fields hold is all that is kept
            for (const auto& [name, value] : *fields) r.addField(name, value);
            return Body::Whole;
        }
        const QByteArray boundary = multipartBoundary(QByteArray::fromStdString(req.header("Content-Type")));
        const qsizetype delimiters = req.spool ? spooledDelimiters(*req.spool, boundary) : DelimiterCount(boundary).add(body);
        if (delimiters > maxMultipartParts + 1) return Body::TooManyParts;
        // A value is bounded by what a field holds, and the values together by what a form
        // may carry: the values past that are left in the spool, unread, and refused.
        std::optional<QList<FilePart>> parts =
            req.spool ? parseSpooledMultipart(req.spool, boundary, options.maxBodyBytes) : parseMultipart(std::move(body), boundary);
        if (!parts) return Body::Incomplete;
        qint64 valueBytes = 0;
        for (const FilePart& part : *parts) {
            if (!isValuePart(part)) continue;
            valueBytes += part.contentBytes();
            if (part.contentBytes() > DataFolder::maxStoredText || valueBytes > options.maxBodyBytes) return Body::ValuesTooLarge;
        }
        for (FilePart& part : *parts) {
            if (isValuePart(part)) r.addField(part.field, part.bytes());
            else r.files.append(std::move(part));
        }
        return Body::Whole;
    }

    // A fault plan's request number and fault, or empty with the reason.
    std::optional<std::pair<int, Fault>> plannedFault(const QList<std::pair<QString, QString>>& fields, QString& refusal) const {
        const auto value = [&](const char* name) {
            for (const auto& [key, v] : fields)
                if (key == QLatin1String(name)) return v;
            return QString();
        };
        // An absent value takes its default; a present one must be a whole number within bounds.
        const auto number = [&](const char* name, int absent, int low, int high) -> std::optional<int> {
            if (value(name).isEmpty()) return absent;
            bool ok = false;
            const int n = value(name).toInt(&ok);
            if (!ok || n < low || n > high) return std::nullopt;
            return n;
        };
        const std::optional<Fault::Kind> kind = faultKindFromName(value("kind").isEmpty() ? "none" : value("kind"));
        const std::optional<int> request = number("request", -1, 0, INT_MAX);
        const std::optional<int> status = number("status", 500, 100, 599);
        const std::optional<int> delay = number("delay", 0, 0, 600000);
        const std::optional<int> times = number("times", -1, -1, INT_MAX);
        if (!kind || !request || *request < 0) refusal = QStringLiteral("request and kind are required");
        else if (!servlet.answers(*request)) refusal = QStringLiteral("the servlet answers no request %1").arg(*request);
        else if (!status) refusal = QStringLiteral("status is a number from 100 to 599");
        else if (!delay) refusal = QStringLiteral("delay is a number of milliseconds up to 600000");
        else if (!times) refusal = QStringLiteral("times is a number of requests, -1 for every one");
        if (!refusal.isEmpty()) return std::nullopt;
        Fault fault;
        fault.kind = *kind;
        fault.status = *status;
        fault.message = value("message");
        fault.delayMs = *delay;
        fault.times = *times;
        return std::pair{*request, fault};
    }

    // Loopback callers holding the token only; the others get 403, before any body is read.
    std::optional<HttpResponse> controlRefusal(const HttpRequest& req) const {
        const QByteArray token = QByteArray::fromStdString(req.header("X-Control-Token"));
        if (isLoopback(req.remoteAddress) && passwordkey::equalInConstantTime(token, controlToken)) return std::nullopt;
        return HttpResponse::text(403, "The control path needs a loopback caller and the X-Control-Token header holding the token file's text.\n");
    }

    void addControlPath(std::vector<Route>& routes) {
        routes.push_back({"POST", exact("/control/fault"), Route::Body::Control, [this](HttpRequest& req, const QRegularExpressionMatch&) {
                              QString refusal;
                              const std::optional<std::pair<int, Fault>> planned = plannedFault(parseFormBody(req.body), refusal);
                              if (!planned) return HttpResponse::text(400, refusal.toUtf8() + "\n");
                              faults.add(planned->first, planned->second);
                              return HttpResponse::text(200, "ok\n");
                          }});
        routes.push_back({"POST", exact("/control/clear"), Route::Body::Control, [this](HttpRequest&, const QRegularExpressionMatch&) {
                              faults.clear();
                              log.clear();
                              return HttpResponse::text(200, "ok\n");
                          }});
        routes.push_back({"GET", exact("/control/log"), Route::Body::Control, [this](HttpRequest&, const QRegularExpressionMatch&) {
                              QByteArray text;
                              for (const LoggedRequest& r : log.entries()) text += RequestLog::lineFor(r).toUtf8() + '\n';
                              HttpResponse res = HttpResponse::text(200, text);
                              res.contentType = "text/plain; charset=utf-8";
                              return res;
                          }});
    }

    // Release downloads: GET /common/<path> serves <data folder>/downloads/<path> (the
    // length files and packages) to a user of the servlet.
    void addReleaseDownloads(std::vector<Route>& routes) {
        routes.push_back({"GET", exact(QStringLiteral("/common/(.+)")), Route::Body::None,
                          [this](HttpRequest& req, const QRegularExpressionMatch& match) {
                              return serveFolderFile(req, match, QStringLiteral("downloads"), "downloads",
                                                     [](const QString&) { return QByteArray("application/octet-stream"); });
                          }});
    }

    // The template pages: GET /Norvane/<path> serves <data folder>/templatepages/<path> (the
    // query is not looked at) to a user of the servlet, typed by its extension.
    void addTemplatePages(std::vector<Route>& routes) {
        routes.push_back({"GET", exact(QStringLiteral("/Norvane/(.+)")), Route::Body::None,
                          [this](HttpRequest& req, const QRegularExpressionMatch& match) {
                              return serveFolderFile(req, match, QStringLiteral("templatepages"), "templates", [](const QString& file) {
                                  const QString suffix = QFileInfo(file).suffix().toLower();
                                  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("jsp"))
                                      return QByteArray("text/html; charset=utf-8");
                                  if (suffix == QLatin1String("doc") || suffix == QLatin1String("rtf")) return QByteArray("application/msword");
                                  if (suffix == QLatin1String("txt")) return QByteArray("text/plain; charset=utf-8");
                                  return QByteArray("application/octet-stream");
                              });
                          }});
    }

    // The service's documents, the user guide and the feature notes: GET /documentation/<path>
    // serves <data folder>/documentation/<path> to anyone, as the desktop's viewer that the
    // editor hands the address to logs in to nothing.
    void addDocumentation(std::vector<Route>& routes) {
        routes.push_back({"GET", exact(QStringLiteral("/documentation/(.+)")), Route::Body::None,
                          [this](HttpRequest& req, const QRegularExpressionMatch& match) {
                              return serveFolderFile(req, match, QStringLiteral("documentation"), nullptr, [](const QString& file) {
                                  return QFileInfo(file).suffix().toLower() == QLatin1String("pdf") ? QByteArray("application/pdf")
                                                                                                     : QByteArray("application/octet-stream");
                              });
                          }});
    }

    // The transcription-search page, to anyone: the desktop's browser the editor hands it to
    // logs in to nothing.
    void addTranscriptionSearch(std::vector<Route>& routes) {
        routes.push_back({"GET", exact(kTranscriptionSearchPath), Route::Body::None, [](HttpRequest&, const QRegularExpressionMatch&) {
                              HttpResponse res = HttpResponse::text(200, transcriptionSearchPage());
                              res.contentType = "text/html; charset=utf-8";
                              return res;
                          }});
    }

    // The template list a template browser opens on the servlet's host: GET
    // /cgi-bin/getTemplateList (the dictation's fields in its query are not looked at) lists
    // the institution's templates, each a link to its document, which
    // GET /cgi-bin/getTemplate/<id>/<file name> serves as a Word document. GET
    // /search/listfiles.pl is the same list as the page a login saves on the machine (its
    // institution and local folder are not looked at), its links led back here by its base.
    void addTemplateList(std::vector<Route>& routes) {
        routes.push_back({"GET", exact(QStringLiteral("/cgi-bin/getTemplateList")), Route::Body::None,
                          [this](HttpRequest& req, const QRegularExpressionMatch&) { return templateList(req, {}); }});
        routes.push_back({"GET", exact(QStringLiteral("/search/listfiles.pl")), Route::Body::None,
                          [this](HttpRequest& req, const QRegularExpressionMatch&) { return templateList(req, ownAddress(req)); }});
        routes.push_back({"GET", exact(QStringLiteral("/cgi-bin/getTemplate/(\\d{1,10})/[^/]+")), Route::Body::None,
                          [this](HttpRequest& req, const QRegularExpressionMatch& match) {
                              if (std::optional<HttpResponse> refused = loginRefusal(req, "templates")) return *refused;
                              const auto content = data.fileInside(QStringLiteral("templates"), match.captured(1));
                              if (!content) return notFound();
                              HttpResponse res = HttpResponse::text(200, *content);
                              res.contentType = "application/msword";
                              return res;
                          }});
    }

    HttpResponse templateList(const HttpRequest& req, const QByteArray& base) {
        if (std::optional<HttpResponse> refused = loginRefusal(req, "templates")) return *refused;
        HttpResponse res = HttpResponse::text(200, templateListPage(data, base));
        res.contentType = "text/html; charset=utf-8";
        return res;
    }

    // This port's address as the caller reached it ("scheme://host:port/", by its Host
    // header), or empty when the header is no plain host and port.
    QByteArray ownAddress(const HttpRequest& req) const {
        static const QRegularExpression plainHost(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?$"));
        const QString host = QString::fromStdString(req.header("Host"));
        if (!plainHost.match(host).hasMatch()) return {};
        return (options.https ? "https://" : "http://") + host.toLatin1() + '/';
    }

    // None for a user of the servlet; else the login asked for in `realm`, held back as the
    // guard says, which slows whoever guesses the login: its connection waits, not a worker.
    std::optional<HttpResponse> loginRefusal(const HttpRequest& req, const char* realm) { return loginRefusal(checkLogin(req), realm); }

    LoginGuard::Verdict checkLogin(const HttpRequest& req) {
        const auto [login, password] = basicCredentials(req);
        return logins.check(login, password);
    }

    std::optional<HttpResponse> loginRefusal(const LoginGuard::Verdict& verdict, const char* realm) {
        if (verdict.accepted) return std::nullopt;
        HttpResponse refusal = loginAsked(realm);
        refusal.holdBack = std::chrono::ceil<std::chrono::milliseconds>(verdict.holdBack);
        return refusal;
    }

    // A file below a folder of the data folder, to a user of the servlet (to anyone without a
    // realm); a path that leaves the folder, or a link to a file outside it, is not found.
    template <class TypeOf>
    HttpResponse serveFolderFile(const HttpRequest& req, const QRegularExpressionMatch& match, const QString& folder, const char* realm,
                                 TypeOf typeOf) {
        if (realm)
            if (std::optional<HttpResponse> refused = loginRefusal(req, realm)) return *refused;
        const QString file = match.captured(1);
        HttpResponse res;
        res.file = data.openInside(folder, file);
        if (!res.file) return notFound();
        // Read as the connection takes it: a large download is never held whole.
        res.fileBytes = res.file->size();
        res.contentType = typeOf(file);
        return res;
    }

    static constexpr int backlog = 4096;

    ServerOptions options;
    Burst burst;
    QByteArray controlToken;
    DataFolder data;
    // The servlet reads each file whole, under its dictation's lock, and lists no hidden
    // file, so its replaces may leave a spare for the next.
    win::SparesKeptBelow spares{options.dataFolder};
    LoginGuard logins{data};
    RequestLog log;
    FaultPlan faults;
    Servlet servlet;
    std::shared_ptr<SSL_CTX> tls;
    std::unique_ptr<GrowingThreadPool> workers;
    std::unique_ptr<Port> mainPort;
    std::unique_ptr<HttpListener> listener;
    int port = 0;
    std::unique_ptr<Port> pagesHandler;
    std::unique_ptr<HttpListener> pagesListener;
    int pagesPort = 0;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
};

DevServer::DevServer(ServerOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}
DevServer::~DevServer() { stop(); }

void DevServer::start() { m_impl->start(); }
void DevServer::stop() { m_impl->stop(); }
int DevServer::port() const { return m_impl->port; }
QString DevServer::baseUrl() const { return m_impl->baseUrl(); }
QString DevServer::servletUrl() const { return m_impl->servletUrl(); }
QString DevServer::templatePagesUrl() const { return m_impl->templatePagesUrl(); }
QString DevServer::informationUrl() const { return baseUrl() + QString::fromLatin1(informationPath); }
QString DevServer::controlTokenFile() const { return m_impl->controlTokenFile(); }
DataFolder& DevServer::data() { return m_impl->data; }
FaultPlan& DevServer::faults() { return m_impl->faults; }
RequestLog& DevServer::log() { return m_impl->log; }

}  // namespace devserver

#include "DevServer.h"
#include "GrowingThreadPool.h"

#include "FormFields.h"
#include "Servlet.h"
#include "TemplateListPage.h"

#include "shared/clientutil/PasswordKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <atomic>
#include <malloc.h>
#include <climits>
#include <condition_variable>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <openssl/rand.h>
#include <semaphore>
#include <set>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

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

std::pair<QString, QString> basicCredentials(const httplib::Request& req) {
    const QByteArray header = QByteArray::fromStdString(req.get_header_value("Authorization"));
    if (!header.startsWith("Basic ")) return {};
    const QByteArray decoded = QByteArray::fromBase64(header.mid(6).trimmed());
    const qsizetype colon = decoded.indexOf(':');
    if (colon < 0) return {};
    return {QString::fromUtf8(decoded.left(colon)), QString::fromUtf8(decoded.mid(colon + 1))};
}

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// The server keeps its sockets to itself, so its connections are found among the process's
// descriptors by the local port; `visit` gets each one's descriptor and peer port.
template <class Visit>
void forEachConnection(int localPort, Visit visit) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage peer{}, local{};
        socklen_t peerSize = sizeof peer, localSize = sizeof local;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (portOf(local) == localPort) visit(fd, portOf(peer));
    }
}

// Ends the connection a request came on without an answer.
void dropConnection(const httplib::Request& req, int localPort) {
    forEachConnection(localPort, [&](int fd, int peerPort) {
        if (peerPort == req.remote_port) ::shutdown(fd, SHUT_RDWR);
    });
}

// Bounds the time a request may take to arrive. The library's read time-out starts again
// with every byte, so a client trickling bytes would hold a thread for ever; this cuts off
// every connection whose request's head, or the whole request, has not arrived within its
// bound, counted from the connection's start or its previous answer. Each connection holds
// a thread of the library's while it is open; when more are open than there are threads,
// a new one would wait for a thread, so idle ones are closed: those kept alive after an
// answer first, then those that have waited longest for their heads.
class ArrivalWatch {
public:
    void start(int localPort, int headBoundMs, int boundMs, size_t maxConnections) {
        m_port = localPort;
        m_maxConnections = maxConnections;
        m_headBound = std::chrono::milliseconds(std::min(headBoundMs, boundMs));
        m_bound = std::chrono::milliseconds(boundMs);
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }

    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_running = false;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    void cutAll() {
        forEachConnection(m_port, [](int fd, int) { ::shutdown(fd, SHUT_RDWR); });
    }

    void headArrived(int peerPort) {
        std::lock_guard lock(m_mutex);
        m_connections[peerPort].headArrived = true;
    }

    void arrived(int peerPort) {
        std::lock_guard lock(m_mutex);
        m_connections[peerPort].arrived = true;
    }

    void answered(int peerPort) {
        std::lock_guard lock(m_mutex);
        m_connections[peerPort] = {Clock::now(), false, false, true};
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        Clock::time_point since = Clock::now();
        bool headArrived = false;
        bool arrived = false;
        bool keptAlive = false;  // answered, and waiting for a next request
    };

    // With the lock held: closes idle connections until a few threads are free again.
    void shedIdle(const std::map<int, int>& open) {
        if (open.size() <= m_maxConnections) return;
        std::vector<std::tuple<bool, Clock::time_point, int>> idle;  // (not kept alive, since, peer port)
        for (const auto& [peerPort, fd] : open)
            if (const Connection& c = m_connections[peerPort]; !c.headArrived) idle.emplace_back(!c.keptAlive, c.since, peerPort);
        std::sort(idle.begin(), idle.end());
        const size_t excess = open.size() - m_maxConnections + m_maxConnections / 16;
        for (size_t i = 0; i < std::min(excess, idle.size()); ++i) {
            const int peerPort = std::get<2>(idle[i]);
            ::shutdown(open.at(peerPort), SHUT_RDWR);
            m_connections.erase(peerPort);
        }
    }

    void run() {
        const auto period = std::clamp(m_headBound / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(250));
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, period, [this] { return !m_running; })) {
            lock.unlock();
            std::map<int, int> open;  // peer port: descriptor
            forEachConnection(m_port, [&](int fd, int peerPort) { open[peerPort] = fd; });
            lock.lock();
            std::erase_if(m_connections, [&](const auto& c) { return !open.count(c.first); });
            const Clock::time_point now = Clock::now();
            std::erase_if(open, [&](const auto& entry) {
                const auto& [peerPort, fd] = entry;
                const Connection& c = m_connections[peerPort];
                const bool late = !c.arrived && (now - c.since > m_bound || (!c.headArrived && now - c.since > m_headBound));
                if (late) {
                    ::shutdown(fd, SHUT_RDWR);
                    m_connections.erase(peerPort);
                }
                return late;
            });
            shedIdle(open);
        }
    }

    int m_port = 0;
    size_t m_maxConnections = 0;
    std::chrono::milliseconds m_headBound{0}, m_bound{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    std::map<int, Connection> m_connections;  // by peer port
    std::thread m_thread;
};

// Counts a request while it is served. A burst of large bodies leaves the allocator holding
// what they took, in every arena the burst's threads used; when the last request of a burst
// is done, and the burst brought more than a little, that is given back to the system. The
// allocator is told (once, at the first start) to keep few arenas and to map every large
// block on its own, so a body's room goes back to the system when it is freed and the rest
// is little enough for the trim to return.
void limitAllocatorHolding() {
    static std::once_flag once;
    std::call_once(once, [] {
        ::mallopt(M_ARENA_MAX, 4);
        ::mallopt(M_MMAP_THRESHOLD, 256 << 10);
    });
}

struct Burst {
    std::atomic<int> inFlight{0};
    std::atomic<qint64> bodyBytes{0};  // received since memory was last given back
};

class InFlight {
public:
    explicit InFlight(Burst& burst) : m_burst(burst) { ++m_burst.inFlight; }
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

// One of the servlet's workers, held while a request is read and answered.
class Worker {
public:
    explicit Worker(std::counting_semaphore<>& workers) : m_workers(workers) { m_workers.acquire(); }
    ~Worker() { m_workers.release(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

private:
    std::counting_semaphore<>& m_workers;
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
    static const QRegularExpression written(QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]{0,8}|009")));
    return written.match(QString::fromLatin1(text)).hasMatch() && !text.contains('\0') ? text.toInt() : -1;
}

constexpr size_t maxHeaders = 100;
constexpr qsizetype maxMultipartParts = maxFormFields;

// Heads no request of the clients has: a path holding a control character (a NUL would cut
// the file name short, and what follows it would type the answer), too many header fields,
// or lengths that disagree (which one the body follows would be a guess, and a peer
// guessing otherwise reads another request).
std::optional<int> headerRefusal(const httplib::Request& req, httplib::Response& res) {
    if (std::any_of(req.path.begin(), req.path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        res.set_content("The request path holds a control character.\n", "text/plain");
        return 400;
    }
    if (req.headers.size() > maxHeaders) {
        res.set_content("The request has more header fields than the servlet accepts.\n", "text/plain");
        return 431;
    }
    std::set<std::string> lengths;
    const auto range = req.headers.equal_range("Content-Length");
    for (auto it = range.first; it != range.second; ++it)
        for (const QByteArray& value : QByteArray::fromStdString(it->second).split(','))
            lengths.insert(value.trimmed().toStdString());
    const bool digits = std::all_of(lengths.begin(), lengths.end(), [](const std::string& v) {
        return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
    if (lengths.size() > 1 || !digits) {
        res.set_content("The request's Content-Length fields disagree or are no length.\n", "text/plain");
        return 400;
    }
    return std::nullopt;
}

bool isLoopback(const std::string& address) { return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1"; }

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

    void start() {
        limitAllocatorHolding();
        {
            std::lock_guard lock(stopMutex);
            stopping = false;
        }
        if (options.https) {
            auto secure = std::make_unique<httplib::SSLServer>(options.certificateFile.toLocal8Bit().constData(),
                                                               options.keyFile.toLocal8Bit().constData());
            if (!secure->is_valid()) throw std::runtime_error("the certificate or key cannot be loaded");
            server = std::move(secure);
        } else {
            server = std::make_unique<httplib::Server>();
        }
        int listening = -1;
        configure(*server, arrival, listening);
        addRoutesOfBothPorts(*server, arrival);
        if (options.controlPath) addControlPath();
        addDocumentation();
        addTemplateList();
        const std::string host = options.host.toStdString();
        port = options.port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, options.port) ? options.port : -1);
        if (port <= 0)
            throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(options.port) +
                                     ": the port is in use by another program, or not open to this user");
        if (options.controlPath) DataFolder::writePrivateFile(controlTokenFile(), controlToken = randomToken());
        listenWide(listening);
        arrival.start(port, options.requestHeadMs, options.requestArrivalMs, threads());
        worker = std::thread([this] { server->listen_after_bind(); });
        // A stop that came before the loop runs would be lost, so start returns once it runs.
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (options.templatePagesPort >= 0) startTemplatePages();
    }

    size_t threads() const { return size_t(std::max(1, options.workers)) + size_t(std::max(0, options.headReaders)); }

    // The library's own backlog is small; a listening socket takes a new one at any time.
    void listenWide(int listening) const {
        if (listening >= 0) ::listen(listening, int(threads()) * 2);
    }

    // What both ports share: their threads, bounds and refusals before a request is routed.
    void configure(httplib::Server& on, ArrivalWatch& watch, int& listening) {
        const size_t count = threads();
        on.new_task_queue = [count] { return new GrowingThreadPool(count); };
        // No reuse of the port: a second servlet on a busy port must fail, not share its requests.
        on.set_socket_options([&listening](int sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listening = sock;
        });
        on.set_payload_max_length(size_t(std::max(options.maxBodyBytes, options.maxUploadBytes)));
        on.set_expect_100_continue_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.path != servletPath && req.path != informationPath) return 100;
            const std::optional<int> refused = refusalBeforeBody(req, res);
            if (!refused) return 100;
            LoggedRequest r = headerEntry(req);
            r.status = res.status = *refused;
            res.set_header("Connection", "close");
            log.append(r);
            return *refused;
        });
        on.set_pre_routing_handler([this, &watch](const httplib::Request& req, httplib::Response& res) {
            watch.headArrived(req.remote_port);
            const std::optional<int> refused = headerRefusal(req, res);
            if (!refused) return httplib::Server::HandlerResponse::Unhandled;
            res.status = *refused;
            res.set_header("Connection", "close");
            if (req.path == servletPath || req.path == informationPath) {
                LoggedRequest r = headerEntry(req);
                r.status = *refused;
                log.append(r);
            }
            return httplib::Server::HandlerResponse::Handled;
        });
        on.set_logger([&watch](const httplib::Request& req, const httplib::Response&) { watch.answered(req.remote_port); });
    }

    // The template pages over HTTPS on a port of their own, for a servlet that answers over
    // plain HTTP: the template chooser opens only pages it can trust. The servlet and the
    // release downloads answer there too, for the small programs that speak only TLS, with
    // the same bounds.
    void startTemplatePages() {
        pagesServer = std::make_unique<httplib::SSLServer>(options.certificateFile.toLocal8Bit().constData(),
                                                           options.keyFile.toLocal8Bit().constData());
        if (!pagesServer->is_valid()) throw std::runtime_error("the certificate or key of the template pages cannot be loaded");
        int listening = -1;
        configure(*pagesServer, pagesArrival, listening);
        addRoutesOfBothPorts(*pagesServer, pagesArrival);
        const std::string host = options.host.toStdString();
        pagesPort = options.templatePagesPort == 0
                        ? pagesServer->bind_to_any_port(host)
                        : (pagesServer->bind_to_port(host, options.templatePagesPort) ? options.templatePagesPort : -1);
        if (pagesPort <= 0)
            throw std::runtime_error("cannot listen for the template pages on " + host + ":" +
                                     std::to_string(options.templatePagesPort));
        listenWide(listening);
        pagesArrival.start(pagesPort, options.requestHeadMs, options.requestArrivalMs, threads());
        pagesWorker = std::thread([this] { pagesServer->listen_after_bind(); });
        while (!pagesServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The template pages, the release downloads and the servlet answer on either port.
    void addRoutesOfBothPorts(httplib::Server& on, ArrivalWatch& watch) {
        addTemplatePages(on, watch);
        addReleaseDownloads(on, watch);
        addServlet(on, watch);
    }

    void stop() {
        {
            std::lock_guard lock(stopMutex);
            stopping = true;
        }
        stopSignal.notify_all();
        if (server) server->stop();
        if (pagesServer) pagesServer->stop();
        if (pagesWorker.joinable()) pagesArrival.cutAll();
        if (pagesWorker.joinable()) pagesWorker.join();
        pagesArrival.stop();
        pagesServer.reset();
        pagesPort = 0;
        // Connections still open would keep their workers, and so the stop, waiting.
        if (worker.joinable()) arrival.cutAll();
        if (worker.joinable()) worker.join();
        arrival.stop();
        server.reset();
    }

    // Waits, but gives up early when the server stops.
    void pause(int ms) {
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // A failed login, headers that cannot be trusted or a body over the bound are answered
    // before the body is read.
    std::optional<int> refusalBeforeBody(const httplib::Request& req, httplib::Response& res) {
        if (const std::optional<int> refused = headerRefusal(req, res)) return refused;
        const auto [login, password] = basicCredentials(req);
        if (!data.checkUser(login, password)) {
            res.set_header("WWW-Authenticate", "Basic realm=\"PenmanServlet\"");
            res.set_content(authorizationPage, "text/html");
            return 401;
        }
        if (req.get_header_value<uint64_t>("Content-Length") > uint64_t(bodyBound(req))) {
            res.set_content("The request body is larger than the servlet accepts.\n", "text/plain");
            return 413;
        }
        return std::nullopt;
    }

    // The largest body the request may carry: a file upload's bound, or the bound of the rest.
    qint64 bodyBound(const httplib::Request& req) const {
        return req.is_multipart_form_data() ? std::max(options.maxBodyBytes, options.maxUploadBytes) : options.maxBodyBytes;
    }

    // A log entry with what the headers tell.
    LoggedRequest headerEntry(const httplib::Request& req) {
        LoggedRequest r;
        r.sequence = log.nextSequence();
        r.method = QString::fromStdString(req.method);
        r.path = QString::fromStdString(req.path);
        r.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
        r.login = basicCredentials(req).first;
        return r;
    }

    // The head and body arrive on the connection's own thread, within the arrival bounds;
    // only a request that has arrived whole takes one of the workers to be answered, so
    // clients trickling their bodies keep no one else waiting.
    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader, ArrivalWatch& watch) {
        const InFlight counted(burst);
        LoggedRequest r = headerEntry(req);
        if (const std::optional<int> refused = refusalBeforeBody(req, res)) {
            // The unread body would be taken for the next request.
            res.set_header("Connection", "close");
            r.status = res.status = *refused;
            log.append(r);
            return;
        }
        const Body body = readBody(req, reader, r);
        if (body != Body::Whole) {
            res.set_header("Connection", "close");
            r.fields.clear();
            r.sentFields.clear();
            r.files.clear();
            return reply(res, bodyRefusal(body), r);
        }
        watch.arrived(req.remote_port);
        const Worker served(workerSlots);
        r.requestNumber = requestNumber(r.bytes("request"));

        const std::optional<Fault> fault = faults.take(r.requestNumber);
        if (fault && fault->delayMs > 0) pause(fault->delayMs);
        Reply answer;
        try {
            answer = servlet.answer(r);
        } catch (const std::exception& e) {
            answer = errorReply(QString::fromUtf8(e.what()));
        }
        if (!fault) return reply(res, answer, r);
        switch (fault->kind) {
        case Fault::Kind::None: return reply(res, answer, r);
        case Fault::Kind::Status:
            return reply(res, fault->message.isEmpty() ? Reply{fault->status, "Error " + QByteArray::number(fault->status), "text/plain"}
                                                       : errorReply(fault->message, fault->status), r);
        case Fault::Kind::Empty: return reply(res, Reply{fault->status, {}, "text/plain"}, r);
        case Fault::Kind::Unauthorized:
            res.set_header("WWW-Authenticate", "Basic realm=\"PenmanServlet\"");
            return reply(res, {401, authorizationPage, "text/html"}, r);
        case Fault::Kind::LockedOut: return reply(res, {403, forbiddenPage(r.path), "text/html"}, r);
        case Fault::Kind::Drop:
            r.status = 0;
            log.append(r);
            dropConnection(req, port);
            res.status = 500;
            return;
        case Fault::Kind::Truncate: {
            r.status = answer.status;
            log.append(r);
            res.status = answer.status;
            const auto body = std::make_shared<QByteArray>(answer.body);
            res.set_content_provider(size_t(body->size()), answer.contentType.toStdString(),
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0 || body->size() < 2) return false;
                                         sink.write(body->constData(), size_t(body->size() / 2));
                                         return true;
                                     });
            return;
        }
        }
    }

    void reply(httplib::Response& res, const Reply& answer, LoggedRequest& r) {
        r.status = answer.status;
        log.append(r);
        res.status = answer.status;
        res.set_content(answer.body.toStdString(), answer.contentType.toStdString());
    }

    enum class Body { Whole, TooLarge, TooManyParts, Incomplete };

    static Reply bodyRefusal(Body body) {
        switch (body) {
        case Body::TooLarge: return {413, "The request body is larger than the servlet accepts.\n", "text/plain"};
        case Body::TooManyParts: return {413, "The request body has more parts or fields than the servlet accepts.\n", "text/plain"};
        default: return {400, "The request body did not arrive whole.\n", "text/plain"};
        }
    }

    // A body that did not arrive whole (a dropped connection, a chunked body cut short, a
    // multipart body without its closing boundary) is refused, so no part of it is stored.
    Body readBody(const httplib::Request& req, const httplib::ContentReader& reader, LoggedRequest& r) {
        qint64 received = 0;
        QByteArray body;
        const qint64 bound = bodyBound(req);
        // Held once, at its announced size, rather than copied as it grows.
        if (const auto announced = req.get_header_value<uint64_t>("Content-Length"); announced <= uint64_t(bound))
            body.reserve(qsizetype(announced));
        // The library's own multipart reading hands on a part cut off as if it were whole;
        // with the type set aside it hands the body as it came, which is read here.
        const bool multipart = req.is_multipart_form_data();
        const QByteArray contentType = QByteArray::fromStdString(req.get_header_value("Content-Type"));
        if (multipart) {
            auto& headers = const_cast<httplib::Request&>(req).headers;
            headers.find("Content-Type")->second = "application/octet-stream";
        }
        DelimiterCount delimiters(multipartBoundary(contentType));
        bool tooManyParts = false;
        const bool whole = reader([&](const char* chunk, size_t size) {
            received += qint64(size);
            if (received > bound) return false;
            body.append(chunk, qsizetype(size));
            tooManyParts = multipart && delimiters.add(body) > maxMultipartParts + 1;
            return !tooManyParts;
        });
        burst.bodyBytes += received;
        if (received > bound) return Body::TooLarge;
        if (tooManyParts) return Body::TooManyParts;
        if (!whole) return Body::Incomplete;
        if (!multipart) {
            std::optional<QList<std::pair<QString, QByteArray>>> fields = parseFormBytes(body, maxFormFields);
            if (!fields) return Body::TooManyParts;
            body = {};  // what the fields hold is all that is kept
            for (const auto& [name, value] : *fields) r.addField(name, value);
            return Body::Whole;
        }
        std::optional<QList<FilePart>> parts = parseMultipart(std::move(body), multipartBoundary(contentType));
        if (!parts) return Body::Incomplete;
        // The parts with a file name or a type are files, the others values.
        for (FilePart& part : *parts) {
            if (part.fileName.isEmpty() && part.contentType.isEmpty()) r.addField(part.field, part.content);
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

    // Loopback callers holding the token only; the others get 403.
    bool controlPermitted(const httplib::Request& req, httplib::Response& res) {
        arrival.arrived(req.remote_port);
        const QByteArray token = QByteArray::fromStdString(req.get_header_value("X-Control-Token"));
        if (isLoopback(req.remote_addr) && passwordkey::equalInConstantTime(token, controlToken)) return true;
        res.status = 403;
        res.set_content("The control path needs a loopback caller and the X-Control-Token header holding the token file's text.\n",
                        "text/plain");
        return false;
    }

    void addServlet(httplib::Server& on, ArrivalWatch& watch) {
        for (const char* path : {servletPath, informationPath})
            on.Post(path, [this, &watch](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                serve(req, res, reader, watch);
            });
    }

    void addControlPath() {
        server->Post("/control/fault", [this](const httplib::Request& req, httplib::Response& res) {
            if (!controlPermitted(req, res)) return;
            QString refusal;
            const std::optional<std::pair<int, Fault>> planned = plannedFault(parseFormBody(QByteArray::fromStdString(req.body)), refusal);
            if (!planned) {
                res.status = 400;
                res.set_content(refusal.toStdString() + "\n", "text/plain");
                return;
            }
            faults.add(planned->first, planned->second);
            res.set_content("ok\n", "text/plain");
        });
        // Taking the body as a stream lets a POST without one through.
        server->Post("/control/clear", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
            if (!controlPermitted(req, res)) return;
            faults.clear();
            log.clear();
            res.set_content("ok\n", "text/plain");
        });
        server->Get("/control/log", [this](const httplib::Request& req, httplib::Response& res) {
            if (!controlPermitted(req, res)) return;
            QByteArray text;
            for (const LoggedRequest& r : log.entries()) text += RequestLog::lineFor(r).toUtf8() + '\n';
            res.set_content(text.toStdString(), "text/plain; charset=utf-8");
        });
    }

    // Release downloads: GET /common/<path> serves <data folder>/downloads/<path> (the
    // length files and packages) to a user of the servlet.
    void addReleaseDownloads(httplib::Server& on, ArrivalWatch& watch) {
        on.Get(R"(/common/(.+))", [this, &watch](const httplib::Request& req, httplib::Response& res) {
            serveFolderFile(req, res, watch, QStringLiteral("downloads"), "downloads",
                            [](const QString&) { return std::string("application/octet-stream"); });
        });
    }

    // The template pages: GET /Norvane/<path> serves <data folder>/templatepages/<path> (the
    // query is not looked at) to a user of the servlet, typed by its extension.
    void addTemplatePages(httplib::Server& on, ArrivalWatch& watch) {
        on.Get(R"(/Norvane/(.+))", [this, &watch](const httplib::Request& req, httplib::Response& res) {
            serveFolderFile(req, res, watch, QStringLiteral("templatepages"), "templates", [](const QString& file) {
                const QString suffix = QFileInfo(file).suffix().toLower();
                if (suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("jsp"))
                    return std::string("text/html; charset=utf-8");
                if (suffix == QLatin1String("doc") || suffix == QLatin1String("rtf")) return std::string("application/msword");
                if (suffix == QLatin1String("txt")) return std::string("text/plain; charset=utf-8");
                return std::string("application/octet-stream");
            });
        });
    }

    // The service's documents, the user guide and the feature notes: GET /documentation/<path>
    // serves <data folder>/documentation/<path> to anyone, as the desktop's viewer that the
    // editor hands the address to logs in to nothing.
    void addDocumentation() {
        server->Get(R"(/documentation/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            serveFolderFile(req, res, arrival, QStringLiteral("documentation"), nullptr, [](const QString& file) {
                return QFileInfo(file).suffix().toLower() == QLatin1String("pdf") ? std::string("application/pdf")
                                                                                   : std::string("application/octet-stream");
            });
        });
    }

    // The template list a template browser opens on the servlet's host: GET
    // /cgi-bin/getTemplateList (the dictation's fields in its query are not looked at) lists
    // the institution's templates, each a link to its document, which
    // GET /cgi-bin/getTemplate/<id>/<file name> serves as a Word document.
    void addTemplateList() {
        server->Get("/cgi-bin/getTemplateList", [this](const httplib::Request& req, httplib::Response& res) {
            if (!userOfPages(req, res, arrival, "templates")) return;
            res.set_content(templateListPage(data).toStdString(), "text/html; charset=utf-8");
        });
        server->Get(R"(/cgi-bin/getTemplate/(\d{1,10})/[^/]+)", [this](const httplib::Request& req, httplib::Response& res) {
            if (!userOfPages(req, res, arrival, "templates")) return;
            const auto content = data.fileInside(QStringLiteral("templates"), QString::fromStdString(req.matches[1].str()));
            if (!content) {
                res.status = 404;
                res.set_content("Not found\n", "text/plain");
                return;
            }
            res.set_content(content->toStdString(), "application/msword");
        });
    }

    // A page's caller who is a user of the servlet; anyone else is asked to log in.
    bool userOfPages(const httplib::Request& req, httplib::Response& res, ArrivalWatch& watch, const char* realm) {
        watch.arrived(req.remote_port);
        const auto [login, password] = basicCredentials(req);
        if (data.checkUser(login, password)) return true;
        res.status = 401;
        res.set_header("WWW-Authenticate", std::string("Basic realm=\"") + realm + "\"");
        res.set_content(authorizationPage, "text/html");
        return false;
    }

    // A file below a folder of the data folder, to a user of the servlet (to anyone without a
    // realm); a path that leaves the folder, or a link to a file outside it, is not found.
    template <class TypeOf>
    void serveFolderFile(const httplib::Request& req, httplib::Response& res, ArrivalWatch& watch, const QString& folder, const char* realm,
                         TypeOf typeOf) {
        if (!realm)
            watch.arrived(req.remote_port);
        else if (!userOfPages(req, res, watch, realm))
            return;
        const QString file = QString::fromStdString(req.matches[1].str());
        const std::optional<QByteArray> content = data.fileInside(folder, file);
        if (!content) {
            res.status = 404;
            res.set_content("Not found\n", "text/plain");
            return;
        }
        res.set_content(content->toStdString(), typeOf(file));
    }

    ServerOptions options;
    std::counting_semaphore<> workerSlots{std::max(1, options.workers)};
    Burst burst;
    QByteArray controlToken;
    ArrivalWatch arrival;
    ArrivalWatch pagesArrival;  // of the template pages' port
    DataFolder data;
    RequestLog log;
    FaultPlan faults;
    Servlet servlet;
    std::unique_ptr<httplib::Server> server;
    std::thread worker;
    int port = 0;
    std::unique_ptr<httplib::Server> pagesServer;
    std::thread pagesWorker;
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

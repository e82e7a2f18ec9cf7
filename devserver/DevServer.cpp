#include "DevServer.h"

#include "FormFields.h"
#include "Servlet.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <filesystem>
#include <httplib.h>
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

// Ends the connection a request came on without an answer. The server keeps the socket
// to itself, so it is found among the process's descriptors by its two ports.
void dropConnection(const httplib::Request& req, int localPort) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage peer{}, local{};
        socklen_t peerSize = sizeof peer, localSize = sizeof local;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (portOf(peer) == req.remote_port && portOf(local) == localPort) {
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

bool isLoopback(const std::string& address) { return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1"; }

}  // namespace

class DevServer::Impl {
public:
    explicit Impl(ServerOptions options)
        : options(std::move(options)),
          data(this->options.dataFolder),
          log(data.path("log/requests.log")),
          servlet(data, [this] { return servletUrl(); }) {}

    QString baseUrl() const {
        return QStringLiteral("%1://%2:%3").arg(options.https ? "https" : "http", options.host).arg(port);
    }
    QString servletUrl() const { return baseUrl() + QString::fromLatin1(servletPath); }

    void start() {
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
        for (const char* path : {servletPath, informationPath})
            server->Post(path, [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                serve(req, res, reader);
            });
        if (options.controlPath) addControlPath();
        const std::string host = options.host.toStdString();
        port = options.port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, options.port) ? options.port : -1);
        if (port <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(options.port));
        worker = std::thread([this] { server->listen_after_bind(); });
        // A stop that came before the loop runs would be lost, so start returns once it runs.
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void stop() {
        {
            std::lock_guard lock(stopMutex);
            stopping = true;
        }
        stopSignal.notify_all();
        if (server) server->stop();
        if (worker.joinable()) worker.join();
        server.reset();
    }

    // Waits, but gives up early when the server stops.
    void pause(int ms) {
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        LoggedRequest r;
        r.sequence = log.nextSequence();
        r.method = QString::fromStdString(req.method);
        r.path = QString::fromStdString(req.path);
        r.contentType = QString::fromStdString(req.get_header_value("Content-Type"));
        const auto [login, password] = basicCredentials(req);
        r.login = login;
        readBody(req, reader, r);
        bool ok = false;
        r.requestNumber = r.field("request").toInt(&ok);
        if (!ok) r.requestNumber = -1;

        if (!data.checkUser(login, password)) {
            res.set_header("WWW-Authenticate", "Basic realm=\"PenmanServlet\"");
            reply(res, {401, authorizationPage, "text/html"}, r);
            return;
        }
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

    static void readBody(const httplib::Request& req, const httplib::ContentReader& reader, LoggedRequest& r) {
        if (req.is_multipart_form_data()) {
            readMultipart(reader, r);
            return;
        }
        QByteArray body;
        reader([&](const char* chunk, size_t size) {
            body.append(chunk, qsizetype(size));
            return true;
        });
        r.fields = parseFormBody(body);
    }

    static void readMultipart(const httplib::ContentReader& reader, LoggedRequest& r) {
        // Parts arrive in order; the ones with a file name are files, the others values.
        QList<FilePart> parts;
        reader(
            [&](const httplib::MultipartFormData& part) {
                parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                              QString::fromStdString(part.content_type), {}});
                return true;
            },
            [&](const char* chunk, size_t size) {
                if (!parts.isEmpty()) parts.last().content.append(chunk, qsizetype(size));
                return true;
            });
        for (const FilePart& part : parts) {
            if (part.fileName.isEmpty() && part.contentType.isEmpty()) r.fields.append({part.field, QString::fromUtf8(part.content)});
            else r.files.append(part);
        }
    }

    void addControlPath() {
        const auto guarded = [](auto handler) {
            return [handler](const httplib::Request& req, httplib::Response& res) {
                if (!isLoopback(req.remote_addr)) {
                    res.status = 403;
                    return;
                }
                handler(req, res);
            };
        };
        server->Post("/control/fault", guarded([this](const httplib::Request& req, httplib::Response& res) {
            const auto fields = parseFormBody(QByteArray::fromStdString(req.body));
            const auto value = [&](const char* name) {
                for (const auto& [key, v] : fields)
                    if (key == QLatin1String(name)) return v;
                return QString();
            };
            const std::optional<Fault::Kind> kind = faultKindFromName(value("kind").isEmpty() ? "none" : value("kind"));
            bool ok = false;
            const int request = value("request").toInt(&ok);
            if (!kind || !ok) {
                res.status = 400;
                res.set_content("request and kind are required\n", "text/plain");
                return;
            }
            Fault fault;
            fault.kind = *kind;
            fault.status = value("status").isEmpty() ? 500 : value("status").toInt();
            fault.message = value("message");
            fault.delayMs = value("delay").toInt();
            fault.times = value("times").isEmpty() ? -1 : value("times").toInt();
            faults.add(request, fault);
            res.set_content("ok\n", "text/plain");
        }));
        server->Post("/control/clear", guarded([this](const httplib::Request&, httplib::Response& res) {
            faults.clear();
            log.clear();
            res.set_content("ok\n", "text/plain");
        }));
        server->Get("/control/log", guarded([this](const httplib::Request&, httplib::Response& res) {
            QByteArray text;
            for (const LoggedRequest& r : log.entries()) text += RequestLog::lineFor(r).toUtf8() + '\n';
            res.set_content(text.toStdString(), "text/plain; charset=utf-8");
        }));
    }

    ServerOptions options;
    DataFolder data;
    RequestLog log;
    FaultPlan faults;
    Servlet servlet;
    std::unique_ptr<httplib::Server> server;
    std::thread worker;
    int port = 0;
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
QString DevServer::informationUrl() const { return baseUrl() + QString::fromLatin1(informationPath); }
DataFolder& DevServer::data() { return m_impl->data; }
FaultPlan& DevServer::faults() { return m_impl->faults; }
RequestLog& DevServer::log() { return m_impl->log; }

}  // namespace devserver

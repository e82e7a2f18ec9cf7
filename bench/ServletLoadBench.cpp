// The development servlet under a closed-loop mixed load at 100 and 200 clients beside a raw
// side: an HTTP library with as many threads, answering the same routes from memory and
// storing what the servlet must store durably, no more (an upload's copy and its journal
// line; a check-out's lock and status, replaced only when they change and else synced as
// they are). One request in ten has a wrong password. Each side runs for a fixed time and
// reports its requests per second and p99.
//
// Then the servlet program on its own, beside clients that hold no account: a logged-in
// client's ping p99 beside 10,000 idle sockets, 3,000 slow bodies, 8 endless heads, 8
// clients making TLS handshakes without pause and 20 slow readers of a 50 MB file, and
// the servlet's peak memory under 8 bodies of 300 MB sent where none is taken, and under
// the endless heads; and how far a form of 16 MB raises that peak. Then a login's ping p99
// beside 200 guessers of another login's password and beside 4 uploads of 150 MB.
#include "bench/support/BenchFiles.h"
#include "devserver/DevServer.h"
#include "devserver/tests/HandshakeClient.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/TestCertificates.h"

#include <QByteArray>
#include <QDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <map>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using devserver::testing::connectToLoopback;

constexpr int kDictations = 50;
constexpr auto kSideTime = std::chrono::seconds(20);  // long enough for a steady figure
constexpr size_t kThreads = 64 + 1024;  // the raw side's: a thread a connection, as its library has
const char* const kLogin = "mt1";
const char* const kPassword = "secret pass";
const char* const kWrongPassword = "not the pass";

QString dictationId(int i) { return QString::number(100 + i); }

// The mix of a transcription day: pings and downloads most, then properties, work lists,
// uploads and check-outs with their unlocks.
QByteArray requestBody(std::mt19937& random, int client) {
    const QByteArray id = dictationId(int(random() % kDictations)).toLatin1();
    const int pick = int(random() % 100);
    if (pick < 30) return "request=2";
    if (pick < 55) return "request=202&fileType=11&utteranceID=" + id;
    if (pick < 70) return "request=421&utteranceID=" + id;
    if (pick < 80) return "request=200&includeAll=1&maxDesired=10";
    if (pick < 90)
        return "request=203&rtf=Y&documentVersion=2&utteranceID=" + id + "&fileContent=" +
               QByteArray("{\\rtf1 upload ") + QByteArray::number(client) + QByteArray::number(random()) + "}";
    return "request=201&operation=" + QByteArray(pick < 95 ? "1" : "3") + "&utteranceID=" + id;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

struct Load {
    double requestsPerSecond = 0;
    double p99Ms = 0;
    int failed = 0;
};

// `clients` closed-loop clients, each on a kept-alive connection, send requests for kSideTime.
Load runLoad(const std::string& url, int clients) {
    std::atomic<int> failed = 0;
    std::vector<std::vector<double>> latencies{size_t(clients)};
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + kSideTime;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            CURL* curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
            std::mt19937 random(unsigned(c) * 7919u + 1u);
            while (std::chrono::steady_clock::now() < until) {
                const bool wrong = random() % 10 == 0;
                curl_easy_setopt(curl, CURLOPT_PASSWORD, wrong ? kWrongPassword : kPassword);
                const QByteArray body = requestBody(random, c);
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
                const auto sent = std::chrono::steady_clock::now();
                long status = 0;
                const bool answered = curl_easy_perform(curl) == CURLE_OK &&
                                      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
                // A refused check-out (another client holds it) is an answer like any other.
                if (!answered || (wrong ? status != 401 : status != 200 && status != 500)) ++failed;
                latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            }
            curl_easy_cleanup(curl);
        });
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<double> all;
    for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
    const auto p99 = all.begin() + std::ptrdiff_t(all.size() * 99 / 100);
    std::nth_element(all.begin(), p99, all.end());
    return {double(all.size()) / seconds, *p99, failed.load()};
}

void report(benchmark::State& state, const Load& load) {
    state.counters["req_per_s"] = load.requestsPerSecond;
    state.counters["p99_ms"] = load.p99Ms;
    state.counters["failed"] = load.failed;
}

QString dataFolder(const char* side) {
    const QString folder = bench::outputFile(QString::fromLatin1(side));
    QDir(folder).removeRecursively();
    return folder;
}

void seed(devserver::DataFolder& data) {
    data.addUser(kLogin, kPassword);
    for (int i = 0; i < kDictations; ++i) {
        const QString id = dictationId(i);
        data.addDictation(id, {{"patientName", "Doe"}, {"documentVersion", "1"}});
        data.addDictationFile(id, ".rtf", QByteArray(20000, 'r'));
    }
}

void ServletLoad(benchmark::State& state) {
    devserver::ServerOptions options;
    options.dataFolder = dataFolder("servlet");
    devserver::DevServer server(options);
    seed(server.data());
    server.start();
    const std::string url = server.servletUrl().toStdString();
    Load load;
    for (auto _ : state) load = runLoad(url, int(state.range(0)));
    report(state, load);
}

// The raw side: what the servlet stores, stored as plainly, and every answer from memory.
class RawServlet {
public:
    RawServlet() : m_folder(dataFolder("raw")) {
        QDir().mkpath(m_folder + "/received");
        QDir().mkpath(m_folder + "/locks");
        QDir().mkpath(m_folder + "/uploads/.staging");
        for (int i = 0; i < kDictations; ++i) {
            const QString id = dictationId(i);
            QDir().mkpath(m_folder + "/queue/" + id);
            QDir().mkpath(m_folder + "/uploads/" + id);
            m_dictations[id.toStdString()].record =
                "<WorkQueueItem><utteranceID>" + id.toStdString() + "</utteranceID><patientName>Doe</patientName></WorkQueueItem>";
        }
        m_authorization = "Basic " + QByteArray(QByteArray(kLogin) + ':' + kPassword).toBase64().toStdString();
        m_server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        m_server.Post("/servlet/PenmanServlet", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        // As the servlet does with every connection: no delay on the socket, so an answer's
        // body, written after its head, does not wait for the client's delayed acknowledgement
        // of the head (40 ms), and a connection kept for as long as its client keeps it, where
        // the library's default closes one after five requests.
        m_server.set_tcp_nodelay(true);
        m_server.set_keep_alive_max_count(std::numeric_limits<size_t>::max());
        // The servlet's backlog, so no connection waits for a SYN to be sent again.
        int listening = -1;
        m_server.set_socket_options([&listening](int sock) { listening = sock; });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ::listen(listening, 2 * int(kThreads));
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RawServlet() {
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/servlet/PenmanServlet"; }

private:
    struct Dictation {
        std::shared_mutex mutex;  // shared by the reads, whole for the writes
        std::string record;
        std::string owner;
        std::string lock, status;  // what their files hold
        int uploads = 0;
    };

    // The least the servlet's durable replace does: a file that already holds the content
    // is only synced, any other replaced.
    static void keepOrReplace(const QString& path, const std::string& content, std::string& held) {
        if (held == content) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            ::fsync(fd);
            ::close(fd);
            return;
        }
        bench::writeDurably(path, QByteArrayView(content.data(), qsizetype(content.size())));
        held = content;
    }

    static std::string info(const std::string& children) { return "<?xml version=\"1.0\"?>\r\n<InfoResponse>" + children + "</InfoResponse>"; }

    void answer(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") != m_authorization) {
            res.status = 401;
            return;
        }
        const int request = std::atoi(req.get_param_value("request").c_str());
        const auto found = m_dictations.find(req.get_param_value("utteranceID"));
        const std::string ack = info("<Ack>1</Ack>");
        if (request == 2) return res.set_content(ack, "text/xml");
        if (request == 200) {
            std::string rows;
            // The records are made once and never change here.
            for (const auto& [id, d] : m_dictations) {
                if (rows.size() > 2000) break;
                rows += d.record;
            }
            return res.set_content(info(rows), "text/xml");
        }
        if (found == m_dictations.end()) {
            res.status = 500;
            return;
        }
        Dictation& d = found->second;
        if (request == 202 || request == 421) {
            std::shared_lock lock(d.mutex);
            return request == 202 ? res.set_content(m_document, "application/octet-stream") : res.set_content(info(d.record), "text/xml");
        }
        std::unique_lock lock(d.mutex);
        const QString id = QString::fromStdString(found->first);
        if (request == 203) {
            // A holder's work is taken from its holder alone, as the servlet takes it.
            if (d.owner != kLogin) {
                res.status = 500;
                return;
            }
            const std::string& content = req.get_param_value("fileContent");
            const QString name = QStringLiteral("%1_Local_%2.rtf").arg(++d.uploads, 4, 10, QChar(u'0')).arg(id);
            const QString staged = m_folder + "/uploads/.staging/" + id + name;
            bench::writeSynced(staged, QByteArrayView(content.data(), qsizetype(content.size())));
            ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(m_folder + "/uploads/" + id + "/" + name).constData());
            bench::syncFolder(m_folder + "/uploads/" + id);
            const QByteArray line = "Local_" + id.toLatin1() + ".rtf\t" + name.toLatin1() + "\t2\t" + QByteArray(64, 'd') + "\tmt1\t\t\t\t1\n";
            const int fd = ::open(QFile::encodeName(m_folder + "/received/" + id + ".tsv").constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            benchmark::DoNotOptimize(::write(fd, line.constData(), size_t(line.size())));
            ::fdatasync(fd);
            ::close(fd);
            return res.set_content(ack, "text/xml");
        }
        if (request == 201) {
            const bool checkOut = req.get_param_value("operation") == "1";
            if (!d.owner.empty() && d.owner != kLogin) {
                res.status = 500;
                return;
            }
            d.owner = checkOut ? kLogin : "";
            const QString lock = m_folder + "/locks/" + id + ".lock";
            if (checkOut) keepOrReplace(lock, kLogin, d.lock);
            else if (!d.lock.empty()) ::unlink(QFile::encodeName(lock).constData()), d.lock.clear();
            keepOrReplace(m_folder + "/queue/" + id + "/status.txt", checkOut ? "CheckedOut" : "Available", d.status);
            return res.set_content(ack, "text/xml");
        }
        res.status = 500;
    }

    QString m_folder;
    std::string m_authorization;
    std::string m_document = std::string(20000, 'r');
    std::map<std::string, Dictation> m_dictations;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

void RawLoad(benchmark::State& state) {
    RawServlet raw;
    Load load;
    for (auto _ : state) load = runLoad(raw.url(), int(state.range(0)));
    report(state, load);
}


// The servlet program in a process of its own, so its descriptors and memory are its own.
class ServletProgram {
public:
    // `arguments` beside its data folder and a free port.
    explicit ServletProgram(const QStringList& arguments = {}) : m_folder(dataFolder("program")) {
        devserver::DataFolder(m_folder).addUser(kLogin, kPassword);
        const QString program = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path() + "/QuillonDevServer";
        m_process.start(program, QStringList{"--data", m_folder, "--port", "0"} + arguments);
        while (m_url.empty() && (m_process.canReadLine() || m_process.waitForReadyRead(10000)))
            if (const QString line = QString::fromUtf8(m_process.readLine()).trimmed(); line.startsWith("Servlet: "))
                m_url = line.mid(9).toStdString();
        m_port = QUrl(QString::fromStdString(m_url)).port();
    }
    ~ServletProgram() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) m_process.kill();
        m_process.waitForFinished(2000);
    }
    const std::string& url() const { return m_url; }
    const QString& folder() const { return m_folder; }
    int port() const { return m_port; }
    // The process's peak resident memory, in bytes.
    qint64 peakBytes() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        return 0;
    }

private:
    QString m_folder;
    QProcess m_process;
    std::string m_url;
    int m_port = 0;
};

// Clients without an account beside the servlet, for as long as the object lives: idle
// sockets, bodies a byte a second and endless heads, each opened again when the servlet
// closes it, as an attacker would.
class Pressure {
public:
    Pressure(int port, int idle, int slow, int floods) : m_port(port) {
        const QByteArray slowHead = "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                    "Content-Length: 10000\r\n\r\nrequest=2&x=";
        for (int i = 0; i < idle + slow; ++i) m_sockets.push_back({-1, i < idle ? QByteArray() : slowHead});
        for (Socket& s : m_sockets) open(s);
        m_threads.emplace_back([this] { tend(); });
        for (int i = 0; i < floods; ++i) m_threads.emplace_back([this] { flood(); });
    }
    ~Pressure() {
        m_running = false;
        for (std::thread& thread : m_threads) thread.join();
        for (Socket& s : m_sockets) ::close(s.fd);
    }
    int reopened() const { return m_reopened; }

private:
    struct Socket {
        int fd;
        QByteArray head;
    };

    void open(Socket& s) {
        if (s.fd >= 0) ::close(s.fd);
        s.fd = connectToLoopback(m_port);
        if (s.fd >= 0 && !s.head.isEmpty()) ::send(s.fd, s.head.constData(), size_t(s.head.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    void tend() {
        std::vector<pollfd> polled(m_sockets.size());
        auto nextByte = std::chrono::steady_clock::now();
        while (m_running) {
            for (size_t i = 0; i < m_sockets.size(); ++i) polled[i] = {m_sockets[i].fd, POLLIN, 0};
            ::poll(polled.data(), polled.size(), 100);
            for (size_t i = 0; i < m_sockets.size(); ++i) {
                if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR)) && m_sockets[i].fd >= 0) continue;
                char buffer[4096];
                if (m_sockets[i].fd >= 0 && ::recv(m_sockets[i].fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) continue;
                open(m_sockets[i]);
                ++m_reopened;
            }
            if (std::chrono::steady_clock::now() >= nextByte) {
                for (Socket& s : m_sockets)
                    if (!s.head.isEmpty() && s.fd >= 0) ::send(s.fd, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                nextByte += std::chrono::seconds(1);
            }
        }
    }

    void flood() {
        const QByteArray field = "X-Flood: " + QByteArray(8000, 'f') + "\r\n";
        while (m_running) {
            const int fd = connectToLoopback(m_port);
            const timeval wait{0, 200000};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            ::send(fd, "POST /servlet/PenmanServlet HTTP/1.1\r\n", 38, MSG_NOSIGNAL);
            while (m_running && ::send(fd, field.constData(), size_t(field.size()), MSG_NOSIGNAL) > 0) {}
            ::close(fd);
        }
    }

    const int m_port;
    std::vector<Socket> m_sockets;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_running = true;
    std::atomic<int> m_reopened = 0;
};

// Clients that make full TLS handshakes as fast as they can and hang up, for as long as the
// object lives.
class HandshakeFlood {
public:
    HandshakeFlood(int port, int clients) {
        for (int i = 0; i < clients; ++i)
            m_threads.emplace_back([this, port] {
                const devserver::testing::HandshakeClient client;
                while (m_running) m_handshakes += client.handshakeAndClose(port);
            });
    }
    ~HandshakeFlood() {
        m_running = false;
        for (std::thread& thread : m_threads) thread.join();
    }
    int handshakes() const { return m_handshakes; }

private:
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_running = true;
    std::atomic<int> m_handshakes = 0;
};

// Readers of a file, each taking 1 kB of its answer a second, for as long as the object lives.
class SlowReaders {
public:
    // `request` whole, as each sends it.
    SlowReaders(int port, int readers, const QByteArray& request) {
        for (int i = 0; i < readers; ++i) {
            m_sockets.push_back(connectToLoopback(port));
            ::send(m_sockets.back(), request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        }
        m_thread = std::thread([this] {
            char buffer[1024];
            while (m_running) {
                for (int fd : m_sockets) [[maybe_unused]] const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        });
    }
    ~SlowReaders() {
        m_running = false;
        m_thread.join();
        for (int fd : m_sockets) ::close(fd);
    }

private:
    std::vector<int> m_sockets;
    std::thread m_thread;
    std::atomic<bool> m_running = true;
};

// A logged-in client's pings, one every 20 ms while `going` (over TLS, trusting `caFile`, when given).
Load pingsWhile(const std::string& url, const std::function<bool()>& going, const QString& caFile = {}) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    const QByteArray ca = caFile.toLocal8Bit();
    if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, kPassword);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "request=2");
    std::vector<double> took;
    int failed = 0;
    const auto started = std::chrono::steady_clock::now();
    while (going()) {
        const auto sent = std::chrono::steady_clock::now();
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK || curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            ++failed;
        took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    curl_easy_cleanup(curl);
    const auto p99 = took.begin() + std::ptrdiff_t(took.size() * 99 / 100);
    std::nth_element(took.begin(), p99, took.end());
    return {double(took.size()) / std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), *p99, failed};
}

// The same for `time`.
Load pings(const std::string& url, std::chrono::seconds time, const QString& caFile = {}) {
    const auto until = std::chrono::steady_clock::now() + time;
    return pingsWhile(url, [until] { return std::chrono::steady_clock::now() < until; }, caFile);
}

void PingBesidePressure(benchmark::State& state) {
    ServletProgram servlet;
    Load load;
    int reopened = 0;
    for (auto _ : state) {
        Pressure pressure(servlet.port(), int(state.range(0)), int(state.range(1)), int(state.range(2)));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        load = pings(servlet.url(), std::chrono::seconds(10));
        reopened = pressure.reopened();
    }
    report(state, load);
    state.counters["reopened"] = reopened;
    state.counters["peak_MB"] = double(servlet.peakBytes()) / 1e6;
}

// Pings over TLS while clients make full handshakes as fast as they can (range 0 of them).
void PingBesideHandshakeFlood(benchmark::State& state) {
    const QString certificates = dataFolder("certificates");
    const devserver::testing::TestCertificates files = devserver::testing::makeTestCertificates(certificates);
    ServletProgram servlet({"--https", "--cert", files.certificateFile, "--key", files.keyFile});
    Load load;
    int handshakes = 0;
    for (auto _ : state) {
        HandshakeFlood flood(servlet.port(), int(state.range(0)));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        load = pings(servlet.url(), std::chrono::seconds(10), files.caFile);
        handshakes = flood.handshakes();
    }
    report(state, load);
    state.counters["flood_handshakes_per_s"] = handshakes / 11.0;
    state.counters["peak_MB"] = double(servlet.peakBytes()) / 1e6;
}

// Pings while readers of a 50 MB file each take 1 kB of it a second (range 0 of them): a
// documentation file, or (range 1) a dictation's audio, request 202.
void PingBesideSlowReaders(benchmark::State& state) {
    ServletProgram servlet;
    QDir(servlet.folder()).mkpath("documentation");
    QFile file(servlet.folder() + "/documentation/large.bin");
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(50 << 20, 'd')) != (50 << 20)) return state.SkipWithError("no file");
    file.close();
    devserver::DataFolder data(servlet.folder());
    data.addDictation("31");
    data.addDictationFile("31", ".pcm", QByteArray(50 << 20, 'a'));
    const QByteArray form = "request=202&fileType=1&utteranceID=31";
    const QByteArray request = state.range(1) == 0 ? QByteArray("GET /documentation/large.bin HTTP/1.1\r\nHost: x\r\n\r\n")
                                                   : "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                                                         QByteArray(QByteArray(kLogin) + ':' + kPassword).toBase64() +
                                                         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                                         QByteArray::number(form.size()) + "\r\n\r\n" + form;
    Load load;
    for (auto _ : state) {
        SlowReaders readers(servlet.port(), int(state.range(0)), request);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        load = pings(servlet.url(), std::chrono::seconds(10));
    }
    report(state, load);
    state.counters["peak_MB"] = double(servlet.peakBytes()) / 1e6;
}

// Pings of one login while clients guess another's password (range 0 of them), each guess a
// new wrong password sent as soon as the last is refused: the servlet holds their refusals
// back, which must slow none but them.
void PingBesideGuessers(benchmark::State& state) {
    ServletProgram servlet;
    devserver::DataFolder(servlet.folder()).addUser("alice", "alice's pass");
    Load load;
    std::atomic<int> guesses = 0;
    for (auto _ : state) {
        std::atomic<bool> guessing = true;
        std::vector<std::thread> guessers;
        for (int g = 0; g < int(state.range(0)); ++g)
            guessers.emplace_back([&, g] {
                CURL* curl = curl_easy_init();
                curl_easy_setopt(curl, CURLOPT_URL, servlet.url().c_str());
                curl_easy_setopt(curl, CURLOPT_USERNAME, "alice");
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
                curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "request=2");
                for (int n = 0; guessing; ++n) {
                    const std::string password = "guess " + std::to_string(g) + " " + std::to_string(n);
                    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
                    guesses += curl_easy_perform(curl) == CURLE_OK;
                }
                curl_easy_cleanup(curl);
            });
        std::this_thread::sleep_for(std::chrono::seconds(5));  // past the guard's burst: every guess is held back
        load = pings(servlet.url(), std::chrono::seconds(10));
        guessing = false;
        for (std::thread& guesser : guessers) guesser.join();
    }
    report(state, load);
    state.counters["guesses"] = guesses.load();
    state.counters["peak_MB"] = double(servlet.peakBytes()) / 1e6;
}

// Pings while clients each send an upload of 150 MB (range 0 of them), for as long as the uploads take.
void PingBesideUploads(benchmark::State& state) {
    ServletProgram servlet;
    Load load;
    std::atomic<int> stored = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<int> uploading = int(state.range(0));
        std::vector<std::thread> uploads;
        const auto started = std::chrono::steady_clock::now();
        for (int u = 0; u < int(state.range(0)); ++u)
            uploads.emplace_back([&] {
                const QByteArray block(1 << 20, 'u');
                stored += devserver::testing::streamUpload(servlet.port(), QByteArray(kLogin) + ':' + kPassword, qint64(150) << 20,
                                                           [&block](qint64, qint64 n) { return block.left(qsizetype(n)); }) == 200;
                --uploading;
            });
        load = pingsWhile(servlet.url(), [&] { return uploading > 0; });
        for (std::thread& upload : uploads) upload.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    report(state, load);
    state.counters["stored"] = stored.load();
    state.counters["upload_s"] = seconds;
    state.counters["peak_MB"] = double(servlet.peakBytes()) / 1e6;
    QDir(servlet.folder() + "/uploads/binary").removeRecursively();
}

// Eight clients, each sending the head of a 300 MB body where none is taken and then the body.
void RefusedBodiesMemory(benchmark::State& state) {
    ServletProgram servlet;
    const std::string heads[] = {
        "POST /nowhere HTTP/1.1\r\nHost: x\r\n",
        "PUT /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\n",
        "POST /control/fault HTTP/1.1\r\nHost: x\r\n",
        "POST /servlet/PenmanServlet HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
            QByteArray(QByteArray(kLogin) + ":" + kWrongPassword).toBase64().toStdString() + "\r\n",
    };
    std::atomic<qint64> sent = 0;
    for (auto _ : state) {
        std::vector<std::thread> senders;
        for (int i = 0; i < 8; ++i)
            senders.emplace_back([&, i] {
                const int fd = connectToLoopback(servlet.port());
                const std::string head = heads[i % 4] + "Content-Length: 300000000\r\n\r\n";
                ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
                const std::string block(1 << 20, 'x');
                for (int b = 0; b < 300; ++b) {
                    const ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += n;
                }
                ::close(fd);
            });
        for (std::thread& sender : senders) sender.join();
    }
    state.counters["sent_MB"] = double(sent.load()) / 1e6;
    state.counters["peak_MB"] = double(servlet.peakBytes()) / 1e6;
}

// A logged-in client's form of 16 MB, one value written as a client writes a document's text
// (escapes among the letters), and how far it raises the servlet's peak memory.
void FormMemory(benchmark::State& state) {
    ServletProgram servlet;
    const auto post = [&](const QByteArray& body) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, servlet.url().c_str());
        curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, kPassword);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK || curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) status = 0;
        curl_easy_cleanup(curl);
        return status;
    };
    const QByteArray sentence = QUrl::toPercentEncoding(QStringLiteral("The patient was seen today, \"well\" & 100% alert.\r\n"));
    QByteArray form = "request=2&note=";
    while (form.size() < (16 << 20)) form += sentence;
    qint64 before = 0, after = 0;
    long status = 0;
    for (auto _ : state) {
        post("request=2");
        before = servlet.peakBytes();
        status = post(form);
        after = servlet.peakBytes();
    }
    if (status != 200) state.SkipWithError("the form was not answered");
    state.counters["form_MB"] = double(form.size()) / 1e6;
    state.counters["growth_MB"] = double(after - before) / 1e6;
    state.counters["growth_per_form_byte"] = double(after - before) / double(form.size());
}

}  // namespace

BENCHMARK(ServletLoad)->Name("servlet_load_100/wrapper")->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawLoad)->Name("servlet_load_100/raw")->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ServletLoad)->Name("servlet_load_200/wrapper")->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawLoad)->Name("servlet_load_200/raw")->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesidePressure)->Name("servlet_ping/beside_10000_idle")->Args({10000, 0, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesidePressure)->Name("servlet_ping/beside_3000_slow_bodies")->Args({0, 3000, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesidePressure)->Name("servlet_ping/beside_8_header_floods")->Args({0, 0, 8})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideHandshakeFlood)->Name("servlet_ping/beside_8_tls_handshake_floods")->Arg(8)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideSlowReaders)->Name("servlet_ping/beside_20_slow_readers_of_50MB")->Args({20, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideSlowReaders)->Name("servlet_ping/beside_20_slow_readers_of_a_50MB_dictation")->Args({20, 1})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideGuessers)->Name("servlet_ping/beside_200_guessers_of_another_login")->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideUploads)->Name("servlet_ping/beside_4_uploads_of_150MB")->Arg(4)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RefusedBodiesMemory)->Name("servlet_memory/8_refused_bodies_of_300MB")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FormMemory)->Name("servlet_memory/form_of_16MB")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

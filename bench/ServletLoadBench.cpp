// The development servlet under a closed-loop mixed load at 100 and 200 clients, beside its
// raw side (servlet_raw_side: an HTTP library with a thread a connection doing the work the
// servlet must do for each request, as plainly) and beside that raw side answering from
// memory, the limit. Each server is a program of its own, and the clients run here; where
// the machine has 15 cores or more, the clients take cores 0-7 and the servers 8-14, else
// each half. One request in ten has a wrong password. Each side is loaded for a fixed time,
// in slices taken in turn; the line reports each side's requests per second, p99 and its
// server's processor time a request, and the servlet's requests per second as a share of each.
// The same mix over a queue of 10,000 dictations and 1,000 users, at 10 and 100 clients; and
// one client's get-next list of one row over queues of 100, 1,000 and 10,000 dictations,
// whose growth line gives how its cost grows with the queue.
//
// Then the servlet program on its own, beside clients that hold no account: a logged-in
// client's ping p99 beside 10,000 idle sockets, 3,000 slow bodies, 8 endless heads, 8
// clients making TLS handshakes without pause and 20 slow readers of a 50 MB file, and
// the servlet's peak memory under 8 bodies of 300 MB sent where none is taken, and under
// the endless heads; and how far a form of 16 MB raises that peak. Then a login's ping p99
// beside 200 guessers of another login's password and beside 4 uploads of 150 MB. A ping
// that waits counts as the pings a steady client would have sent meanwhile, so a stall
// shows in the p99 for as long as it lasts.
#include "bench/support/BenchFiles.h"
#include "devserver/store/DataFolder.h"
#include "devserver/tests/HandshakeClient.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/TestCertificates.h"

#include <QByteArray>
#include <QDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <mutex>
#include <random>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using devserver::testing::connectToLoopback;

constexpr int kDictations = 50;
// Each side's load, given in slices taken in turn with the other sides', so that a change in
// the machine's load while the case runs falls on each side alike: a second each, as the
// machine here slows as a whole for some seconds at a time, now and then.
constexpr auto kSideTime = std::chrono::seconds(20);  // long enough for a steady figure
constexpr int kSlices = 20;
const char* const kLogin = "mt1";
const char* const kPassword = "secret pass";
const char* const kWrongPassword = "not the pass";

QString dictationId(int i) { return QString::number(100 + i); }

// The mix of a transcription day over a queue of `dictations`: pings and downloads most,
// then properties, work lists, uploads and check-outs with their unlocks.
QByteArray requestBody(std::mt19937& random, int client, int dictations) {
    const QByteArray id = dictationId(int(random() % unsigned(dictations))).toLatin1();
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
    double maxMs = 0;
    double cpuUsPerRequest = 0;  // the server's processor time, user and system, over the requests answered
};

// What a side's clients measured: each answer's time in ms, the failures, the time they ran,
// and the processor time the server took meanwhile.
struct Measured {
    std::vector<double> latencies;
    int failed = 0;
    double seconds = 0;
    double serverCpuSeconds = 0;

    Load load() {
        if (latencies.empty()) return {};
        const auto p99 = latencies.begin() + std::ptrdiff_t(latencies.size() * 99 / 100);
        std::nth_element(latencies.begin(), p99, latencies.end());
        return {double(latencies.size()) / seconds, *p99, failed, *std::max_element(latencies.begin(), latencies.end()),
                serverCpuSeconds * 1e6 / double(latencies.size())};
    }
};

// `clients` closed-loop clients, each on a kept-alive connection, send requests for `time`
// (the `slice`th time on this side, so each slice draws requests of its own) over a queue of
// `dictations`; added to `into`.
void runLoad(const std::string& url, int clients, std::chrono::milliseconds time, int slice, int dictations, Measured& into) {
    std::atomic<int> failed = 0;
    std::vector<std::vector<double>> latencies{size_t(clients)};
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + time;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            CURL* curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
            std::mt19937 random(unsigned(c) * 7919u + unsigned(slice) * 104729u + 1u);
            while (std::chrono::steady_clock::now() < until) {
                const bool wrong = random() % 10 == 0;
                curl_easy_setopt(curl, CURLOPT_PASSWORD, wrong ? kWrongPassword : kPassword);
                const QByteArray body = requestBody(random, c, dictations);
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
    into.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    into.failed += failed;
    for (const auto& each : latencies) into.latencies.insert(into.latencies.end(), each.begin(), each.end());
}

void report(benchmark::State& state, const Load& load) {
    state.counters["req_per_s"] = load.requestsPerSecond;
    state.counters["p99_ms"] = load.p99Ms;
    state.counters["failed"] = load.failed;
    state.counters["max_ms"] = load.maxMs;
}

QString dataFolder(const char* side) {
    const QString folder = bench::outputFile(QString::fromLatin1(side));
    QDir(folder).removeRecursively();
    return folder;
}

// The cores of the clients and of the servers: 0-7 and 8-14 where there are 15 or more,
// else each half; none where there is a single core.
struct CoreSplit {
    cpu_set_t clients, servers;
    bool split = false;
};

const CoreSplit& coreSplit() {
    static const CoreSplit split = [] {
        CoreSplit s;
        CPU_ZERO(&s.clients);
        CPU_ZERO(&s.servers);
        const int cores = int(std::thread::hardware_concurrency());
        const int clientCores = cores >= 15 ? 8 : cores / 2, serverCores = cores >= 15 ? 7 : cores - clientCores;
        s.split = clientCores > 0;
        for (int c = 0; c < clientCores; ++c) CPU_SET(c, &s.clients);
        for (int c = 0; c < serverCores; ++c) CPU_SET(clientCores + c, &s.servers);
        return s;
    }();
    return split;
}

// A server program in a process of its own, so its descriptors, threads and memory are its
// own: the servlet, or with `program` another that prints its address as the servlet does.
class ServletProgram {
public:
    // `arguments` beside its data folder (and a free port, for the servlet).
    explicit ServletProgram(const QStringList& arguments = {}, const QString& program = "QuillonDevServer", const char* folder = "program")
        : m_folder(dataFolder(folder)) {
        devserver::DataFolder(m_folder).addUser(kLogin, kPassword);
        if (program == "QuillonDevServer") m_arguments = {"--port", "0"};
        m_arguments = QStringList{"--data", m_folder} + m_arguments + arguments;
        m_program = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path() + '/' + program;
    }
    ~ServletProgram() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) m_process.kill();
        m_process.waitForFinished(2000);
    }
    // Starts it, on the servers' cores where the machine splits them: the child takes the
    // cores of the thread that starts it, which then goes back to the clients' cores.
    bool start() {
        const CoreSplit& cores = coreSplit();
        if (cores.split) sched_setaffinity(0, sizeof cores.servers, &cores.servers);
        m_process.start(m_program, m_arguments);
        if (cores.split) sched_setaffinity(0, sizeof cores.clients, &cores.clients);
        while (m_url.empty() && (m_process.canReadLine() || m_process.waitForReadyRead(10000)))
            if (const QString line = QString::fromUtf8(m_process.readLine()).trimmed(); line.startsWith("Servlet: "))
                m_url = line.mid(9).toStdString();
        m_port = QUrl(QString::fromStdString(m_url)).port();
        return !m_url.empty();
    }
    const std::string& url() const { return m_url; }
    const QString& folder() const { return m_folder; }
    int port() const { return m_port; }
    // The processor time the process has taken, user and system, in seconds.
    double cpuSeconds() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        // The fields after the command's name, which ends with the last ')': utime and stime
        // are the 14th and 15th of the line.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) return 0;
        return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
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
    QString m_program;
    QStringList m_arguments;
    QProcess m_process;
    std::string m_url;
    int m_port = 0;
};

// A started servlet program for the cases below.
struct StartedServlet : ServletProgram {
    explicit StartedServlet(const QStringList& arguments = {}) : ServletProgram(arguments) { start(); }
};

// A side of the load: the program seeded with `dictations` of the bench's (their documents
// of `documentBytes`) and `users` beside the bench's login, and started. The files are
// written as a hand would, without the servlet's syncs, and the bench's login comes last of
// the users.
bool startSeeded(ServletProgram& side, int dictations = kDictations, int users = 0, qsizetype documentBytes = 20000) {
    const QByteArray document(documentBytes, 'r');
    for (int i = 0; i < dictations; ++i) {
        const QString id = dictationId(i), folder = side.folder() + "/queue/" + id;
        QDir().mkpath(folder + "/samples");
        QFile record(folder + "/record.xml"), rtf(folder + "/Local_" + id + ".rtf");
        if (!record.open(QIODevice::WriteOnly) || !rtf.open(QIODevice::WriteOnly)) return false;
        record.write("<WorkQueueItem><utteranceID>" + id.toLatin1() + "</utteranceID><patientName>Doe</patientName>"
                     "<documentVersion>1</documentVersion></WorkQueueItem>");
        rtf.write(document);
    }
    QFile usersFile(side.folder() + "/users.txt");
    if (!usersFile.open(QIODevice::ReadWrite)) return false;
    const QByteArray own = usersFile.readAll(), setting = own.mid(own.indexOf('\t'));
    QByteArray lines;
    for (int u = 0; u < users; ++u) lines += "user" + QByteArray::number(u) + setting;
    usersFile.seek(0);
    usersFile.write(lines + own);
    usersFile.close();
    return side.start();
}

void loadSides(benchmark::State& state, int clients, int dictations, int users) {
    // Each case's sides have folders of their own, all removed as the run ends: where the file
    // system skips freshly freed inodes one by one, the case before's files removed here would
    // make new files dearer for whichever side's folder lands among them.
    const QByteArray cased = '-' + QByteArray::number(clients) + '-' + QByteArray::number(dictations);
    ServletProgram servletProgram({}, "QuillonDevServer", ("program" + cased).constData()),
        rawProgram({}, "servlet_raw_side", ("raw" + cased).constData()),
        memoryProgram({"--from-memory"}, "servlet_raw_side", ("memory" + cased).constData());
    ServletProgram* const sides[] = {&servletProgram, &rawProgram, &memoryProgram};
    // A large queue's documents are smaller, so that three sides of it fit the disk.
    for (ServletProgram* side : sides)
        if (!startSeeded(*side, dictations, users, dictations > kDictations ? 2000 : 20000)) return state.SkipWithError("a side did not start");
    // Each side's first look at its queue is made before the clock runs.
    for (ServletProgram* side : sides) {
        Measured warming;
        runLoad(side->url(), 1, std::chrono::milliseconds(500), -1, dictations, warming);
    }
    Measured measured[3];
    for (auto _ : state)
        for (int slice = 0; slice < kSlices; ++slice)
            // Each slice begins with the next side, so none always follows the same one.
            for (int turn = 0; turn < 3; ++turn) {
                const int side = (slice + turn) % 3;
                const double cpuBefore = sides[side]->cpuSeconds();
                runLoad(sides[side]->url(), clients, kSideTime / kSlices, slice, dictations, measured[side]);
                measured[side].serverCpuSeconds += sides[side]->cpuSeconds() - cpuBefore;
            }
    const Load servlet = measured[0].load(), raw = measured[1].load(), memory = measured[2].load();
    report(state, servlet);
    state.counters["raw_req_per_s"] = raw.requestsPerSecond;
    state.counters["raw_p99_ms"] = raw.p99Ms;
    state.counters["raw_failed"] = raw.failed;
    state.counters["memory_req_per_s"] = memory.requestsPerSecond;
    state.counters["memory_p99_ms"] = memory.p99Ms;
    state.counters["cpu_us_per_req"] = servlet.cpuUsPerRequest;
    state.counters["raw_cpu_us_per_req"] = raw.cpuUsPerRequest;
    state.counters["memory_cpu_us_per_req"] = memory.cpuUsPerRequest;
    state.counters["of_raw"] = servlet.requestsPerSecond / raw.requestsPerSecond;
    state.counters["of_memory"] = servlet.requestsPerSecond / memory.requestsPerSecond;
    state.counters["cores_split"] = coreSplit().split;
}

void ServletLoad(benchmark::State& state) { loadSides(state, int(state.range(0)), kDictations, 0); }

// The same over a queue of 10,000 dictations and 1,000 users besides the clients' own.
void LargeQueueLoad(benchmark::State& state) { loadSides(state, int(state.range(0)), 10000, 1000); }

// One client's get-next list, one unlocked row of the transcription queue, kept alive and
// sent again and again on a servlet whose queue holds range 0 dictations: what it costs
// must not grow with the queue's length.
void GetNextList(benchmark::State& state) {
    const int dictations = int(state.range(0));
    ServletProgram servlet({}, "QuillonDevServer", ("get-next-" + QByteArray::number(dictations)).constData());
    if (!startSeeded(servlet, dictations, 0, 100)) return state.SkipWithError("the servlet did not start");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, servlet.url().c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, kPassword);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "request=200&mode=0&maxDesired=1");
    const auto list = [&] {
        long status = 0;
        return curl_easy_perform(curl) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    };
    if (!list()) state.SkipWithError("the list was not answered");
    for (auto _ : state)
        if (!list()) state.SkipWithError("the list was not answered");
    curl_easy_cleanup(curl);
}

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

constexpr int kPingEveryMs = 20;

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
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
        // The pings a steady client would have sent while this one waited count too, each
        // with the wait it would have had: one stall of seconds is a second of slow pings,
        // not a single slow one.
        for (double waited = ms; waited > 0; waited -= kPingEveryMs) took.push_back(waited);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPingEveryMs));
    }
    curl_easy_cleanup(curl);
    const auto p99 = took.begin() + std::ptrdiff_t(took.size() * 99 / 100);
    std::nth_element(took.begin(), p99, took.end());
    return {double(took.size()) / std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), *p99, failed,
            *std::max_element(took.begin(), took.end())};
}

// The same for `time`.
Load pings(const std::string& url, std::chrono::seconds time, const QString& caFile = {}) {
    const auto until = std::chrono::steady_clock::now() + time;
    return pingsWhile(url, [until] { return std::chrono::steady_clock::now() < until; }, caFile);
}

void PingBesidePressure(benchmark::State& state) {
    StartedServlet servlet;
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
    StartedServlet servlet({"--https", "--cert", files.certificateFile, "--key", files.keyFile});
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
    StartedServlet servlet;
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
    StartedServlet servlet;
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

// Pings while clients each send an upload of 150 MB (range 0 of them), for as long as the
// uploads take: log uploads, or (range 1) documents of dictations the login checked out.
void PingBesideUploads(benchmark::State& state) {
    StartedServlet servlet;
    const int clients = int(state.range(0));
    const bool documents = state.range(1) != 0;
    std::vector<QList<std::pair<QByteArray, QByteArray>>> forms;
    for (int u = 0; u < clients; ++u) {
        if (!documents) {
            forms.push_back({{"request", "3"}});
            continue;
        }
        const QByteArray id = QByteArray::number(300 + u);
        devserver::DataFolder(servlet.folder()).addDictation(QString::fromLatin1(id), {{"documentVersion", "1"}});
        devserver::testing::HttpCall checkOut;
        checkOut.url = QString::fromStdString(servlet.url());
        checkOut.login = kLogin;
        checkOut.password = kPassword;
        checkOut.body = "request=201&operation=1&utteranceID=" + id;
        if (devserver::testing::perform(checkOut).status != 200) return state.SkipWithError("no check-out");
        forms.push_back({{"request", "203"}, {"rtf", "Y"}, {"documentVersion", "2"}, {"utteranceID", id}});
    }
    Load load;
    std::atomic<int> stored = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<int> uploading = clients;
        std::vector<std::thread> uploads;
        const auto started = std::chrono::steady_clock::now();
        for (int u = 0; u < clients; ++u)
            uploads.emplace_back([&, u] {
                const QByteArray block(1 << 20, 'u');
                stored += devserver::testing::streamUpload(servlet.port(), QByteArray(kLogin) + ':' + kPassword, qint64(150) << 20,
                                                           [&block](qint64, qint64 n) { return block.left(qsizetype(n)); }, forms[size_t(u)]) == 200;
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
    QDir(servlet.folder() + "/uploads").removeRecursively();
}

// Eight clients, each sending the head of a 300 MB body where none is taken and then the body.
void RefusedBodiesMemory(benchmark::State& state) {
    StartedServlet servlet;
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
    StartedServlet servlet;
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

BENCHMARK(ServletLoad)->Name("servlet_load/clients")->Arg(100)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LargeQueueLoad)->Name("servlet_load/10000_dictations_1000_users/clients")->Arg(10)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GetNextList)->Name("servlet_get_next_list/by_size")->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PingBesidePressure)->Name("servlet_ping/beside_10000_idle")->Args({10000, 0, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesidePressure)->Name("servlet_ping/beside_3000_slow_bodies")->Args({0, 3000, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesidePressure)->Name("servlet_ping/beside_8_header_floods")->Args({0, 0, 8})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideHandshakeFlood)->Name("servlet_ping/beside_8_tls_handshake_floods")->Arg(8)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideSlowReaders)->Name("servlet_ping/beside_20_slow_readers_of_50MB")->Args({20, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideSlowReaders)->Name("servlet_ping/beside_20_slow_readers_of_a_50MB_dictation")->Args({20, 1})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideGuessers)->Name("servlet_ping/beside_200_guessers_of_another_login")->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideUploads)->Name("servlet_ping/beside_4_uploads_of_150MB")->Args({4, 0})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PingBesideUploads)->Name("servlet_ping/beside_4_document_uploads_of_150MB_by_their_holder")->Args({4, 1})->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RefusedBodiesMemory)->Name("servlet_memory/8_refused_bodies_of_300MB")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FormMemory)->Name("servlet_memory/form_of_16MB")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

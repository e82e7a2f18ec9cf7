// The development servlet under a closed-loop mixed load at 100 and 200 clients beside a raw
// side: the same HTTP library with as many threads, answering the same routes from memory
// and storing the same files durably (an upload's copy and its journal line, a check-out's
// lock and status). Each iteration sends a fixed number of requests, so the time ratio is
// the inverse of the throughputs'; each side reports its requests per second and p99.
#include "bench/support/BenchFiles.h"
#include "devserver/DevServer.h"

#include <QByteArray>
#include <QDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDictations = 50;
constexpr int kRequests = 20000;  // per iteration, over all clients
constexpr size_t kThreads = 64 + 1024;  // the servlet's workers and readers
const char* const kLogin = "mt1";
const char* const kPassword = "secret pass";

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

// `clients` closed-loop clients, each on a kept-alive connection, send kRequests together.
Load runLoad(const std::string& url, int clients) {
    std::atomic<int> left = kRequests, failed = 0;
    std::vector<std::vector<double>> latencies{size_t(clients)};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            CURL* curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
            curl_easy_setopt(curl, CURLOPT_PASSWORD, kPassword);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
            std::mt19937 random(unsigned(c) * 7919u + 1u);
            while (left.fetch_sub(1) > 0) {
                const QByteArray body = requestBody(random, c);
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
                const auto sent = std::chrono::steady_clock::now();
                long status = 0;
                const bool answered = curl_easy_perform(curl) == CURLE_OK &&
                                      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
                // A refused check-out (another client holds it) is an answer like any other.
                if (!answered || (status != 200 && status != 500)) ++failed;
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
        int uploads = 0;
    };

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
            if (checkOut) bench::writeDurably(lock, kLogin);
            else ::unlink(QFile::encodeName(lock).constData());
            bench::writeDurably(m_folder + "/queue/" + id + "/status.txt", checkOut ? "CheckedOut" : "Available");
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

}  // namespace

BENCHMARK(ServletLoad)->Name("servlet_load_100/wrapper")->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawLoad)->Name("servlet_load_100/raw")->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ServletLoad)->Name("servlet_load_200/wrapper")->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawLoad)->Name("servlet_load_200/raw")->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

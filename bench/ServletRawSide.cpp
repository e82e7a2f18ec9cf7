// The raw side of servlet_load_bench, a program of its own as the servlet is: an HTTP library
// with a thread a connection, answering the bench's routes over a data folder that the bench
// seeded as it seeds the servlet's (users.txt, queue/<id>/record.xml and Local_<id>.rtf).
//
// By default it does the work the servlet must do for each request, as plainly: a password
// checked by a digest of the user's line (found by login among the users, read at the start)
// and the password, looked up among the digests met
// before (as the servlet caches its checks), a refused request's connection ended as the
// servlet ends it; a line appended to the request log; the record, the state, the hold note,
// the document and the lock read from their files where the servlet reads them (a work
// list's rows taken in the dictations' numeric order, known from the start); an upload
// stored as a staged copy synced, renamed and its folder synced, kept again as the held
// document the same way, and its journal line synced; a check-out's lock and status replaced
// durably when they change, else synced as they are. With --from-memory it is the limit the
// bench prints beside it: every answer from memory, the password compared as a string, no log,
// and an upload stored without the held document.
//
// Usage: servlet_raw_side --data <folder> [--from-memory]; prints "Servlet: <url>" once it listens.
#include "bench/support/BenchFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kThreads = 64 + 1024;  // a thread a connection, as the library has them
const char* const kLogin = "mt1";

// The whole of a small file, empty when it cannot be read.
std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string content;
    char block[1 << 16];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) content.append(block, size_t(n));
    ::close(fd);
    return content;
}

bool exists(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0;
}

class RawSide {
public:
    RawSide(const QString& folder, bool fromMemory) : m_folder(folder.toStdString()), m_fromMemory(fromMemory) {
        for (const char* made : {"received", "locks", "uploads/.staging", "log"}) QDir().mkpath(folder + '/' + made);
        for (const QString& id : QDir(folder + "/queue").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDir().mkpath(folder + "/uploads/" + id);
            QDir().mkpath(folder + "/queue/" + id + "/held");
            m_dictations[id.toStdString()].record = readFile(m_folder + "/queue/" + id.toStdString() + "/record.xml");
            m_order.push_back(id.toStdString());
        }
        std::sort(m_order.begin(), m_order.end(), [](const std::string& a, const std::string& b) { return std::stoll(a) < std::stoll(b); });
        for (const QByteArray& line : QByteArray::fromStdString(readFile(m_folder + "/users.txt")).split('\n'))
            if (const qsizetype tab = line.indexOf('\t'); tab > 0) m_userLines[line.left(tab)] = line;
        m_log = ::open((m_folder + "/log/requests.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        m_server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        m_server.Post("/servlet/PenmanServlet", [this](const httplib::Request& req, httplib::Response& res) {
            answer(req, res);
            if (!m_fromMemory) log(req, res.status);
        });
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
        ::listen(listening, 4096);
    }

    int port() const { return m_port; }
    void run() { m_server.listen_after_bind(); }

private:
    struct Dictation {
        std::shared_mutex mutex;  // shared by the reads, whole for the writes
        std::string record;       // from memory only
        std::string owner;        // from memory only
        std::string lock, status;  // what their files hold
        int uploads = 0;
    };

    // The servlet's check as it runs once a password is known: a digest of the user's line
    // and the password among those accepted or refused before; a password met for the first
    // time is taken as the servlet takes it after its slow check.
    bool accepted(const httplib::Request& req) {
        const std::string header = req.get_header_value("Authorization");
        if (m_fromMemory) return header == "Basic " + QByteArray(QByteArray(kLogin) + ":secret pass").toBase64().toStdString();
        if (header.rfind("Basic ", 0) != 0) return false;
        const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(header.substr(6)));
        const qsizetype colon = decoded.indexOf(':');
        // The login's line, found by login among the users.
        const auto user = colon < 0 ? m_userLines.end() : m_userLines.find(decoded.left(colon));
        if (user == m_userLines.end() || user->first != kLogin) return false;
        const QByteArray digest = QCryptographicHash::hash(user->second + '\0' + decoded.mid(colon + 1), QCryptographicHash::Sha256);
        std::lock_guard lock(m_passwordsMutex);
        if (m_accepted.count(digest)) return true;
        if (m_refused.count(digest)) return false;
        (decoded.mid(colon + 1) == "secret pass" ? m_accepted : m_refused).insert(digest);
        return m_accepted.count(digest) > 0;
    }

    void log(const httplib::Request& req, int status) {
        std::string line = std::to_string(status) + "\tPOST\t" + req.path + "\t" + kLogin + "\t";
        for (const auto& [name, value] : req.params) line += name + '=' + (name == "fileContent" ? std::string("****") : value) + '&';
        line += '\n';
        std::lock_guard lock(m_logMutex);
        [[maybe_unused]] const ssize_t n = ::write(m_log, line.data(), line.size());
    }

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

    static std::string properties(const std::string& record, const std::string& status, const std::string& holder, const std::string& note) {
        return record + "<holdNote>" + note + "</holdNote><sourceControlStatus>" + (status.empty() ? std::string("Available") : status) +
               "</sourceControlStatus><checkedOutBy>" + holder + "</checkedOutBy>";
    }

    std::string queueFile(const std::string& id, const std::string& name) const { return m_folder + "/queue/" + id + "/" + name; }
    std::string lockFile(const std::string& id) const { return m_folder + "/locks/" + id + ".lock"; }

    // Who holds the dictation: from memory, or read from its lock file as the servlet reads it.
    std::string owner(const std::string& id, const Dictation& d) const { return m_fromMemory ? d.owner : readFile(lockFile(id)); }

    std::string workList() const {
        std::string rows;
        if (m_fromMemory) {
            // The records are made once and never change here.
            for (const auto& [id, d] : m_dictations) {
                if (rows.size() > 2000) break;
                rows += d.record;
            }
            return rows;
        }
        // The queue in its order, and each record and lock read, until the rows asked for.
        for (size_t listed = 0; listed < std::min<size_t>(10, m_order.size()); ++listed) {
            rows += readFile(queueFile(m_order[listed], "record.xml"));
            exists(lockFile(m_order[listed]));
        }
        return rows;
    }

    void answer(const httplib::Request& req, httplib::Response& res) {
        if (!accepted(req)) {
            res.status = 401;
            // As the servlet ends a connection whose request it refused, so nothing the client
            // sent after it is read as a request of its own; the limit keeps it.
            if (!m_fromMemory) res.set_header("Connection", "close");
            return;
        }
        const int request = std::atoi(req.get_param_value("request").c_str());
        const std::string id = req.get_param_value("utteranceID");
        const auto found = m_dictations.find(id);
        const std::string ack = info("<Ack>1</Ack>");
        if (request == 2) return res.set_content(ack, "text/xml");
        if (request == 200) return res.set_content(info(workList()), "text/xml");
        if (found == m_dictations.end()) {
            res.status = 500;
            return;
        }
        Dictation& d = found->second;
        if (request == 202 || request == 421) {
            std::shared_lock lock(d.mutex);
            if (m_fromMemory)
                return request == 202 ? res.set_content(m_document, "application/octet-stream")
                                      : res.set_content(info(properties(d.record, d.status, d.owner, {})), "text/xml");
            // The properties name the state and the holder and show the stored note, each read
            // from its file, as the servlet's do.
            if (request == 421)
                return res.set_content(info(properties(readFile(queueFile(id, "record.xml")), readFile(queueFile(id, "status.txt")),
                                                       readFile(lockFile(id)), readFile(queueFile(id, "holdNote.txt")))),
                                       "text/xml");
            // A checked-in document first, else the dictation's own.
            exists(queueFile(id, "checkedIn/Local_" + id + ".rtf"));
            return res.set_content(readFile(queueFile(id, "Local_" + id + ".rtf")), "application/octet-stream");
        }
        std::unique_lock lock(d.mutex);
        const QString folderId = QString::fromStdString(id);
        if (request == 203) {
            // A holder's work is taken from its holder alone, as the servlet takes it.
            if (owner(id, d) != kLogin) {
                res.status = 500;
                return;
            }
            const std::string& content = req.get_param_value("fileContent");
            const QByteArrayView bytes(content.data(), qsizetype(content.size()));
            const QString name = QStringLiteral("%1_Local_%2.rtf").arg(++d.uploads, 4, 10, QChar(u'0')).arg(folderId);
            const QString folder = QString::fromStdString(m_folder);
            const QString staged = folder + "/uploads/.staging/" + folderId + name;
            bench::writeSynced(staged, bytes);
            ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(folder + "/uploads/" + folderId + "/" + name).constData());
            bench::syncFolder(folder + "/uploads/" + folderId);
            if (!m_fromMemory) bench::writeDurably(folder + "/queue/" + folderId + "/held/Local_" + folderId + ".rtf", bytes);
            const QByteArray line = "Local_" + folderId.toLatin1() + ".rtf\t" + name.toLatin1() + "\t2\t" + QByteArray(64, 'd') + "\tmt1\t\t\t\t1\n";
            const int fd = ::open((m_folder + "/received/" + id + ".tsv").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            [[maybe_unused]] const ssize_t n = ::write(fd, line.constData(), size_t(line.size()));
            ::fdatasync(fd);
            ::close(fd);
            return res.set_content(ack, "text/xml");
        }
        if (request == 201) {
            const bool checkOut = req.get_param_value("operation") == "1";
            const std::string holder = owner(id, d);
            if (!holder.empty() && holder != kLogin) {
                res.status = 500;
                return;
            }
            d.owner = checkOut ? kLogin : "";
            const QString lock = QString::fromStdString(lockFile(id));
            if (checkOut) keepOrReplace(lock, kLogin, d.lock);
            else if (!d.lock.empty()) ::unlink(QFile::encodeName(lock).constData()), d.lock.clear();
            keepOrReplace(QString::fromStdString(queueFile(id, "status.txt")), checkOut ? "CheckedOut" : "Available", d.status);
            return res.set_content(ack, "text/xml");
        }
        res.status = 500;
    }

    const std::string m_folder;
    const bool m_fromMemory;
    std::map<QByteArray, QByteArray> m_userLines;  // by login
    std::vector<std::string> m_order;  // the dictations in numeric order
    std::mutex m_passwordsMutex;
    std::set<QByteArray> m_accepted, m_refused;
    int m_log = -1;
    std::mutex m_logMutex;
    std::string m_document = std::string(20000, 'r');
    std::map<std::string, Dictation> m_dictations;
    httplib::Server m_server;
    int m_port = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype data = arguments.indexOf("--data");
    if (data < 0 || data + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: servlet_raw_side --data <folder> [--from-memory]\n");
        return 2;
    }
    RawSide side(arguments[data + 1], arguments.contains("--from-memory"));
    std::printf("Servlet: http://127.0.0.1:%d/servlet/PenmanServlet\n", side.port());
    std::fflush(stdout);
    side.run();
    return 0;
}

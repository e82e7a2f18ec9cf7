#include "platform/win/MessageChannel.h"

#include "platform/win/RuntimeFolder.h"
#include "platform/win/Windows.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QObject>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace win::detail {
namespace {

constexpr quint8 kindPost = 1, kindSend = 2, kindAnswer = 3;
constexpr quint32 maxFrame = 64 * 1024 * 1024;

std::atomic<qint64> g_expectedUid{-1};

QString socketPath(DWORD pid) {
    return runtimeSubfolder(QStringLiteral("sockets")) + QLatin1Char('/') + QString::number(pid);
}

bool fillAddress(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() >= qsizetype(sizeof address.sun_path)) return false;
    address = {};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// ---- Refused senders
RefusedPeerHandler& refusedPeerHandler() {
    static RefusedPeerHandler handler;
    return handler;
}

void reportRefusedPeer(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (!refusedPeerHandler() || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return;
    refusedPeerHandler()(DWORD(cred.pid), qint64(cred.uid));
}

bool peerIsUser(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return qint64(cred.uid) == expectedPeerUid();
}

// The frame's fields, big-endian, as a data stream writes them (a null byte array as length
// 0xFFFFFFFF): packed and read by hand, since every trace line is a frame each way.
constexpr qsizetype fixedBody = 1 + 4 + 8 + 4 + 8 + 8 + 8 + 4 + 8;
constexpr quint32 nullBytes = 0xFFFFFFFF;

template <typename T>
char* put(char* at, T value) {
    for (int shift = int(sizeof(T) - 1) * 8; shift >= 0; shift -= 8) *at++ = char(quint64(value) >> shift);
    return at;
}

template <typename T>
T take(const char*& at) {
    quint64 value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value = (value << 8) | quint8(*at++);
    return T(value);
}

QByteArray frame(quint8 kind, quint32 sequence, const WireMessage& m, LRESULT answer = 0) {
    const qsizetype body = fixedBody + m.copyData.size();
    QByteArray whole(4 + body, Qt::Uninitialized);
    char* at = put(whole.data(), quint32(body));
    at = put(at, kind);
    at = put(at, sequence);
    at = put(at, quint64(m.hwnd));
    at = put(at, quint32(m.message));
    at = put(at, quint64(m.wParam));
    at = put(at, qint64(m.lParam));
    at = put(at, quint64(m.copyKind));
    at = put(at, m.copyData.isNull() ? nullBytes : quint32(m.copyData.size()));
    at = std::copy(m.copyData.cbegin(), m.copyData.cend(), at);
    put(at, qint64(answer));
    return whole;
}

bool parse(const char* body, qsizetype size, quint8& kind, quint32& sequence, WireMessage& m, LRESULT& answer) {
    if (size < fixedBody) return false;
    const char* at = body;
    kind = take<quint8>(at);
    sequence = take<quint32>(at);
    m.hwnd = HWND(take<quint64>(at));
    m.message = take<quint32>(at);
    m.wParam = WPARAM(take<quint64>(at));
    m.lParam = LPARAM(take<qint64>(at));
    m.copyKind = ULONG_PTR(take<quint64>(at));
    const quint32 length = take<quint32>(at);
    const qsizetype bytes = length == nullBytes ? 0 : qsizetype(length);
    if (size != fixedBody + bytes) return false;
    m.copyData = length == nullBytes ? QByteArray() : QByteArray(at, bytes);
    at += bytes;
    answer = LRESULT(take<qint64>(at));
    return true;
}

// On a socket that does not block, a full buffer is waited out: an answer goes whole.
bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
            continue;
        }
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// A sender that sleeps on its answer waits, beyond the answer, for its own wake: on a virtual
// machine whose idle processor halts at once, a trace line's round trip to the tracer took 62
// µs, where it takes 28 when the sender first looks for the answer without sleeping. On a busy
// machine the look can keep the peer from the processor it was woken on and find nothing: a
// look that finds nothing is not made again for a while. None on one processor, where the
// peer cannot answer meanwhile, or for a send that may not wait at all.
constexpr std::chrono::microseconds kAnswerLook{80};
constexpr int kSendsAfterAnEmptyLook = 32;

// Whether the answer's first bytes, or the connection's end, came within the look.
bool answerCameWithin(int fd, std::chrono::microseconds look) {
    const auto until = std::chrono::steady_clock::now() + look;
    do {
        char first;
        if (::recv(fd, &first, 1, MSG_PEEK | MSG_DONTWAIT) >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return true;
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// Reads the answer's frame on a socket that blocks, each read waiting at most its receive
// time-out: one system call an answer, as the answer is the only frame the peer writes on a
// connection, one for each send, and it comes whole. Bytes beyond the frame put the
// connection out of step.
// A peer that ended while the message waited is gone, not slow: only the receive's time
// running out is a time-out.
enum class Answer { Read, TimedOut, Broken };

Answer readAnswer(int fd, QByteArray& body) {
    QByteArray got;
    for (;;) {
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Answer::TimedOut;
        if (n <= 0) return Answer::Broken;
        got.append(chunk, n);
        if (got.size() < 4) continue;
        const auto* head = reinterpret_cast<const unsigned char*>(got.constData());
        const quint32 size = (quint32(head[0]) << 24) | (quint32(head[1]) << 16) | (quint32(head[2]) << 8) | head[3];
        if (size > maxFrame || got.size() > qsizetype(4 + size)) return Answer::Broken;
        if (got.size() == qsizetype(4 + size)) {
            body = got.sliced(4);
            return Answer::Read;
        }
    }
}

// ---- The listening side.

class Listener : public QObject {
public:
    Listener(int fd, MessageSink sink) : m_fd(fd), m_sink(std::move(sink)), m_accept(fd, QSocketNotifier::Read) {
        connect(&m_accept, &QSocketNotifier::activated, this, [this] { acceptOne(); });
    }
    ~Listener() override {
        m_accept.setEnabled(false);
        for (const auto& c : std::as_const(m_connections)) {
            c->notifier->setEnabled(false);
            ::close(c->fd);
        }
        ::close(m_fd);
    }

private:
    struct Connection {
        int fd;
        QByteArray buffer;
        std::unique_ptr<QSocketNotifier> notifier;
        bool dispatching = false;  // a sent message's handler may run the event loop
    };

    void acceptOne() {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        if (!peerIsUser(fd)) {  // another user's process: not one of ours
            reportRefusedPeer(fd);
            ::close(fd);
            return;
        }
        auto c = std::make_shared<Connection>();
        c->fd = fd;
        c->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        std::weak_ptr<Connection> weak = c;
        connect(c->notifier.get(), &QSocketNotifier::activated, this, [this, weak] {
            if (auto c = weak.lock()) readFrom(c);
        });
        m_connections.insert(fd, c);
    }

    void drop(const std::shared_ptr<Connection>& c) {
        c->notifier->setEnabled(false);
        ::close(c->fd);
        m_connections.remove(c->fd);
    }

    void readFrom(std::shared_ptr<Connection> c) {
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(c->fd, chunk, sizeof chunk, 0);
            if (n > 0) {
                c->buffer.append(chunk, n);
                // A short read took all there was: what comes later wakes the notifier again,
                // so the sender waiting for its answer is not kept for a read that finds nothing.
                if (n < qsizetype(sizeof chunk)) break;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            dispatch(c);  // what arrived before the end still counts
            drop(c);
            return;
        }
        dispatch(c);
    }

    void dispatch(const std::shared_ptr<Connection>& c) {
        if (c->dispatching) return;
        c->dispatching = true;
        dispatchFrames(c);
        c->dispatching = false;
    }

    void dispatchFrames(const std::shared_ptr<Connection>& c) {
        while (c->buffer.size() >= 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(c->buffer.constData());
            const quint32 size = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
            if (size > maxFrame) {
                c->buffer.clear();
                return;
            }
            if (c->buffer.size() < qsizetype(4 + size)) return;
            quint8 kind;
            quint32 sequence;
            WireMessage m;
            LRESULT ignored;
            const bool parsed = parse(c->buffer.constData() + 4, size, kind, sequence, m, ignored);
            c->buffer.remove(0, 4 + size);
            if (!parsed) continue;
            if (kind == kindPost) {
                m_sink.post(m);
            } else if (kind == kindSend) {
                const LRESULT answer = m_sink.send(m);
                // The sender blocks on its socket for this answer.
                writeAll(c->fd, frame(kindAnswer, sequence, {}, answer));
            }
        }
    }

    int m_fd;
    MessageSink m_sink;
    QSocketNotifier m_accept;
    QHash<int, std::shared_ptr<Connection>> m_connections;
};

QMutex listenMutex;
Listener* g_listener = nullptr;
QString g_listenPath;

void removeSocketAtExit() {
    if (!g_listenPath.isEmpty()) ::unlink(QFile::encodeName(g_listenPath).constData());
}

// ---- The sending side: one connection per target process.

struct Outgoing {
    QMutex mutex;
    QHash<DWORD, int> fds;
    QHash<int, DWORD> receiveTimeouts;  // of each connection, as last set
    quint32 sequence = 0;
    int sendsWithoutLook = 0;  // left after a look that found nothing
};
Outgoing& outgoing() {
    static Outgoing o;
    return o;
}

// A connection to the process, made when missing. -1 with the last error set.
int connectionTo(Outgoing& o, DWORD pid) {
    if (const int fd = o.fds.value(pid, -1); fd >= 0) return fd;
    sockaddr_un address;
    const QString path = socketPath(pid);
    if (!fillAddress(path, address)) {
        SetLastError(error::NOT_CONNECTED);
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        SetLastError(error::NOT_CONNECTED);
        return -1;
    }
    if (!peerIsUser(fd)) {
        ::close(fd);
        SetLastError(error::ACCESS_DENIED);
        return -1;
    }
    o.fds.insert(pid, fd);
    return fd;
}

void forget(Outgoing& o, DWORD pid) {
    const int fd = o.fds.take(pid);
    o.receiveTimeouts.remove(fd);
    if (fd >= 0) ::close(fd);
}

// The wait for an answer, set on the connection only when it changes: every trace line is a
// send with the same wait. INFINITE waits without limit.
bool setReceiveTimeout(Outgoing& o, int fd, DWORD timeoutMs) {
    if (const auto set = o.receiveTimeouts.constFind(fd); set != o.receiveTimeouts.cend() && *set == timeoutMs) return true;
    timeval wait{};
    if (timeoutMs != INFINITE) {
        wait.tv_sec = time_t(timeoutMs / 1000);
        wait.tv_usec = suseconds_t(timeoutMs % 1000) * 1000;
        if (timeoutMs == 0) wait.tv_usec = 1;  // zero would mean no limit
    }
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0) return false;
    o.receiveTimeouts.insert(fd, timeoutMs);
    return true;
}

// The look for the answer before the read sleeps on it, where it is worth making.
void lookForTheAnswer(Outgoing& o, int fd, DWORD timeoutMs) {
    static const bool severalProcessors = ::sysconf(_SC_NPROCESSORS_ONLN) > 1;
    if (!severalProcessors || timeoutMs == 0) return;
    if (o.sendsWithoutLook > 0) {
        --o.sendsWithoutLook;
        return;
    }
    if (!answerCameWithin(fd, kAnswerLook)) o.sendsWithoutLook = kSendsAfterAnEmptyLook;
}

}  // namespace

qint64 expectedPeerUid() {
    const qint64 uid = g_expectedUid;
    return uid >= 0 ? uid : qint64(::getuid());
}

void setExpectedPeerUid(qint64 uid) {
    g_expectedUid = uid;
    Outgoing& o = outgoing();
    QMutexLocker lock(&o.mutex);
    for (const int fd : std::as_const(o.fds)) ::close(fd);
    o.fds.clear();
    o.receiveTimeouts.clear();
}

void listenForMessages(const MessageSink& sink) {
    QMutexLocker lock(&listenMutex);
    const QString path = socketPath(DWORD(::getpid()));
    if (g_listener && path == g_listenPath) return;
    // The runtime folder has changed (a test's private one): listen where peers look now.
    delete g_listener;
    g_listener = nullptr;
    sockaddr_un address;
    if (!fillAddress(path, address)) return;
    ::unlink(QFile::encodeName(path).constData());  // left by an ended process of the same id
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // The sockets folder is private, so no one else reaches the socket in the moment
    // between bind and chmod; the process-wide umask is left alone for the other threads.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::chmod(address.sun_path, 0600) == 0;
    if (!bound || ::listen(fd, 64) != 0) {
        ::close(fd);
        return;
    }
    if (g_listenPath.isEmpty()) std::atexit(removeSocketAtExit);
    else ::unlink(QFile::encodeName(g_listenPath).constData());
    g_listenPath = path;
    g_listener = new Listener(fd, sink);  // lives as long as the process
}

BOOL postRemote(DWORD pid, const WireMessage& message) {
    Outgoing& o = outgoing();
    QMutexLocker lock(&o.mutex);
    // A connection the peer has closed is made anew once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = connectionTo(o, pid);
        if (fd < 0) return FALSE;
        if (writeAll(fd, frame(kindPost, ++o.sequence, message))) return TRUE;
        forget(o, pid);
    }
    SetLastError(error::NOT_CONNECTED);
    return FALSE;
}

bool sendRemote(DWORD pid, const WireMessage& message, DWORD timeoutMs, LRESULT& result) {
    Outgoing& o = outgoing();
    QMutexLocker lock(&o.mutex);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = connectionTo(o, pid);
        if (fd < 0) return false;
        const quint32 sequence = ++o.sequence;
        if (!writeAll(fd, frame(kindSend, sequence, message))) {
            forget(o, pid);
            continue;
        }
        QByteArray body;
        const bool timed = setReceiveTimeout(o, fd, timeoutMs);
        if (timed) lookForTheAnswer(o, fd, timeoutMs);
        const Answer answer = timed ? readAnswer(fd, body) : Answer::TimedOut;
        if (answer != Answer::Read) {
            // No answer: the connection's later bytes would be out of step.
            forget(o, pid);
            SetLastError(answer == Answer::TimedOut ? error::TIMEOUT : error::NOT_CONNECTED);
            return false;
        }
        quint8 kind;
        quint32 answered;
        WireMessage ignored;
        if (!parse(body.constData(), body.size(), kind, answered, ignored, result) || kind != kindAnswer ||
            answered != sequence) {
            forget(o, pid);
            SetLastError(error::INVALID_DATA);
            return false;
        }
        return true;
    }
    SetLastError(error::NOT_CONNECTED);
    return false;
}

}  // namespace win::detail

namespace win {

void setRefusedPeerHandler(RefusedPeerHandler handler) { detail::refusedPeerHandler() = std::move(handler); }

}  // namespace win

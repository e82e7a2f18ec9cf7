#include "CurlExchange.h"
#include "MaskedSecret.h"

#include <QList>

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <tuple>

namespace http {

namespace {

// Silence is the slowest speed: the window never ends an exchange sooner than the silence
// limits would, so a server that thinks quietly has as long as they allow.
qint32 lowSpeedWindow(const Timeouts& t) {
    const qint32 silenceSeconds = (std::max(t.sendMs, t.receiveMs) + 999) / 1000;
    return std::max(t.lowSpeedSeconds, silenceSeconds);
}

// The authorities a transfer trusts: the system's, as libcurl would read them, and the extra
// file's. Read once for each extra file (a changed file is read again) and kept a day, as
// libcurl keeps its own: each transfer has a multi handle of its own, so libcurl's cache never
// served, and reading the system's bundle took most of a connection's set-up (about 240
// million instructions here). The store is shared, never added to.
X509_STORE* newTrustStore(const QByteArray& extraCaFile) {
    X509_STORE* store = X509_STORE_new();
    const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
    bool loaded = store != nullptr;
    if (loaded && (curl->cainfo || curl->capath)) loaded = X509_STORE_load_locations(store, curl->cainfo, curl->capath) == 1;
    if (loaded && !extraCaFile.isEmpty()) loaded = X509_STORE_load_file(store, extraCaFile.constData()) == 1;
    if (!loaded) {
        X509_STORE_free(store);
        return nullptr;
    }
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);  // as libcurl sets its store
    return store;
}

X509_STORE* trustStore(const QByteArray& extraCaFile) {
    struct Kept {
        X509_STORE* store = nullptr;
        std::chrono::steady_clock::time_point since;
    };
    static std::mutex lock;
    static std::map<std::tuple<QByteArray, qint64, quint64>, Kept> kept;
    struct stat status {};
    if (extraCaFile.isEmpty() || ::stat(extraCaFile.constData(), &status) != 0) status = {};
    const qint64 changed = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> held(lock);
    Kept& k = kept[{extraCaFile, changed, quint64(status.st_ino)}];
    if (k.store && now - k.since > std::chrono::hours(24)) {
        X509_STORE_free(k.store);
        k.store = nullptr;
    }
    if (!k.store) k = {newTrustStore(extraCaFile), now};
    return k.store;
}

}  // namespace

QString extraCaFileSetting() { return QString::fromLocal8Bit(qgetenv("QUILLON_CA_FILE")); }

CurlExchange::CurlExchange(Options options, Callbacks callbacks)
    : m_options(std::move(options)), m_callbacks(std::move(callbacks)) {
    static const bool libraryReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!libraryReady || !(m_easy = curl_easy_init())) return;
    CURL* e = m_easy;
    const Options& o = m_options;
    curl_easy_setopt(e, CURLOPT_URL, o.url.constData());
    if (!o.agent.isEmpty()) curl_easy_setopt(e, CURLOPT_USERAGENT, o.agent.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, o.http10 ? long(CURL_HTTP_VERSION_1_0) : long(CURL_HTTP_VERSION_1_1));
    if (o.freshConnection) curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    if (o.post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, o.body.constData());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(o.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (o.followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }

    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The store comes from trustStore, so libcurl reads no bundle of its own.
    curl_easy_setopt(e, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    curl_easy_setopt(e, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &CurlExchange::onSslContext);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);

    const Timeouts& t = o.timeouts;
    if (t.connectMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectMs));
    if (t.exchangeMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t.exchangeMs));
    if (t.lowSpeedBytesPerSecond > 0 && t.lowSpeedSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, long(t.lowSpeedBytesPerSecond));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(lowSpeedWindow(t)));
    }
    // An announced length past the bound (or past any number) fails before the body.
    if (o.maxAnswerBytes > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxAnswerBytes));

    // No interim "100 Continue" round: the body goes with the head.
    m_headerList = curl_slist_append(m_headerList, "Expect:");
    for (const QByteArray& line : o.headers) m_headerList = curl_slist_append(m_headerList, line.constData());
    // Basic login made here rather than by the client library, which would keep the
    // password in its handle and in buffers it frees without clearing: only the encoded
    // line reaches it, and every plain copy is wiped now, the line's when the exchange ends.
    if (!o.login.isEmpty()) {
        QByteArray pair;
        pair.reserve(o.login.size() + 1 + o.password.size());
        pair.append(o.login).append(':').append(o.password);
        QByteArray line;
        line.reserve(21 + (pair.size() + 2) / 3 * 4 + 1);
        line.append("Authorization: Basic ").append(pair.toBase64());
        MaskedSecret::wipe(pair);
        MaskedSecret::wipe(m_options.password);
        m_headerList = curl_slist_append(m_headerList, line.constData());
        MaskedSecret::wipe(line);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headerList);

    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlExchange::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlExchange::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlExchange::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    if (m_callbacks.connecting) {
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &CurlExchange::onOpenSocket);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, this);
    }
    if (m_callbacks.connected) {
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &CurlExchange::onConnected);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, this);
    }
}

CurlExchange::~CurlExchange() {
    MaskedSecret::wipe(m_options.password);
    if (m_easy) curl_easy_cleanup(m_easy);
    for (curl_slist* header = m_headerList; header; header = header->next)
        if (std::strncmp(header->data, "Authorization:", 14) == 0) {
            volatile char* data = header->data;
            for (size_t i = 0; data[i]; ++i) data[i] = 0;
        }
    if (m_headerList) curl_slist_free_all(m_headerList);
}

long CurlExchange::responseCode() const {
    long code = 0;
    if (m_easy) curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// The client library refuses a head line past its own bound as if memory had run out
// (newer versions say so, for the head as a whole).
bool CurlExchange::headerRefused(CURLcode reported) const {
    return (reported == CURLE_OUT_OF_MEMORY && !m_headEnded) ||
           std::strstr(m_errorBuffer, "Too large response headers") != nullptr;
}

CURLcode CurlExchange::outcome(CURLcode reported) const {
    if (m_conflictingLengths && reported == CURLE_WRITE_ERROR) return CURLE_WEIRD_SERVER_REPLY;
    m_headRefused = headerRefused(reported);
    if (m_headRefused) return CURLE_FILESIZE_EXCEEDED;
    return m_tooLarge && reported == CURLE_WRITE_ERROR ? CURLE_FILESIZE_EXCEEDED : reported;
}

QString CurlExchange::describe(CURLcode outcome) const {
    if (m_conflictingLengths && outcome == CURLE_WEIRD_SERVER_REPLY)
        return QStringLiteral("The answer's Content-Length fields disagree");
    if (outcome == CURLE_FILESIZE_EXCEEDED && m_headRefused)
        return QStringLiteral("The answer's head is larger than the client accepts");
    if (outcome == CURLE_FILESIZE_EXCEEDED)
        return QStringLiteral("The answer is larger than the limit of %1 bytes").arg(m_options.maxAnswerBytes);
    return m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer) : QString::fromUtf8(curl_easy_strerror(outcome));
}

void CurlExchange::setErrorText(const QString& text) {
    const QByteArray bytes = text.toUtf8().left(CURL_ERROR_SIZE - 1);
    std::memcpy(m_errorBuffer, bytes.constData(), size_t(bytes.size()));
    m_errorBuffer[bytes.size()] = 0;
}

size_t CurlExchange::onHeader(char* data, size_t size, size_t count, void* self) {
    auto& x = *static_cast<CurlExchange*>(self);
    const QByteArray line(data, qsizetype(size * count));
    // Lengths that disagree leave the body's end, and so the next answer's start, a guess:
    // the answer is refused (each head, after an interim one, counts on its own).
    if (line.startsWith("HTTP/")) {
        x.m_announcedLength.reset();
        x.m_headEnded = false;
    }
    if (line == "\r\n" || line == "\n") x.m_headEnded = true;
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0) {
        for (const QByteArray& value : line.mid(colon + 1).split(',')) {
            const QByteArray length = value.trimmed();
            if (x.m_announcedLength && *x.m_announcedLength != length) {
                x.m_conflictingLengths = true;
                return 0;
            }
            x.m_announcedLength = length;
        }
    }
    if (x.m_callbacks.header) x.m_callbacks.header(line);
    return size * count;
}

size_t CurlExchange::onBody(char* data, size_t size, size_t count, void* self) {
    auto& x = *static_cast<CurlExchange*>(self);
    const size_t length = size * count;
    if (x.m_options.maxAnswerBytes > 0 && x.m_received + qint64(length) > x.m_options.maxAnswerBytes) {
        x.m_tooLarge = true;
        return 0;
    }
    const size_t taken = x.m_callbacks.body ? x.m_callbacks.body(data, length) : length;
    if (taken == length) x.m_received += qint64(length);
    return taken;
}

int CurlExchange::onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded) {
    auto& x = *static_cast<CurlExchange*>(self);
    if (x.m_callbacks.progress) x.m_callbacks.progress(downloaded, uploadTotal, uploaded);
    return 0;
}

curl_socket_t CurlExchange::onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    static_cast<CurlExchange*>(self)->m_callbacks.connecting();
    return ::socket(address->family, address->socktype, address->protocol);
}

int CurlExchange::onConnected(void* self, char*, char*, int, int) {
    static_cast<CurlExchange*>(self)->m_callbacks.connected();
    return CURL_PREREQFUNC_OK;
}

CURLcode CurlExchange::onSslContext(CURL*, void* context, void* self) {
    X509_STORE* store = trustStore(static_cast<CurlExchange*>(self)->m_options.extraCaFile.toLocal8Bit());
    if (!store) return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), store);
    return CURLE_OK;
}

}  // namespace http

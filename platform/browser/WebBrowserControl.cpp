#include "platform/browser/WebBrowserControl.h"

#include "platform/word/Application.h"
#include "platform/word/StoryView.h"

#include <QAuthenticator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace browser {
namespace {

const QString blankPage = QStringLiteral("about:blank");
constexpr int transferTimeoutMs = 60000;

bool isWeb(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool live(const std::weak_ptr<bool>& alive) {
    const std::shared_ptr<bool> flag = alive.lock();
    return flag && *flag;
}

bool isBlank(const QUrl& address) { return address.toString().compare(blankPage, Qt::CaseInsensitive) == 0; }

void addHeaders(QNetworkRequest& request, const QString& headers) {
    for (const QString& line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        request.setRawHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
    }
}

void addCaFile(QNetworkRequest& request) {
    const QString file = QString::fromLocal8Bit(qgetenv("QUILLON_CA_FILE"));
    if (file.isEmpty()) return;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(file));
    request.setSslConfiguration(tls);
}

bool isWordContent(const QString& contentType, const QByteArray& body) {
    const QString type = contentType.toLower();
    return type.contains(QLatin1String("msword")) || type.contains(QLatin1String("rtf")) || body.startsWith("{\\rtf");
}

// The name a downloaded document keeps: the address's last segment when it is a plain file
// name, so a path in the address never reaches the file system.
QString downloadName(const QUrl& address) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9 ._-]{0,99}$"));
    const QString name = QFileInfo(address.path()).fileName();
    return plain.match(name).hasMatch() ? name : QStringLiteral("document.rtf");
}

}  // namespace

bool sameServer(const QUrl& address, const QUrl& server) {
    return isWeb(address) && address.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0 &&
           !address.host().isEmpty() && address.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
           address.port(address.scheme().toLower() == QLatin1String("https") ? 443 : 80) ==
               server.port(server.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

WebBrowserControl::WebBrowserControl(QWidget* parent)
    : QWidget(parent), m_network(new QNetworkAccessManager(this)), m_stack(new QStackedLayout(this)),
      m_view(new QTextBrowser(this)) {
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_view->setOpenLinks(false);
    m_view->installEventFilter(this);
    m_stack->addWidget(m_view);
    setFocusProxy(m_view);
    connect(m_view, &QTextBrowser::anchorClicked, this, &WebBrowserControl::linkClicked);
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                // One answer per exchange: a refused login ends in the server's refusal.
                if (m_user.isEmpty() || !sameServer(reply->url(), m_credentialServer) ||
                    reply->property("quillonAnswered").toBool())
                    return;
                reply->setProperty("quillonAnswered", true);
                authenticator->setUser(m_user);
                authenticator->setPassword(m_password);
            });
}

WebBrowserControl::~WebBrowserControl() {
    *m_alive = false;
    if (m_reply) m_reply->abort();
    closeWordDocument();
}

void WebBrowserControl::SetCredentials(const QUrl& server, const QString& user, const QString& password) {
    m_credentialServer = server;
    m_user = user;
    m_password = password;
}

void WebBrowserControl::Navigate2(const QString& address, const QString& headers) {
    start({QUrl(address.trimmed()), headers}, Move::New);
}

void WebBrowserControl::GoBack() {
    if (CanGoBack()) start(m_history[m_index - 1], Move::Back);
}

void WebBrowserControl::GoForward() {
    if (CanGoForward()) start(m_history[m_index + 1], Move::Forward);
}

void WebBrowserControl::Refresh() {
    if (m_index >= 0) start(m_history[m_index], Move::Refresh);
}

void WebBrowserControl::Stop() {
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_readyState = Complete;
}

void WebBrowserControl::start(const Entry& entry, Move move) {
    const std::weak_ptr<bool> alive = m_alive;
    bool cancel = false;
    BeforeNavigate2.fire(entry.address.toString(), cancel);
    if (!live(alive)) return;
    if (cancel) {
        // A redirect refused here ends the navigation it belonged to.
        if (move == Move::Redirect) m_readyState = Complete;
        return;
    }
    Stop();
    m_pending = entry;
    m_downloading = false;
    if (move != Move::Redirect) m_pendingMove = move;
    if (isBlank(entry.address) || !isWeb(entry.address)) {
        // Nothing to fetch: the blank page, or an address of no web server, which fails.
        QMetaObject::invokeMethod(
            this,
            [this, address = entry.address] {
                if (!isBlank(address)) {
                    const std::weak_ptr<bool> alive = m_alive;
                    NavigateError.fire(address.toString(), 0);
                    if (!live(alive)) return;
                    display(address, QByteArrayLiteral("This address cannot be opened here."), QStringLiteral("text/plain"));
                    return;
                }
                display(address, {}, QStringLiteral("text/html"));
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(entry.address);
    addHeaders(request, entry.headers);
    addCaFile(request);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    m_readyState = Loading;
    m_downloading = true;
    DownloadBegin.fire();
    if (!live(alive)) return;
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (received > maxPageBytes) return reply->abort();
        ProgressChange.fire(qint32(qMin<qint64>(received, maxPageBytes)), qint32(qBound<qint64>(-1, total, maxPageBytes)));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void WebBrowserControl::finished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != m_reply) return;
    m_reply = nullptr;
    const std::weak_ptr<bool> alive = m_alive;
    const QUrl address = m_pending.address;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status >= 300 && status < 400 && location.isValid()) {
        const QUrl next = address.resolved(location);
        start({next, sameServer(next, address) ? m_pending.headers : QString()}, Move::Redirect);
        return;
    }
    const QByteArray body = reply->bytesAvailable() <= maxPageBytes ? reply->readAll() : QByteArray();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        NavigateError.fire(address.toString(), status);
        if (!live(alive)) return;
        display(address, body.isEmpty() ? reply->errorString().toUtf8() : body,
             body.isEmpty() ? QStringLiteral("text/plain") : reply->header(QNetworkRequest::ContentTypeHeader).toString());
        return;
    }
    display(address, body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
}

void WebBrowserControl::display(const QUrl& address, const QByteArray& body, const QString& contentType) {
    closeWordDocument();
    m_page = std::make_shared<PageDocument>();
    if (isWordContent(contentType, body) && m_wordServer && m_wordServer()) {
        showWordDocument(address, body);
    } else if (contentType.contains(QLatin1String("html"), Qt::CaseInsensitive)) {
        const QString html = QString::fromUtf8(body);
        m_page = PageDocument::parse(html);
        m_view->setHtml(html);
        m_type = QStringLiteral("HTML Document");
    } else {
        m_view->setPlainText(QString::fromUtf8(body));
        m_type = QStringLiteral("Text Document");
    }
    if (m_wordDocument) m_stack->setCurrentWidget(m_documentView);
    else m_stack->setCurrentWidget(m_view);
    switch (m_pendingMove) {
    case Move::New:
    case Move::Redirect:
        m_history.erase(m_history.begin() + (m_index + 1), m_history.end());
        m_history.append({address, m_pending.headers});
        m_index = m_history.size() - 1;
        break;
    case Move::Back: --m_index; break;
    case Move::Forward: ++m_index; break;
    case Move::Refresh: break;
    }
    m_location = address;
    complete(address);
}

void WebBrowserControl::showWordDocument(const QUrl& address, const QByteArray& body) {
    try {
        if (!m_downloads) m_downloads = std::make_unique<QTemporaryDir>();
        const QString path = m_downloads->filePath(downloadName(address));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size()) throw 0;
        file.close();
        m_wordDocument = m_wordServer()->Documents().Open(path, false);
        auto* view = new word::StoryView(*m_wordDocument, this);
        view->setReadOnly(true);
        view->installEventFilter(this);
        m_documentView = view;
        m_stack->addWidget(view);
        m_type = QStringLiteral("Word Document");
    } catch (...) {
        closeWordDocument();
        m_view->setPlainText(QStringLiteral("The document could not be opened."));
        m_type = QStringLiteral("Text Document");
    }
}

void WebBrowserControl::complete(const QUrl& address) {
    const std::weak_ptr<bool> alive = m_alive;
    CommandStateChange.fire(NavigateBack, CanGoBack());
    if (!live(alive)) return;
    CommandStateChange.fire(NavigateForward, CanGoForward());
    if (!live(alive)) return;
    m_readyState = Interactive;
    NavigateComplete2.fire(address.toString());
    if (!live(alive)) return;
    if (std::exchange(m_downloading, false)) {
        DownloadComplete.fire();
        if (!live(alive)) return;
    }
    m_readyState = Complete;
    DocumentComplete.fire(address.toString());
}

void WebBrowserControl::closeWordDocument() {
    if (m_documentView) delete m_documentView.data();
    if (!m_wordDocument) return;
    const word::DocumentPtr document = std::move(m_wordDocument);
    try {
        document->Close(false);
    } catch (...) {
        // A word processor that died took the document with it.
    }
}

void WebBrowserControl::linkClicked(const QUrl& link) { Navigate2(m_location.resolved(link).toString(), {}); }

void WebBrowserControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    GotFocus.fire();
}

void WebBrowserControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    LostFocus.fire();
}

bool WebBrowserControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) GotFocus.fire();
    else if (event->type() == QEvent::FocusOut) LostFocus.fire();
    return QWidget::eventFilter(watched, event);
}

}  // namespace browser

/*
 * Loads a page from the network or a local file, shows it as HTML, plain text or a Word document,
 * and keeps the history. A navigation passes through start, which asks permission and drops the
 * running load, then through finished or a queued call, and ends in display, where the history is
 * updated according to the pending move. A redirect goes back into start. Event handlers may
 * destroy the control, so code that goes on after firing an event takes the alive flag beforehand
 * and tests it afterwards.
 */
#include "platform/browser/ModelBrowserControl.h"

#include "platform/browser/ExtraTrust.h"

#include <QAuthenticator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextBrowser>

namespace browser {
namespace {

constexpr int transferTimeoutMs = 60000;

// Splits at the first colon only, so a value may contain more: "A: b:c" sets A to "b:c". A line
// without a colon, or with nothing before it, is skipped.
void addHeaders(QNetworkRequest& request, const QString& headers) {
    for (const QString& line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        request.setRawHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
    }
}

void addCaFile(QNetworkRequest& request) {
    const QString file = extraCaFile();
    if (file.isEmpty()) return;
    // The authorities are added to a copy of the default configuration, for this request alone.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(file));
    request.setSslConfiguration(tls);
}

// The body is looked at too, so RTF sent under some other content type is still recognized.
bool isWordContent(const QString& contentType, const QByteArray& body) {
    const QString type = contentType.toLower();
    return type.contains(QLatin1String("msword")) || type.contains(QLatin1String("rtf")) || body.startsWith("{\\rtf");
}

}  // namespace

ModelBrowserControl::ModelBrowserControl(QWidget* parent)
    : WebBrowserControl(parent), m_network(new QNetworkAccessManager(this)), m_view(new QTextBrowser(this)) {
    // The view must not follow links itself; a click has to go through linkClicked to be subject
    // to mayNavigate and enter the history.
    m_view->setOpenLinks(false);
    setPageView(m_view);
    connect(m_view, &QTextBrowser::anchorClicked, this, &ModelBrowserControl::linkClicked);
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                // One answer per exchange: a refused login ends in the server's refusal.
                if (reply->property("quillonAnswered").toBool()) return;
                // The mark sits on the reply, so a redirect, which makes a new reply, can be
                // answered again.
                if (answerChallenge(reply->url(), authenticator)) reply->setProperty("quillonAnswered", true);
            });
}

ModelBrowserControl::~ModelBrowserControl() {
    if (m_reply) m_reply->abort();
}

void ModelBrowserControl::Navigate2(const QString& address, const QString& headers) {
    start({QUrl(address.trimmed()), headers}, Move::New);
}

void ModelBrowserControl::GoBack() {
    // The index is left alone here and moves in display, so a step that is refused or stopped does
    // not lose the place in the history.
    if (CanGoBack()) start(m_history[m_index - 1], Move::Back);
}

void ModelBrowserControl::GoForward() {
    if (CanGoForward()) start(m_history[m_index + 1], Move::Forward);
}

void ModelBrowserControl::Refresh() {
    if (m_index >= 0) start(m_history[m_index], Move::Refresh);
}

void ModelBrowserControl::Stop() {
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    // Both the pointer and the connections go before abort(), which emits finished at once;
    // finished() would otherwise show an error page for a load that was dropped on purpose.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_readyState = Complete;
}

void ModelBrowserControl::start(const Entry& entry, Move move) {
    // Taken before mayNavigate, after which the control may be gone and its state must not be
    // touched.
    const std::weak_ptr<bool> flag = aliveFlag();
    if (!mayNavigate(entry.address)) {
        // A redirect refused here ends the navigation it belonged to.
        if (alive(flag) && move == Move::Redirect) m_readyState = Complete;
        return;
    }
    // Comes after the permission, so a refused navigation leaves a running load undisturbed.
    Stop();
    m_pending = entry;
    m_downloading = false;
    // A redirect keeps the move that began the chain: going back to a page that redirects still
    // steps the index back by one instead of adding an entry.
    if (move != Move::Redirect) m_pendingMove = move;
    // The call below is queued, so the caller returns before the page is shown, as with a network
    // load. With this as its context, it is dropped if the control is destroyed first.
    if (!isWeb(entry.address)) {
        // Nothing to fetch: the blank page, the local page read from its file, or an address
        // of no web server, which fails.
        QMetaObject::invokeMethod(
            this,
            [this, address = entry.address] {
                if (isLocalPage(address)) return displayLocalPage(address);
                if (!isBlank(address)) {
                    const std::weak_ptr<bool> flag = aliveFlag();
                    NavigateError.fire(address.toString(), 0);
                    if (!alive(flag)) return;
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
    // Redirects are followed in finished, so that each hop passes mayNavigate and the headers can
    // be left behind when the server changes.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    m_readyState = Loading;
    m_downloading = true;
    DownloadBegin.fire();
    // m_network is a child of the control and would be gone with it.
    if (!alive(flag)) return;
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // Stops an oversized body while it is still arriving; the abort reaches finished() as an
        // error.
        if (received > maxPageBytes) return reply->abort();
        // Clamped before the cast to 32 bits. A total of -1, Qt's value for an unknown length,
        // passes through unchanged.
        ProgressChange.fire(qint32(qMin<qint64>(received, maxPageBytes)), qint32(qBound<qint64>(-1, total, maxPageBytes)));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void ModelBrowserControl::finished(QNetworkReply* reply) {
    // Deferred, because this runs inside the reply's own signal and the reply is still read below.
    reply->deleteLater();
    if (reply != m_reply) return;
    m_reply = nullptr;
    const std::weak_ptr<bool> flag = aliveFlag();
    const QUrl address = m_pending.address;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status >= 300 && status < 400 && location.isValid()) {
        // The target may be relative: "/b" sent from a page at "/a/c" leads to "/b" on the same
        // server.
        const QUrl next = address.resolved(location);
        // The caller's headers go along only while the server stays the same, as they may carry
        // something meant for it alone.
        start({next, sameServer(next, address) ? m_pending.headers : QString()}, Move::Redirect);
        return;
    }
    // A body over the limit is dropped whole, not cut, and counts as empty below.
    const QByteArray body = reply->bytesAvailable() <= maxPageBytes ? reply->readAll() : QByteArray();
    // The server's own error page is shown if it sent one, else Qt's error text. The status is 0
    // when no HTTP answer came, as a missing attribute converts to 0.
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        NavigateError.fire(address.toString(), status);
        if (!alive(flag)) return;
        display(address, body.isEmpty() ? reply->errorString().toUtf8() : body,
             body.isEmpty() ? QStringLiteral("text/plain") : reply->header(QNetworkRequest::ContentTypeHeader).toString());
        return;
    }
    display(address, body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
}

void ModelBrowserControl::display(const QUrl& address, const QByteArray& body, const QString& contentType) {
    closeWordDocument();
    // A fresh empty document, so that a text or Word page does not keep the elements of the page
    // before it.
    m_page = std::make_shared<PageDocument>();
    // Without a Word server, such content falls through to the branches below, and RTF sent under
    // its own type appears as its source text.
    if (isWordContent(contentType, body) && wordServerReady()) {
        openWordDocument(address, body);
    } else if (contentType.contains(QLatin1String("html"), Qt::CaseInsensitive)) {
        const QString html = QString::fromUtf8(body);
        m_page = PageDocument::parse(html);
        m_view->setHtml(html);
        m_type = QStringLiteral("HTML Document");
        showPageView();
    } else {
        m_view->setPlainText(QString::fromUtf8(body));
        m_type = QStringLiteral("Text Document");
        showPageView();
    }
    // With A, B and C in the history and the index at 0, a new page D drops B and C and leaves A
    // and D with the index at 1. Error pages come through here as well, so a failed address gets
    // its entry and Refresh tries it again.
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

void ModelBrowserControl::displayLocalPage(const QUrl& address) {
    QFile file(address.toLocalFile());
    // The size is checked before reading, so an oversized file is not pulled into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxPageBytes) {
        const std::weak_ptr<bool> flag = aliveFlag();
        NavigateError.fire(address.toString(), 0);
        if (!alive(flag)) return;
        return display(address, QByteArrayLiteral("The page could not be read."), QStringLiteral("text/plain"));
    }
    display(address, file.readAll(), QStringLiteral("text/html"));
}

void ModelBrowserControl::openWordDocument(const QUrl& address, const QByteArray& body) {
    const QString path = downloadPath(address);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size()) {
        // Closed first, so that the bytes are written out before the document is opened by its
        // path. A short write never gets here and ends in the message below.
        file.close();
        if (showWordDocument(path)) return;
    }
    m_view->setPlainText(QStringLiteral("The document could not be opened."));
    m_type = QStringLiteral("Text Document");
    showPageView();
}

void ModelBrowserControl::linkClicked(const QUrl& link) {
    // The page's base may itself be relative. On a page at "/a/p.html" with the base "docs/", the
    // link "x.html" leads to "/a/docs/x.html".
    const QUrl base = m_location.resolved(m_page->base());
    Navigate2(base.resolved(link).toString(), {});
}

}  // namespace browser

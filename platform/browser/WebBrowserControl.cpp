/*
 * Holds what both kinds of browser control share: the rules for which addresses open, the login
 * for one server, the Word document view and the order of the completion events. Page view and
 * document view lie in one stack, and a derived class switches between them through showPageView()
 * and showWordDocument(). Handlers of the events may delete the control, so code that goes on
 * after firing first tests a shared life flag.
 */
#include "platform/browser/WebBrowserControl.h"

#include "platform/word/Application.h"
#include "platform/word/StoryView.h"

#include <QAuthenticator>
#include <QEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTemporaryDir>

namespace browser {
namespace {

const QString blankPage = QStringLiteral("about:blank");

// The name a downloaded document keeps: the address's last segment when it is a plain file
// name, so a path in the address never reaches the file system.
QString downloadName(const QUrl& address) {
    // The first character must be a letter or digit, which rules out "..". "/docs/My%20Form.doc"
    // gives "My Form.doc", while "/docs/" has no last segment and gives "document.rtf".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9 ._-]{0,99}$"));
    const QString name = QFileInfo(address.path()).fileName();
    return plain.match(name).hasMatch() ? name : QStringLiteral("document.rtf");
}

}  // namespace

bool isWeb(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isBlank(const QUrl& address) { return address.toString().compare(blankPage, Qt::CaseInsensitive) == 0; }

bool sameServer(const QUrl& address, const QUrl& server) {
    return isWeb(address) && address.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0 &&
           !address.host().isEmpty() && address.host().compare(server.host(), Qt::CaseInsensitive) == 0 &&
           address.port(address.scheme().toLower() == QLatin1String("https") ? 443 : 80) ==
               server.port(server.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

WebBrowserControl::WebBrowserControl(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this)) {
    m_stack->setContentsMargins(0, 0, 0, 0);
}

// The flag falls before the document closes, so code still waiting on an event sees the control as
// gone from here on.
WebBrowserControl::~WebBrowserControl() {
    *m_alive = false;
    closeWordDocument();
}

void WebBrowserControl::setPageView(QWidget* view) {
    m_pageView = view;
    // The view takes the focus in the control's place, so its focus events are watched to raise
    // GotFocus and LostFocus.
    view->installEventFilter(this);
    m_stack->addWidget(view);
    setFocusProxy(view);
}

void WebBrowserControl::showPageView() { m_stack->setCurrentWidget(m_pageView); }

void WebBrowserControl::SetCredentials(const QUrl& server, const QString& user, const http::MaskedSecret& password) {
    m_credentialServer = server;
    m_user = user;
    m_password = password;
}

// Until a local page is set, its address is empty and no file passes.
bool WebBrowserControl::isLocalPage(const QUrl& address) const {
    return address.isLocalFile() && m_localPage.isLocalFile() &&
           QFileInfo(address.toLocalFile()).absoluteFilePath() == QFileInfo(m_localPage.toLocalFile()).absoluteFilePath();
}

bool WebBrowserControl::MayOpen(const QUrl& address) const { return isWeb(address) || isBlank(address) || isLocalPage(address); }

bool WebBrowserControl::answerChallenge(const QUrl& address, QAuthenticator* authenticator) const {
    // An empty user name means there is no login to give.
    if (m_user.isEmpty() || !sameServer(address, m_credentialServer)) return false;
    authenticator->setUser(m_user);
    m_password.withText([&](const QString& password) { authenticator->setPassword(password); });
    return true;
}

bool WebBrowserControl::alive(const std::weak_ptr<bool>& flag) const {
    const std::shared_ptr<bool> live = flag.lock();
    return live && *live;
}

bool WebBrowserControl::mayNavigate(const QUrl& address) {
    // Taken before the event, because a handler may delete the control; the result is then false,
    // and the caller must touch no member.
    const std::weak_ptr<bool> flag = m_alive;
    bool cancel = false;
    BeforeNavigate2.fire(address.toString(), cancel);
    return alive(flag) && !cancel;
}

QString WebBrowserControl::downloadPath(const QUrl& address) {
    // The folder is made at the first download and goes with the control. Addresses with the same
    // last segment share one path in it.
    if (!m_downloads) m_downloads = std::make_unique<QTemporaryDir>();
    return m_downloads->filePath(downloadName(address));
}

bool WebBrowserControl::showWordDocument(const QString& path) {
    // The old document goes first, so it is closed even when the new one cannot be opened.
    closeWordDocument();
    if (!wordServerReady()) return false;
    try {
        m_wordDocument = m_wordServer()->Documents().Open(path, false);
        auto* view = new word::StoryView(*m_wordDocument, this);
        view->setReadOnly(true);
        view->installEventFilter(this);
        m_documentView = view;
        m_stack->addWidget(view);
        m_stack->setCurrentWidget(view);
        m_type = QStringLiteral("Word Document");
        return true;
    } catch (...) {
        // Opening or building the view may have thrown halfway; this clears whatever was already
        // set.
        closeWordDocument();
        return false;
    }
}

void WebBrowserControl::closeWordDocument() {
    // The view was built on the document, so it has to go before the document closes.
    if (m_documentView) delete m_documentView.data();
    if (!m_wordDocument) return;
    // The document leaves the member before Close runs, so the control no longer holds it whatever
    // Close does.
    const word::DocumentPtr document = std::move(m_wordDocument);
    try {
        document->Close(false);
    } catch (...) {
        // A word processor that died took the document with it.
    }
}

void WebBrowserControl::complete(const QUrl& address) {
    const std::weak_ptr<bool> flag = m_alive;
    CommandStateChange.fire(NavigateBack, CanGoBack());
    if (!alive(flag)) return;
    CommandStateChange.fire(NavigateForward, CanGoForward());
    if (!alive(flag)) return;
    m_readyState = Interactive;
    NavigateComplete2.fire(address.toString());
    if (!alive(flag)) return;
    // The flag is cleared before the event, so a completion that fetched nothing, such as going
    // back from a Word document, raises no DownloadComplete.
    if (std::exchange(m_downloading, false)) {
        DownloadComplete.fire();
        if (!alive(flag)) return;
    }
    // ReadyState() already reads Complete inside the DocumentComplete handlers. No life test
    // follows, since nothing of the control is used afterwards.
    m_readyState = Complete;
    DocumentComplete.fire(address.toString());
}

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

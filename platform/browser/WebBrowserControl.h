#pragma once
// The web-browser control: opens http and https addresses (and "about:blank") with extra
// request headers, and the one page on the machine its host names; raises the
// before-navigate event (which may cancel), the download, progress, navigate-complete,
// document-complete and navigate-error events, keeps a history to go back and forward in,
// and holds the page it shows: an HTML page with its elements, or a word-processor
// document opened read-only in the word processor it is given. It
// answers a Basic challenge only from the one server it is given credentials for; it never
// puts credentials into an address. Two kinds show pages: the web engine, whose pages run
// their scripts, and the page model, which runs none (BrowserBackends.h chooses).
#include "platform/browser/Page.h"
#include "platform/com/Events.h"
#include "platform/http/MaskedSecret.h"
#include "platform/word/Document.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QAuthenticator;
class QStackedLayout;
class QTemporaryDir;

namespace word {
class Application;
}

namespace browser {

// Same scheme (http or https), host and port.
bool sameServer(const QUrl& address, const QUrl& server);
bool isWeb(const QUrl& address);
bool isBlank(const QUrl& address);

class WebBrowserControl : public QWidget {
    Q_OBJECT
public:
    enum ReadyStateValue : qint32 { Uninitialized = 0, Loading = 1, Loaded = 2, Interactive = 3, Complete = 4 };
    enum Command : qint32 { NavigateForward = 1, NavigateBack = 2 };
    static constexpr qint64 maxPageBytes = 32 << 20;

    ~WebBrowserControl() override;

    void Navigate(const QString& address) { Navigate2(address, {}); }
    // headers: lines "Name: value" each ending in CR LF, sent with this navigation only.
    virtual void Navigate2(const QString& address, const QString& headers) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;

    // The server whose Basic challenge is answered, and the login that answers it.
    void SetCredentials(const QUrl& server, const QString& user, const http::MaskedSecret& password);
    // The one file on the machine the control opens (a page saved there); no other local
    // file opens, from the host or from a page.
    void SetLocalPage(const QUrl& file) { m_localPage = file; }
    // A web address, the blank page or the local page.
    bool MayOpen(const QUrl& address) const;
    // The word processor that opens the documents the browser is sent; none shows them as text.
    void SetWordServer(std::function<word::Application*()> server) { m_wordServer = std::move(server); }

    // "HTML Document", "Word Document" or "Text Document"; empty before the first page.
    QString Type() const { return m_type; }
    // The page shown; only an "HTML Document" has elements.
    virtual PagePtr Document() = 0;
    word::DocumentPtr WordDocument() const { return m_wordDocument; }
    qint32 ReadyState() const { return m_readyState; }
    virtual bool Busy() const = 0;
    QString LocationURL() const { return m_location.toString(); }
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;

    com::Event<const QString&, bool&> BeforeNavigate2;  // address, cancel
    com::Event<const QString&> NavigateComplete2;
    com::Event<const QString&> DocumentComplete;
    com::Event<const QString&, qint32> NavigateError;  // address, HTTP status or 0
    com::Event<qint32, bool> CommandStateChange;       // command, enabled
    com::Event<> DownloadBegin;
    com::Event<> DownloadComplete;  // after NavigateComplete2, when something was fetched
    com::Event<qint32, qint32> ProgressChange;  // progress, maximum
    com::Event<> GotFocus;
    com::Event<> LostFocus;

protected:
    explicit WebBrowserControl(QWidget* parent);

    // The widget that shows pages; the control's focus goes to it.
    void setPageView(QWidget* view);
    void showPageView();
    // Fires BeforeNavigate2; true when the navigation may go on and the control still lives.
    bool mayNavigate(const QUrl& address);
    // Opens a downloaded document in the word processor and shows it; false (and nothing
    // shown) without a word processor or when it cannot be opened.
    bool showWordDocument(const QString& path);
    bool wordServerReady() const { return m_wordServer && m_wordServer(); }
    bool isLocalPage(const QUrl& address) const;
    // The private folder downloads go to, and the name a document at the address keeps there.
    QString downloadPath(const QUrl& address);
    void closeWordDocument();
    // CommandStateChange, NavigateComplete2, DownloadComplete and DocumentComplete, in order.
    void complete(const QUrl& address);
    // Fills in the login when the challenge comes from the credentials' server.
    bool answerChallenge(const QUrl& address, QAuthenticator* authenticator) const;
    bool alive(const std::weak_ptr<bool>& flag) const;
    std::weak_ptr<bool> aliveFlag() const { return m_alive; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QUrl m_location;
    QString m_type;
    qint32 m_readyState = Uninitialized;
    bool m_downloading = false;

private:
    QStackedLayout* m_stack;
    QPointer<QWidget> m_pageView;
    QPointer<QWidget> m_documentView;
    word::DocumentPtr m_wordDocument;
    std::unique_ptr<QTemporaryDir> m_downloads;
    std::function<word::Application*()> m_wordServer;
    QUrl m_credentialServer;
    QUrl m_localPage;
    QString m_user;
    http::MaskedSecret m_password;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace browser

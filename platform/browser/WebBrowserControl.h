#pragma once
// The web-browser control: opens http and https addresses (and "about:blank") with extra
// request headers, raises the before-navigate event (which may cancel), the download,
// progress, navigate-complete, document-complete and navigate-error events, keeps a history
// to go back and forward in, and holds the page it shows: an HTML page as a model of its
// elements (no script of the page runs), or a word-processor document opened read-only in
// the word processor it is given. It answers a Basic challenge only from the one server it
// is given credentials for; it never puts credentials into an address.
#include "platform/browser/PageDocument.h"
#include "platform/com/Events.h"
#include "platform/word/Document.h"

#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QStackedLayout;
class QTemporaryDir;
class QTextBrowser;

namespace word {
class Application;
}

namespace browser {

// Same scheme (http or https), host and port.
bool sameServer(const QUrl& address, const QUrl& server);

class WebBrowserControl : public QWidget {
    Q_OBJECT
public:
    enum ReadyStateValue : qint32 { Uninitialized = 0, Loading = 1, Loaded = 2, Interactive = 3, Complete = 4 };
    enum Command : qint32 { NavigateForward = 1, NavigateBack = 2 };
    static constexpr qint64 maxPageBytes = 32 << 20;

    explicit WebBrowserControl(QWidget* parent = nullptr);
    ~WebBrowserControl() override;

    void Navigate(const QString& address) { Navigate2(address, {}); }
    // headers: lines "Name: value" each ending in CR LF, sent with this navigation only.
    void Navigate2(const QString& address, const QString& headers);
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();

    // The server whose Basic challenge is answered, and the login that answers it.
    void SetCredentials(const QUrl& server, const QString& user, const QString& password);
    // The word processor that opens the documents the browser is sent; none shows them as text.
    void SetWordServer(std::function<word::Application*()> server) { m_wordServer = std::move(server); }

    // "HTML Document", "Word Document" or "Text Document"; empty before the first page.
    QString Type() const { return m_type; }
    PageDocumentPtr Document() const { return m_page; }
    word::DocumentPtr WordDocument() const { return m_wordDocument; }
    qint32 ReadyState() const { return m_readyState; }
    bool Busy() const { return m_reply != nullptr; }
    QString LocationURL() const { return m_location.toString(); }
    bool CanGoBack() const { return m_index > 0; }
    bool CanGoForward() const { return m_index + 1 < m_history.size(); }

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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Move { New, Back, Forward, Refresh, Redirect };
    struct Entry {
        QUrl address;
        QString headers;
    };
    void start(const Entry& entry, Move move);
    void finished(QNetworkReply* reply);
    void display(const QUrl& address, const QByteArray& body, const QString& contentType);
    void showWordDocument(const QUrl& address, const QByteArray& body);
    void complete(const QUrl& address);
    void closeWordDocument();
    void linkClicked(const QUrl& link);

    QNetworkAccessManager* m_network;
    QStackedLayout* m_stack;
    QTextBrowser* m_view;
    QPointer<QWidget> m_documentView;
    QPointer<QNetworkReply> m_reply;
    Entry m_pending;
    Move m_pendingMove = Move::New;
    QList<Entry> m_history;
    qsizetype m_index = -1;
    QUrl m_location;
    QString m_type;
    PageDocumentPtr m_page;
    word::DocumentPtr m_wordDocument;
    std::unique_ptr<QTemporaryDir> m_downloads;
    std::function<word::Application*()> m_wordServer;
    qint32 m_readyState = Uninitialized;
    bool m_downloading = false;
    QUrl m_credentialServer;
    QString m_user, m_password;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace browser

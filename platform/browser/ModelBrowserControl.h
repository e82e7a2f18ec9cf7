#pragma once
// The browser control over Qt Network and the page model: an HTML page is shown in a text
// view and held as its elements; no script of the page runs.
#include "platform/browser/PageDocument.h"
#include "platform/browser/WebBrowserControl.h"

#include <QNetworkReply>

class QNetworkAccessManager;
class QTextBrowser;

namespace browser {

class ModelBrowserControl : public WebBrowserControl {
    Q_OBJECT
public:
    explicit ModelBrowserControl(QWidget* parent = nullptr);
    ~ModelBrowserControl() override;

    void Navigate2(const QString& address, const QString& headers) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    PagePtr Document() override { return m_page; }
    bool Busy() const override { return m_reply != nullptr; }
    bool CanGoBack() const override { return m_index > 0; }
    bool CanGoForward() const override { return m_index + 1 < m_history.size(); }

private:
    enum class Move { New, Back, Forward, Refresh, Redirect };
    struct Entry {
        QUrl address;
        QString headers;
    };
    void start(const Entry& entry, Move move);
    void finished(QNetworkReply* reply);
    void display(const QUrl& address, const QByteArray& body, const QString& contentType);
    void openWordDocument(const QUrl& address, const QByteArray& body);
    void displayLocalPage(const QUrl& address);
    void linkClicked(const QUrl& link);

    QNetworkAccessManager* m_network;
    QTextBrowser* m_view;
    QPointer<QNetworkReply> m_reply;
    Entry m_pending;
    Move m_pendingMove = Move::New;
    QList<Entry> m_history;
    qsizetype m_index = -1;
    PageDocumentPtr m_page = std::make_shared<PageDocument>();
};

}  // namespace browser

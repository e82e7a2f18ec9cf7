#pragma once
// The browser control over the web engine: pages load and run their scripts in a private,
// in-memory profile; a click handler the host sets is reached from the page through the web
// channel (EnginePage.h); a word-processor document a link leads to is downloaded to a
// private folder and opened in the word processor, on top of the page that led to it.
// BeforeNavigate2 of the page's own navigations is asked while the engine waits for the
// answer: its handlers decide on the address alone, without asking the page. A shown page
// is complete once it is painted, when it takes keys.
#include "platform/browser/WebBrowserControl.h"

#include <QDeadlineTimer>

class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

namespace browser {

class PageHost;

class EngineBrowserControl : public WebBrowserControl {
    Q_OBJECT
public:
    explicit EngineBrowserControl(QWidget* parent = nullptr);
    ~EngineBrowserControl() override;

    void Navigate2(const QString& address, const QString& headers) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    PagePtr Document() override;
    bool Busy() const override { return m_loading; }
    bool CanGoBack() const override;
    bool CanGoForward() const override;

private:
    class WebPage;
    bool navigationRequested(const QUrl& address, bool fromHost, bool mainFrame);
    void failLater(const QUrl& address);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void finishLoad(const QUrl& address);
    void whenPainted(quint64 serial, QDeadlineTimer deadline, std::function<void()> done);
    void shown(const QUrl& address, const QString& contentType);
    // Events are raised after the engine's own work: a handler that asks the page could not
    // be answered from inside it.
    void later(std::function<void()> step);
    void downloadRequested(QWebEngineDownloadRequest* download);

    QWebEngineProfile* m_profile;
    QWebEngineView* m_view;
    WebPage* m_page;
    PageHost* m_host;
    QString m_pageType;
    quint64 m_serial = 0;
    bool m_loading = false;
    bool m_answered = false;
};

}  // namespace browser

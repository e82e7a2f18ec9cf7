/*
 * Drives a web engine page as a browser control and turns the engine's signals into the control's
 * events. A host navigation passes BeforeNavigate2 and then loads; once the engine reports
 * success, the content type is asked from the page, its first paint is awaited, and only then do
 * the completion events fire. Word documents take another path: the engine reports them as
 * downloads, which are saved, opened in the word processor and laid over the page. Much of this is
 * asynchronous, so steps are queued on the event loop, and a load serial lets those of an older
 * load drop out.
 */
#include "platform/browser/engine/EngineBrowserControl.h"

#include "platform/browser/ExtraTrust.h"
#include "platform/browser/engine/EnginePage.h"

#include <QAuthenticator>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace browser {
namespace {

constexpr int abortedError = -3;  // the engine's code for a load it dropped (a download, a refused redirect)
// A page that paints nothing (no content on its background) records no paint: it is taken for
// shown after this long.
constexpr int mostPaintWaitMs = 1000;
constexpr int paintPollMs = 10;

// Either the media type or the file suffix is enough, so "form.doc" sent as
// application/octet-stream still counts. The suffix is compared whole: "docx" does not pass by its
// name.
bool isWordDownload(const QWebEngineDownloadRequest* download) {
    const QString type = download->mimeType().toLower();
    const QString suffix = QFileInfo(download->url().path()).suffix().toLower();
    return type.contains(QLatin1String("msword")) || type.contains(QLatin1String("rtf")) ||
           suffix == QLatin1String("rtf") || suffix == QLatin1String("doc");
}

// The channel library and the bootstrap are joined into one script, library first, so that its
// definitions exist when the bootstrap runs. The script's world must be the one the constructor
// sets the web channel on; the page's own scripts run in another world and do not see its
// variables.
QWebEngineScript channelScript() {
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    library.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setName(QStringLiteral("quillonChannel"));
    script.setSourceCode(QString::fromUtf8(library.readAll()) + QLatin1Char('\n') + channelBootstrapScript());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

}  // namespace

// Passes the engine's navigation requests to the control, whose answer decides whether the engine
// goes on. The page is a child of the view and goes with it, so the plain pointer back to the
// control holds while the page lives.
class EngineBrowserControl::WebPage : public QWebEnginePage {
public:
    WebPage(QWebEngineProfile* profile, QObject* parent, EngineBrowserControl* control)
        : QWebEnginePage(profile, parent), m_control(control) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // Only the host starts a typed navigation, and it raised BeforeNavigate2 itself.
        return m_control->navigationRequested(url, type == NavigationTypeTyped, isMainFrame);
    }

private:
    EngineBrowserControl* m_control;
};

EngineBrowserControl::EngineBrowserControl(QWidget* parent)
    : WebBrowserControl(parent), m_profile(new QWebEngineProfile(this)), m_view(new QWebEngineView(this)),
      m_page(new WebPage(m_profile, m_view, this)), m_host(new PageHost(this)) {
    // Keeps a page loaded from a file, such as the local page, from reaching other files through
    // file addresses.
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    auto* channel = new QWebChannel(m_page);
    channel->registerObject(QStringLiteral("quillonHost"), m_host);
    m_page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    // The script has to be in the collection before the first load, since it is injected when a
    // document is created.
    m_page->scripts().insert(channelScript());
    m_view->setPage(m_page);
    setPageView(m_view);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &EngineBrowserControl::loadingChanged);
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) { ProgressChange.fire(progress, 100); });
    connect(m_page, &QWebEnginePage::authenticationRequired, this, [this](const QUrl& address, QAuthenticator* login) {
        // One answer per navigation: a refused login ends in the server's refusal.
        if (m_answered || !answerChallenge(address, login)) {
            *login = QAuthenticator();
            return;
        }
        // Set only when a login was really filled in, so a challenge from another server does not
        // use up the answer. The next load start clears it.
        m_answered = true;
    });
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &EngineBrowserControl::downloadRequested);
    // The engine trusts the system's store alone; a server whose chain leads to the
    // installation's extra authority is trusted as the program's other clients trust it.
    connect(m_page, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
        // Accepting and rejecting are not const, so they need a copy; it stands for the same
        // pending error.
        QWebEngineCertificateError answer = error;
        if (trustedByExtraCa(answer.certificateChain(), answer.url().host())) answer.acceptCertificate();
        else answer.rejectCertificate();
    });
}

EngineBrowserControl::~EngineBrowserControl() {
    // Tearing down the view and page can still raise signals, which must not reach a control that
    // is being destroyed.
    m_page->disconnect(this);
    m_profile->disconnect(this);
    // The profile must outlive its page.
    delete m_view;
}

// Each call makes a new object over the same live page and host, so two results cannot be compared
// by pointer.
PagePtr EngineBrowserControl::Document() { return std::make_shared<EnginePage>(m_page, m_host); }

// A Word document is not in the engine's history. It counts as one step on top of it: going back
// is possible while it shows, going forward is not.
bool EngineBrowserControl::CanGoBack() const { return WordDocument() || m_page->history()->canGoBack(); }

bool EngineBrowserControl::CanGoForward() const { return !WordDocument() && m_page->history()->canGoForward(); }

void EngineBrowserControl::Navigate2(const QString& address, const QString& headers) {
    const QUrl url(address.trimmed());
    // False can also mean that a handler deleted the control, so nothing may be touched after it.
    if (!mayNavigate(url)) return;
    if (isBlank(url) || isLocalPage(url)) return m_page->load(url);
    // The failure is queued, so NavigateError comes after this call has returned.
    if (!isWeb(url)) return failLater(url);
    QWebEngineHttpRequest request(url);
    // Only the first colon splits a line: "A: 1" and "B: x:y" give A with "1" and B with "x:y". A
    // line with no colon, or with nothing before it, is dropped.
    for (const QString& line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0) request.setHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
    }
    m_page->load(request);
}

// Decides on a navigation the engine is about to make. One from the host has already passed
// BeforeNavigate2 and goes through; the others, those of inner frames included, raise the event
// here and must then also pass MayOpen().
bool EngineBrowserControl::navigationRequested(const QUrl& address, bool fromHost, bool mainFrame) {
    if (fromHost) return true;
    if (!mayNavigate(address)) return false;
    if (MayOpen(address)) return true;
    // Other schemes and files stay closed to the page, as to the host.
    if (mainFrame) failLater(address);
    // In an inner frame the refusal is silent; only the main frame raises NavigateError.
    return false;
}

// An address of no web server fails without leaving the page shown.
void EngineBrowserControl::failLater(const QUrl& address) {
    later([this, address] { NavigateError.fire(address.toString(), 0); });
}

void EngineBrowserControl::GoBack() {
    if (WordDocument()) {
        // The document lies on top of the page that led to it.
        closeWordDocument();
        showPageView();
        // shown() kept the type of the page underneath, since opening the document overwrote
        // m_type. Nothing is loaded here, but the host still gets the navigation events.
        m_type = m_pageType;
        m_location = m_page->url();
        complete(m_location);
    } else if (CanGoBack()) {
        m_page->triggerAction(QWebEnginePage::Back);
    }
}

void EngineBrowserControl::GoForward() {
    if (CanGoForward()) m_page->triggerAction(QWebEnginePage::Forward);
}

void EngineBrowserControl::Refresh() {
    // The engine's reload would act on the page below the document, so the document is fetched
    // anew by its address. That raises BeforeNavigate2 again and sends no extra headers.
    if (WordDocument()) Navigate2(m_location.toString(), {});
    else m_page->triggerAction(QWebEnginePage::Reload);
}

void EngineBrowserControl::Stop() { m_page->triggerAction(QWebEnginePage::Stop); }

void EngineBrowserControl::loadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // Script answers and paint checks of the load before carry the old number and give up when
        // they see the new one.
        ++m_serial;
        // The handlers belonged to the document that goes now.
        m_host->clear();
        m_loading = true;
        m_answered = false;
        m_readyState = Loading;
        m_downloading = true;
        DownloadBegin.fire();
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        m_readyState = Complete;
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // An error page loads successfully by itself; completion for it comes from the failure
        // branch instead.
        if (info.isErrorPage()) return;
        m_loading = false;
        finishLoad(info.url());
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_loading = false;
        // A load that turned into a download ends here too. That is no error for the host, as the
        // download reports its own outcome.
        if (info.errorCode() == abortedError) {
            m_readyState = Complete;
            return;
        }
        // A 404 from the server is passed on as 404; a failure below HTTP, such as an unknown
        // host, gives 0.
        const qint32 status = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? info.errorCode() : 0;
        // Queued, so handlers do not run inside the engine's signal. The load is finished even
        // after an error, unless a handler deleted the control.
        later([this, address = info.url(), status] {
            const std::weak_ptr<bool> flag = aliveFlag();
            NavigateError.fire(address.toString(), status);
            if (alive(flag)) finishLoad(address);
        });
        return;
    }
    }
}

// Starts the chain that ends in shown(): content type, then paint, then the completion events.
// Flag and serial are taken now, because each answer arrives later, when the control may be gone
// or another load under way.
void EngineBrowserControl::finishLoad(const QUrl& address) {
    const std::weak_ptr<bool> flag = aliveFlag();
    const quint64 serial = m_serial;
    m_page->runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
                          [this, flag, serial, address](const QVariant& contentType) {
                              if (!alive(flag)) return;
                              later([this, serial, address, contentType] {
                                  if (serial != m_serial) return;
                                  // With 0 the deadline has expired at once, so a blank page or a
                                  // hidden view goes straight to shown(). Otherwise the wait has
                                  // one fixed end, counted from here.
                                  QDeadlineTimer deadline(isBlank(address) || !m_view->isVisible() ? 0 : mostPaintWaitMs);
                                  whenPainted(serial, deadline, [this, address, type = contentType.toString()] { shown(address, type); });
                              });
                          });
}

// The engine drops the keys sent to a page before its first frame is on the screen, so a
// key pressed at DocumentComplete would be lost: the page is complete once its paint timing
// records a paint. A hidden view paints nothing and waits for none.
void EngineBrowserControl::whenPainted(quint64 serial, QDeadlineTimer deadline, std::function<void()> done) {
    if (deadline.hasExpired()) return done();
    const std::weak_ptr<bool> flag = aliveFlag();
    m_page->runJavaScript(QStringLiteral("performance.getEntriesByType('paint').length"), QWebEngineScript::ApplicationWorld,
                          [this, flag, serial, deadline, done = std::move(done)](const QVariant& painted) {
                              if (!alive(flag) || serial != m_serial) return;
                              // Queued, so the completion events do not fire from inside the
                              // script's callback.
                              if (painted.toInt() > 0) return later(done);
                              // With the control as its context, the timer does not call back once
                              // the control is destroyed. The serial is tested again because a
                              // load may start during the pause.
                              QTimer::singleShot(paintPollMs, this, [this, serial, deadline, done] {
                                  if (serial == m_serial) whenPainted(serial, deadline, done);
                              });
                          });
}

void EngineBrowserControl::shown(const QUrl& address, const QString& contentType) {
    closeWordDocument();
    showPageView();
    // "application/xhtml+xml" counts as HTML as well; whatever lacks "html" in its type, an image
    // too, is called a text document.
    m_pageType = contentType.contains(QLatin1String("html")) ? QStringLiteral("HTML Document")
                                                              : QStringLiteral("Text Document");
    m_type = m_pageType;
    // Set before the events, so that handlers already read the new address and type from the
    // control.
    m_location = address;
    complete(address);
}

// Runs a step from the event loop after the current call has unwound. A step still queued when the
// control is destroyed is dropped, so steps may use the control without a life test at their
// start.
void EngineBrowserControl::later(std::function<void()> step) {
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void EngineBrowserControl::downloadRequested(QWebEngineDownloadRequest* download) {
    // Nothing but a document for the word processor is written, and only to the private folder.
    if (download->page() != m_page || !wordServerReady() || !isWordDownload(download)) {
        download->cancel();
        return;
    }
    const QUrl address = download->url();
    const QString path = downloadPath(address);
    // Another address with the same last segment may have left a file at this path, so it is
    // removed before the new one is written.
    QFile::remove(path);
    download->setDownloadDirectory(QFileInfo(path).path());
    download->setDownloadFileName(QFileInfo(path).fileName());
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [download] {
        // The limit is 32 << 20, or 33554432 bytes. It is tested as bytes arrive, so it also holds
        // when the server announces no size. A cancelled download counts as not done and ends in
        // NavigateError.
        if (download->receivedBytes() > maxPageBytes) download->cancel();
    });
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, address, path] {
        if (!download->isFinished()) return;
        // The outcome is read now and passed on as a value, so the queued step does not need the
        // download object any more.
        const bool done = download->state() == QWebEngineDownloadRequest::DownloadCompleted;
        later([this, done, address, path] {
            m_loading = false;
            // A failed download is never opened. A document that cannot be opened fails the same
            // way, with status 0 and the location left as it was.
            if (!done || !showWordDocument(path)) {
                m_readyState = Complete;
                NavigateError.fire(address.toString(), 0);
                return;
            }
            m_location = address;
            // showWordDocument() has already set the type, so with the location in place the
            // events describe the document.
            complete(address);
        });
    });
    m_loading = true;
    // Comes last, because folder and file name can only be set before the download is accepted,
    // and the handlers must be connected before bytes arrive.
    download->accept();
}

}  // namespace browser

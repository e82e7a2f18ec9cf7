#include "platform/browser/engine/EnginePage.h"

#include "platform/win/PostsPending.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace browser {
namespace {

constexpr int scriptWaitMs = 5000;
// The wait for an answer is made of short rounds, each a nested loop of its own: an answer
// was seen held back for as long as one loop ran (a wait begun in the handler of a page's
// completion, while a modal window's loop ran below it) and coming at once in the next.
constexpr int waitRoundMs = 100;

QString quoted(const QString& text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// An element found again on each call by the expression that locates it, so a page that
// replaced it is asked about what it holds now.
class EngineElement : public Element {
public:
    EngineElement(QPointer<QWebEnginePage> page, QPointer<PageHost> host, QString locator, QString id, QString tag,
                  QString type)
        : m_page(std::move(page)), m_host(std::move(host)), m_locator(std::move(locator)), m_id(std::move(id)),
          m_tag(std::move(tag)), m_type(std::move(type)) {}
    QString id() const override { return m_id; }
    QString tagName() const override { return m_tag; }
    QString type() const override { return m_type; }
    QString value() const override {
        return run(QStringLiteral("if (!e) return ''; return e.value !== undefined ? String(e.value) : (e.getAttribute('value') || '');"))
            .toString();
    }
    void setValue(const QString& value) override {
        run(QStringLiteral("if (!e) return; var v = %1; if ('value' in e) e.value = v; else e.setAttribute('value', v);")
                .arg(quoted(value)));
    }
    void focus() override { run(QStringLiteral("if (e && e.focus) e.focus();")); }
    void click() override { run(QStringLiteral("if (e && e.click) e.click();")); }
    void setOnclick(std::function<void()> handler) override {
        if (!m_host) return;
        m_host->setHandler(m_locator, std::move(handler));
        // Which handler the element's clicks reach is the host's to change.
        run(QStringLiteral("if (e && window.quillonWatch) window.quillonWatch(e, %1);").arg(quoted(m_locator)));
    }

private:
    QVariant run(const QString& body) const {
        if (!m_host) return {};
        return m_host->run(m_page, QStringLiteral("(function () { var e = %1; %2 })()").arg(m_locator, body));
    }
    QPointer<QWebEnginePage> m_page;
    QPointer<PageHost> m_host;
    QString m_locator, m_id, m_tag, m_type;
};

}  // namespace

void PageHost::setHandler(const QString& key, std::function<void()> handler) {
    if (handler) m_handlers.insert(key, std::move(handler));
    else m_handlers.remove(key);
}

void PageHost::clear() {
    m_handlers.clear();
    m_pending.clear();
}

void PageHost::clicked(const QString& key) {
    // The handler runs after the engine's own work: what it asks the page could not be
    // answered from inside that. A click that arrives while the host waits on the page runs
    // once the wait is over, so no handler starts inside another one's question to the page.
    m_pending << key;
    QMetaObject::invokeMethod(this, &PageHost::flush, Qt::QueuedConnection);
}

void PageHost::flush() {
    while (m_waiting == 0 && !m_pending.isEmpty())
        if (const auto handler = m_handlers.value(m_pending.takeFirst())) handler();
}

QVariant PageHost::run(QWebEnginePage* page, const QString& script) {
    if (!page) return {};
    struct Answer {
        bool done = false;
        QVariant value;
        QPointer<QEventLoop> loop;
    };
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer](const QVariant& value) {
        answer->done = true;
        answer->value = value;
        if (answer->loop) answer->loop->quit();
    });
    if (!answer->done) {
        // A command posted meanwhile (the user's, given just before) runs after the code that
        // asked: one that opened a modal window here would hold this wait under its loop, and
        // the page's clicks with it, until the window closed.
        const win::PostsHeld held;
        ++m_waiting;
        const QPointer<QWebEnginePage> shown = page;
        const QDeadlineTimer deadline(scriptWaitMs);
        QTimer round;
        connect(&round, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
        round.start(waitRoundMs);
        while (!answer->done && shown && !deadline.hasExpired()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        --m_waiting;
    }
    answer->loop = nullptr;
    if (m_waiting == 0 && !m_pending.isEmpty()) QMetaObject::invokeMethod(this, &PageHost::flush, Qt::QueuedConnection);
    return answer->value;
}

ElementPtr EnginePage::getElementById(const QString& id) {
    if (!m_host || id.isEmpty()) return nullptr;
    const QString locator = QStringLiteral("document.getElementById(%1)").arg(quoted(id));
    const QVariantList found =
        m_host->run(m_page, QStringLiteral("(function () { var e = %1; return e ? [e.tagName.toUpperCase(), e.type ? String(e.type).toLowerCase() : ''] : null; })()")
                                .arg(locator))
            .toList();
    if (found.size() != 2) return nullptr;
    return std::make_shared<EngineElement>(m_page, m_host, locator, id, found[0].toString(), found[1].toString());
}

QList<ElementPtr> EnginePage::all() {
    QList<ElementPtr> elements;
    if (!m_host) return elements;
    const QVariantList rows = m_host->run(m_page, QStringLiteral(
        "Array.prototype.map.call(document.getElementsByTagName('*'), function (e) {"
        " return [e.id || '', e.tagName.toUpperCase(), e.type ? String(e.type).toLowerCase() : '']; })")).toList();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList row = rows[i].toList();
        if (row.size() != 3) continue;
        elements << std::make_shared<EngineElement>(m_page, m_host,
                                                    QStringLiteral("document.getElementsByTagName('*')[%1]").arg(i),
                                                    row[0].toString(), row[1].toString(), row[2].toString());
    }
    return elements;
}

void EnginePage::focus() {
    if (m_host) m_host->run(m_page, QStringLiteral("window.focus();"));
}

// One listener on the document takes every click, so that none is lost to the host's timing:
// a click before the host watched its element is delivered when it does, and one before the
// channel is up when the channel comes.
QString channelBootstrapScript() {
    return QStringLiteral(
        "(function () {"
        " var host = null, unsent = [], watched = new Map(), early = [];"
        " function send(key) { if (host) host.clicked(key); else unsent.push(key); }"
        " window.quillonWatch = function (element, key) {"
        "  watched.set(element, key);"
        "  early = early.filter(function (target) { if (!element.contains(target)) return true; send(key); return false; });"
        " };"
        " document.addEventListener('click', function (event) {"
        "  var taken = false;"
        "  for (var node = event.target; node; node = node.parentNode)"
        "   if (watched.has(node)) { send(watched.get(node)); taken = true; }"
        "  if (!taken && event.target instanceof Node) early.push(event.target);"
        " }, true);"
        " new QWebChannel(qt.webChannelTransport, function (channel) {"
        "  host = channel.objects.quillonHost; unsent.splice(0).forEach(send); });"
        "})();");
}

}  // namespace browser

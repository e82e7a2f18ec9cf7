#include "platform/browser/engine/EnginePage.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace browser {
namespace {

constexpr int scriptWaitMs = 5000;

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
        // One listener per element; which handler it reaches is the host's to change.
        run(QStringLiteral("if (!e) return; var seen = window.quillonWatched || (window.quillonWatched = new WeakSet());"
                           "if (seen.has(e)) return; seen.add(e); var key = %1;"
                           "e.addEventListener('click', function () { if (window.quillonHost) window.quillonHost.clicked(key); });")
                .arg(quoted(m_locator)));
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
        ++m_waiting;
        QTimer::singleShot(scriptWaitMs, &loop, &QEventLoop::quit);
        connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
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

QString channelBootstrapScript() {
    return QStringLiteral("new QWebChannel(qt.webChannelTransport, function (channel) {"
                          " window.quillonHost = channel.objects.quillonHost; });");
}

}  // namespace browser

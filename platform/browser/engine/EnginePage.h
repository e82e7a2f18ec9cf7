#pragma once
// The web engine's live page as elements: every read and change is a script run in the
// host's own script world (the page's scripts cannot see or replace what it uses), waited
// for in short rounds of a nested loop, for a bounded time, in which no post to the
// program's windows runs. A click handler the host sets is reached from the page through the
// web channel's one host object, which calls only the handlers the host set on the document
// now shown, and only by the click on their element.
// A click the page took before its element's handler was set, or before the channel was
// up, is kept and reaches the handler once both are there.
#include "platform/browser/Page.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <QWebEnginePage>

namespace browser {

// The object the page's click listeners call; "quillonHost" on the web channel.
class PageHost : public QObject {
    Q_OBJECT
public:
    explicit PageHost(QObject* parent = nullptr) : QObject(parent) {}
    void setHandler(const QString& key, std::function<void()> handler);
    // The document changed: the old page's handlers are gone with it.
    void clear();
    // The script's result, or an invalid value when the page did not answer in time or went.
    QVariant run(QWebEnginePage* page, const QString& script);

public slots:
    void clicked(const QString& key);

private:
    void flush();
    QHash<QString, std::function<void()>> m_handlers;
    QStringList m_pending;
    int m_waiting = 0;
};

class EnginePage : public Page {
public:
    EnginePage(QWebEnginePage* page, PageHost* host) : m_page(page), m_host(host) {}
    ElementPtr getElementById(const QString& id) override;
    QList<ElementPtr> all() override;
    void focus() override;

private:
    QPointer<QWebEnginePage> m_page;
    QPointer<PageHost> m_host;
};

// The script of the host's world on each new document: its one click listener, and the web
// channel's host object it sends the clicks to.
QString channelBootstrapScript();

}  // namespace browser

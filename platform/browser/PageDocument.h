#pragma once
// The page a browser control holds: its elements in document order, each with its id, tag,
// type and value, a focus count and the handler a click calls. Elements come from the page's
// markup; no script of the page runs, so only the host changes values and click handlers.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace browser {

class PageElement {
public:
    PageElement(QString id, QString tagName, QString type, QString value)
        : m_id(std::move(id)), m_tag(std::move(tagName)), m_type(std::move(type)), m_value(std::move(value)) {}
    QString id() const { return m_id; }
    QString tagName() const { return m_tag; }  // upper case
    QString type() const { return m_type; }    // an input's type, lower case ("text" when not given)
    QString value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    void focus() { ++m_focusCount; }
    int focusCount() const { return m_focusCount; }
    void click() {
        if (m_onclick) m_onclick();
    }
    void setOnclick(std::function<void()> handler) { m_onclick = std::move(handler); }

private:
    QString m_id, m_tag, m_type, m_value;
    int m_focusCount = 0;
    std::function<void()> m_onclick;
};
using PageElementPtr = std::shared_ptr<PageElement>;

class PageDocument {
public:
    // The elements of the markup: every start tag, with its id, type and value attributes
    // (entities decoded); what comments, scripts and styles hold is not looked at.
    static std::shared_ptr<PageDocument> parse(const QString& html);

    // The first element of the id, or null.
    PageElementPtr getElementById(const QString& id) const;
    const QList<PageElementPtr>& all() const { return m_elements; }
    void focus() { ++m_focusCount; }
    int focusCount() const { return m_focusCount; }
    QString title() const { return m_title; }

private:
    QList<PageElementPtr> m_elements;
    QString m_title;
    int m_focusCount = 0;
};
using PageDocumentPtr = std::shared_ptr<PageDocument>;

}  // namespace browser

#pragma once
// The page model: a page's elements in document order, each with its id, tag, type and
// value, a focus count and the handler a click calls. Elements come from the page's markup;
// no script of the page runs, so only the host changes values and click handlers.
#include "platform/browser/Page.h"

#include <QUrl>

namespace browser {

class PageElement : public Element {
public:
    PageElement(QString id, QString tagName, QString type, QString value)
        : m_id(std::move(id)), m_tag(std::move(tagName)), m_type(std::move(type)), m_value(std::move(value)) {}
    QString id() const override { return m_id; }
    QString tagName() const override { return m_tag; }  // upper case
    QString type() const override { return m_type; }    // an input's type, lower case ("text" when not given)
    QString value() const override { return m_value; }
    void setValue(const QString& value) override { m_value = value; }
    void focus() override { ++m_focusCount; }
    int focusCount() const { return m_focusCount; }
    void click() override {
        if (m_onclick) m_onclick();
    }
    void setOnclick(std::function<void()> handler) override { m_onclick = std::move(handler); }

private:
    QString m_id, m_tag, m_type, m_value;
    int m_focusCount = 0;
    std::function<void()> m_onclick;
};

class PageDocument : public Page {
public:
    // The elements of the markup: every start tag, with its id, type and value attributes
    // (entities decoded), and the first base element's address; what comments, scripts and
    // styles hold is not looked at.
    static std::shared_ptr<PageDocument> parse(const QString& html);

    // The first element of the id, or null.
    ElementPtr getElementById(const QString& id) override;
    QList<ElementPtr> all() override { return m_elements; }
    void focus() override { ++m_focusCount; }
    int focusCount() const { return m_focusCount; }
    QString title() const { return m_title; }
    // The address the page's base element names, against which its links resolve; empty
    // without one.
    QUrl base() const { return m_base; }

private:
    QList<ElementPtr> m_elements;
    QString m_title;
    QUrl m_base;
    int m_focusCount = 0;
};
using PageDocumentPtr = std::shared_ptr<PageDocument>;

}  // namespace browser

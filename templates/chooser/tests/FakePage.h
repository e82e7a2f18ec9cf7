#pragma once
// A page model for the tests: elements by id with values and click handlers, a document
// that counts its focus, a browser that may be hidden.
#include "templates/chooser/HtmlPage.h"

#include <QMap>

class FakeElement : public templates::IHTMLElement {
public:
    FakeElement(QString id, QString tag, QString type = {}, QString value = {})
        : m_id(std::move(id)), m_tag(std::move(tag)), m_type(std::move(type)), m_value(std::move(value)) {}
    QString id() const override { return m_id; }
    QString tagName() const override { return m_tag; }
    QString type() const override { return m_type; }
    QString value() const override { return m_value; }
    void setValue(const QString& value) override { m_value = value; }
    void focus() override { ++focused; }
    void click() override {
        if (m_onclick) m_onclick();
    }
    void setOnclick(std::function<void()> handler) override { m_onclick = std::move(handler); }
    bool hasOnclick() const { return bool(m_onclick); }
    int focused = 0;

private:
    QString m_id, m_tag, m_type, m_value;
    std::function<void()> m_onclick;
};

class FakeDocument : public templates::HTMLDocument {
public:
    std::shared_ptr<FakeElement> add(const QString& id, const QString& tag, const QString& type = {},
                                     const QString& value = {}) {
        auto element = std::make_shared<FakeElement>(id, tag, type, value);
        elements << element;
        return element;
    }
    void focus() override { ++focused; }
    templates::HTMLElementPtr getElementById(const QString& id) override {
        for (const auto& e : elements)
            if (e->id() == id) return e;
        return nullptr;
    }
    QList<templates::HTMLElementPtr> all() override {
        QList<templates::HTMLElementPtr> list;
        for (const auto& e : elements) list << e;
        return list;
    }
    QList<std::shared_ptr<FakeElement>> elements;
    int focused = 0;
};

class FakeBrowser : public templates::WebBrowser {
public:
    templates::HTMLDocumentPtr Document() override { return document; }
    bool Visible() const override { return visible; }
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    bool visible = true;
};

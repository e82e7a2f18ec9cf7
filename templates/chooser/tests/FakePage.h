/*
 * Stands in for the page, the browsers and the preview framer, so that the chooser runs without
 * real controls. Events fire synchronously: a navigation goes through BeforeNavigate2, the record
 * and DocumentComplete before Navigate2 returns, unless it is cancelled or held. Calls leave their
 * traces in public fields that the tests read, and some of these fields are set by the tests to
 * steer what the chooser sees.
 */
#pragma once
// A page model for the tests: elements by id with values and click handlers, a document
// that counts its focus, a browser that may be hidden.
#include "templates/chooser/ChooserControls.h"

#include <QMap>
#include <QSize>
#include <QStringList>
#include <utility>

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
    // The returned pointer shares the element kept in the list, so a test can change it later
    // without looking it up. Ids are not checked for duplicates; getElementById gives the first.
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
        // Copied one by one because a list of fakes does not convert to a list of the interface's
        // pointers.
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

// The window's browser: records each navigation with its headers. A page held on its way is
// no document until it comes.
class FakeChooserBrowser : public templates::ChooserBrowser {
public:
    templates::HTMLDocumentPtr Document() override { return onItsWay.isEmpty() ? document : nullptr; }
    bool Visible() const override { return visible; }
    // The record is made after the handlers have run but before the cancel takes effect, so
    // refused addresses are listed too. A failing navigation still goes on to complete, or to be
    // held, after NavigateError.
    void Navigate2(const QString& address, const QString& headers) override {
        bool cancel = false;
        BeforeNavigate2.fire(address, cancel);
        navigations << qMakePair(address, headers);
        if (cancel) return;
        if (failNavigations) NavigateError.fire(address);
        if (holdPages) onItsWay = address;
        else DocumentComplete.fire(address);
    }
    // The held address is emptied before the event fires, so a handler that asks for Document()
    // already gets the page.
    void pageComes() { DocumentComplete.fire(std::exchange(onItsWay, QString())); }
    bool holdPages = false;
    // Also the mark of a held page: Document() is null for as long as this is not empty.
    QString onItsWay;
    void SetVisible(bool v) override { visible = v; }
    void SetSize(qint32 w, qint32 h) override { size = {w, h}; }
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    bool visible = false;
    bool failNavigations = false;  // each navigation fails before its (error) page completes
    QSize size;
    QList<QPair<QString, QString>> navigations;
};

// The preview framer: records what it was asked.
class FakeFramer : public templates::FramerControl {
public:
    void SetVisible(bool v) override { visible = v; }
    bool Visible() const override { return visible; }
    void SetSize(qint32 w, qint32 h) override { size = {w, h}; }
    // One flag covers the three bars and turns false only when all are off. It starts true, so a
    // false value shows that this was called.
    void SetBars(bool t, bool ti, bool m) override { bars = t || ti || m; }
    void Activate() override { calls << "Activate"; }
    void OpenReadOnly(const QString& path, const QString& progId) override {
        calls << "Open " + path + " " + progId;
        open = true;
    }
    void SetAttachedTemplate(const QString& path) override { calls << "Template " + path; }
    bool DocumentIsOpen() const override { return open; }
    // Recorded even with nothing open, so a needless Close shows in the list.
    void Close() override {
        calls << "Close";
        open = false;
    }
    bool visible = false, bars = true, open = false;
    QSize size;
    QStringList calls;
};

#pragma once
// What the template program asks of the web-browser control and of the page it shows: the
// elements by id with their values, focus and click handler, the document's elements in
// order, and the browser's visibility. The window's browser implements it over the
// browser control; tests give a page model of their own.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace templates {

class IHTMLElement {
public:
    virtual ~IHTMLElement() = default;
    virtual QString id() const = 0;
    virtual QString tagName() const = 0;  // upper case, "INPUT"
    virtual QString type() const = 0;     // an input's type ("text", "hidden", "password")
    virtual QString value() const = 0;
    virtual void setValue(const QString& value) = 0;
    virtual void focus() = 0;
    virtual void click() = 0;
    // What a click on the element calls (the page's onclick); empty clears it.
    virtual void setOnclick(std::function<void()> handler) = 0;
};
using HTMLElementPtr = std::shared_ptr<IHTMLElement>;

class HTMLDocument {
public:
    virtual ~HTMLDocument() = default;
    virtual void focus() = 0;
    // Null when the page has no element of that id.
    virtual HTMLElementPtr getElementById(const QString& id) = 0;
    // Every element of the page, in document order.
    virtual QList<HTMLElementPtr> all() = 0;
};
using HTMLDocumentPtr = std::shared_ptr<HTMLDocument>;

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // Null while the browser holds no HTML document.
    virtual HTMLDocumentPtr Document() = 0;
    virtual bool Visible() const = 0;
};

}  // namespace templates

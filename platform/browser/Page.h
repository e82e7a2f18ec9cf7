#pragma once
// A page as its host sees it: elements by id or in document order, each with its id, tag,
// type and value, focus, click and the host's click handler. The page model and the web
// engine's live page both give this.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace browser {

class Element {
public:
    virtual ~Element() = default;
    virtual QString id() const = 0;
    virtual QString tagName() const = 0;  // upper case
    virtual QString type() const = 0;     // an input's type, lower case ("text" when not given)
    virtual QString value() const = 0;
    virtual void setValue(const QString& value) = 0;
    virtual void focus() = 0;
    virtual void click() = 0;
    // What a click on the element calls in the host; empty clears it.
    virtual void setOnclick(std::function<void()> handler) = 0;
};
using ElementPtr = std::shared_ptr<Element>;

class Page {
public:
    virtual ~Page() = default;
    // The first element of the id, or null.
    virtual ElementPtr getElementById(const QString& id) = 0;
    virtual QList<ElementPtr> all() = 0;
    virtual void focus() = 0;
};
using PagePtr = std::shared_ptr<Page>;

}  // namespace browser

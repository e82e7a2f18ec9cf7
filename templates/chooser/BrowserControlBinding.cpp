#include "templates/chooser/BrowserControlBinding.h"

#include "platform/browser/BrowserBackends.h"
#include "platform/forms/Twips.h"

namespace templates {
namespace {

class Element : public IHTMLElement {
public:
    explicit Element(browser::ElementPtr element) : m_element(std::move(element)) {}
    QString id() const override { return m_element->id(); }
    QString tagName() const override { return m_element->tagName(); }
    QString type() const override { return m_element->type(); }
    QString value() const override { return m_element->value(); }
    void setValue(const QString& value) override { m_element->setValue(value); }
    void focus() override { m_element->focus(); }
    void click() override { m_element->click(); }
    void setOnclick(std::function<void()> handler) override { m_element->setOnclick(std::move(handler)); }

private:
    browser::ElementPtr m_element;
};

class Page : public HTMLDocument {
public:
    explicit Page(browser::PagePtr page) : m_page(std::move(page)) {}
    void focus() override { m_page->focus(); }
    HTMLElementPtr getElementById(const QString& id) override {
        const browser::ElementPtr element = m_page->getElementById(id);
        return element ? std::make_shared<Element>(element) : nullptr;
    }
    QList<HTMLElementPtr> all() override {
        QList<HTMLElementPtr> elements;
        for (const browser::ElementPtr& e : m_page->all()) elements << std::make_shared<Element>(e);
        return elements;
    }

private:
    browser::PagePtr m_page;
};

}  // namespace

BrowserControlBinding::BrowserControlBinding() : m_control(browser::makeBrowserControl()) {
    m_events.push_back(m_control->BeforeNavigate2.subscribe(
        [this](const QString& address, bool& cancel) { BeforeNavigate2.fire(address, cancel); }));
    m_events.push_back(m_control->DocumentComplete.subscribe([this](const QString& address) { DocumentComplete.fire(address); }));
    m_events.push_back(
        m_control->NavigateError.subscribe([this](const QString& address, qint32) { NavigateError.fire(address); }));
    m_events.push_back(m_control->NavigateComplete2.subscribe([this](const QString& address) { NavigateComplete2.fire(address); }));
    m_events.push_back(m_control->GotFocus.subscribe([this] { GotFocus.fire(); }));
    m_events.push_back(m_control->LostFocus.subscribe([this] { LostFocus.fire(); }));
}

// The window the control sits in may be gone first; then it took the control along.
BrowserControlBinding::~BrowserControlBinding() {
    m_events.clear();
    delete m_control.data();
}

HTMLDocumentPtr BrowserControlBinding::Document() {
    // Only an HTML page is an HTML document.
    if (!m_control || m_control->Type() != QLatin1String("HTML Document")) return nullptr;
    return std::make_shared<Page>(m_control->Document());
}

bool BrowserControlBinding::Visible() const { return m_control && !m_control->isHidden(); }

void BrowserControlBinding::Navigate2(const QString& address, const QString& headers) {
    if (m_control) m_control->Navigate2(address, headers);
}

void BrowserControlBinding::SetVisible(bool visible) {
    if (m_control) m_control->setVisible(visible);
}

void BrowserControlBinding::SetSize(qint32 width, qint32 height) {
    if (m_control) m_control->resize(qMax(0, forms::toPixels(width)), qMax(0, forms::toPixels(height)));
}

}  // namespace templates

#pragma once
// The chooser window's browser bound to the browser control: its page as the elements the
// window and the page helpers use, and the control's events as the window hears them.
#include "platform/browser/WebBrowserControl.h"
#include "templates/chooser/ChooserControls.h"

#include <QPointer>
#include <vector>

namespace templates {

class BrowserControlBinding : public ChooserBrowser {
public:
    BrowserControlBinding();
    ~BrowserControlBinding() override;

    HTMLDocumentPtr Document() override;
    bool Visible() const override;
    void Navigate2(const QString& address, const QString& headers) override;
    void SetVisible(bool visible) override;
    void SetSize(qint32 width, qint32 height) override;
    QWidget* view() override { return m_control; }
    browser::WebBrowserControl& control() { return *m_control; }

private:
    QPointer<browser::WebBrowserControl> m_control;
    std::vector<com::Subscription> m_events;
};

}  // namespace templates

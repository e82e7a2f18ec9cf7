#pragma once
// The two controls of the chooser window as the window uses them: the web browser that
// shows the template pages, and the document framer that previews a template read-only.
// The editor binds them to its browser control and its framer; tests give recording fakes.
#include "platform/com/Events.h"
#include "templates/chooser/HtmlPage.h"

class QWidget;

namespace templates {

class ChooserBrowser : public WebBrowser {
public:
    // Opens an address with extra request headers (lines ending in CR LF).
    virtual void Navigate2(const QString& address, const QString& headers) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Twips.
    virtual void SetSize(qint32 width, qint32 height) = 0;
    // The widget the window places; null for a control shown elsewhere.
    virtual QWidget* view() { return nullptr; }

    com::Event<const QString&, bool&> BeforeNavigate2;  // address, cancel
    com::Event<const QString&> DocumentComplete;
    com::Event<const QString&> NavigateError;
    com::Event<const QString&> NavigateComplete2;
    com::Event<> GotFocus;
    com::Event<> LostFocus;
};

class FramerControl {
public:
    virtual ~FramerControl() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void SetSize(qint32 width, qint32 height) = 0;  // twips
    // The toolbars, title bar and menu bar, off for a preview.
    virtual void SetBars(bool toolbars, bool titlebar, bool menubar) = 0;
    virtual void Activate() = 0;
    virtual void OpenReadOnly(const QString& path, const QString& progId) = 0;
    // The open document's attached template.
    virtual void SetAttachedTemplate(const QString& path) = 0;
    virtual bool DocumentIsOpen() const = 0;
    virtual void Close() = 0;
    // The widget the window places; null for a control shown elsewhere.
    virtual QWidget* view() { return nullptr; }

    com::Event<> GotFocus;
    com::Event<> LostFocus;
    com::Event<> OnDocumentOpened;
    com::Event<qint32, bool&> OnFileCommand;  // the file command, cancel
};

}  // namespace templates

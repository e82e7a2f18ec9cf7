#pragma once
// The chooser's window: the template pages in a browser, a chosen template previewed
// read-only in a framer, and the buttons to insert it, choose another or cancel. Its
// results are left in the chooser object; hiding the window ends the modal display.
#include "templates/chooser/ChooserControls.h"
#include "templates/chooser/clsForwardHtmlEvent.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace templates {

class clsTemplateChooser;

class FrmTemplateChooser : public QWidget, public NamedMethods {
    Q_OBJECT
public:
    FrmTemplateChooser(std::shared_ptr<ChooserBrowser> browser, std::shared_ptr<FramerControl> framer,
                       QWidget* parent = nullptr);
    ~FrmTemplateChooser() override;

    // Takes the chooser and opens the address (extended in place by the time zone and the
    // login page's redirect).
    void Init(clsTemplateChooser* chooser, QString& address);
    void HandleChoose();
    void ShowButtons(bool bAction);
    void AdjustButtons();
    bool ResetHTMLError();
    void HandleHidden();
    void HandleInsert();
    void CloseDoc();
    void HandleCancel();
    void HandlePreview();

    // The page's click forwarder calls HandleHidden by name.
    void CallMethod(const QString& name) override;
    // True from a navigation's start until its page has come (or failed): its search box is
    // not there yet.
    bool pageLoading() const { return m_bPageLoading; }

    QPushButton* CmdInsert;
    QPushButton* CmdChoose;
    QPushButton* CmdCancel;
    QLabel* StatusBar1;

protected:
    // Only the user (the close box) or the desktop closes the window: the preview closes,
    // the message window goes, the window hides and stays loaded.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DismissDialog(qint32 dismissalType);
    void wbMyBrowser_GotFocus();
    bool DocumentIsOpen() const;
    // The events that only leave a trace line.
    void traceEvent(const QString& control, const char* event);
    void watchForTrace(QWidget* widget);
    void HandleError(const QString& text);
    void SizeBrowserAndFramer();
    void wbMyBrowser_BeforeNavigate2(const QString& address, bool& cancel);
    void wbMyBrowser_DocumentComplete(const QString& address);
    void wbMyBrowser_NavigateError(const QString& address);
    qint32 widthTwips() const;
    qint32 heightTwips() const;
    // The keyboard into the page's search box, or once the page has come.
    void focusTheSearchBox();

    std::shared_ptr<ChooserBrowser> wbMyBrowser;
    std::shared_ptr<FramerControl> FramerControl1;
    clsTemplateChooser* m_objTemplateChooser = nullptr;
    std::optional<bool> m_bBrowserInitialized;
    bool b_ignoreError = false;
    bool m_bPageLoading = false;
    bool m_bFocusOnArrival = false;
    QString m_sCurrentURL;
    std::shared_ptr<clsForwardHtmlEvent> m_forwarder;
    com::Subscription m_beforeNavigate, m_complete, m_navigateError;
    std::vector<com::Subscription> m_tracedEvents;
};

}  // namespace templates

#pragma once
// The template chooser: the editor tells it where the template pages are, who the user
// is and what the current dictation is; the chooser window shows the pages and reports
// the template chosen. This object holds the arguments, builds the request addresses and
// the credentials, and checks the template path the page hands back.
#include "platform/com/Events.h"
#include "platform/com/Object.h"
#include "platform/http/MaskedSecret.h"
#include "shared/trace/Context.h"
#include "templates/chooser/ChooserControls.h"
#include "templates/chooser/HtmlPage.h"
#include "platform/win/Types.h"
#include "templates/chooser/clsBase64.h"

#include <QString>
#include <memory>
#include <optional>

namespace addin {
class clsCrashHandler;
}

namespace templates {

class FrmTemplateChooser;

enum class HandleEvent : qint32 { Preview = 1, Insert = 2, Choose = 3, Cancel = 4, None = 5 };
enum class IS_DEBUGGING : qint32 { IS_TRUE = 0, IS_FALSE = 1 };

class clsTemplateChooser : public com::Object {
public:
    clsTemplateChooser();
    ~clsTemplateChooser() override;

    // ---- Life and display
    // The window's browser and framer, which the host makes; before LoadForm.
    void setControls(std::shared_ptr<ChooserBrowser> browser, std::shared_ptr<FramerControl> framer);
    void LoadForm();
    void RefreshURL();
    void initUrl();
    void Cleanup();
    void hideform();
    void showForm();
    // Shows the window modally; returns when it hides.
    void ShowFormmodally();
    qint32 SetWndProc();
    void HandleChoose();
    FrmTemplateChooser* chooserWindow() const { return m_window.get(); }

    HandleEvent BrowserEvent = HandleEvent::None;  // 0 when nothing is pending
    QString s_password;
    HTMLDocumentPtr objDoc;  // the page while a page helper runs

    // Asks the editor to give the keyboard focus back to its document (SetFocusOnDocument
    // to its command window).
    void PostSetFocusOnDoc();
    void ClearAllErrors();
    void InitJspErrorFlags(bool boolvalue);
    bool FileDirExists(const QString& afile);
    // The page's path (changed in place to the Windows form) is joined to the application
    // folder; a path that leaves the folder is refused.
    bool SetTemplatePath(QString& s_TemplatePath, IS_DEBUGGING isdebug);
    void Fire__InsertTemplate(const QString& s_TemplatePath);

    QString TemplateName;

    // ---- The request's arguments, kept in URL form (WorkType too)
    QString LastDownload() const { return m_LastDownload; }
    void setLastDownload(const QString& value);
    QString BusinessEntityDisplay() const { return m_BusinessEntityDisplay; }
    void setBusinessEntityDisplay(const QString& value);
    QString BusinessEntity() const { return m_BusinessEntity; }
    void setBusinessEntity(const QString& value);
    QString Speaker() const { return m_Speaker; }
    void setSpeaker(const QString& value);
    QString SpeakerDisplay() const { return m_SpeakerDisplay; }
    void setSpeakerDisplay(const QString& value);
    QString WorkType() const { return m_WorkType; }
    void setWorkType(const QString& value);
    QString WorkTypeDisplay() const { return m_WorkTypeDisplay; }
    void setWorkTypeDisplay(const QString& value);
    QString OrderDescription() const { return m_OrderDescription; }
    void setOrderDescription(const QString& value);

    QString HiddenFieldID() const { return QStringLiteral("QNEventInput"); }
    QString InsertID() const { return {}; }
    QString PreviewID() const { return {}; }
    QString CancelID() const { return {}; }
    QString DefaultTestURL() const { return {}; }
    QString ConstructedURL() const;
    void setConstructedURL(const QString& value) { m_ConstructedURL = value; }
    QString TemplatePath;
    bool InsertTemplate = false;

    QString GetDecodedAuthUser(const QString& encodedUser);
    // The Basic credentials of UserID and the password, in the coder's line form; never traced.
    QString AuthUser();
    void setPassword(const http::MaskedSecret& value) { m_password = value; }
    QString UserID;

    QString HiddenButtonID() const { return QStringLiteral("QNEventButton"); }
    QString HiddenButtonInsertValue() const { return {}; }
    QString HiddenButtonPreviewValue() const { return {}; }
    QString HiddenButtonCancelValue() const { return {}; }
    QString TemplateURL;
    bool BrowserError = false;
    bool JspError = false;
    bool FatalJspError = false;
    QString JspErrorMsg;
    QString HiddenJSPErrorValue() const { return QStringLiteral("error"); }
    QString JSPErrorConnectionValue() const { return QStringLiteral("Connection Error"); }
    QString HiddenErrorField() const { return QStringLiteral("QNEventError"); }

    // ---- The loaded page's short-tag search field
    void clearHtmlElement(const QString& elementName);
    void setHtmlDocFocus();
    void ClearShortTagSearch(const QString& s_event);
    // The window's browser, which the page helpers act on.
    void setBrowser(std::shared_ptr<WebBrowser> browser) { m_browser = std::move(browser); }
    bool IgnoreError = false;
    bool ShowChooser = false;
    QString ChooserTitle;
    QString TimeZone;

    com::Event<const QString&> InsertTemplateEvent;  // the InsertTemplate event
    com::Event<> eBrowsercomplete;
    void FireBrowserComplete() { eBrowsercomplete.fire(); }

    // ---- The addresses the window opens
    // Builds ConstructedURL from TemplateURL and the arguments.
    void ConstructURL();
    // TemplateURL with its page "QNNormals" turned into the login page "QNLogin".
    QString LoginURL() const;
    // What the window navigates to for an address: the time-zone pair, and the login
    // page's redirect.
    QString AddressToOpen(const QString& address) const;
    // True when the address has TemplateURL's scheme (http or https) and host.
    bool IsTemplateServer(const QString& address) const;
    // The extra request headers for an address: the Basic credentials on one line, to
    // the template server only.
    QString HeadersFor(const QString& address);

    // Gives frmChooser its window procedure back and unloads it; the next display loads it again.
    void UnloadMessageWindow();

    trace::Context& context() { return m_context; }

private:
    void Class_Initialize();
    void InitLogs();
    FrmTemplateChooser& window();
    void FormatHttpParam(const QString& paramName);
    HTMLDocumentPtr currentDocument() const;
    static HTMLElementPtr searchFieldOf(const HTMLDocumentPtr& document);

    trace::Context m_context;
    http::MaskedSecret m_password;
    QString m_LastDownload, m_BusinessEntity, m_Speaker, m_WorkType, m_BusinessEntityDisplay, m_SpeakerDisplay,
        m_WorkTypeDisplay, m_OrderDescription, m_ConstructedURL;
    std::optional<clsBase64> m_base64;
    std::shared_ptr<WebBrowser> m_browser;
    std::shared_ptr<ChooserBrowser> m_chooserBrowser;
    std::shared_ptr<FramerControl> m_framer;
    std::unique_ptr<FrmTemplateChooser> m_window;
    std::shared_ptr<addin::clsCrashHandler> m_crashHandler;
    win::HWND m_frmChooser = 0;
};

// A value in the form of a query: UTF-8, every byte but letters, digits and - _ . as
// "%" and two upper-case hexadecimal digits, a blank as "+".
QString UrlFormOf(const QString& value);

}  // namespace templates

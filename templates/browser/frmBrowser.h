#pragma once
// The template browser's window: a toolbar (refresh, back, forward, home), the address box,
// the browser, its progress and state. On the event its owner names, a word-processor
// document on display is offered for insertion; a confirmed one goes to the owner, and the
// window hides at once and closes, unseen, over a blank page.
#include "platform/browser/WebBrowserControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"
#include "platform/win/Types.h"
#include "shared/enums/TraceEnums.h"

#include <QMap>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace templates {

class clsQuillonBrowser;

class frmBrowser : public forms::Form {
    Q_OBJECT
public:
    frmBrowser();
    ~frmBrowser() override;

    // Opens the home address: a web address, or the template page the login saved, by its
    // path, the one file the window opens. The login answers the challenge of the home's
    // server (of a saved page, the server its base names) and never goes into an address.
    void Init(const QString& sURL, clsQuillonBrowser* owner, const QString& sUser, const QString& sPassword);
    void SetEndEvent(LOG_ENTRY_TYPE endEvent) { m_endEvent = endEvent; }
    win::HWND hWnd() const { return m_hWnd; }
    // The owner goes away before the window.
    void releaseOwner(const clsQuillonBrowser* owner);

    void Toolbar1_ButtonClick(const QString& key);
    void cmdGo_Click();

    QMap<QString, QPushButton*> Toolbar1;  // "Refresh", "Back", "Forward", "Home"
    QLabel* Label1;
    QLineEdit* txtAddress;
    QPushButton* cmdGo;
    browser::WebBrowserControl* WebBrowser1;
    QProgressBar* ProgressBar1;
    QLabel* lblReadyState;
    forms::TimerControl tmrNavBlank;

private:
    enum Action : qint32 { NewPage = 0, Home = 2, Back = 3, Forward = 4, Refresh = 5 };
    static QString sfnURLWithoutCredentials(const QString& address);
    QString sfnReadyStateText() const;
    void DisplayEventInfo(const QString& sEvent, const QString& sDetail);
    void SetButtonStates();
    void FireItUp(const QString& sSource, const QString& sURL);
    static bool IsWordDocument(const QString& sType);
    void navigateFromAddressBox();
    void WebBrowser1_BeforeNavigate2(const QString& address);
    void WebBrowser1_CommandStateChange(qint32 command, bool enable);
    void WebBrowser1_DownloadComplete();
    void WebBrowser1_NavigateComplete2(const QString& address);
    void WebBrowser1_DocumentComplete(const QString& address);
    // The template page could not be reached: the user is told so in plain words, rather
    // than left with the browser's own error page.
    void WebBrowser1_NavigateError(const QString& address, qint32 status);
    void WebBrowser1_ProgressChange(qint32 progress, qint32 maximum);
    void tmrNavBlank_Timer();
    void Form_Unload();
    bool eventFilter(QObject* watched, QEvent* event) override;

    win::HWND m_hWnd = 0;
    clsQuillonBrowser* m_owner = nullptr;
    QString m_sHomeURL;
    QString m_sCurrentURL;
    bool m_bBlank = false;
    Action m_action = NewPage;
    qint32 m_pageIndex = 0;
    qint32 m_pageCount = 0;
    bool m_bFireOnDocComplete = false;
    LOG_ENTRY_TYPE m_endEvent = LOG_ENTRY_TYPE::letEndTemplateRetriever;
    std::vector<com::Subscription> m_browserEvents;
};

}  // namespace templates

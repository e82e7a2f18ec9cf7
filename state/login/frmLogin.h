#pragma once
// frmLogin: the window in which the user names login, password, institution and realm
// and starts the online login or offline work. The state object loads it (the window
// reads the last login and realm list as it loads), then shows it or fills it in for a
// batch login; from then on the state object drives it.
#include "LoginClient.h"

#include "platform/forms/Form.h"
#include "platform/win/Types.h"
#include "state/core/lifecycle/LoginWindow.h"

#include <QStringList>
#include <optional>

namespace QNMTState {

// The realm's name as the list shows it.
QString sfnRealmDisplayName(const QString& sRealm);

class frmLogin : public forms::Form, public LoginWindow {
    Q_OBJECT
public:
    // Loads the window (Form_Load) with the state object as the program knows it; its
    // errors reach the caller.
    explicit frmLogin(LoginClient& objClient);
    ~frmLogin() override;

    // ---- LoginWindow
    void SetLoginInProcess(bool bInProcess) override;
    void SetClientObject(clsStateMain& objQuillonClient) override;
    void Login(const QString& sLogin, const QString& sPassword, const QString& sInstitution) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override { return isVisible(); }
    qint32 hWnd() const override { return qint32(m_hWnd); }
    void ShowStatus(const QString& sStatusMessage) override;
    void ReEnable() override;
    void ForgetPassword() override;

    // The state object the OK action talks to; the window is useless without it.
    void SetClientObject(LoginClient& objQuillonClient);

    // ---- Event handlers
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtInstitution_LostFocus();

    forms::Control& control(const QString& name) const { return controls().Item(name); }
    const QStringList& Realms() const { return m_asRealms; }
    bool LoginInProcess() const { return m_bLoginInProcess; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_QueryUnload(bool& cancel, qint32 unloadMode);
    void InitializeLocationInfo(qint32 nIndex);
    void FillRealmList(qint32 nIndex);
    void ClearRealmList();
    void SelectText(forms::Control& box);
    // The offline part of OK: false when the login ends here.
    bool PrepareOfflineWork();
    void refuse(const QString& text, const QString& title, qint32 style, qint32 severity);

    LoginClient& m_objClient;                       // the program's state object
    LoginClient* m_objQuillonClient = nullptr;     // set by SetClientObject
    QStringList m_asRealms;
    bool m_bInstitutionChanged = false;
    // The input boxes' colour before a batch login greyed them; a refused login gives it back.
    std::optional<qint64> m_boxBackColor;
    bool m_bLoginInProcess = false;
    win::HWND m_hWnd = 0;
};

}  // namespace QNMTState

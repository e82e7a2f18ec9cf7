#pragma once
// What the session asks of the login window: the state object to call back, the batch
// login (fields filled and greyed, then its OK action), showing it and its handle. The
// window of the login subsystem implements it; until it is built, BatchLoginWindow
// performs the OK action of an online login and nothing more.
#include <QString>
#include <QtGlobal>

namespace QNMTState {

class clsStateMain;

class LoginWindow {
public:
    virtual ~LoginWindow() = default;
    virtual void SetClientObject(clsStateMain& objClient) = 0;
    virtual void Login(const QString& sLogin, const QString& sPassword, const QString& sInst) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual qint32 hWnd() const = 0;
    // The first-time-initialisation text or the progress label.
    virtual void ShowStatus(const QString& sStatusMessage) = 0;
    // While a login is under way, focusing a box does not select its text.
    virtual void SetLoginInProcess(bool /*bInProcess*/) {}
    // Back to entry after a failed login: no login under way, shown, status labels
    // hidden, OK and Cancel enabled, in front.
    virtual void ReEnable() { Show(); }
    // The login is done: the password typed or filled in leaves the window.
    virtual void ForgetPassword() {}
};

class BatchLoginWindow : public LoginWindow {
public:
    void SetClientObject(clsStateMain& objClient) override { m_client = &objClient; }
    void Login(const QString& sLogin, const QString& sPassword, const QString& sInst) override;
    void Show() override { m_visible = true; }
    void Hide() override { m_visible = false; }
    bool Visible() const override { return m_visible; }
    qint32 hWnd() const override { return 0; }
    void ShowStatus(const QString& sStatusMessage) override { m_status = sStatusMessage; }
    const QString& Status() const { return m_status; }
    const QString& Institution() const { return m_institution; }

private:
    clsStateMain* m_client = nullptr;
    bool m_visible = false;
    QString m_status;
    QString m_institution;
};

}  // namespace QNMTState

#pragma once
// The login window's view of the session's state object, and the window the session's
// host hands the state object.
#include "LoginClient.h"

#include "state/core/lifecycle/LoginWindow.h"
#include "state/options/clsStateOptions.h"

#include <functional>
#include <memory>

namespace QNMTState {

class clsStateMain;

// Whether the password is the one the login's last online login left on this machine.
using OfflineVerifier = std::function<bool(const QString& sLogin, const QString& sPassword)>;

class StateLoginClient : public LoginClient {
public:
    // Without a verifier nobody works offline.
    StateLoginClient(clsStateMain& objState, OfflineVerifier verifier);

    trace::Context& context() override;
    QString LastLoginID() override { return m_sLastLoginID; }
    void SetLastLoginID(const QString& sLogin) override { m_sLastLoginID = sLogin; }
    QString LoginLocation() override;
    void SetLoginLocation(const QString& sLocation) override;
    QString Realm() override;
    void SetRealm(const QString& sRealm) override;
    QString DatabaseInfoURL() override;
    void SetDatabaseInfoURL(const QString& sURL) override;
    QString CurrentLocation() override;
    void SetCurrentLocation(const QString& sLocation) override;
    void GetRealmList(QStringList& asRealms, const QString& sLastRealm, qint32& nIndex) override;
    QString RealmURL(const QString& sRealm) override;
    bool OfflineProfileExists() override;
    bool LoadOfflineProfile() override;
    bool bfnContactListPresent() override;
    bool bfnOfflineVerifierAccepts(const QString& sLogin, const QString& sPassword) override;
    void InitializeOptions(bool bOffline) override;
    void InitializeDBR(const QString& sLogin, const QString& sPassword) override;
    void Fire_LoginCanceled() override;

private:
    clsStateOptions& options();

    clsStateMain& m_objState;
    clsStateOptions m_options;
    OfflineVerifier m_verifier;
    QString m_sLastLoginID;
};

// The login window of a session: give it as the state object's loginWindow part.
std::unique_ptr<LoginWindow> MakeLoginWindow(clsStateMain& objState, OfflineVerifier verifier);

}  // namespace QNMTState

#pragma once
// What the login window asks of the state object, in the state object's own names. The
// session's StateLoginClient serves it; tests give a fake.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace trace {
class Context;
}

namespace QNMTState {

class LoginClient {
public:
    virtual ~LoginClient() = default;
    // The state object's component: the window's handlers run in it.
    virtual trace::Context& context() = 0;

    // The last login of the program, read when the window loads and written by OK.
    virtual QString LastLoginID() = 0;
    virtual void SetLastLoginID(const QString& sLogin) = 0;

    virtual QString LoginLocation() = 0;
    virtual void SetLoginLocation(const QString& sLocation) = 0;
    virtual QString Realm() = 0;
    virtual void SetRealm(const QString& sRealm) = 0;
    virtual QString DatabaseInfoURL() = 0;
    virtual void SetDatabaseInfoURL(const QString& sURL) = 0;
    virtual QString CurrentLocation() = 0;
    virtual void SetCurrentLocation(const QString& sLocation) = 0;

    // Fills asRealms; nIndex becomes the index of sLastRealm when it is among them.
    virtual void GetRealmList(QStringList& asRealms, const QString& sLastRealm, qint32& nIndex) = 0;
    virtual QString RealmURL(const QString& sRealm) = 0;

    virtual bool OfflineProfileExists() = 0;
    virtual bool LoadOfflineProfile() = 0;
    virtual bool bfnContactListPresent() = 0;
    // Whether sPassword is the login's password as its last online login left it on this
    // machine: offline work opens that user's cached dictations only.
    virtual bool bfnOfflineVerifierAccepts(const QString& sLogin, const QString& sPassword) = 0;

    virtual void InitializeOptions(bool bOffline) = 0;
    virtual void InitializeDBR(const QString& sLogin, const QString& sPassword) = 0;
    virtual void Fire_LoginCanceled() = 0;
};

}  // namespace QNMTState

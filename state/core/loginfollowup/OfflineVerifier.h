#pragma once
// The user's own verifier for offline work: a salted slow hash of the password of the
// login's last successful online login on this machine, one file per login that only the
// user can read. The installation's shared pass phrase alone opens no one's dictations.
#include "platform/http/MaskedSecret.h"

#include <QString>

#include <future>
#include <optional>

namespace QNMTState::offlineverifier {

enum class Verdict { Accepted = 0, NoVerifier = 1, Differs = 2 };

// The login's file: the folder OfflineVerifiers of the application folder, the login
// (letter case ignored) in hexadecimal, so no login can name another path.
QString FileOf(const QString& sAppPath, const QString& sLogin);
// A password's verifier derived on a worker from the moment it is begun: the login begins it
// as its request goes out, so the slow hash runs while the server checks the same password.
class Derivation {
public:
    explicit Derivation(const http::MaskedSecret& password);
    bool isOf(const http::MaskedSecret& password) const { return m_password.holdsTheSameAs(password); }
    // Waits for the worker.
    QString setting() { return m_setting.get(); }

private:
    http::MaskedSecret m_password;
    std::future<QString> m_setting;
};

// False when the file could not be written. A derivation begun for this password is taken,
// once; for another one the verifier is derived here.
bool Store(const QString& sAppPath, const QString& sLogin, const http::MaskedSecret& sPassword,
           std::optional<Derivation>* begun = nullptr);
Verdict Check(const QString& sAppPath, const QString& sLogin, const QString& sPassword);

}  // namespace QNMTState::offlineverifier

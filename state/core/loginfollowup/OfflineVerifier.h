#pragma once
// The user's own verifier for offline work: a salted slow hash of the password of the
// login's last successful online login on this machine, one file per login that only the
// user can read. The installation's shared pass phrase alone opens no one's dictations.
#include "platform/http/MaskedSecret.h"

#include <QString>

namespace QNMTState::offlineverifier {

enum class Verdict { Accepted = 0, NoVerifier = 1, Differs = 2 };

// The login's file: the folder OfflineVerifiers of the application folder, the login
// (letter case ignored) in hexadecimal, so no login can name another path.
QString FileOf(const QString& sAppPath, const QString& sLogin);
// False when the file could not be written.
bool Store(const QString& sAppPath, const QString& sLogin, const http::MaskedSecret& sPassword);
Verdict Check(const QString& sAppPath, const QString& sLogin, const QString& sPassword);

}  // namespace QNMTState::offlineverifier

#pragma once
// The certificate a login signs in with: the text of its file "Logins/<login>.cfg" under
// the application folder, made with a new random value, readable only by the user, the
// first time the login needs it.
#include <QString>

namespace ReqServer::actions {

// Raises an error that says what failed when the login cannot name a file or the file
// cannot be read or written.
QString LoginCertificate(const QString& appFolder, const QString& login);

}  // namespace ReqServer::actions

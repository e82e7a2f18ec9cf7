#pragma once
// The texts a failed request ends with: the communications text built from the request's
// error prefix, and the fixed texts of the answer handler.
#include <QString>

namespace clientlib {

inline constexpr const char* kCRLF = "\r\n";
inline const QString kLoginText = QStringLiteral(
    "Quillon is unable to login with this user/password combination.  Please make sure your caps-lock key is not "
    "turned on.");
inline const QString kLockedOutText = QStringLiteral(
    "Your account has been locked out. It will be unlocked in a few minutes according to your security policy. Please "
    "try again later.");
inline const QString kTruncatedText = QStringLiteral("REQUEST TERMINATED DURING SHUTDOWN");

QString sfnCommunicationsError(const QString& prefix);
bool bfnIsLoginRequest(const QString& prefix);
// What a request canceled by the window's cancel command ends with.
QString sfnCanceledByCommand(const QString& prefix);

}  // namespace clientlib

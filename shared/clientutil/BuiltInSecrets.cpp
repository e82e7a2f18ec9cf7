/*
 * Looks a named secret up in the application folder's settings file and falls back to the shipped
 * value when the file is missing or gives an empty one.
 */
#include "shared/clientutil/BuiltInSecrets.h"

#include "platform/win/IniFiles.h"

#include <QFile>

namespace builtinsecrets {

QString BuiltInSecret(const QString& appFolder, const QString& name, const QString& shippedValue) {
    const QString file = appFolder + QLatin1Char('/') + QLatin1String(kFileName);
    if (!QFile::exists(file)) return shippedValue;
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // Qt can report the current user's rights beside the owner's, so both are masked out; any
    // other bit, such as group read, causes the narrowing.
    if ((QFile::permissions(file) & ~(kOwnerOnly | QFile::ReadUser | QFile::WriteUser)) != 0)
        QFile::setPermissions(file, kOwnerOnly);
    QString value;
    win::GetPrivateProfileString(QStringLiteral("Secrets"), name, shippedValue, value, 1024, file);
    return value.isEmpty() ? shippedValue : value;
}

}  // namespace builtinsecrets

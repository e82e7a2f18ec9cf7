#pragma once
// The secrets the programs once carried built in (access codes, default passwords): each
// is a setting of the user's private settings file in the application folder, section
// [Secrets], with its shipped value as the default.
#include <QString>

namespace builtinsecrets {

inline constexpr const char* kFileName = "PrivateSettings.ini";

// The secret's value: the file's, when it sets one, else the shipped one. A settings
// file that others could read is made the user's alone (mode 0600) first.
QString BuiltInSecret(const QString& appFolder, const QString& name, const QString& shippedValue);

}  // namespace builtinsecrets

#pragma once
// Stored pass phrases as salted key derivations ("pbkdf2-sha256:<rounds>:<salt>:<key>",
// salt and key in Base64), so the phrase itself is never kept, and their check in constant time.
#include <QByteArray>
#include <QString>

namespace passwordkey {

// A new setting with a fresh random salt.
QString derivedSetting(const QString& password);

enum class Check { Matches, DiffersFromIt, NotADerivedKey };
Check check(const QString& password, const QString& setting);

// The same time whatever the bytes hold.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b);

}  // namespace passwordkey

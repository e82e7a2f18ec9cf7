#include "PasswordKey.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace passwordkey {
namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 100000;
constexpr int keyLength = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int rounds) {
    QByteArray phrase = password.toUtf8();
    QByteArray key(keyLength, '\0');
    const bool derived =
        PKCS5_PBKDF2_HMAC(phrase.constData(), int(phrase.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), rounds, EVP_sha256(), keyLength, reinterpret_cast<unsigned char*>(key.data())) == 1;
    // The phrase's bytes go before the buffer is let go: freed memory is not cleared.
    OPENSSL_cleanse(phrase.data(), size_t(phrase.size()));
    if (!derived) throw std::runtime_error("the key derivation failed");
    return key;
}

}  // namespace

QString derivedSetting(const QString& password) {
    QByteArray salt(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1)
        throw std::runtime_error("no random salt is available");
    return scheme + QLatin1Char(':') + QString::number(iterations) + QLatin1Char(':') + QString::fromLatin1(salt.toBase64()) +
           QLatin1Char(':') + QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

Check check(const QString& password, const QString& setting) {
    const QStringList parts = setting.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts[0] != scheme) return Check::NotADerivedKey;
    bool roundsRead = false;
    const int rounds = parts[1].toInt(&roundsRead);
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (!roundsRead || rounds < 1 || salt.isEmpty() || expected.size() != keyLength) return Check::NotADerivedKey;
    return equalInConstantTime(derive(password, salt, rounds), expected) ? Check::Matches : Check::DiffersFromIt;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace passwordkey

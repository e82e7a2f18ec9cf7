// The stored derivations: the published PBKDF2-HMAC-SHA256 values, and every shape of phrase
// beside the library's own derivation of it.
#include "shared/clientutil/PasswordKey.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

QString setting(int rounds, const QByteArray& salt, const QByteArray& key) {
    return QStringLiteral("pbkdf2-sha256:%1:%2:%3")
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

QByteArray libraryKey(const QByteArray& phrase, const QByteArray& salt, int rounds) {
    QByteArray key(32, '\0');
    PKCS5_PBKDF2_HMAC(phrase.constData(), int(phrase.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), rounds, EVP_sha256(), int(key.size()), reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

TEST(PasswordKey, MatchesThePublishedValues) {
    const struct {
        const char *password, *salt;
        int rounds;
        const char* keyHex;
    } published[] = {
        {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
        {"Password", "NaCl", 80000, "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"},
    };
    for (const auto& p : published) {
        const QString stored = setting(p.rounds, p.salt, QByteArray::fromHex(p.keyHex));
        EXPECT_EQ(passwordkey::check(QString::fromLatin1(p.password), stored), passwordkey::Check::Matches) << p.password;
        EXPECT_EQ(passwordkey::check(QString::fromLatin1(p.password) + 'x', stored), passwordkey::Check::DiffersFromIt);
    }
}

// The key is padded to a block, or hashed first when longer than one: both edges, the empty
// phrase and characters beyond ASCII, at one round and at many.
TEST(PasswordKey, DerivesAsTheLibraryForEveryLengthOfPhrase) {
    const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QString phrases[] = {QString(), QStringLiteral("a"), QString(63, 'p'), QString(64, 'p'), QString(65, 'p'),
                               QString(200, 'q'), QStringLiteral("Pässwörd ✓")};
    for (const QString& phrase : phrases)
        for (const int rounds : {1, 2, 1000}) {
            const QString stored = setting(rounds, salt, libraryKey(phrase.toUtf8(), salt, rounds));
            EXPECT_EQ(passwordkey::check(phrase, stored), passwordkey::Check::Matches) << phrase.size() << " " << rounds;
        }
    const QString fresh = passwordkey::derivedSetting(QStringLiteral("s3cret&pass"));
    EXPECT_TRUE(fresh.startsWith(QStringLiteral("pbkdf2-sha256:100000:")));
    EXPECT_EQ(passwordkey::check(QStringLiteral("s3cret&pass"), fresh), passwordkey::Check::Matches);
}

}  // namespace

#include "PasswordKey.h"

// The digest's own state is a plain structure that a round copies for nothing; the state of the
// higher-level interface is allocated afresh at each copy, a third of a derivation's time.
#define OPENSSL_API_COMPAT 10101
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace passwordkey {
namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 100000;
constexpr int keyLength = SHA256_DIGEST_LENGTH;  // one block of the derivation
constexpr int blockLength = SHA256_CBLOCK;

// HMAC-SHA256 as a derivation runs it a hundred thousand times: the key's inner and outer
// pads are hashed once, and each round starts from copies of those two states.
class KeyedHash {
public:
    explicit KeyedHash(const QByteArray& phrase) {
        unsigned char key[blockLength] = {};
        if (phrase.size() > blockLength)
            SHA256(reinterpret_cast<const unsigned char*>(phrase.constData()), size_t(phrase.size()), key);
        else
            std::memcpy(key, phrase.constData(), size_t(phrase.size()));
        unsigned char pad[blockLength];
        for (const auto& [state, mask] : {std::pair{&m_inner, 0x36}, std::pair{&m_outer, 0x5c}}) {
            for (int i = 0; i < blockLength; ++i) pad[i] = key[i] ^ mask;
            SHA256_Init(state);
            SHA256_Update(state, pad, blockLength);
        }
        OPENSSL_cleanse(key, sizeof key);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~KeyedHash() {
        OPENSSL_cleanse(&m_inner, sizeof m_inner);
        OPENSSL_cleanse(&m_outer, sizeof m_outer);
    }
    KeyedHash(const KeyedHash&) = delete;
    KeyedHash& operator=(const KeyedHash&) = delete;

    // The code of the message's parts, one after the other, into `out`.
    void code(std::initializer_list<QByteArrayView> parts, unsigned char* out) const {
        SHA256_CTX round = m_inner;
        for (const QByteArrayView part : parts) SHA256_Update(&round, part.data(), size_t(part.size()));
        SHA256_Final(out, &round);
        round = m_outer;
        SHA256_Update(&round, out, keyLength);
        SHA256_Final(out, &round);
        OPENSSL_cleanse(&round, sizeof round);
    }

private:
    SHA256_CTX m_inner, m_outer;
};

// PBKDF2 with HMAC-SHA256, the key one block long.
QByteArray derive(const QString& password, const QByteArray& salt, int rounds) {
    QByteArray phrase = password.toUtf8();
    const KeyedHash hash(phrase);
    // The phrase's bytes go before the buffer is let go: freed memory is not cleared.
    OPENSSL_cleanse(phrase.data(), size_t(phrase.size()));
    QByteArray key(keyLength, '\0');
    auto* sum = reinterpret_cast<unsigned char*>(key.data());
    unsigned char link[keyLength];
    const char firstBlock[4] = {0, 0, 0, 1};
    hash.code({salt, QByteArrayView(firstBlock, 4)}, link);
    std::memcpy(sum, link, keyLength);
    for (int round = 1; round < rounds; ++round) {
        hash.code({QByteArrayView(link, keyLength)}, link);
        for (int i = 0; i < keyLength; ++i) sum[i] ^= link[i];
    }
    OPENSSL_cleanse(link, sizeof link);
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

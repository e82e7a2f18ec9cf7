/*
 * Masks and unmasks with one XOR routine over a key shared by the whole process, and overwrites
 * plain copies through wipe().
 */
#include "MaskedSecret.h"

#include <QRandomGenerator>
#include <openssl/crypto.h>

#include <array>

namespace http {

namespace {

constexpr qsizetype kKeyBytes = 64;

const std::array<quint8, kKeyBytes>& processKey() {
    static const std::array<quint8, kKeyBytes> key = [] {
        std::array<quint8, kKeyBytes> k;
        // Drawn from 1 to 255: a zero key byte would leave its text byte unchanged.
        for (quint8& byte : k) byte = quint8(QRandomGenerator::system()->bounded(1, 256));
        return k;
    }();
    return key;
}

// Mixing is its own inverse.
void mix(char* data, qsizetype size) {
    const auto& key = processKey();
    for (qsizetype i = 0; i < size; ++i) data[i] = char(quint8(data[i]) ^ key[size_t(i % kKeyBytes)]);
}

}  // namespace

void MaskedSecret::set(const QString& secret) {
    wipe(m_masked);
    m_masked = secret.toUtf8();
    mix(m_masked.data(), m_masked.size());
}

QByteArray MaskedSecret::reveal() const {
    // Builds a separate copy, so unmixing leaves m_masked masked.
    QByteArray plain(m_masked.constData(), m_masked.size());
    mix(plain.data(), plain.size());
    return plain;
}

QString MaskedSecret::revealText() const {
    QByteArray plain = reveal();
    QString text = QString::fromUtf8(plain);
    wipe(plain);
    return text;
}

void MaskedSecret::wipe(QByteArray& bytes) {
    // Checked before data(), which would detach a shared buffer and cleanse the fresh copy
    // instead.
    if (bytes.isDetached() && !bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void MaskedSecret::wipe(QString& text) {
    // The size is in bytes: 10 UTF-16 units take 20.
    if (text.isDetached() && !text.isEmpty()) OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

}  // namespace http

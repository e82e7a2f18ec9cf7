#include "MaskedSecret.h"

#include <QRandomGenerator>
#include <array>

namespace http {

namespace {

constexpr qsizetype kKeyBytes = 64;

const std::array<quint8, kKeyBytes>& processKey() {
    static const std::array<quint8, kKeyBytes> key = [] {
        std::array<quint8, kKeyBytes> k;
        for (quint8& byte : k) byte = quint8(QRandomGenerator::system()->bounded(1, 256));
        return k;
    }();
    return key;
}

// Mixing is its own inverse.
void mix(QByteArray& bytes) {
    const auto& key = processKey();
    char* data = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) data[i] = char(quint8(data[i]) ^ key[size_t(i % kKeyBytes)]);
}

}  // namespace

void MaskedSecret::set(const QString& secret) {
    wipe(m_masked);
    m_masked = secret.toUtf8();
    mix(m_masked);
}

QByteArray MaskedSecret::reveal() const {
    QByteArray plain(m_masked.constData(), m_masked.size());
    mix(plain);
    return plain;
}

void MaskedSecret::wipe(QByteArray& bytes) {
    if (!bytes.isDetached()) {
        bytes.clear();
        return;
    }
    volatile char* data = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) data[i] = 0;
    bytes.clear();
}

}  // namespace http

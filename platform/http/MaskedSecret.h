#pragma once
// A password held for a session without its text in memory: its UTF-8 bytes are kept
// mixed with a random key made once per process, so a dump of the process holds neither
// the text nor, in one place, what gives it back. It is unmasked only into a buffer for
// the moment a request is built, and that buffer is wiped after.
#include <QByteArray>
#include <QString>

namespace http {

class MaskedSecret {
public:
    MaskedSecret() = default;
    ~MaskedSecret() { wipe(m_masked); }
    MaskedSecret(const MaskedSecret&) = delete;
    MaskedSecret& operator=(const MaskedSecret&) = delete;

    void set(const QString& secret);
    // The plain UTF-8 bytes; the caller wipes them once used.
    QByteArray reveal() const;
    bool isEmpty() const { return m_masked.isEmpty(); }

    // Overwrites the bytes in place (the buffer is not shared afterwards) and empties it.
    static void wipe(QByteArray& bytes);

private:
    QByteArray m_masked;
};

}  // namespace http

#pragma once
// A password held for later requests without its text in memory: its UTF-8 bytes are kept
// mixed with a random key made once per process, so a dump of the process never shows it
// as text. It is unmasked only for the moment it is used, into a buffer wiped right after.
#include <QByteArray>
#include <QString>

#include <utility>

namespace http {

class MaskedSecret {
public:
    MaskedSecret() = default;
    // Implicit, so a password handed over as text is masked where it is taken; the giver
    // wipes its own copy where it is done with it.
    MaskedSecret(const QString& secret) { set(secret); }
    ~MaskedSecret() { wipe(m_masked); }
    MaskedSecret(const MaskedSecret&) = default;
    MaskedSecret& operator=(const MaskedSecret&) = default;

    void set(const QString& secret);
    bool isEmpty() const { return m_masked.isEmpty(); }
    // The key is the process's own, so two holders of one text hold the same bytes.
    bool holdsTheSameAs(const MaskedSecret& other) const { return m_masked == other.m_masked; }

    // The plain UTF-8 bytes; the caller wipes them once used.
    QByteArray reveal() const;
    // Calls use(const QString&) with the plain text and wipes that text after.
    template <class Use>
    decltype(auto) withText(Use&& use) const {
        struct Plain {
            QString text;
            ~Plain() { wipe(text); }
        } plain{revealText()};
        return std::forward<Use>(use)(std::as_const(plain.text));
    }

    // Overwrite the bytes in place and empty the buffer; a buffer still shared with another
    // holder is only let go, as that holder still reads it.
    static void wipe(QByteArray& bytes);
    static void wipe(QString& text);

private:
    QString revealText() const;
    QByteArray m_masked;
};

}  // namespace http

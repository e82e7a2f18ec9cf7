#pragma once
// Base64 (the standard alphabet, "=" padding) of texts taken byte for byte through the
// ANSI code page: the credentials of an HTTP Basic header and back.
#include <QString>

namespace templates {

class clsBase64 {
public:
    // encode64 of v_UserID, ":" and v_Password.
    QString getBase64Auth(const QString& v_UserID, const QString& v_Password);
    // In lines of 76 characters, each one, the last too, ending in CR LF; empty for an
    // empty text (logged as an error).
    QString encode64(const QString& sX);
    // Up to the first "="; characters outside the alphabet (line breaks) are skipped and
    // the bits of an incomplete last group dropped.
    QString decode64(const QString& x);

    // The same value on one line, for a header: the breaks belong to the mail form only.
    static QString oneLine(const QString& encoded);
};

}  // namespace templates

#pragma once
// Windows-1252, the single-byte code page of the rich-text files and the plain-text copy.
#include <QByteArray>
#include <QString>

namespace word::cp1252 {

QChar decode(uchar byte);
// -1 when the character has no byte in the code page.
int encode(QChar c);
// Characters outside the code page become '?'.
QByteArray fromUnicode(const QString& text);

}  // namespace word::cp1252

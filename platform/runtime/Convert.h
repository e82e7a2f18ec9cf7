#pragma once
// Text, number and Boolean conversions with the runtime's rules (en_US):
// blanks around a number are allowed, "," groups digits, "&H"/"&O" prefixes give hex and
// octal, "True"/"False" in any case are Booleans. A text that is not a number raises
// error 13 (type mismatch); a number outside the target's range raises error 6 (overflow).
#include <QString>
#include <QtGlobal>
#include <optional>

namespace rt {

// The number a text stands for, or nothing when it is not a number.
std::optional<double> parseNumber(const QString& text);

// True when the text converts to a number (the empty text does not).
bool IsNumeric(const QString& text);

double CDbl(const QString& text);
qint32 CLng(const QString& text);  // rounds halves to even
qint32 CLng(double value);
qint16 CInt(const QString& text);  // rounds halves to even
qint16 CInt(double value);
bool CBool(const QString& text);   // "True"/"False" any case, or a number: 0 is false
bool CBool(double value);

// The leading number of a text: blanks anywhere are skipped, reading stops at the first
// character that cannot continue a number; never fails ("" and "abc" give 0).
double Val(const QString& text);

// Numbers as the runtime writes them: at most 15 significant digits, no trailing zeros,
// "1E+20" and "1E-05" outside 1E-05 .. 1E+15; Booleans as "True" and "False".
QString CStr(double value);
QString CStr(qint64 value);
QString CStr(qint32 value);
QString CStr(bool value);

}  // namespace rt

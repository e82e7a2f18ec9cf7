#include "Format.h"

#include "Convert.h"
#include "Dates.h"
#include "Error.h"
#include "FormatPatterns.h"

#include <cmath>

namespace rt {

QString Format(double value, const QString& pattern) {
    // No value of the runtime is infinite or not a number: the arithmetic that would make
    // one overflows (error 6) first.
    if (!std::isfinite(value)) raise(err::Overflow);
    if (pattern.isEmpty()) return CStr(value);
    if (isDatePattern(pattern)) return formatDate(CDate(value), pattern);
    return formatNumber(value, pattern);
}

QString Format(qint32 value, const QString& pattern) { return Format(double(value), pattern); }
QString Format(qint64 value, const QString& pattern) { return Format(double(value), pattern); }

QString Format(const QDateTime& value, const QString& pattern) { return formatDate(value, pattern); }

QString Format(const QString& value, const QString& pattern) {
    if (pattern.isEmpty()) return value;
    if (IsNumeric(value)) return Format(*parseNumber(value), pattern);
    if (const std::optional<QDateTime> date = parseDate(value)) return formatDate(*date, pattern);
    return value;
}

}  // namespace rt

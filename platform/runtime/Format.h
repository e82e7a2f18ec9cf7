#pragma once
// The runtime's Format with its pattern language (en_US).
//
// Dates: d dd ddd dddd ddddd dddddd, w ww, m mm mmm mmmm, q, y yy yyyy, h hh, n nn, s ss,
// ttttt, c, AM/PM am/pm A/P a/p AMPM, ":" and "/"; letters in any case. "m" and "mm" are
// minutes when they follow an hour token, else months; hours are 24-hour unless the pattern
// holds an AM/PM token. Named: "General Date", "Long Date", "Medium Date", "Short Date",
// "Long Time", "Medium Time", "Short Time".
//
// Numbers: 0 and # digit places, "." decimal point, "," grouping (or, just before the
// point, scaling by 1000), "%", E+ E- e+ e- exponents, up to three ";" sections
// (positive;negative;zero). Halves round away from zero, as the runtime's Format does.
//
// In both, "\x" and "quoted text" are literal, and other characters stand for themselves.
#include <QDateTime>
#include <QString>

namespace rt {

QString Format(double value, const QString& pattern = {});
QString Format(qint32 value, const QString& pattern = {});
QString Format(qint64 value, const QString& pattern = {});
QString Format(const QDateTime& value, const QString& pattern = {});
// A text is formatted as the number or date it stands for, else returned unchanged.
QString Format(const QString& value, const QString& pattern = {});

}  // namespace rt

#pragma once
// The packed date of revision marks: minute, hour, day, month, year since 1900, weekday.
#include <QDateTime>

namespace word::rtf {

qint32 packDate(const QDateTime& date);
QDateTime unpackDate(qint32 packed);

}  // namespace word::rtf

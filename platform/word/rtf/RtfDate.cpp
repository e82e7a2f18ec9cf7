/*
 * Packs a date into the bit fields of one 32-bit number and back, to the minute; 0 means no date
 * both ways.
 */
#include "RtfDate.h"

namespace word::rtf {

qint32 packDate(const QDateTime& date) {
    if (!date.isValid()) return 0;
    const QDate d = date.date();
    const QTime t = date.time();
    // Qt numbers Sunday 7, which becomes 0 here. unpackDate passes over the weekday.
    return qint32(quint32(t.minute()) | quint32(t.hour()) << 6 | quint32(d.day()) << 11 | quint32(d.month()) << 16 |
                  quint32(d.year() - 1900) << 20 | quint32(d.dayOfWeek() % 7) << 29);
}

QDateTime unpackDate(qint32 packed) {
    const quint32 v = quint32(packed);
    if (v == 0) return {};
    const QDate d(int((v >> 20) & 0x1FF) + 1900, int((v >> 16) & 0xF), int((v >> 11) & 0x1F));
    const QTime t(int((v >> 6) & 0x1F), int(v & 0x3F));
    return QDateTime(d, t);
}

}  // namespace word::rtf

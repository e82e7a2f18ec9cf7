/*
 * Cuts date, time and flag texts by the position of their last blank or full stop, so a text
 * without the mark comes back trimmed but whole.
 */
#include "modHotSpotUtils.h"

#include "LibraryContext.h"

#include "platform/runtime/Strings.h"

namespace hotzone::modHotSpotUtils {
namespace {

// The trimmed text before the last occurrence of the mark; all of it without one.
QString beforeLast(const QString& sValue, QChar mark) {
    const QString s = rt::Trim(sValue);
    const qsizetype at = s.lastIndexOf(mark);
    return at < 0 ? s : s.left(at);
}

}  // namespace

bool bfnBoolFromYN(const QString& sValue) { return sValue.toUpper() == QLatin1String("Y"); }

QString sfnDatePart(const QString& sValue) { return beforeLast(sValue, QLatin1Char(' ')); }

QString sfnDateTimePart(const QString& sValue) { return beforeLast(sValue, QLatin1Char('.')); }

QString sfnTimePart(const QString& sValue) {
    auto proc = procedure(QStringLiteral("modHotSpotUtils.sfnTimePart"));
    return proc.inner([&] {
        const QString s = rt::Trim(sValue);
        const qint32 length = qint32(s.size());
        // Both positions count from 1 so that 0 means "not found". For "12/31/2004 10:15:00.0"
        // blank is 11 and stop is 20, which gives n = 8 and "10:15:00".
        const qint32 blank = qint32(s.lastIndexOf(QLatin1Char(' '))) + 1;
        const qint32 stop = qint32(s.lastIndexOf(QLatin1Char('.'))) + 1;
        const qint32 n = stop > 0 ? stop - blank - 1 : length - blank;
        proc.step();
        // "10.15 x" has stop 3 and blank 6, so n is -4 and the call fails instead of cutting
        // nonsense.
        if (n < 0) rt::raise(rt::err::InvalidProcedureCall);
        if (n == 0) return QString();
        return blank > 0 ? s.mid(blank, n) : s.left(n);
    });
}

}  // namespace hotzone::modHotSpotUtils

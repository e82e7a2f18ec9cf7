#include "Clock.h"

#include <ctime>
#include <limits>

namespace rt {
namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}

constexpr qint64 kMsPerMinute = 60 * 1000;
constexpr qint64 kMsPerDay = 24 * 60 * kMsPerMinute;
constexpr qint64 kJulianDayOf1970 = 2440588;

qint64 floorDivide(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The zone's offset from UTC in milliseconds at an instant. tzset looks at the system's zone
// again (localtime_r alone keeps what it read first).
qint64 zoneOffsetAt(qint64 utcMilliseconds) {
    const time_t seconds = time_t(floorDivide(utcMilliseconds, 1000));
    tm local {};
    ::tzset();
    return ::localtime_r(&seconds, &local) ? qint64(local.tm_gmtoff) * 1000 : 0;
}
}  // namespace

QDateTime now() { return source() ? source()() : QDateTime::currentDateTime(); }

LocalReading localAt(qint64 utcMilliseconds) {
    // Per thread, so readings need no lock.
    thread_local qint64 minute = std::numeric_limits<qint64>::min();
    thread_local qint64 offset = 0;
    if (const qint64 m = floorDivide(utcMilliseconds, kMsPerMinute); m != minute) {
        offset = zoneOffsetAt(utcMilliseconds);
        minute = m;
    }
    const qint64 local = utcMilliseconds + offset;
    const qint64 day = floorDivide(local, kMsPerDay);
    return {QDate::fromJulianDay(kJulianDayOf1970 + day), QTime::fromMSecsSinceStartOfDay(int(local - day * kMsPerDay))};
}

LocalReading nowLocal() {
    if (source()) {
        const QDateTime t = source()();
        return {t.date(), t.time()};
    }
    return localAt(QDateTime::currentMSecsSinceEpoch());
}

ClockOverride::ClockOverride(std::function<QDateTime()> s) : m_previous(std::move(source())) {
    source() = std::move(s);
}

ClockOverride::~ClockOverride() { source() = std::move(m_previous); }

}  // namespace rt

/*
 * Tests the conversion of UTC instants to local date and time, and the current reading with and
 * without an injected clock. Zone-dependent checks set TZ through a ZoneGuard and compare the
 * reading as text, to the millisecond. Order matters: a reading within the same minute as the last
 * may still show the former zone, so the table of zones spaces its instants by a minute or more.
 */
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Points the process at a time zone for the life of the guard.
class ZoneGuard {
public:
    // Both members are read before TZ is overwritten. m_had tells an unset variable from an empty
    // one, since qgetenv gives an empty result for both.
    explicit ZoneGuard(const char* zone) : m_previous(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        // The C library keeps the zone it last read, so tzset has to follow each change of TZ.
        qputenv("TZ", zone);
        ::tzset();
    }
    ~ZoneGuard() {
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    QByteArray m_previous;
    bool m_had;
};

qint64 utc(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch();
}

QString text(const rt::LocalReading& r) {
    return r.date.toString(Qt::ISODate) + QLatin1Char(' ') + r.time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

TEST(LocalClock, FollowsDaylightSavingAndOffsetsOfItsZone) {
    struct Case {
        const char* zone;
        qint64 instant;
        // Berlin skips the hour from 02:00 in March and repeats it in October; the Kolkata and New
        // York rows cross the year's end in opposite directions.
        const char* local;
    };
    // In time order, each a minute or more after the one before, as readings come.
    const Case cases[] = {
        {"Europe/Berlin", utc(2026, 3, 29, 0, 59, 59, 999), "2026-03-29 01:59:59.999"},
        {"Europe/Berlin", utc(2026, 3, 29, 1, 0, 0, 0), "2026-03-29 03:00:00.000"},
        {"Europe/Berlin", utc(2026, 10, 25, 0, 59, 59, 999), "2026-10-25 02:59:59.999"},
        {"Europe/Berlin", utc(2026, 10, 25, 1, 0, 0, 0), "2026-10-25 02:00:00.000"},
        {"Asia/Kolkata", utc(2026, 12, 31, 18, 29, 59, 999), "2026-12-31 23:59:59.999"},
        {"Asia/Kolkata", utc(2026, 12, 31, 18, 30, 0, 0), "2027-01-01 00:00:00.000"},
        {"America/New_York", utc(2027, 1, 1, 3, 0, 0, 1), "2026-12-31 22:00:00.001"},
        {"UTC", utc(2027, 1, 1, 3, 1, 0, 0), "2027-01-01 03:01:00.000"},
    };
    for (const Case& c : cases) {
        const ZoneGuard zone(c.zone);
        EXPECT_EQ(text(rt::localAt(c.instant)), c.local) << c.zone;
    }
    const ZoneGuard zone("UTC");
    // This instant is -500 milliseconds from the epoch, where division that truncates toward zero
    // would land in the wrong second.
    EXPECT_EQ(text(rt::localAt(utc(1969, 12, 31, 23, 59, 59, 500))), "1969-12-31 23:59:59.500");
}

TEST(LocalClock, AChangedZoneShowsFromTheNextMinute) {
    const qint64 start = utc(2027, 2, 1, 12, 0, 0, 0);
    {
        const ZoneGuard zone("UTC");
        EXPECT_EQ(text(rt::localAt(start)), "2027-02-01 12:00:00.000");
    }
    const ZoneGuard zone("Asia/Kolkata");
    // Still the UTC hour although the zone has changed, because the minute of start has not ended.
    // One millisecond later the offset of 5:30 applies and 12:01 reads 17:31.
    EXPECT_EQ(text(rt::localAt(start + 59999)), "2027-02-01 12:00:59.999");
    EXPECT_EQ(text(rt::localAt(start + 60000)), "2027-02-01 17:31:00.000");
}

TEST(LocalClock, NowReadsTheSystemClockAndTheInjectedOne) {
    const QDateTime system = QDateTime::currentDateTime();
    const rt::LocalReading reading = rt::nowLocal();
    // The two clocks are read one after the other, so a gap under two seconds is allowed.
    EXPECT_LT(std::abs(QDateTime(reading.date, reading.time).msecsTo(system)), 2000);
    const QDateTime injected(QDate(2011, 3, 7), QTime(9, 5, 3, 7));
    // The lambda refers to injected, which therefore has to outlive clock.
    const rt::ClockOverride clock([&] { return injected; });
    EXPECT_EQ(text(rt::nowLocal()), "2011-03-07 09:05:03.007");
}

}  // namespace

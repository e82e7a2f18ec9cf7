#pragma once
// The wall clock every time stamp and time-dependent rule reads, so tests can inject one.
#include <QDateTime>
#include <functional>

namespace rt {

// Local date and time now (milliseconds included).
QDateTime now();

// The local date and time as numbers, for the stamp of every log line: a local QDateTime
// asks the system for its zone at each reading, these do not. The zone's offset is read
// again at the first reading of each minute (UTC), so a change of the system's zone, or of
// daylight saving time, which falls on a whole minute, shows from the next minute on.
struct LocalReading {
    QDate date;
    QTime time;
};
// Now, from the injected clock when there is one.
LocalReading nowLocal();
// The instant that many milliseconds after 1970-01-01 00:00 UTC.
LocalReading localAt(qint64 utcMilliseconds);

// Replaces the clock until the returned guard ends; tests only.
class ClockOverride {
public:
    explicit ClockOverride(std::function<QDateTime()> source);
    ~ClockOverride();
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    std::function<QDateTime()> m_previous;
};

}  // namespace rt

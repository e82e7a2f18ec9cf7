#pragma once
// The wall clock every time stamp and time-dependent rule reads, so tests can inject one.
#include <QDateTime>
#include <functional>

namespace rt {

// Local date and time now (milliseconds included).
QDateTime now();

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

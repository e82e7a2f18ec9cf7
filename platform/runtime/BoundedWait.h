#pragma once
// A wait with a bound on the runtime's clock, so that tests can pass the bound at once.
#include <QtGlobal>
#include <functional>

namespace rt {

// Repeats a step, which waits a short slice of its own and tells whether what it waits for
// has come, until it has or limitMs have passed on the clock; false when the bound passed.
bool waitWithin(qint64 limitMs, const std::function<bool()>& step);

}  // namespace rt

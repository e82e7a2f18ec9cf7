/*
 * Tries a step before each clock check, so a zero limit still tries once.
 */
#include "BoundedWait.h"

#include "Clock.h"

namespace rt {

bool waitWithin(qint64 limitMs, const std::function<bool()>& step) {
    const QDateTime limit = now().addMSecs(limitMs);
    while (!step())
        if (now() >= limit) return false;
    return true;
}

}  // namespace rt

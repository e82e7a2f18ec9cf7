/*
 * Keeps a count of turns for each key and refills it only when the key is next used, from the time
 * passed since its last count. Each public call holds the mutex throughout, which turnsOf relies
 * on.
 */
#include "RateLimit.h"

#include <algorithm>

namespace devserver {
namespace {

// Far more keys than a servlet meets; past it the keys back at their full burst go.
constexpr size_t kMostKept = 10000;

}  // namespace

RateLimit::RateLimit(double perSecond, double burst) : m_rate(perSecond), m_burst(burst) {}

RateLimit::Turns& RateLimit::turnsOf(const std::string& key, Clock::time_point now) {
    const auto refilled = [&](const Turns& t) {
        return std::min(m_burst, t.left + std::chrono::duration<double>(now - t.counted).count() * m_rate);
    };
    // Sweeping before the lookup keeps the returned reference valid. A key back at full burst
    // loses nothing by going, since a new one starts there.
    if (m_keys.size() > kMostKept) std::erase_if(m_keys, [&](const auto& entry) { return refilled(entry.second) >= m_burst; });
    Turns& held = m_keys.try_emplace(key, Turns{m_burst, now}).first->second;
    held.left = refilled(held);
    held.counted = now;
    return held;
}

RateLimit::Clock::duration RateLimit::take(const std::string& key, Clock::time_point now, int turns) {
    std::lock_guard lock(m_mutex);
    Turns& held = turnsOf(key, now);
    // With rate 8 and burst 32, a 33rd take at one instant leaves -1 and returns 125 ms; the floor
    // of -32 caps the wait at 4 s.
    held.left = std::max(-m_burst, held.left - turns);
    if (held.left >= 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(-held.left / m_rate));
}

bool RateLimit::tryTake(const std::string& key, Clock::time_point now, int turns) {
    std::lock_guard lock(m_mutex);
    Turns& held = turnsOf(key, now);
    if (held.left < turns) return false;
    held.left -= turns;
    return true;
}

void RateLimit::giveBack(const std::string& key, int turns) {
    std::lock_guard lock(m_mutex);
    const auto found = m_keys.find(key);
    if (found != m_keys.end()) found->second.left = std::min(m_burst, found->second.left + turns);
}

}  // namespace devserver

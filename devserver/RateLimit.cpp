#include "RateLimit.h"

#include <algorithm>

namespace devserver {
namespace {

// Far more keys than a servlet meets; past it the keys back at their full burst go.
constexpr size_t kMostKept = 10000;

}  // namespace

RateLimit::RateLimit(double perSecond, double burst) : m_rate(perSecond), m_burst(burst) {}

RateLimit::Clock::duration RateLimit::take(const std::string& key, Clock::time_point now, int turns) {
    const auto refilled = [&](const Turns& t) {
        return std::min(m_burst, t.left + std::chrono::duration<double>(now - t.counted).count() * m_rate);
    };
    std::lock_guard lock(m_mutex);
    if (m_keys.size() > kMostKept) std::erase_if(m_keys, [&](const auto& entry) { return refilled(entry.second) >= m_burst; });
    Turns& held = m_keys.try_emplace(key, Turns{m_burst, now}).first->second;
    held.left = std::max(-m_burst, refilled(held) - turns);
    held.counted = now;
    if (held.left >= 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(-held.left / m_rate));
}

}  // namespace devserver

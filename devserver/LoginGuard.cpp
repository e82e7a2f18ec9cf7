/*
 * Answers a login from remembered verdicts where it can and limits how often a new password
 * reaches the slow check. check() digests the user's stored line with the password, waits while
 * the same digest is being checked, and calls spend() for one not yet accepted. The mutex covers
 * the verdicts and buckets, but is released during the slow check so other logins can proceed.
 */
#include "LoginGuard.h"

#include <QCryptographicHash>

namespace devserver {
namespace {

// Far more than the logins and passwords a servlet meets; past it the oldest knowledge goes.
constexpr size_t kMostKept = 10000;

}  // namespace

LoginGuard::LoginGuard(const DataFolder& data, double checksPerSecond, double burst)
    : m_data(data), m_rate(checksPerSecond), m_burst(burst) {}

LoginGuard::Bucket& LoginGuard::bucket(const std::string& key, Clock::time_point now) {
    if (m_buckets.size() > kMostKept)
        std::erase_if(m_buckets, [&](const auto& entry) {
            return entry.second.tokens + std::chrono::duration<double>(now - entry.second.filled).count() * m_rate >= m_burst;
        });
    const auto [found, added] = m_buckets.try_emplace(key, Bucket{m_burst, now});
    Bucket& b = found->second;
    // With the default rate of 8 and burst of 32, an empty bucket holds 4 tokens after half a
    // second and is full after four.
    b.tokens = std::min(m_burst, b.tokens + std::chrono::duration<double>(now - b.filled).count() * m_rate);
    b.filled = now;
    return b;
}

bool LoginGuard::spend(const std::string& loginKey, const std::string& addressKey, Clock::time_point now) {
    Bucket& byLogin = bucket(loginKey, now);
    Bucket& byAddress = bucket(addressKey, now);
    // Both are tested before either is charged, so a refusal costs no tokens.
    if (byLogin.tokens < 1 || byAddress.tokens < 1) return false;
    byLogin.tokens -= 1;
    byAddress.tokens -= 1;
    return true;
}

bool LoginGuard::check(const QString& login, const QString& password, const std::string& address, Clock::time_point now) {
    if (login.isEmpty() || password.isEmpty()) return false;
    QByteArray line;
    for (const QByteArray& each : m_data.file(QStringLiteral("users.txt")).value_or(QByteArray()).split('\n'))
        if (each.startsWith(login.toUtf8() + '\t')) line = each;
    if (line.isEmpty()) return false;
    // Hashing the stored line too means that a changed line in users.txt leaves earlier verdicts
    // unmatched.
    const QByteArray digest = QCryptographicHash::hash(line + '\0' + password.toUtf8(), QCryptographicHash::Sha256);
    {
        std::unique_lock lock(m_mutex);
        // The same password sent on several connections at once is checked once.
        m_checked.wait(lock, [&] { return !m_checking.count(digest); });
        if (m_refused.count(digest)) return false;
        // An accepted digest spends no token, yet still goes through checkUser below.
        if (!m_accepted.count(digest) && !spend("login " + login.toStdString(), "address " + address, now)) return false;
        m_checking.insert(digest);
    }
    const bool accepted = m_data.checkUser(login, password);
    {
        std::lock_guard lock(m_mutex);
        m_checking.erase(digest);
        std::set<QByteArray>& known = accepted ? m_accepted : m_refused;
        if (known.size() >= kMostKept) known.clear();
        known.insert(digest);
    }
    m_checked.notify_all();
    return accepted;
}

}  // namespace devserver

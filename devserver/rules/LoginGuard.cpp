#include "LoginGuard.h"

namespace devserver {
namespace {

// Far more than the logins and passwords a servlet meets; past it the oldest knowledge goes.
constexpr size_t kMostKept = 10000;

}  // namespace

LoginGuard::LoginGuard(const DataFolder& data, double refusalsPerSecond, double burst)
    : m_data(data), m_refusals(refusalsPerSecond, burst) {}

QByteArray LoginGuard::digestOf(const QString& login, const QString& password) const {
    if (login.isEmpty() || password.isEmpty()) return {};
    const QByteArray line = m_data.userLine(login);
    if (line.isEmpty()) return {};
    return DataFolder::verifiedDigest(line, password);
}

bool LoginGuard::checksSlowly(const QString& login, const QString& password) { return !checkKnown(login, password); }

// Most checks meet a password known already, and share the lock.
std::optional<LoginGuard::Verdict> LoginGuard::knownVerdict(const QByteArray& digest) {
    if (digest.isEmpty()) return Verdict{};
    std::shared_lock lock(m_mutex);
    if (m_refused.count(digest)) return Verdict{};
    if (m_accepted.count(digest)) return Verdict{true};
    return std::nullopt;
}

std::optional<LoginGuard::Verdict> LoginGuard::checkKnown(const QString& login, const QString& password) {
    return knownVerdict(digestOf(login, password));
}

LoginGuard::Verdict LoginGuard::check(const QString& login, const QString& password, Clock::time_point now) {
    const QByteArray digest = digestOf(login, password);
    if (const std::optional<Verdict> known = knownVerdict(digest)) return *known;
    {
        std::unique_lock lock(m_mutex);
        // The same password sent on several connections at once is checked once.
        m_checked.wait(lock, [&] { return !m_checking.count(digest); });
        if (m_refused.count(digest)) return {};
        if (m_accepted.count(digest)) return {true};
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
    if (accepted) return {true};
    return {false, m_refusals.take(login.toStdString(), now)};
}

}  // namespace devserver

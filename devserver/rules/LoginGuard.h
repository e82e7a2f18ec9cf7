#pragma once
// The servlet's password checks, made so that guessing costs the others nothing: a password
// already refused for a login (as the login is stored now) is refused again without its slow
// hash, and one already accepted is always taken. Any other is checked, so a right password
// is never refused: a guesser is slowed instead, a wrong password's refusal held back once a
// login's refusals pass a steady rate, which slows only whoever guesses that login.
#include "devserver/store/DataFolder.h"
#include "RateLimit.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <set>

namespace devserver {

class LoginGuard {
public:
    using Clock = RateLimit::Clock;

    struct Verdict {
        bool accepted = false;
        Clock::duration holdBack{};  // how long a refusal waits before it is answered
    };

    // `refusalsPerSecond` wrong passwords a second for a login answered at once, `burst` in a row.
    explicit LoginGuard(const DataFolder& data, double refusalsPerSecond = 8, double burst = 32);

    Verdict check(const QString& login, const QString& password, Clock::time_point now = Clock::now());
    // Whether check() of these takes the slow hash: a user's password not met before.
    bool checksSlowly(const QString& login, const QString& password);
    // check() of a password met before, or of no user; none where it would take the slow hash.
    std::optional<Verdict> checkKnown(const QString& login, const QString& password);

private:
    // A digest of the user's line and the password, empty when there is no such user.
    QByteArray digestOf(const QString& login, const QString& password) const;
    std::optional<Verdict> knownVerdict(const QByteArray& digest);

    const DataFolder& m_data;
    RateLimit m_refusals;  // by login
    std::shared_mutex m_mutex;
    std::condition_variable_any m_checked;
    std::set<QByteArray> m_accepted, m_refused;  // digests of the user's line and a password
    std::set<QByteArray> m_checking;             // being checked now
};

}  // namespace devserver

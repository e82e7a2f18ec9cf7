#pragma once
// The servlet's password checks, made so that guessing costs the others little: a password's
// hash is slow on purpose, so a password already refused for a login (as the login is stored
// now) is refused again without it, and unknown passwords are checked at a bounded rate for
// each login and each address; past it they are refused unchecked until the rate falls. A
// password already accepted is always taken, so a guesser never locks a working client out.
#include "DataFolder.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace devserver {

class LoginGuard {
public:
    using Clock = std::chrono::steady_clock;

    // `checksPerSecond` unknown passwords a second for a login or an address, `burst` at once.
    explicit LoginGuard(const DataFolder& data, double checksPerSecond = 8, double burst = 32);

    bool check(const QString& login, const QString& password, const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
    };

    // With the mutex held: whether both buckets have a check left, which they then spend.
    bool spend(const std::string& loginKey, const std::string& addressKey, Clock::time_point now);
    Bucket& bucket(const std::string& key, Clock::time_point now);

    const DataFolder& m_data;
    const double m_rate;
    const double m_burst;
    std::mutex m_mutex;
    std::condition_variable m_checked;
    std::set<QByteArray> m_accepted, m_refused;  // digests of the user's line and a password
    std::set<QByteArray> m_checking;             // being checked now
    std::map<std::string, Bucket> m_buckets;
};

}  // namespace devserver

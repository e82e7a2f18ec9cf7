#pragma once
// A steady rate of events for each key, with a burst: a key holds up to `burst` turns, which
// come back at `perSecond`. A turn taken beyond them is owed (down to a burst's worth), and
// the key's next free turn waits until the debt is paid.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;

    RateLimit(double perSecond, double burst);

    // Takes `turns` turns of the key: zero when it had them to spare, else how long it has to
    // wait for the turns it owes.
    Clock::duration take(const std::string& key, Clock::time_point now = Clock::now(), int turns = 1);
    // Takes the turns only when the key has them all to spare; a refused take costs nothing.
    bool tryTake(const std::string& key, Clock::time_point now, int turns);
    // Gives back turns taken for what was then not done.
    void giveBack(const std::string& key, int turns);

private:
    struct Turns;
    Turns& turnsOf(const std::string& key, Clock::time_point now);  // refilled to now; under the mutex

    struct Turns {
        double left = 0;
        Clock::time_point counted;
    };

    const double m_rate;
    const double m_burst;
    std::mutex m_mutex;
    std::map<std::string, Turns> m_keys;
};

}  // namespace devserver

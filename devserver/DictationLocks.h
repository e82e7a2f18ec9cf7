#pragma once
// The servlet's locks: one per dictation, so that a request for one dictation waits only on
// writes to that dictation, and one over the whole queue for the few requests that make
// new dictations of others, which readers of the whole queue hold shared.
#include <QString>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <map>

namespace devserver {

class DictationLocks {
public:
    enum class Access { None, ReadsDictation, WritesDictation, WritesQueue };

    // Held for as long as the request is answered.
    class Held {
    public:
        Held() = default;
        Held(Held&&) = default;
        Held& operator=(Held&&) = default;

    private:
        friend class DictationLocks;
        std::shared_lock<std::shared_mutex> m_queueShared;
        std::unique_lock<std::shared_mutex> m_queueWhole;
        std::shared_ptr<std::shared_mutex> m_dictation;  // keeps the locked mutex alive
        std::shared_lock<std::shared_mutex> m_reading;
        std::unique_lock<std::shared_mutex> m_writing;
    };

    // `id` is the request's dictation, used only when it is an identifier.
    Held acquire(Access access, const QString& id);

private:
    std::shared_ptr<std::shared_mutex> dictationMutex(const QString& id);

    std::shared_mutex m_queue;
    std::mutex m_mapMutex;  // of the map below
    std::map<QString, std::shared_ptr<std::shared_mutex>> m_dictations;
};

}  // namespace devserver

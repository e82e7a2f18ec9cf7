#pragma once
// The servlet's locks: one per dictation, so that a request for one dictation waits only on
// writes to that dictation, and one over the whole queue for the few requests that make
// new dictations of others, which readers of the whole queue hold shared. A dictation's lock
// lives only while a request holds or waits for it, so identifiers that requests name (even
// ones no dictation has) leave nothing behind.
#include <QString>

#include <map>
#include <optional>
#include <mutex>
#include <shared_mutex>

namespace devserver {

class DictationLocks {
public:
    enum class Access { None, ReadsDictation, WritesDictation, WritesQueue };

    // Held for as long as the request is answered.
    class Held {
    public:
        Held() = default;
        Held(Held&& other) noexcept;
        Held& operator=(Held&& other) noexcept;
        ~Held();

    private:
        friend class DictationLocks;
        void release();

        std::shared_lock<std::shared_mutex> m_queueShared;
        std::unique_lock<std::shared_mutex> m_queueWhole;
        DictationLocks* m_owner = nullptr;  // of the dictation's lock, when one is held
        QString m_id;
        std::shared_lock<std::shared_mutex> m_reading;
        std::unique_lock<std::shared_mutex> m_writing;
    };

    // `id` is the request's dictation, used only when it is an identifier.
    Held acquire(Access access, const QString& id);
    // The same without waiting: none while another holds what it would wait for.
    std::optional<Held> tryAcquire(Access access, const QString& id);
    size_t dictationsLocked() const;  // dictations with a lock held or waited for

private:
    struct Entry {
        std::shared_mutex mutex;
        int users = 0;  // requests holding or waiting for it
    };

    std::optional<Held> take(Access access, const QString& id, bool wait);
    std::shared_mutex& enter(const QString& id);
    void leave(const QString& id);

    std::shared_mutex m_queue;
    mutable std::mutex m_mapMutex;  // of the map below
    std::map<QString, Entry> m_dictations;
};

}  // namespace devserver

/*
 * Hands out a Held that takes the queue's lock first and the dictation's second, and gives both
 * back when it dies. Requests on single dictations share the queue's lock, so only a whole-queue
 * writer shuts them all out. The map's entries are counted under m_mapMutex, which is not held
 * while a dictation's lock is waited for.
 */
#include "DictationLocks.h"

#include "DataFolder.h"

#include <utility>

namespace devserver {

DictationLocks::Held::Held(Held&& other) noexcept { *this = std::move(other); }

DictationLocks::Held& DictationLocks::Held::operator=(Held&& other) noexcept {
    if (this == &other) return *this;
    release();
    m_queueShared = std::move(other.m_queueShared);
    m_queueWhole = std::move(other.m_queueWhole);
    // The moved-from Held is left without an owner, so leave() runs once for each enter().
    m_owner = std::exchange(other.m_owner, nullptr);
    m_id = std::move(other.m_id);
    m_reading = std::move(other.m_reading);
    m_writing = std::move(other.m_writing);
    return *this;
}

DictationLocks::Held::~Held() { release(); }

// The dictation's lock first, then the queue's, the reverse of their taking.
void DictationLocks::Held::release() {
    // Unlocked before leave(), which may erase the entry and destroy its mutex.
    m_reading = {};
    m_writing = {};
    if (DictationLocks* owner = std::exchange(m_owner, nullptr)) owner->leave(m_id);
    m_queueShared = {};
    m_queueWhole = {};
}

// Counts the caller in before it waits, so the entry outlives the wait: with a holder and a waiter
// users is 2, the holder's leave() makes it 1, and the waiter's erases it. The reference stays
// good because a std::map does not move its elements.
std::shared_mutex& DictationLocks::enter(const QString& id) {
    std::lock_guard lock(m_mapMutex);
    Entry& entry = m_dictations[id];
    ++entry.users;
    return entry.mutex;
}

void DictationLocks::leave(const QString& id) {
    std::lock_guard lock(m_mapMutex);
    const auto found = m_dictations.find(id);
    if (found != m_dictations.end() && --found->second.users == 0) m_dictations.erase(found);
}

size_t DictationLocks::dictationsLocked() const {
    std::lock_guard lock(m_mapMutex);
    return m_dictations.size();
}

namespace {

// The lock of `mutex`, taken at once or waited for.
template <class Lock>
Lock locked(std::shared_mutex& mutex, bool wait) {
    return wait ? Lock(mutex) : Lock(mutex, std::try_to_lock);
}

}  // namespace

// A waiting take() returns only with its locks owned, so there is a value to dereference.
DictationLocks::Held DictationLocks::acquire(Access access, const QString& id) { return *take(access, id, true); }

std::optional<DictationLocks::Held> DictationLocks::tryAcquire(Access access, const QString& id) { return take(access, id, false); }

std::optional<DictationLocks::Held> DictationLocks::take(Access access, const QString& id, bool wait) {
    using Whole = std::unique_lock<std::shared_mutex>;
    using Shared = std::shared_lock<std::shared_mutex>;
    Held held;
    if (access == Access::None) return held;
    if (access == Access::WritesQueue) {
        held.m_queueWhole = locked<Whole>(m_queue, wait);
        if (!held.m_queueWhole.owns_lock()) return std::nullopt;
        return held;
    }
    held.m_queueShared = locked<Shared>(m_queue, wait);
    if (!held.m_queueShared.owns_lock()) return std::nullopt;
    if (!DataFolder::isIdentifier(id)) return held;
    std::shared_mutex& mutex = enter(id);
    // Set before the lock is tried, so that a failed try is counted out by Held's destructor.
    held.m_owner = this;
    held.m_id = id;
    const bool taken = access == Access::WritesDictation ? (held.m_writing = locked<Whole>(mutex, wait)).owns_lock()
                                                         : (held.m_reading = locked<Shared>(mutex, wait)).owns_lock();
    if (!taken) return std::nullopt;
    return held;
}

}  // namespace devserver

/*
 * Takes a request's locks in one fixed order, the queue's before its dictation's, and returns them
 * in a Held that releases them when destroyed. The map's mutex is never held while waiting for a
 * dictation.
 */
#include "DictationLocks.h"

#include "DataFolder.h"

namespace devserver {

std::shared_ptr<std::shared_mutex> DictationLocks::dictationMutex(const QString& id) {
    std::lock_guard lock(m_mapMutex);
    std::shared_ptr<std::shared_mutex>& found = m_dictations[id];
    if (!found) found = std::make_shared<std::shared_mutex>();
    return found;
}

DictationLocks::Held DictationLocks::acquire(Access access, const QString& id) {
    Held held;
    if (access == Access::None) return held;
    if (access == Access::WritesQueue) {
        held.m_queueWhole = std::unique_lock(m_queue);
        return held;
    }
    held.m_queueShared = std::shared_lock(m_queue);
    // An id that is no identifier gets no map entry; the request then holds only the shared queue
    // lock.
    if (!DataFolder::isIdentifier(id)) return held;
    held.m_dictation = dictationMutex(id);
    if (access == Access::WritesDictation) held.m_writing = std::unique_lock(*held.m_dictation);
    else held.m_reading = std::shared_lock(*held.m_dictation);
    return held;
}

}  // namespace devserver

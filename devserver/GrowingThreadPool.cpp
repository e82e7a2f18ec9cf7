/*
 * Runs queued jobs on up to a set number of threads, first in, first out. enqueue() adds a job and
 * may start a thread, and each thread loops in work() until it idles out or the pool stops. One
 * mutex guards the queue, the thread handles and the idle count.
 */
#include "GrowingThreadPool.h"

#include <pthread.h>
#include <vector>

namespace devserver {

GrowingThreadPool::GrowingThreadPool(size_t most, const char* name, std::chrono::milliseconds idleBound)
    : m_most(std::max<size_t>(1, most)), m_name(name), m_idleBound(idleBound) {}

GrowingThreadPool::~GrowingThreadPool() { shutdown(); }

void GrowingThreadPool::enqueue(std::function<void()> job) {
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(m_mutex);
        // Once shutdown has begun, a new job is dropped without running.
        if (m_stopping) return;
        m_jobs.push_back(std::move(job));
        // A thread more only while the jobs waiting outnumber the threads free to take them.
        if (m_jobs.size() > m_idle && m_threads.size() < m_most) {
            const size_t serial = m_nextSerial++;
            m_threads.emplace(serial, std::thread([this, serial] { work(serial); }));
        }
        ended.swap(m_ended);
    }
    m_ready.notify_one();
    for (std::thread& thread : ended) thread.join();
}

void GrowingThreadPool::shutdown() {
    std::map<size_t, std::thread> threads;
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
        ended.swap(m_ended);
    }
    m_ready.notify_all();
    // Joined without the lock, which the threads need to take the remaining jobs.
    for (auto& [serial, thread] : threads) thread.join();
    for (std::thread& thread : ended) thread.join();
}

size_t GrowingThreadPool::threads() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void GrowingThreadPool::work(size_t serial) {
    pthread_setname_np(pthread_self(), m_name);
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            const bool woken = m_ready.wait_for(lock, m_idleBound, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            if (m_jobs.empty()) {
                // Idle past the bound: the thread goes, joined by whoever comes next.
                if (!woken && !m_stopping) {
                    // The handle is moved out before the erase, as destroying a joinable
                    // std::thread ends the process.
                    auto self = m_threads.find(serial);
                    m_ended.push_back(std::move(self->second));
                    m_threads.erase(self);
                }
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Run unlocked, so other threads can take jobs meanwhile.
        job();
    }
}

}  // namespace devserver

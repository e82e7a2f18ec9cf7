#include "GrowingThreadPool.h"

namespace devserver {

GrowingThreadPool::GrowingThreadPool(size_t most) : m_most(std::max<size_t>(1, most)) {}

GrowingThreadPool::~GrowingThreadPool() { shutdown(); }

void GrowingThreadPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    if (m_stopping) return;
    m_jobs.push_back(std::move(job));
    // A thread more only while the jobs waiting outnumber the threads free to take them.
    if (m_jobs.size() > m_idle && m_threads.size() < m_most) m_threads.emplace_back([this] { work(); });
    m_ready.notify_one();
}

void GrowingThreadPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
    }
    m_ready.notify_all();
    for (std::thread& thread : threads) thread.join();
}

// As the library's own pool: the jobs queued before the shutdown are still done.
void GrowingThreadPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_ready.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

}  // namespace devserver

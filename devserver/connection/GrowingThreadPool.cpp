/*
 * Runs jobs on threads made as needed, up to a bound, and ends those that stay idle too long.
 * enqueue puts a job into a parked worker's own slot or else into a shared queue, which work()
 * looks at before it parks. One mutex guards the queue, the slots and the lists of threads; jobs
 * run and threads are joined outside it.
 */
#include "GrowingThreadPool.h"

#include <algorithm>
#include <pthread.h>

namespace devserver {

GrowingThreadPool::GrowingThreadPool(size_t most, const char* name, std::chrono::milliseconds idleBound)
    : m_most(std::max<size_t>(1, most)), m_name(name), m_idleBound(idleBound) {}

GrowingThreadPool::~GrowingThreadPool() { shutdown(); }

void GrowingThreadPool::enqueue(std::function<void()> job) {
    std::vector<std::thread> ended;
    std::shared_ptr<Worker> handedTo;
    {
        std::lock_guard lock(m_mutex);
        // Once shutdown has begun, a new job is dropped and never run.
        if (m_stopping) return;
        if (!m_idle.empty()) {
            handedTo = std::move(m_idle.back());
            m_idle.pop_back();
            handedTo->job = std::move(job);
        } else {
            m_jobs.push_back(std::move(job));
            // A thread more only while no thread is free to take the job.
            if (m_threads.size() < m_most) {
                auto worker = std::make_shared<Worker>();
                worker->serial = m_nextSerial++;
                m_threads.emplace(worker->serial, std::thread([this, worker] { work(worker); }));
            }
        }
        ended.swap(m_ended);
    }
    if (handedTo) handedTo->woken.notify_one();
    for (std::thread& thread : ended) thread.join();
}

void GrowingThreadPool::shutdown() {
    std::map<size_t, std::thread> threads;
    std::vector<std::thread> ended;
    std::vector<std::shared_ptr<Worker>> idle;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Joined only after the lock is released: the workers need the mutex to finish their jobs
        // and see m_stopping. A second call finds nothing left to join.
        threads.swap(m_threads);
        ended.swap(m_ended);
        idle.swap(m_idle);
    }
    for (const auto& worker : idle) worker->woken.notify_one();
    for (auto& [serial, thread] : threads) thread.join();
    for (std::thread& thread : ended) thread.join();
}

size_t GrowingThreadPool::threads() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void GrowingThreadPool::work(const std::shared_ptr<Worker>& self) {
    pthread_setname_np(pthread_self(), m_name);
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!self->job && !m_jobs.empty()) {
            self->job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (self->job) {
            const std::function<void()> job = std::move(*self->job);
            self->job.reset();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        // Reached only with no job in hand or queued, so a stopping pool still does what it had
        // accepted.
        if (m_stopping) return;
        m_idle.push_back(self);
        // False only when neither enqueue nor shutdown has taken this worker out of m_idle, so the
        // erase below finds it. A job handed over just at the bound makes it true and is run.
        if (self->woken.wait_for(lock, m_idleBound, [&] { return self->job || m_stopping; })) continue;
        // Idle past the bound: the thread goes, joined by whoever comes next.
        m_idle.erase(std::find(m_idle.begin(), m_idle.end(), self));
        m_ended.push_back(std::move(m_threads.at(self->serial)));
        m_threads.erase(self->serial);
        return;
    }
}

}  // namespace devserver

#pragma once
// The servlet's workers, started as requests come rather than all at once, and given back
// when they have had nothing to do for a while: a pool of threads made up front costs every
// servlet (and every test that starts one) its threads, and a burst would keep them for ever.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace devserver {

class GrowingThreadPool {
public:
    // Its threads carry `name` (up to 15 characters), as the process's thread list shows.
    explicit GrowingThreadPool(size_t most, const char* name = "workers", std::chrono::milliseconds idleBound = std::chrono::seconds(5));
    ~GrowingThreadPool();
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    void enqueue(std::function<void()> job);
    // Does the jobs already queued, then ends every thread.
    void shutdown();
    size_t threads() const;

private:
    void work(size_t serial);

    const size_t m_most;
    const char* const m_name;
    const std::chrono::milliseconds m_idleBound;
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    std::map<size_t, std::thread> m_threads;  // by serial
    std::vector<std::thread> m_ended;         // given back, to be joined
    size_t m_nextSerial = 0;
    size_t m_idle = 0;
    bool m_stopping = false;
};

}  // namespace devserver

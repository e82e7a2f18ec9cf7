#pragma once
// The servlet's workers, started as requests come rather than all at once, and given back
// when they have had nothing to do for a while: a pool of threads made up front costs every
// servlet (and every test that starts one) its threads, and a burst would keep them for ever.
// A job goes straight to an idle worker, which alone is woken: the threads that hand jobs over
// (the connections' few readers) never queue behind one another on a wake-up shared by all.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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
    struct Worker {
        size_t serial = 0;
        std::condition_variable woken;
        std::optional<std::function<void()>> job;  // handed to it while it waited
    };
    void work(const std::shared_ptr<Worker>& self);

    const size_t m_most;
    const char* const m_name;
    const std::chrono::milliseconds m_idleBound;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_jobs;     // waiting, while no worker is idle
    std::vector<std::shared_ptr<Worker>> m_idle;  // the latest idle first in line, so the others go idle long enough to end
    std::map<size_t, std::thread> m_threads;      // by serial
    std::vector<std::thread> m_ended;             // given back, to be joined
    size_t m_nextSerial = 0;
    bool m_stopping = false;
};

}  // namespace devserver

#pragma once
// The connection threads of a port, started as connections come rather than all at once: a
// pool of a thousand threads made up front costs every servlet (and every test that starts
// one) its threads, and a machine running many servlets side by side runs out of them.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(size_t most);
    ~GrowingThreadPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

private:
    void work();

    const size_t m_most;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

}  // namespace devserver

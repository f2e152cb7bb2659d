// SPDX-License-Identifier: GPL-3.0-or-later
// The threads that run the catalogue's requests, apart from the threads
// that move bytes: a request that waits for its database never holds up
// other connections. The queue is bounded; a request that finds it full is
// turned away at once instead of piling up memory.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pentad::server {

class WorkerPool {
public:
    WorkerPool(size_t threads, size_t maxQueued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job; false when the queue is full or the pool stopped.
    bool submit(std::function<void()> job);
    // Lets the running jobs end, drops the queued ones and joins the
    // threads. Called again, does nothing.
    void stop();

private:
    void work();

    size_t m_maxQueued;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace pentad::server

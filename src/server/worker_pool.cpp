// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/worker_pool.h"

namespace pentad::server {

WorkerPool::WorkerPool(size_t threads, size_t maxQueued) : m_maxQueued(maxQueued) {
    // A thread count of 0 still starts one worker.
    for (size_t i = 0; i < (threads > 0 ? threads : 1); ++i) {
        m_threads.emplace_back([this] { work(); });
    }
}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        // m_maxQueued counts only waiting jobs; the jobs already running do not count against it.
        if (m_stopping || m_queue.size() >= m_maxQueued) {
            return false;
        }
        m_queue.push_back(std::move(job));
    }
    // Notifying after the lock is released lets the woken worker take the lock at once.
    m_wake.notify_one();
    return true;
}

void WorkerPool::stop() {
    // The queued jobs move into this local and are destroyed when stop returns, outside the lock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) {
        // Threads already joined are skipped, so a second call does nothing.
        if (t.joinable()) {
            t.join();
        }
    }
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping wins over a non-empty queue, so no queued job starts once stop was called.
            if (m_stopping) {
                return;
            }
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs outside the lock so other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/variant_pool.h"

#include <chrono>

#include "shell/shell.h"
#include "shell/quiet_user_interface.h"
#include "stats/prefetch.h"
#include "stats/stat_list.h"
#include "stats/stat_page.h"

namespace pentad {
namespace {

// A worker's user interface shows nothing and keeps the messages for the
// runner to show in order.
using RecordingUi = QuietUserInterface;

// Lets a worker's engine see the pool's cancel flag and sends its log lines into the outcome being
// built; with no sink set they are dropped.
class WorkerHooks : public FilterRunHooks {
public:
    WorkerHooks(const std::atomic<bool>& cancel, bool logging, PassTables* passTables)
        : m_cancel(cancel), m_logging(logging), m_passTables(passTables) {}
    std::vector<std::string>* sink = nullptr;

    bool stopRequested() override { return m_cancel.load(std::memory_order_relaxed); }
    bool logging() const override { return m_logging; }
    PassTables* passTables() override { return m_passTables; }
    void log(const std::string& text) override {
        if (sink != nullptr) {
            sink->push_back(text);
        }
    }

private:
    const std::atomic<bool>& m_cancel;
    bool m_logging;
    PassTables* m_passTables;
};

}  // namespace

// A positive count is used as given; otherwise the core count, and 1 when hardware_concurrency
// reports 0.
int resolveJobs(int jobs) {
    if (jobs > 0) {
        return jobs;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// Each worker owns its shell, statistics list, page, combination set and engine, so variants run
// on separate state; members are built in declaration order, so ui and shell must stay above the
// members that take shell.
struct VariantPool::Worker {
    Worker(const Setup& s, const std::atomic<bool>& cancel)
        : list(*s.stats),
          prefetchs(shell, s.folder),
          page(shell, list, *s.archive, prefetchs),
          combs(shell, *s.archive, false),
          engine(shell, list, *s.archive, combs, page),
          hooks(cancel, s.logging, s.passTables) {
        page.PrefetchsEnabled = s.page->PrefetchsEnabled;
        page.ShowTotalLine = s.page->ShowTotalLine;
        page.SortedDraws = s.page->SortedDraws;
        page.FillChoosers(false);
        engine.setHooks(&hooks);
    }

    RecordingUi ui;
    Shell shell{ui};
    TStatList list;
    PrefetchStore prefetchs;
    StatPage page;
    CombinationSet combs;
    FilterEngine engine;
    WorkerHooks hooks;
};

VariantPool::VariantPool(const Setup& setup) : m_setup(setup) {
    const size_t threads = static_cast<size_t>(std::max(1, m_setup.threads));
    // Workers may run at most eight variants per thread past the last one taken; with 4 threads,
    // 32.
    m_ahead = threads * 8;
    for (size_t i = 0; i < threads; ++i) {
        m_workers.push_back(std::make_unique<Worker>(m_setup, m_cancel));
    }
    for (auto& w : m_workers) {
        // Threads start only after every worker exists, so m_workers is no longer resized while
        // they hold raw pointers into it.
        m_threads.emplace_back([this, worker = w.get()] { work(*worker); });
    }
}

VariantPool::~VariantPool() {
    // The current line is cancelled and its busy workers awaited before quit is set and the
    // threads joined.
    EndLine();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_workReady.notify_all();
    for (std::thread& t : m_threads) {
        t.join();
    }
}

void VariantPool::StartLine(const Line& line) {
    // Ending the previous line first guarantees no worker is still writing an old outcome into
    // m_done when the counters reset.
    EndLine();
    {
        std::lock_guard lock(m_mutex);
        m_line = line;
        m_done.clear();
        m_next = 0;
        m_taken = 0;
        m_wanted = kNone;
        m_cancel = false;
        m_active = true;
    }
    m_workReady.notify_all();
}

void VariantPool::EndLine() {
    std::unique_lock lock(m_mutex);
    if (!m_active) {
        return;
    }
    m_cancel = true;
    m_workReady.notify_all();
    // Outcomes finished after cancel are discarded below; waiting for m_busy to reach zero ensures
    // none arrive later.
    m_outcomeReady.wait(lock, [&] { return m_busy == 0; });
    m_active = false;
    m_done.clear();
}

void VariantPool::work(Worker& w) {
    for (;;) {
        size_t index;
        Line line;
        {
            std::unique_lock lock(m_mutex);
            auto canWork = [&] {
                // The window limits claiming; for example with m_taken 10 and m_ahead 32 a worker
                // may claim indices up to 41.
                return m_quit || (m_active && !m_cancel && m_next < m_line.variants->size() &&
                                  m_next < m_taken + m_ahead);
            };
            if (!canWork()) {
                ++m_idle;
                m_workReady.wait(lock, canWork);
                --m_idle;
            }
            if (m_quit) {
                return;
            }
            index = m_next++;
            // The line is copied under the lock so the variant runs on the line it was claimed
            // for.
            line = m_line;
            ++m_busy;
        }
        auto out = std::make_unique<VariantOutcome>();
        w.ui.sink = &out->messages;
        w.hooks.sink = &out->log;
        try {
            // Variant 0 starts from firstStart, every later variant from otherStart.
            w.combs.Assign(index == 0 ? *line.firstStart : *line.otherStart);
            w.engine.ApplyVariant(line.variants->at(index));
        } catch (...) {
            // A failing variant is stored in its outcome, so the thread goes on; the snapshot
            // below is taken even then.
            out->error = std::current_exception();
        }
        out->combs = w.combs.TakeSnapshot();
        w.ui.sink = nullptr;
        w.hooks.sink = nullptr;
        bool wake;
        {
            std::lock_guard lock(m_mutex);
            m_done[index] = std::move(out);
            --m_busy;
            // Only the outcome the runner waits for, or the last worker of
            // an ending line, wakes it.
            wake = index == m_wanted || (m_cancel && m_busy == 0);
        }
        if (wake) {
            m_outcomeReady.notify_all();
        }
    }
}

// Hands outcomes out by index, waiting in 20 ms slices and calling poll between them; returns null
// when poll asks to stop.
std::unique_ptr<VariantOutcome> VariantPool::take(size_t index,
                                                  const std::function<bool()>& poll) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto it = m_done.find(index);
        if (it != m_done.end()) {
            std::unique_ptr<VariantOutcome> out = std::move(it->second);
            m_done.erase(it);
            // Moving m_taken past this index opens room in the window for workers to claim more.
            m_taken = index + 1;
            m_wanted = kNone;
            // Idle workers are woken once half the room ahead of the runner
            // is free again, not for every outcome taken.
            const bool wake = m_idle > 0 && m_next < m_line.variants->size() &&
                              m_next + m_ahead / 2 <= m_taken + m_ahead;
            // With m_ahead 32 the wake happens once m_next is at most m_taken + 16; notifying
            // after unlocking lets the woken workers take the mutex at once.
            lock.unlock();
            if (wake) {
                m_workReady.notify_all();
            }
            return out;
        }
        m_wanted = index;
        m_outcomeReady.wait_for(lock, std::chrono::milliseconds(20));
        // An outcome that arrived during the wait is taken at once without polling.
        if (m_done.count(index) > 0) {
            continue;
        }
        lock.unlock();
        // poll runs without the lock so workers can keep posting outcomes meanwhile.
        const bool stop = poll();
        lock.lock();
        if (stop) {
            m_wanted = kNone;
            return nullptr;
        }
    }
}

}  // namespace pentad

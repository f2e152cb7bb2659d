// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/parallel_ranges.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace pentad {

// Zero or a negative setting means one worker per core. hardware_concurrency may report 0 when the
// count is unknown, hence the fallback to 1.
int workerCount(int threads) {
    if (threads > 0) {
        return threads;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

void parallelRanges(int64_t count, int threads,
                    const std::function<void(int worker, int64_t begin, int64_t end)>& work) {
    if (count <= 0) {
        return;
    }
    // There are never more workers than items, so no range is empty: a count of 3 with 8 threads
    // gives 3 workers.
    const int64_t workers = std::min<int64_t>(workerCount(threads), count);
    std::vector<std::exception_ptr> errors(static_cast<size_t>(workers));
    auto run = [&](int64_t w) {
        try {
            // The bounds count*w/workers spread the remainder over the ranges: 10 items on 3
            // workers give [0,3), [3,6) and [6,10).
            work(static_cast<int>(w), count * w / workers, count * (w + 1) / workers);
        } catch (...) {
            errors[static_cast<size_t>(w)] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(workers - 1));
    // Range 0 always runs on the calling thread, and any range whose thread could not be started
    // is added here.
    std::vector<int64_t> inlineRanges{0};
    for (int64_t w = 1; w < workers; ++w) {
        try {
            pool.emplace_back(run, w);
        } catch (const std::system_error&) {
            // No thread to be had: the range runs here instead.
            inlineRanges.push_back(w);
        }
    }
    for (int64_t w : inlineRanges) {
        run(w);
    }
    // Every thread is joined before anything is rethrown; destroying a joinable std::thread would
    // call std::terminate.
    for (std::thread& t : pool) {
        t.join();
    }
    // Errors are checked in worker order, so the lowest-numbered failing range is reported, not
    // the one that failed first in time.
    for (const std::exception_ptr& e : errors) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
}

}  // namespace pentad

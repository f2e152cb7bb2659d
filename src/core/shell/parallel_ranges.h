// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a count of independent items into contiguous ranges, one per
// worker thread, and waits for all of them. Work whose result is a sum of
// per-item integers comes out the same for any number of threads.
#pragma once

#include <cstdint>
#include <functional>

namespace pentad {

// The number of workers for a setting: `threads` when positive, else one
// per core (at least 1).
int workerCount(int threads);

// Calls `work(worker, begin, end)` for contiguous ranges covering
// [0, count), worker w taking the w-th range, on at most `threads` threads
// (the calling thread runs the first range). Rethrows the first exception a
// worker raised once every worker has finished.
void parallelRanges(int64_t count, int threads,
                    const std::function<void(int worker, int64_t begin, int64_t end)>& work);

}  // namespace pentad

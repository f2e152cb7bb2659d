// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/filter_kernel.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "shell/shared_cache.h"

namespace pentad {
namespace {

// Enough for every selection a long scenario line meets; 12.5 KB each.
constexpr size_t kMaxTables = 1024;

// A table is made in pieces of whole bitmap words, so the threads that need
// it at the same time each make some of the pieces instead of all of it.
constexpr int kPieceWords = 32;
constexpr int kPieces = (CombBits::kWords + kPieceWords - 1) / kPieceWords;

struct KernelTable {
    CombBits bits;
    std::atomic<int> next{0};  // the next piece to take
    std::mutex mutex;
    std::condition_variable madeAll;
    int made = 0;                       // pieces finished, under the mutex
    bool failed = false;                // a test threw: the table is never used
    std::atomic<bool> complete{false};  // every piece made, none failed
};

SharedCache<FilterTableKey, KernelTable>& cache() {
    static SharedCache<FilterTableKey, KernelTable> c(kMaxTables);
    return c;
}

}  // namespace

FilterTableKey::FilterTableKey(const TCustomStat& stat, const TStatDrawArray& rows, bool exclude,
                               bool sorted, int lastIndex)
    : cls(&stat.statClass()),
      variant(stat.Variant),
      exclude(exclude),
      sorted(sorted),
      lastIndex(lastIndex) {
    keys.reserve(rows.size());
    for (const TStatRow& r : rows) {
        keys.push_back(r.keyValue());
    }
}

bool FilterKernel::enabled() {
    const char* mode = std::getenv("PENTAD_FILTER_KERNEL");
    return mode == nullptr || std::strcmp(mode, "direct") != 0;
}

bool FilterKernel::windowFree(const StatClass& cls) {
    // Methods with a norm over the full set value a combination on its own;
    // D and P methods read the window, the shredding methods follow user
    // formulas, and channels, matrix and segments follow layout settings.
    const uint8_t flags = cls.baseFlags;
    if ((flags & kFlagN) == 0 || (flags & (kFlagD | kFlagP)) != 0) {
        return false;
    }
    switch (cls.group) {
        case 0:  // numbers
        case 1:  // sums
        case 2:  // differences
        case 6:  // sequences
            return true;
        default:
            return false;
    }
}

std::shared_ptr<const CombBits> FilterKernel::table(TCustomStat& stat, const TStatDrawArray& rows,
                                                    bool exclude, bool sorted, int lastIndex) {
    if (!enabled() || !windowFree(stat.statClass())) {
        return nullptr;
    }
    FilterTableKey key(stat, rows, exclude, sorted, 0);
    std::shared_ptr<KernelTable> table = cache().find(key);
    if (!table) {
        table = cache().insert(key, std::make_shared<KernelTable>());
    }
    if (table->complete.load(std::memory_order_acquire)) {
        return std::shared_ptr<const CombBits>(table, &table->bits);
    }
    // The answers are fixed, so every thread's instance of the method gives
    // the same ones, and each piece is made by whichever thread takes it.
    for (int piece; (piece = table->next.fetch_add(1)) < kPieces;) {
        const int first = piece * kPieceWords * 64;
        const int end = std::min(kFullSetSize, first + kPieceWords * 64);
        bool failed = false;
        try {
            for (int n = first; n < end; ++n) {
                if (stat.TestCombination(combOfNumber(n), rows, exclude, sorted, lastIndex) !=
                    exclude) {
                    table->bits.set(n);
                }
            }
        } catch (...) {
            failed = true;
        }
        std::lock_guard lock(table->mutex);
        table->failed = table->failed || failed;
        if (++table->made == kPieces) {
            table->complete.store(!table->failed, std::memory_order_release);
            table->madeAll.notify_all();
        }
    }
    std::unique_lock lock(table->mutex);
    table->madeAll.wait(lock, [&] { return table->made == kPieces; });
    if (table->failed) {
        return nullptr;  // the caller tests every combination itself
    }
    return std::shared_ptr<const CombBits>(table, &table->bits);
}

void FilterKernel::clear() {
    cache().clear();
}

}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
// Answers of filter steps whose test reads the draw window (methods relative
// to the newest draw, period methods, the shredding formulas) or settings:
// they cannot be kept for the process like the kernel's tables, but within
// one pass of a scenario the window and the settings stay put, so every
// variant of the pass, on any thread, asks the same question of the same
// combinations. A table per selection and window keeps the answers given so
// far; a combination is tested by the method only the first time.
#pragma once

#include <atomic>
#include <memory>

#include "filters/comb_bits.h"
#include "filters/filter_kernel.h"
#include "shell/shared_cache.h"

namespace pentad {

class WindowTable {
public:
    WindowTable();

    // 1 keep, 0 drop, -1 not answered yet.
    int get(int n) const;
    void put(int n, bool keep);

    // Fills `to` with the combinations of `from` the step keeps, asking
    // keep(comb) for those not answered yet; returns their number.
    template <typename Keep>
    int cut(const CombBits& from, CombBits& to, Keep&& keep);

private:
    // A keep bit is set before its answered bit, so an answered bit read
    // with acquire shows the keep bit that goes with it.
    std::unique_ptr<std::atomic<uint64_t>[]> m_answered;
    std::unique_ptr<std::atomic<uint64_t>[]> m_keep;
};

class WindowTables {
public:
    // The table of this step at this window, made on first use.
    std::shared_ptr<WindowTable> table(const TCustomStat& stat, const TStatDrawArray& rows,
                                       bool exclude, bool sorted, int lastIndex);
    // Drops every table (a new pass, a new window).
    void clear() { m_cache.clear(); }

private:
    // 25 KB each.
    SharedCache<FilterTableKey, WindowTable> m_cache{1024};
};

template <typename Keep>
int WindowTable::cut(const CombBits& from, CombBits& to, Keep&& keep) {
    for (int w = 0; w < CombBits::kWords; ++w) {
        const uint64_t bits = from.word(w);
        if (bits == 0) {
            to.word(w) = 0;
            continue;
        }
        const size_t i = static_cast<size_t>(w);
        uint64_t open = bits & ~m_answered[i].load(std::memory_order_acquire);
        for (; open != 0; open &= open - 1) {
            const int n = w * 64 + std::countr_zero(open);
            put(n, keep(combOfNumber(n)));
        }
        to.word(w) = bits & m_keep[i].load(std::memory_order_acquire);
    }
    return to.count();
}

}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/window_tables.h"

namespace pentad {

// Each array holds one word per 64 combinations of the full set, and every bit starts cleared, so
// every combination reads as not answered until put() marks it.
WindowTable::WindowTable()
    : m_answered(new std::atomic<uint64_t>[CombBits::kWords]),
      m_keep(new std::atomic<uint64_t>[CombBits::kWords]) {
    for (int w = 0; w < CombBits::kWords; ++w) {
        m_answered[static_cast<size_t>(w)].store(0, std::memory_order_relaxed);
        m_keep[static_cast<size_t>(w)].store(0, std::memory_order_relaxed);
    }
}

// Combination n sits in word n/64 at bit n%64: for example n = 130 is word 2, bit 2. The acquire
// load pairs with put()'s release, so a set answered bit also shows its keep bit.
int WindowTable::get(int n) const {
    const size_t w = static_cast<size_t>(n) >> 6;
    const uint64_t bit = uint64_t{1} << (n & 63);
    if ((m_answered[w].load(std::memory_order_acquire) & bit) == 0) {
        return -1;
    }
    return (m_keep[w].load(std::memory_order_relaxed) & bit) != 0 ? 1 : 0;
}

// A drop sets no keep bit, since the constructor cleared them all. Only the answered bit is
// published, and it is set last.
void WindowTable::put(int n, bool keep) {
    const size_t w = static_cast<size_t>(n) >> 6;
    const uint64_t bit = uint64_t{1} << (n & 63);
    if (keep) {
        m_keep[w].fetch_or(bit, std::memory_order_relaxed);
    }
    m_answered[w].fetch_or(bit, std::memory_order_release);
}

// Steps share a table only when they agree on the method, variant, exclude and sorted flags,
// window index and selected row keys.
std::shared_ptr<WindowTable> WindowTables::table(const TCustomStat& stat,
                                                 const TStatDrawArray& rows, bool exclude,
                                                 bool sorted, int lastIndex) {
    FilterTableKey key(stat, rows, exclude, sorted, lastIndex);
    if (auto found = m_cache.find(key)) {
        return found;
    }
    return m_cache.insert(key, std::make_shared<WindowTable>());
}

}  // namespace pentad

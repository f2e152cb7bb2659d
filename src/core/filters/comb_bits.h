// SPDX-License-Identifier: GPL-3.0-or-later
// Combinations of the full set as a bitmap: bit n stands for the combination
// whose digits, read as a decimal number, are n. A bitmap lists its
// combinations in the order the full set is generated in (ascending, each
// once), so it is an exact picture of a combination list in that order, and
// keeping or deleting the combinations of a selection is a word-wise AND or
// AND-NOT over 1 563 words.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "filters/combination_generator.h"
#include "game/records.h"

namespace pentad {

class CombBits {
public:
    static constexpr int kWords = (kFullSetSize + 63) / 64;

    // Empty.
    CombBits() { clear(); }

    void clear() { m_words.fill(0); }
    // Every combination of the full set.
    void fill();

    bool test(int n) const { return (m_words[static_cast<size_t>(n) >> 6] >> (n & 63)) & 1u; }
    void set(int n) { m_words[static_cast<size_t>(n) >> 6] |= uint64_t{1} << (n & 63); }

    int count() const;
    // The number of the combination at `rank` (0-based) in list order, -1
    // beyond the last.
    int select(int rank) const;

    // this := a AND b, this := a AND NOT b; both return the new count.
    int assignAnd(const CombBits& a, const CombBits& b);
    int assignAndNot(const CombBits& a, const CombBits& b);

    // Calls f(n) for every combination number in list order.
    template <typename F>
    void forEach(F&& f) const {
        for (int w = 0; w < kWords; ++w) {
            for (uint64_t bits = m_words[static_cast<size_t>(w)]; bits != 0; bits &= bits - 1) {
                f(w * 64 + std::countr_zero(bits));
            }
        }
    }

    // Writes the combinations in list order, at most `room`; returns how many.
    int toList(TCombRec* out, int room) const;
    // The bitmap of a list when the list is in that order with every digit
    // 0..9 (strictly ascending numbers); false and unchanged otherwise.
    bool fromList(std::span<const TCombRec> list);

    uint64_t word(int w) const { return m_words[static_cast<size_t>(w)]; }
    uint64_t& word(int w) { return m_words[static_cast<size_t>(w)]; }

    bool operator==(const CombBits&) const = default;

private:
    std::array<uint64_t, kWords> m_words;
};

// The combination of a number of the full set.
inline TCombRec combOfNumber(int n) {
    TCombRec c;
    for (int p = kPositions - 1; p >= 0; --p) {
        c.Digits[static_cast<size_t>(p)] = static_cast<uint8_t>(n % 10);
        n /= 10;
    }
    return c;
}

// The number of five digits in the full set, -1 with a digit above 9.
inline int combNumber(const std::array<uint8_t, kPositions>& digits) {
    int n = 0;
    for (uint8_t d : digits) {
        if (d > 9) {
            return -1;
        }
        n = n * 10 + d;
    }
    return n;
}

}  // namespace pentad

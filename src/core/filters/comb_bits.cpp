// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/comb_bits.h"

namespace pentad {
namespace {

// Counting bits is most of the work of the functions marked with this; the
// processor's own instruction is used where it has one.
#define PENTAD_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))

// Bits of the last word that stand for combinations.
constexpr uint64_t kLastWordMask =
    kFullSetSize % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (kFullSetSize % 64)) - 1;

}  // namespace

void CombBits::fill() {
    m_words.fill(~uint64_t{0});
    m_words.back() = kLastWordMask;
}

PENTAD_POPCOUNT_CLONES int CombBits::count() const {
    int n = 0;
    for (uint64_t w : m_words) {
        n += std::popcount(w);
    }
    return n;
}

PENTAD_POPCOUNT_CLONES int CombBits::select(int rank) const {
    if (rank < 0) {
        return -1;
    }
    for (int w = 0; w < kWords; ++w) {
        uint64_t bits = m_words[static_cast<size_t>(w)];
        const int here = std::popcount(bits);
        if (rank >= here) {
            rank -= here;
            continue;
        }
        for (; rank > 0; --rank) {
            bits &= bits - 1;
        }
        return w * 64 + std::countr_zero(bits);
    }
    return -1;
}

PENTAD_POPCOUNT_CLONES int CombBits::assignAnd(const CombBits& a, const CombBits& b) {
    int n = 0;
    for (size_t w = 0; w < m_words.size(); ++w) {
        m_words[w] = a.m_words[w] & b.m_words[w];
        n += std::popcount(m_words[w]);
    }
    return n;
}

PENTAD_POPCOUNT_CLONES int CombBits::assignAndNot(const CombBits& a, const CombBits& b) {
    int n = 0;
    for (size_t w = 0; w < m_words.size(); ++w) {
        m_words[w] = a.m_words[w] & ~b.m_words[w];
        n += std::popcount(m_words[w]);
    }
    return n;
}

int CombBits::toList(TCombRec* out, int room) const {
    int k = 0;
    for (int w = 0; w < kWords && k < room; ++w) {
        for (uint64_t bits = m_words[static_cast<size_t>(w)]; bits != 0 && k < room;
             bits &= bits - 1) {
            out[k++] = combOfNumber(w * 64 + std::countr_zero(bits));
        }
    }
    return k;
}

bool CombBits::fromList(std::span<const TCombRec> list) {
    int previous = -1;
    for (const TCombRec& c : list) {
        const int n = combNumber(c.Digits);
        if (n <= previous) {
            return false;  // out of order, repeated, or a digit above 9
        }
        previous = n;
    }
    clear();
    for (const TCombRec& c : list) {
        set(combNumber(c.Digits));
    }
    return true;
}

}  // namespace pentad

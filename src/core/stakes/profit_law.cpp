// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/profit_law.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace pentad {
namespace {

// A law on the lattice: offsets in steps from its lowest result, with their
// chances (equal results merged).
struct Offsets {
    // One entry per distinct offset, in order of first appearance; the list is searched linearly,
    // which stays short since there is at most one entry per match count.
    std::vector<std::pair<int64_t, double>> chances;
    int64_t span = 0;
};

Offsets offsetsOf(const StakeLaw& law, Money step) {
    Offsets o;
    const Money low = law.lowest();
    for (int m = 0; m <= law.positions; ++m) {
        // The division is exact only when the step divides every difference, which commonStep
        // ensures for the laws it was given.
        const int64_t offset = (law.values[static_cast<size_t>(m)] - low) / step;
        const double chance =
            static_cast<double>(StakeLaw::weight(law.positions, m)) / kFairCombinations;
        auto it = std::find_if(o.chances.begin(), o.chances.end(),
                               [offset](const auto& c) { return c.first == offset; });
        if (it == o.chances.end()) {
            o.chances.emplace_back(offset, chance);
        } else {
            it->second += chance;
        }
        o.span = std::max(o.span, offset);
    }
    return o;
}

}  // namespace

// gcd starts from 0, and gcd(0, x) is x: differences of 20 and 50 give a step of 10, while laws
// whose every difference is 0 fall back to 1.
Money ProfitLaw::commonStep(std::span<const StakeLaw> laws) {
    Money step = 0;
    for (const StakeLaw& law : laws) {
        for (int m = 0; m <= law.positions; ++m) {
            step = std::gcd(step, law.values[static_cast<size_t>(m)] - law.lowest());
        }
    }
    return step > 0 ? step : 1;
}

ProfitLaw::ProfitLaw(Money step) : m_step(step > 0 ? step : 1) {}

int64_t ProfitLaw::costOf(const StakeLaw& law) const {
    const Offsets o = offsetsOf(law, m_step);
    // A certain law costs nothing, since add only moves the base; otherwise every cell is touched
    // once for each distinct offset.
    return o.span == 0 ? 0 : static_cast<int64_t>(o.chances.size() * m_mass.size());
}

int64_t ProfitLaw::lengthAfter(const StakeLaw& law) const {
    return static_cast<int64_t>(m_mass.size()) + offsetsOf(law, m_step).span;
}

// Simulates the lattice growing by span per added result. Example: length 1, span 4, two offsets
// and budget 10 gives spent 2 at length 5, then 12 > 10, so the answer is 1.
int64_t ProfitLaw::reach(const StakeLaw& law, int64_t most, int64_t budget) const {
    const Offsets o = offsetsOf(law, m_step);
    if (o.span == 0) {
        return most;
    }
    auto length = static_cast<int64_t>(m_mass.size());
    long double spent = 0;
    for (int64_t n = 0; n < most; ++n) {
        spent += static_cast<long double>(o.chances.size()) * static_cast<long double>(length);
        length += o.span;
        if (spent > static_cast<long double>(budget) || length > kMaxLatticeLength) {
            return n;
        }
    }
    return most;
}

void ProfitLaw::add(const StakeLaw& law) {
    m_base += law.lowest();
    const Offsets o = offsetsOf(law, m_step);
    if (o.span == 0) {
        return;  // a certain result only moves the base
    }
    const size_t length = m_mass.size();
    // m_next is reused as the buffer between calls and swapped in, so the only allocation is any
    // growth; each offset adds a copy of the old mass, shifted and scaled by its chance.
    m_next.assign(length + static_cast<size_t>(o.span), 0.0);
    for (const auto& [offset, chance] : o.chances) {
        double* to = m_next.data() + offset;
        const double* from = m_mass.data();
        for (size_t k = 0; k < length; ++k) {
            to[k] += from[k] * chance;
        }
    }
    std::swap(m_mass, m_next);
}

double ProfitLaw::chanceAtLeast(Money amount) const {
    // The first lattice point at or above the amount.
    const Money above = amount - m_base;
    if (above <= 0) {
        return 1.0;
    }
    // A ceiling division: 25 above the base with step 10 gives cell 3, the point base + 30.
    const int64_t first = above / m_step + (above % m_step != 0 ? 1 : 0);
    if (first >= static_cast<int64_t>(m_mass.size())) {
        return 0.0;
    }
    long double tail = 0;  // the smallest chances first
    for (auto k = static_cast<int64_t>(m_mass.size()) - 1; k >= first; --k) {
        tail += m_mass[static_cast<size_t>(k)];
    }
    // The clamp keeps rounding in the summed chances from leaving 0..1.
    return std::clamp(static_cast<double>(tail), 0.0, 1.0);
}

}  // namespace pentad

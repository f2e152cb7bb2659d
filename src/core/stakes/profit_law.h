// SPDX-License-Identifier: GPL-3.0-or-later
// The exact law of the summed result of stakes that each face a draw of
// their own (one stake per draw), so that their results are independent:
// the convolution of the stakes' laws, built one stake at a time on the
// money lattice base + step * k that every possible sum lies on. It is
// worth it while the lattice stays short; callers sample otherwise.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/money.h"
#include "stakes/stake_law.h"

namespace pentad {

// Cell updates spent on exact laws before sampling is the better way (about
// a tenth of a second).
inline constexpr int64_t kExactWorkBudget = 150'000'000;
// Longest lattice kept (two arrays of doubles, 32 MB).
inline constexpr int64_t kMaxLatticeLength = int64_t{1} << 21;

class ProfitLaw {
public:
    // The lattice step for sums of these laws: the greatest common divisor
    // of the differences between the results each law can have (1 when
    // every result is certain).
    static Money commonStep(std::span<const StakeLaw> laws);

    // The sum of no stakes: 0 for certain, on a lattice of `step`, which
    // must divide every difference between results of the laws added.
    explicit ProfitLaw(Money step);

    // Cell updates that adding a result of `law` takes, and the lattice
    // length after it.
    int64_t costOf(const StakeLaw& law) const;
    int64_t lengthAfter(const StakeLaw& law) const;

    // How many results of `law` (at most `most`) can be added within
    // `budget` cell updates and the longest lattice kept.
    int64_t reach(const StakeLaw& law, int64_t most, int64_t budget) const;

    // Adds one more independent result of `law`.
    void add(const StakeLaw& law);

    // The chance that the sum is at least `amount`, 0 .. 1.
    double chanceAtLeast(Money amount) const;

private:
    Money m_base = 0;
    Money m_step = 1;
    std::vector<double> m_mass{1.0};  // chance of m_base + m_step * k
    std::vector<double> m_next;
};

}  // namespace pentad

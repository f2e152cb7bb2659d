// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/stake_law.h"

#include <algorithm>
#include <limits>

namespace pentad {

int64_t StakeLaw::weight(int positions, int m) {
    // Outside 0 <= m <= positions <= 5 the weight is 0.
    if (m < 0 || m > positions || positions < 0 || positions > 5) {
        return 0;
    }
    int64_t w = 1;
    // After step i, w holds C(positions, i + 1), a whole number, so each division is exact. For
    // example, positions = 5 and m = 2 gives 5, then 10, then 10 * 9^3 = 7290.
    for (int i = 0; i < m; ++i) {  // C(n, m), exact at every step
        w = w * (positions - i) / (i + 1);
    }
    for (int i = m; i < positions; ++i) {
        w *= 9;
    }
    // The factor 10 per position that cannot match keeps the weights for m = 0..positions summing
    // to 100 000.
    for (int i = positions; i < 5; ++i) {
        w *= 10;
    }
    return w;
}

Money StakeLaw::lowest() const {
    // Only results for 0..positions matches are possible, so values beyond positions are ignored;
    // positions must be within 0..5.
    return *std::min_element(values.begin(), values.begin() + positions + 1);
}

Money StakeLaw::highest() const {
    return *std::max_element(values.begin(), values.begin() + positions + 1);
}

StakeLaw stakeLaw(const TConfigData& config, const TNumberSet& stake) {
    StakeLaw law;
    // Counts above 5 are clamped to 5 positions, though StakeCost still gets the whole stake.
    law.positions = std::clamp(stake.Count, 0, 5);
    for (int m = 0; m <= 5; ++m) {
        // All six values are filled even beyond positions; the expectation below sums only the
        // reachable ones.
        law.values[static_cast<size_t>(m)] = StakeCost(config, stake, m);
    }
    for (int m = 0; m <= law.positions; ++m) {
        law.scaledExpectation += static_cast<WideMoney>(StakeLaw::weight(law.positions, m)) *
                                 law.values[static_cast<size_t>(m)];
    }
    return law;
}

const StakeLaw& StakeLaws::of(const TNumberSet& stake) {
    // Counts outside 0..8 are computed on every call into m_other, so the reference returned for
    // such a stake changes on the next such call.
    if (stake.Count < 0 || stake.Count > 8) {
        m_other = stakeLaw(m_config, stake);
        return m_other;
    }
    // Laws are cached by Count alone, so every stake with the same count shares one law under this
    // prize table.
    std::optional<StakeLaw>& law = m_byCount[static_cast<size_t>(stake.Count)];
    if (!law) {
        law = stakeLaw(m_config, stake);
    }
    return *law;
}

Money ExpectedProfit::rounded() const {
    // The scaled sum is split into a quotient truncated toward zero and a remainder with the sign
    // of the sum.
    const WideMoney q = m_scaled / kFairCombinations;  // toward zero
    const WideMoney r = m_scaled % kFairCombinations;  // sign of m_scaled
    WideMoney result = q;
    const WideMoney twice = 2 * (r < 0 ? -r : r);
    // Ties round to the even quotient. 250 000 gives 2, 350 000 gives 4, and -150 000 (q = -1, r =
    // -50 000) gives -2.
    if (twice > kFairCombinations || (twice == kFairCombinations && q % 2 != 0)) {
        result += r < 0 ? -1 : 1;
    }
    // The result is clamped to the Money range instead of being allowed to wrap.
    if (result > std::numeric_limits<Money>::max()) {
        return std::numeric_limits<Money>::max();
    }
    if (result < std::numeric_limits<Money>::min()) {
        return std::numeric_limits<Money>::min();
    }
    return static_cast<Money>(result);
}

}  // namespace pentad

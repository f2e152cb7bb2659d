// SPDX-License-Identifier: GPL-3.0-or-later
// What a stake pays under fair draws. Each position of a fair draw matches
// the stake's digit with chance 1/10, independently, so the number of
// matches of a stake of n digits follows the binomial law B(n, 1/10) and
// its money result is the prize table's StakeCost for that number. The
// expectation is kept exactly, in money units times 100 000, and rounded
// once, half to even, when it is shown.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "shell/money.h"
#include "stakes/stake_record.h"

namespace pentad {

// Fair draws of five digits: 10^5 equally likely combinations.
inline constexpr int64_t kFairCombinations = 100000;

__extension__ using WideMoney = __int128;

struct StakeLaw {
    int positions = 5;                // digits that can match, 0..5
    std::array<Money, 6> values{};    // StakeCost with 0..5 matches
    WideMoney scaledExpectation = 0;  // the expectation x 100 000, exactly

    // Chance of m matches out of `positions` in units of 1/100 000:
    // C(n, m) * 9^(n - m) * 10^(5 - n); 0 beyond `positions`.
    static int64_t weight(int positions, int m);

    // The lowest and highest results the stake can have.
    Money lowest() const;
    Money highest() const;

    bool operator==(const StakeLaw&) const = default;
};

// The law of a stake under the prize table.
StakeLaw stakeLaw(const TConfigData& config, const TNumberSet& stake);

// The laws of the stakes of a ledger under one prize table, made once per
// digit count (a ledger holds one or two kinds of stake).
class StakeLaws {
public:
    explicit StakeLaws(const TConfigData& config) : m_config(config) {}
    const StakeLaw& of(const TNumberSet& stake);

private:
    const TConfigData& m_config;
    std::array<std::optional<StakeLaw>, 9> m_byCount;  // Count 0..8
    StakeLaw m_other;
};

// A sum of stake expectations, exact until rounded.
class ExpectedProfit {
public:
    void add(const StakeLaw& law) { m_scaled += law.scaledExpectation; }
    void add(const ExpectedProfit& other) { m_scaled += other.m_scaled; }
    // The sum in money units, rounded half to even; the sum of many stakes
    // is rounded once, not stake by stake.
    Money rounded() const;

private:
    WideMoney m_scaled = 0;  // money units x 100 000
};

}  // namespace pentad

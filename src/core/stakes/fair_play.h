// SPDX-License-Identifier: GPL-3.0-or-later
// Stakes replayed against fair draws (Monte Carlo). The stakes stay as they
// were; every sample redraws each draw number once, so all stakes for one
// draw face the same fair combination in that sample, and the units (sets of
// stakes, such as a rating row) and families (units compared together, such
// as the variants of a scenario line) keep their dependence. A sample is
// counted as a hit when fair draws paid at least what was actually won.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/money.h"
#include "stakes/stake_law.h"

namespace pentad {

// Fewest samples a comparison with chance takes.
inline constexpr int64_t kMinFairSamples = 10000;

struct FairPlaySettings {
    int64_t samples = kMinFairSamples;
    uint64_t seed = 1;
    int threads = 0;  // 0: one per core; the counts do not depend on it
};

// A chance in per cent: exact, or sampled with its standard error.
struct Chance {
    double percent = 0;
    double error = 0;  // standard error in per cent; 0 when exact
    bool exact = false;
};
Chance exactChance(double probability);
Chance sampledChance(int64_t hits, int64_t samples);

class FairPlay {
public:
    // A unit whose stakes actually won `actual` in total; returns its index.
    int addUnit(Money actual);
    // A stake of a unit for draw number `draw` (the law is copied).
    void addStake(int unit, int32_t draw, const TNumberSet& digits, const StakeLaw& law);
    // Units compared together: their best fair result against their best
    // actual one, and their fair total against their actual total.
    int addFamily(std::vector<int> units);

    int unitCount() const { return static_cast<int>(m_actual.size()); }

    struct Tally {
        int64_t samples = 0;
        std::vector<int64_t> unitHits;   // fair total of the unit >= its actual total
        std::vector<int64_t> bestHits;   // best fair unit of the family >= best actual
        std::vector<int64_t> totalHits;  // fair total of the family >= actual total
    };
    // Runs at least kMinFairSamples samples on the settings' threads.
    Tally run(const FairPlaySettings& settings) const;

    // The running total of one unit's fair results draw by draw (draws in
    // ascending order): the `lowPercent` and `highPercent` percentiles
    // (nearest rank) over the samples after each draw.
    struct Band {
        std::vector<int32_t> draws;
        std::vector<Money> low;
        std::vector<Money> high;
    };
    Band band(int unit, int lowPercent, int highPercent, const FairPlaySettings& settings) const;

private:
    struct Stake {
        int32_t draw;
        uint32_t digits;
        int slot;
    };
    // One unit's stakes draw by draw (for the band).
    struct ByDraw {
        std::vector<int32_t> draws;   // ascending
        std::vector<uint32_t> begin;  // the first stake of each draw, and the end
        std::vector<uint32_t> digits;
        std::vector<uint32_t> slot;
    };
    ByDraw byDraw(int unit) const;
    // Every stake slot by slot, with the index of its draw (for the tally:
    // a slot's results add up in one register).
    struct BySlot {
        std::vector<int32_t> draws;    // every draw number once
        std::vector<uint32_t> begin;   // the first stake of each slot, and the end
        std::vector<uint64_t> stakes;  // draw index << 32 | packed digits
    };
    BySlot bySlot() const;
    // The slot of the unit's stakes with that law, made on first use.
    int slotOf(int unit, const StakeLaw& law);

    std::vector<Money> m_actual;
    std::vector<std::vector<int>> m_families;
    std::vector<Stake> m_stakes;
    std::vector<StakeLaw> m_slotLaw;  // a slot: the stakes of one unit with one law
    std::vector<int> m_slotUnit;
};

}  // namespace pentad

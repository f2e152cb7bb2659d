// SPDX-License-Identifier: GPL-3.0-or-later
// Rating rows and scenario lines compared with fair draws, the honest answer
// to "did this recipe beat chance?". For the checked stakes of a row: what
// they are worth on average (the exact expectation), how often fair draws
// pay them at least what they actually won (exact while each draw holds one
// of them and the law stays short, sampled otherwise), and, for the best
// variant of a scenario line, how often the best of all the line's variants
// does as well under the same fair draws. Results are compared under the
// current prize table, so a changed table changes both sides alike.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stakes/fair_play.h"
#include "stakes/profit_law.h"
#include "stakes/ratings.h"

namespace pentad {

struct BaselineSettings : FairPlaySettings {
    int64_t exactBudget = kExactWorkBudget;  // 0: sample every chance
};

struct StakesBaseline {
    int stakes = 0;              // checked stakes; 0: nothing to compare, no figures
    Money cost = 0;              // what they cost (positive)
    Money actual = 0;            // what they won under the current prize table
    Money expected = 0;          // their exact expectation, rounded once
    Chance chance;               // fair draws pay at least `actual`
    std::optional<Chance> best;  // the best row of a line: the line's best does as well
};

// One entry per rating row. A row's stakes are the ledger's checked stakes
// with its comment (without regard to case).
std::vector<StakesBaseline> ratingsBaseline(const TRatingsArray& ratings,
                                            const std::vector<TStakeRec>& ledger,
                                            const TConfigData& config,
                                            const BaselineSettings& settings);

// "12.34" for an exact chance, "12.34 ± 0.35" for a sampled one.
std::string chanceText(const Chance& chance);
// The three rating cells "Ожидание", "Шанс, %", "Шанс лучшего, %"; all empty
// without stakes, the last empty but on the best row of a line.
std::array<std::string, 3> baselineCells(const StakesBaseline& row);

// A scenario line of a test: all its variants' stakes taken together, with
// the chance of its best variant in `total.best`.
struct LineBaseline {
    int line = 0;
    int variants = 0;
    StakesBaseline total;
};

// The lines whose stakes are among `stakes` (stakes that are not a scenario's
// are left out), by line number.
std::vector<LineBaseline> scenarioLinesBaseline(const std::vector<TStakeRec>& stakes,
                                                const TConfigData& config,
                                                const BaselineSettings& settings);
// Cells under the captions "Строка" ... "Шанс лучшего, %".
std::vector<std::string> lineBaselineCells(const LineBaseline& line);

// The running profit of a rating row's stakes draw by draw beside what fair
// draws give the same stakes: the expectation and the band between the 5th
// and the 95th percentile. Throws pentad::Error when the ledger holds no
// checked stake with that comment.
GraphData fairBandGraph(const std::string& comment, const std::vector<TStakeRec>& ledger,
                        const TConfigData& config, const BaselineSettings& settings,
                        const std::string& title);

}  // namespace pentad

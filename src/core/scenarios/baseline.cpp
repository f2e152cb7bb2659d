// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/baseline.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "scenarios/baseline_texts.h"
#include "scenarios/line_groups.h"
#include "shell/cp1251.h"
#include "shell/error.h"

namespace pentad {
namespace {

using StakeList = std::vector<const TStakeRec*>;

// A stake counts only with a positive draw, its Checked flag set and a non-negative match count.
// Every figure below uses only such stakes.
bool isChecked(const TStakeRec& s) {
    return s.DrawNumber > 0 && s.Checked != 0 && s.Matches.Count >= 0;
}

// Sorts a copy of the draw numbers and looks for equal neighbours. Draws 5, 7, 5 become 5, 5, 7
// and give false. An empty list gives true.
bool onePerDraw(const StakeList& stakes) {
    std::vector<int32_t> draws;
    draws.reserve(stakes.size());
    for (const TStakeRec* s : stakes) {
        draws.push_back(s->DrawNumber);
    }
    std::sort(draws.begin(), draws.end());
    return std::adjacent_find(draws.begin(), draws.end()) == draws.end();
}

// The figures of a family of sets compared together: their total, and the
// chance of the best of them (the set's own chance for a family of one).
struct FamilyBaseline {
    // Sum of the member sets' figures, with the expectation rounded once.
    StakesBaseline total;
    Chance best;
};

// The figures of sets of stakes (rating rows, variants of a line) and of
// families of them (the lines). Chances are exact where a set holds one
// stake per draw and the convolution stays within the budget; the rest are
// sampled, every set and family over the same fair draws.
class Comparison {
public:
    // Holds references to config and settings, so both must outlive the Comparison.
    Comparison(const TConfigData& config, const BaselineSettings& settings)
        : m_config(config), m_settings(settings), m_laws(config) {}

    void addSet(StakeList stakes) { m_sets.push_back(std::move(stakes)); }
    // Sets (by index) compared together.
    void addFamily(std::vector<int> sets) { m_families.push_back(std::move(sets)); }

    // Fills `families` with one entry per family, in the order of addFamily, and returns one entry
    // per set, in the order of addSet.
    std::vector<StakesBaseline> run(std::vector<FamilyBaseline>& families);

private:
    // Exact chances where the law is short enough; false where not.
    std::vector<bool> exactChances(std::vector<StakesBaseline>& out);

    const TConfigData& m_config;
    const BaselineSettings& m_settings;
    StakeLaws m_laws;
    std::vector<StakeList> m_sets;
    // Unrounded expectations per set, kept so family totals can be summed before their single
    // rounding.
    std::vector<ExpectedProfit> m_expected;
    std::vector<std::vector<int>> m_families;
};

// Two paths. A set whose stakes share one law joins a group that grows a single convolution stake
// by stake. A mixed set convolves its own laws within the budget. Any set left false here is
// sampled by run.
std::vector<bool> Comparison::exactChances(std::vector<StakesBaseline>& out) {
    std::vector<bool> exact(m_sets.size(), false);
    // Sets of one kind of stake share one convolution, taken as far as the
    // largest of them needs: (stakes, set) per law.
    std::vector<std::pair<StakeLaw, std::vector<std::pair<int, size_t>>>> byLaw;
    for (size_t i = 0; i < m_sets.size(); ++i) {
        const StakeList& set = m_sets[i];
        // Two stakes on one draw are not independent, so such a set, like an empty one, is left to
        // sampling.
        if (set.empty() || !onePerDraw(set)) {
            continue;
        }
        const StakeLaw law = m_laws.of(set.front()->Stake);
        const bool single = std::all_of(
            set.begin(), set.end(), [&](const TStakeRec* s) { return m_laws.of(s->Stake) == law; });
        if (single) {
            auto it = std::find_if(byLaw.begin(), byLaw.end(),
                                   [&](const auto& entry) { return entry.first == law; });
            if (it == byLaw.end()) {
                byLaw.push_back({law, {}});
                it = byLaw.end() - 1;
            }
            // Stores (stake count, set index), so that sorting by count lets one sum serve every
            // set of this law.
            it->second.emplace_back(static_cast<int>(set.size()), i);
            continue;
        }
        std::vector<StakeLaw> laws;
        for (const TStakeRec* s : set) {
            laws.push_back(m_laws.of(s->Stake));
        }
        // Adds law after law while the running cost stays within exactBudget and the lattice
        // within kMaxLatticeLength. The first overrun abandons the set, which is then sampled.
        ProfitLaw sum(ProfitLaw::commonStep(laws));
        int64_t spent = 0;
        bool done = true;
        for (const StakeLaw& l : laws) {
            spent += sum.costOf(l);
            if (spent > m_settings.exactBudget || sum.lengthAfter(l) > kMaxLatticeLength) {
                done = false;
                break;
            }
            sum.add(l);
        }
        if (done) {
            // out[i].actual was filled by run before this call, so this is the chance of paying at
            // least what was actually won.
            out[i].chance = exactChance(sum.chanceAtLeast(out[i].actual));
            exact[i] = true;
        }
    }
    for (auto& [law, sets] : byLaw) {
        // Ascending by count. Example: sets 7, 2 and 4 with 3, 5 and 5 stakes sort to (3,7),
        // (5,2), (5,4). The sum grows to 3 stakes and is read for set 7, then grows to 5 and is
        // read for sets 2 and 4.
        std::sort(sets.begin(), sets.end());
        ProfitLaw sum(ProfitLaw::commonStep(std::span<const StakeLaw>(&law, 1)));
        // Only as far as the budget reaches, so no work goes into a law
        // left unfinished.
        const int64_t reach = sum.reach(law, sets.back().first, m_settings.exactBudget);
        // `have` persists across sets, so each extra stake is convolved only once per law.
        int have = 0;
        for (const auto& [count, set] : sets) {
            if (count > reach) {
                // Counts are ascending, so every later set is also beyond reach.
                break;  // the larger sets are sampled
            }
            for (; have < count; ++have) {
                sum.add(law);
            }
            out[set].chance = exactChance(sum.chanceAtLeast(out[set].actual));
            exact[set] = true;
        }
    }
    return exact;
}

// Fills cost, actual and expected per set, then the exact chances. If any chance is still missing,
// or any family has several members, every set is played over the same fair draws.
std::vector<StakesBaseline> Comparison::run(std::vector<FamilyBaseline>& families) {
    std::vector<StakesBaseline> out(m_sets.size());
    m_expected.assign(m_sets.size(), ExpectedProfit{});
    for (size_t i = 0; i < m_sets.size(); ++i) {
        for (const TStakeRec* s : m_sets[i]) {
            m_expected[i].add(m_laws.of(s->Stake));
            // Cost is built by subtracting StakeCost at -1 matches; actual adds StakeCost at the
            // stake's own match count.
            out[i].cost -= StakeCost(m_config, s->Stake, -1);
            out[i].actual += StakeCost(m_config, s->Stake, s->Matches.Count);
        }
        out[i].stakes = static_cast<int>(m_sets[i].size());
        out[i].expected = m_expected[i].rounded();
    }
    const std::vector<bool> exact = exactChances(out);
    // A family of several sets needs joint draws for its total and best chances, even when every
    // member is exact.
    bool sample = std::any_of(m_families.begin(), m_families.end(),
                              [](const auto& f) { return f.size() > 1; });
    for (size_t i = 0; i < m_sets.size(); ++i) {
        sample = sample || !exact[i];
    }
    // Left empty without sampling. It is read only for non-exact sets and multi-member families,
    // both of which force sampling.
    FairPlay::Tally tally;
    if (sample) {
        FairPlay play;
        for (size_t i = 0; i < m_sets.size(); ++i) {
            // tally.unitHits is read below by set index, which relies on units being added in set
            // order.
            const int unit = play.addUnit(out[i].actual);
            for (const TStakeRec* s : m_sets[i]) {
                play.addStake(unit, s->DrawNumber, s->Stake, m_laws.of(s->Stake));
            }
        }
        for (const std::vector<int>& f : m_families) {
            play.addFamily(f);
        }
        tally = play.run(m_settings);
    }
    for (size_t i = 0; i < m_sets.size(); ++i) {
        if (!exact[i]) {
            out[i].chance = sampledChance(tally.unitHits[i], tally.samples);
        }
    }
    // Rebuilt from empty, so families[f] always matches m_families[f].
    families.clear();
    for (size_t f = 0; f < m_families.size(); ++f) {
        const std::vector<int>& members = m_families[f];
        FamilyBaseline family;
        if (members.size() == 1) {
            // A family of one takes its set's figures, including an exact chance, and its best is
            // that chance.
            family.total = out[static_cast<size_t>(members[0])];
            family.best = family.total.chance;
        } else {
            // Expectations are summed unrounded and rounded once. Total and best come from the
            // sampled tally indexed by family.
            ExpectedProfit expected;
            for (int m : members) {
                const StakesBaseline& set = out[static_cast<size_t>(m)];
                family.total.stakes += set.stakes;
                family.total.cost += set.cost;
                family.total.actual += set.actual;
                expected.add(m_expected[static_cast<size_t>(m)]);
            }
            family.total.expected = expected.rounded();
            family.total.chance = sampledChance(tally.totalHits[f], tally.samples);
            family.best = sampledChance(tally.bestHits[f], tally.samples);
        }
        families.push_back(family);
    }
    return out;
}

// The first of the members with the largest actual result.
int bestMember(const std::vector<int>& members, const std::vector<StakesBaseline>& rows) {
    // Ties keep the earlier member because the comparison is strict. members must not be empty;
    // groupByScenarioLine never makes an empty group.
    int best = members.front();
    for (int m : members) {
        if (rows[static_cast<size_t>(m)].actual > rows[static_cast<size_t>(best)].actual) {
            best = m;
        }
    }
    return best;
}

}  // namespace

std::vector<StakesBaseline> ratingsBaseline(const TRatingsArray& ratings,
                                            const std::vector<TStakeRec>& ledger,
                                            const TConfigData& config,
                                            const BaselineSettings& settings) {
    // A stake feeds the first row with its comment, as when it was merged.
    std::unordered_map<std::string, size_t> rowOf;
    for (size_t r = 0; r < ratings.size(); ++r) {
        // try_emplace keeps the first row for a comment that repeats regardless of case. Later
        // rows with it get no stakes and show empty cells.
        rowOf.try_emplace(utf8Upper(ratings[r].Comment), r);
    }
    std::vector<StakeList> stakes(ratings.size());
    for (const TStakeRec& s : ledger) {
        if (!isChecked(s)) {
            continue;
        }
        auto it = rowOf.find(utf8Upper(s.Comment));
        // Stakes whose comment matches no row are dropped.
        if (it != rowOf.end()) {
            stakes[it->second].push_back(&s);
        }
    }
    Comparison comparison(config, settings);
    std::vector<std::string> comments;
    std::vector<int> rowOfSet;
    // Only rows with stakes become sets. rowOfSet maps each set back to its row. comments follows
    // set order, so the line groups built from it index sets.
    for (size_t r = 0; r < ratings.size(); ++r) {
        if (!stakes[r].empty()) {
            comparison.addSet(std::move(stakes[r]));
            comments.push_back(ratings[r].Comment);
            rowOfSet.push_back(static_cast<int>(r));
        }
    }
    const std::vector<std::vector<int>> lines = groupByScenarioLine(comments);
    for (const std::vector<int>& line : lines) {
        comparison.addFamily(line);
    }
    std::vector<FamilyBaseline> families;
    const std::vector<StakesBaseline> sets = comparison.run(families);
    // Rows without stakes keep the default entry with stakes 0.
    std::vector<StakesBaseline> rows(ratings.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        rows[static_cast<size_t>(rowOfSet[i])] = sets[i];
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        // Only the best row of each line receives the family's best chance. A row that is a line
        // of its own receives its own chance.
        const int best = bestMember(lines[l], sets);
        rows[static_cast<size_t>(rowOfSet[static_cast<size_t>(best)])].best = families[l].best;
    }
    return rows;
}

std::string chanceText(const Chance& chance) {
    // 7.5 exact gives "7.50". 7.5 with error 0.25 gives "7.50 ± 0.25".
    return chance.exact ? format("%.2f", chance.percent)
                        : format("%.2f ± %.2f", chance.percent, chance.error);
}

std::array<std::string, 3> baselineCells(const StakesBaseline& row) {
    // All three cells stay empty when there is nothing to compare.
    if (row.stakes == 0) {
        return {};
    }
    return {moneyToText(row.expected), chanceText(row.chance),
            row.best ? chanceText(*row.best) : std::string()};
}

// Variants are keyed by the upper-cased comment in first-seen order. comments keeps each variant's
// first spelling.
std::vector<LineBaseline> scenarioLinesBaseline(const std::vector<TStakeRec>& stakes,
                                                const TConfigData& config,
                                                const BaselineSettings& settings) {
    // Variants by comment, lines by their number, comment and options.
    std::vector<std::string> comments;
    std::vector<StakeList> variants;
    std::unordered_map<std::string, size_t> variantOf;
    for (const TStakeRec& s : stakes) {
        // Non-scenario comments are skipped here. So every entry of comments parses, and the
        // dereference at the line lookup below holds.
        if (!isChecked(s) || !readScenarioStakeName(s.Comment)) {
            continue;
        }
        auto [it, added] = variantOf.try_emplace(utf8Upper(s.Comment), variants.size());
        if (added) {
            comments.push_back(s.Comment);
            variants.emplace_back();
        }
        variants[it->second].push_back(&s);
    }
    const std::vector<std::vector<int>> lines = groupByScenarioLine(comments);
    Comparison comparison(config, settings);
    for (StakeList& v : variants) {
        comparison.addSet(std::move(v));
    }
    for (const std::vector<int>& line : lines) {
        comparison.addFamily(line);
    }
    std::vector<FamilyBaseline> families;
    // Only the family figures are used; the per-set result is discarded.
    comparison.run(families);
    std::vector<LineBaseline> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        LineBaseline line;
        // Every member shares the line number, since it is part of the grouping key.
        line.line = readScenarioStakeName(comments[static_cast<size_t>(lines[l].front())])->line;
        line.variants = static_cast<int>(lines[l].size());
        line.total = families[l].total;
        line.total.best = families[l].best;
        out.push_back(std::move(line));
    }
    // Stable sort, so lines with the same number but a different comment or options keep their
    // first-seen order.
    std::stable_sort(out.begin(), out.end(),
                     [](const LineBaseline& a, const LineBaseline& b) { return a.line < b.line; });
    return out;
}

std::vector<std::string> lineBaselineCells(const LineBaseline& line) {
    const StakesBaseline& t = line.total;
    // "%.2d" pads the line number: 3 gives "03".
    return {format("%.2d", line.line), std::to_string(line.variants),
            std::to_string(t.stakes),  moneyToText(t.cost),
            moneyToText(t.actual),     moneyToText(t.expected),
            chanceText(t.chance),      t.best ? chanceText(*t.best) : std::string()};
}

GraphData fairBandGraph(const std::string& comment, const std::vector<TStakeRec>& ledger,
                        const TConfigData& config, const BaselineSettings& settings,
                        const std::string& title) {
    const std::string key = utf8Upper(comment);
    StakeLaws laws(config);
    FairPlay play;
    // The unit's actual result is 0 because only its percentile band is read, not a chance.
    const int unit = play.addUnit(0);
    // Actual result and exact expectation per draw, in draw order.
    std::map<int32_t, std::pair<Money, ExpectedProfit>> byDraw;
    for (const TStakeRec& s : ledger) {
        if (!isChecked(s) || utf8Upper(s.Comment) != key) {
            continue;
        }
        const StakeLaw& law = laws.of(s.Stake);
        play.addStake(unit, s.DrawNumber, s.Stake, law);
        // Several stakes on one draw merge into one point.
        auto& [actual, expected] = byDraw[s.DrawNumber];
        actual += StakeCost(config, s.Stake, s.Matches.Count);
        expected.add(law);
    }
    if (byDraw.empty()) {
        throw Error(texts::kBaselineNoStakes);
    }
    // 5 and 95 match the 5 % and 95 % series named in the texts.
    const FairPlay::Band band = play.band(unit, 5, 95, settings);
    GraphData g;
    g.title = title;
    GraphBand shade{texts::kSeriesFairLow, texts::kSeriesFairHigh, 0xC0C0C0, {}, {}};
    GraphSeries actual{texts::kSeriesRowProfit, 0xFF0000, false, true, false, {}};
    GraphSeries expected{texts::kSeriesExpectedProfit, 0x0000FF, false, false, false, {}};
    Money running = 0;
    // Accumulated unrounded and rounded per point, so rounding errors do not pile up along the
    // curve.
    ExpectedProfit runningExpected;
    size_t d = 0;
    for (const auto& [draw, sums] : byDraw) {
        running += sums.first;
        runningExpected.add(sums.second);
        actual.points.push_back({draw, static_cast<double>(moneyToReal(running))});
        expected.points.push_back(
            {draw, static_cast<double>(moneyToReal(runningExpected.rounded()))});
        shade.low.push_back({draw, static_cast<double>(moneyToReal(band.low[d]))});
        shade.high.push_back({draw, static_cast<double>(moneyToReal(band.high[d]))});
        ++d;
    }
    g.bands.push_back(std::move(shade));
    g.series.push_back(std::move(expected));
    g.series.push_back(std::move(actual));
    return g;
}

}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/fair_play.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "shell/parallel_ranges.h"
#include "stakes/fair_draws.h"

namespace pentad {

// The probability is clamped to [0,1] and turned into a percentage with zero error; for example,
// 0.25 gives 25.0.
Chance exactChance(double probability) {
    return Chance{100.0 * std::clamp(probability, 0.0, 1.0), 0.0, true};
}

// Percentage and its binomial standard error. Example: 50 hits in 10 000 samples give p=0.005, so
// 0.5 % ± 0.0705 %. A sample count of zero or less gives a default Chance.
Chance sampledChance(int64_t hits, int64_t samples) {
    if (samples <= 0) {
        return Chance{};
    }
    const double p = static_cast<double>(hits) / static_cast<double>(samples);
    return Chance{100.0 * p, 100.0 * std::sqrt(p * (1 - p) / static_cast<double>(samples)), false};
}

// The returned index is the unit's id. run uses it directly as an index into fair totals and
// unitHits.
int FairPlay::addUnit(Money actual) {
    m_actual.push_back(actual);
    return static_cast<int>(m_actual.size()) - 1;
}

// One slot per distinct (unit, law) pair, found by a linear scan from the newest slot backwards.
// Stakes of the same unit and law share a slot, so their values can be summed before they are
// added to the unit.
int FairPlay::slotOf(int unit, const StakeLaw& law) {
    for (size_t s = m_slotLaw.size(); s-- > 0;) {
        if (m_slotUnit[s] == unit && m_slotLaw[s] == law) {
            return static_cast<int>(s);
        }
    }
    m_slotLaw.push_back(law);
    m_slotUnit.push_back(unit);
    return static_cast<int>(m_slotLaw.size()) - 1;
}

void FairPlay::addStake(int unit, int32_t draw, const TNumberSet& digits, const StakeLaw& law) {
    m_stakes.push_back(Stake{draw, packStake(digits), slotOf(unit, law)});
}

// Member ids are not checked; run uses them as indices into m_actual and the fair totals.
int FairPlay::addFamily(std::vector<int> units) {
    m_families.push_back(std::move(units));
    return static_cast<int>(m_families.size()) - 1;
}

// The result is laid out as compressed rows: distinct draws in ascending order, with
// begin[i]..begin[i+1] spanning their stakes in digits and slot, and a final sentinel equal to the
// stake count. stable_sort keeps insertion order within a draw. Example: draws 7, 5, 7 give draws
// {5,7} and begin {0,1,3}.
FairPlay::ByDraw FairPlay::byDraw(int unit) const {
    std::vector<const Stake*> order;
    for (const Stake& s : m_stakes) {
        if (m_slotUnit[static_cast<size_t>(s.slot)] == unit) {
            order.push_back(&s);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Stake* a, const Stake* b) { return a->draw < b->draw; });
    ByDraw w;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || order[i]->draw != order[i - 1]->draw) {
            w.draws.push_back(order[i]->draw);
            w.begin.push_back(static_cast<uint32_t>(i));
        }
        w.digits.push_back(order[i]->digits);
        w.slot.push_back(static_cast<uint32_t>(order[i]->slot));
    }
    w.begin.push_back(static_cast<uint32_t>(order.size()));
    return w;
}

// A counting sort by slot. Counts are stored shifted up by one, and the prefix sum turns them into
// start offsets. Example: counts 2, 1 give {0,2,1}, then {0,2,3}. begin is copied before `next` is
// advanced as an insertion cursor. Each entry holds the index of its draw among the distinct
// sorted draws in the high 32 bits and the packed digits in the low 32.
FairPlay::BySlot FairPlay::bySlot() const {
    BySlot w;
    w.draws.reserve(m_stakes.size());
    for (const Stake& s : m_stakes) {
        w.draws.push_back(s.draw);
    }
    std::sort(w.draws.begin(), w.draws.end());
    w.draws.erase(std::unique(w.draws.begin(), w.draws.end()), w.draws.end());
    std::vector<uint32_t> next(m_slotLaw.size() + 1, 0);
    for (const Stake& s : m_stakes) {
        ++next[static_cast<size_t>(s.slot) + 1];
    }
    std::partial_sum(next.begin(), next.end(), next.begin());
    w.begin = next;
    w.stakes.resize(m_stakes.size());
    for (const Stake& s : m_stakes) {
        const auto index = static_cast<uint64_t>(
            std::lower_bound(w.draws.begin(), w.draws.end(), s.draw) - w.draws.begin());
        w.stakes[next[static_cast<size_t>(s.slot)]++] = index << 32 | s.digits;
    }
    return w;
}

// Each sample draws every distinct draw once, scores each slot's stakes through its law, and adds
// the slot sums to their units. It then counts the samples in which fair winnings reach the actual
// ones, per unit and per family (best member, and total). Sample keys depend only on seed and
// index, so the tally does not depend on how samples are split among workers.
FairPlay::Tally FairPlay::run(const FairPlaySettings& settings) const {
    const BySlot w = bySlot();
    const int64_t samples = std::max(settings.samples, kMinFairSamples);
    const size_t units = m_actual.size();
    const size_t families = m_families.size();
    std::vector<Money> bestActual(families);
    std::vector<Money> totalActual(families);
    // Actual figures for each family: the best member and the sum. An empty family leaves both at
    // zero.
    for (size_t f = 0; f < families; ++f) {
        for (size_t i = 0; i < m_families[f].size(); ++i) {
            const Money a = m_actual[static_cast<size_t>(m_families[f][i])];
            bestActual[f] = i == 0 ? a : std::max(bestActual[f], a);
            totalActual[f] += a;
        }
    }

    // No more workers than samples. Each worker keeps its own Tally, so no counter is shared while
    // the loop runs.
    const int workers = static_cast<int>(std::min<int64_t>(workerCount(settings.threads), samples));
    std::vector<Tally> partial(static_cast<size_t>(workers));
    parallelRanges(samples, workers, [&](int worker, int64_t first, int64_t last) {
        Tally& t = partial[static_cast<size_t>(worker)];
        t.unitHits.assign(units, 0);
        t.bestHits.assign(families, 0);
        t.totalHits.assign(families, 0);
        // Buffers are allocated once per worker and reused for every sample.
        std::vector<uint32_t> drawn(w.draws.size());
        std::vector<Money> fair(units);
        for (int64_t sample = first; sample < last; ++sample) {
            const uint64_t key = fairSampleKey(settings.seed, static_cast<uint64_t>(sample));
            for (size_t d = 0; d < w.draws.size(); ++d) {
                // drawn[d] lines up with w.draws[d], which is the index stored in the high half of
                // each stake entry.
                drawn[d] = packCombination(fairCombination(key, w.draws[d]));
            }
            std::fill(fair.begin(), fair.end(), 0);
            for (size_t slot = 0; slot < m_slotLaw.size(); ++slot) {
                const Money* values = m_slotLaw[slot].values.data();
                Money sum = 0;
                for (uint32_t k = w.begin[slot]; k < w.begin[slot + 1]; ++k) {
                    const uint64_t stake = w.stakes[k];
                    // values is indexed by the match count 0..5, so every law must hold at least
                    // six values.
                    sum += values[packedMatches(static_cast<uint32_t>(stake),
                                                drawn[static_cast<size_t>(stake >> 32)])];
                }
                fair[static_cast<size_t>(m_slotUnit[slot])] += sum;
            }
            for (size_t u = 0; u < units; ++u) {
                // Ties count as hits: the tally estimates the chance that fair play does at least
                // as well as the actual result.
                t.unitHits[u] += fair[u] >= m_actual[u] ? 1 : 0;
            }
            for (size_t f = 0; f < families; ++f) {
                const std::vector<int>& members = m_families[f];
                if (members.empty()) {
                    continue;
                }
                Money best = fair[static_cast<size_t>(members[0])];
                Money total = 0;
                for (int u : members) {
                    best = std::max(best, fair[static_cast<size_t>(u)]);
                    total += fair[static_cast<size_t>(u)];
                }
                t.bestHits[f] += best >= bestActual[f] ? 1 : 0;
                t.totalHits[f] += total >= totalActual[f] ? 1 : 0;
            }
        }
    });

    Tally tally;
    tally.samples = samples;
    tally.unitHits.assign(units, 0);
    tally.bestHits.assign(families, 0);
    tally.totalHits.assign(families, 0);
    // Per-worker counts are summed into one tally of the same sizes.
    for (const Tally& t : partial) {
        for (size_t u = 0; u < t.unitHits.size(); ++u) {
            tally.unitHits[u] += t.unitHits[u];
        }
        for (size_t f = 0; f < t.bestHits.size(); ++f) {
            tally.bestHits[f] += t.bestHits[f];
            tally.totalHits[f] += t.totalHits[f];
        }
    }
    return tally;
}

// For each of the unit's draws in order, gives the low and high percentile of the cumulative fair
// winnings across samples. running carries each sample's total from one block to the next, and
// after holds kBlock × n totals at a time.
FairPlay::Band FairPlay::band(int unit, int lowPercent, int highPercent,
                              const FairPlaySettings& settings) const {
    const ByDraw w = byDraw(unit);
    const int64_t samples = std::max(settings.samples, kMinFairSamples);
    const auto n = static_cast<size_t>(samples);
    // Nearest rank: the smallest value with at least p per cent at or below.
    auto rankIndex = [n](int percent) {
        // Example: n=1000 and 5 % give rank (5000+99)/100 = 50, so index 49. 0 % is raised to rank
        // 1 (index 0), and 100 % gives index 999.
        const size_t rank = (static_cast<size_t>(std::clamp(percent, 0, 100)) * n + 99) / 100;
        return std::clamp<size_t>(rank, 1, n) - 1;
    };
    const size_t lowIndex = rankIndex(lowPercent);
    // highIndex is never below lowIndex. After the first nth_element, the elements from lowIndex
    // on are all at least the low value, so the second nth_element can work on that tail alone.
    const size_t highIndex = std::max(lowIndex, rankIndex(highPercent));

    Band band;
    band.draws = w.draws;
    band.low.resize(w.draws.size());
    band.high.resize(w.draws.size());
    // Draws are taken a block at a time: the running totals of every sample
    // after each draw of the block are kept, and their percentiles taken.
    constexpr size_t kBlock = 32;
    std::vector<Money> running(n, 0);
    std::vector<Money> after(kBlock * n);
    for (size_t first = 0; first < w.draws.size(); first += kBlock) {
        const size_t last = std::min(w.draws.size(), first + kBlock);
        // Each sample writes only running[s] and its own column of after, so workers never touch
        // the same element.
        parallelRanges(samples, settings.threads, [&](int, int64_t from, int64_t to) {
            for (auto s = static_cast<size_t>(from); s < static_cast<size_t>(to); ++s) {
                // The key is the same as run's for sample s, so the band describes the same fair
                // draws as the tally for the same seed.
                const uint64_t key = fairSampleKey(settings.seed, s);
                Money total = running[s];
                for (size_t d = first; d < last; ++d) {
                    const uint32_t drawn = packCombination(fairCombination(key, w.draws[d]));
                    for (uint32_t k = w.begin[d]; k < w.begin[d + 1]; ++k) {
                        total +=
                            m_slotLaw[w.slot[k]]
                                .values[static_cast<size_t>(packedMatches(w.digits[k], drawn))];
                    }
                    after[(d - first) * n + s] = total;
                }
                running[s] = total;
            }
        });
        // nth_element reorders the row in place. That is harmless because the row serves only this
        // draw and is overwritten in the next block.
        for (size_t d = first; d < last; ++d) {
            auto row = after.begin() + static_cast<std::ptrdiff_t>((d - first) * n);
            auto end = row + static_cast<std::ptrdiff_t>(n);
            std::nth_element(row, row + static_cast<std::ptrdiff_t>(lowIndex), end);
            band.low[d] = row[static_cast<std::ptrdiff_t>(lowIndex)];
            std::nth_element(row + static_cast<std::ptrdiff_t>(lowIndex),
                             row + static_cast<std::ptrdiff_t>(highIndex), end);
            band.high[d] = row[static_cast<std::ptrdiff_t>(highIndex)];
        }
    }
    return band;
}

}  // namespace pentad

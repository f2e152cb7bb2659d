// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison with fair draws: 10 000 samples over the ledger a test of
// T = 1 000 draws of the benchmark scenario leaves (one line of 36 variants
// staking one random combination a draw: 36 000 stakes), and the exact
// expectation of 100 000 stakes.
#include <random>

#include <benchmark/benchmark.h>

#include "scenarios/baseline.h"
#include "scenarios/runner.h"

namespace {

using namespace pentad;

// Builds a fresh prize table on each call; every benchmark here stakes, scores and values against
// these same cost and profit figures.
TConfigData prizeTable() {
    TConfigData c;
    c.Cost = 10000;
    c.Profits = {{2, 20000}, {3, 100000}, {4, 1000000}, {5, 100000000}};
    return c;
}

// Every variant stakes one random combination a draw; the draws are random.
std::vector<TStakeRec> testLedger(const TConfigData& c, int draws, int variants) {
    // A fixed seed makes the ledger identical on every run, so the timings stay comparable.
    std::mt19937 rng(12345);
    // The comments are built once per variant and shared by all of that variant's stakes; variant
    // v gets NUMS:100+v, e.g. variant 1 gets NUMS:101.
    std::vector<std::string> comments;
    for (int v = 1; v <= variants; ++v) {
        comments.push_back(ScenarioRunner::stakeComment(
            1, v, "bench", "EXCL:10#RAND + TSD1#NUMS:" + std::to_string(100 + v)));
    }
    std::vector<TStakeRec> ledger;
    // Each draw adds one separator plus one stake per variant: 1000 × (36 + 1) = 37 000 records
    // for the benchmark ledger.
    ledger.reserve(static_cast<size_t>(draws) * static_cast<size_t>(variants + 1));
    for (int d = 1; d <= draws; ++d) {
        TDrawRec draw;
        draw.Number = d;
        for (auto& digit : draw.Digits) {
            digit = static_cast<uint8_t>(rng() % 10);
        }
        // Each draw's stakes follow their own separator record.
        ledger.push_back(separatorStake());
        for (int v = 0; v < variants; ++v) {
            TCombRec comb;
            for (auto& digit : comb.Digits) {
                digit = static_cast<uint8_t>(rng() % 10);
            }
            TStakeRec s =
                makeStake(c, kStakeScenario, comb, d, 1000, comments[static_cast<size_t>(v)]);
            // Each stake is scored against the draw of its own index before it enters the ledger.
            scoreStake(s, draw, c);
            ledger.push_back(s);
        }
    }
    return ledger;
}

void runRatings(benchmark::State& state, int threads) {
    const TConfigData c = prizeTable();
    const std::vector<TStakeRec> ledger = testLedger(c, 1000, 36);
    TRatingsArray ratings;
    // The ratings are merged once, outside the timed loop, so only ratingsBaseline is measured.
    for (const TStakeRec& s : ledger) {
        MergeRating(ratings, s);
    }
    BaselineSettings settings;
    settings.samples = 10000;
    settings.threads = threads;
    for (auto _ : state) {
        auto rows = ratingsBaseline(ratings, ledger, c, settings);
        benchmark::DoNotOptimize(rows);
    }
    // 1000 draws × 36 variants; separators are not counted.
    state.counters["stakes"] = 36000;
}

void BM_Ratings36kStakes10kSamplesThreads1(benchmark::State& state) {
    runRatings(state, 1);
}
BENCHMARK(BM_Ratings36kStakes10kSamplesThreads1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Ratings36kStakes10kSamplesThreads2(benchmark::State& state) {
    runRatings(state, 2);
}
BENCHMARK(BM_Ratings36kStakes10kSamplesThreads2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The band of one variant's 1 000 stakes over 10 000 samples.
void BM_FairBand1000Draws(benchmark::State& state) {
    const TConfigData c = prizeTable();
    const std::vector<TStakeRec> ledger = testLedger(c, 1000, 36);
    BaselineSettings settings;
    settings.threads = 2;
    for (auto _ : state) {
        // ledger[1] is the first stake after the first separator, so its comment selects variant 1
        // and the band covers that variant's 1000 stakes.
        GraphData g = fairBandGraph(ledger[1].Comment, ledger, c, settings, "");
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_FairBand1000Draws)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExpectedProfit100kStakes(benchmark::State& state) {
    const TConfigData c = prizeTable();
    // 2778 draws × 36 variants = 100 008 stakes, about 100 000.
    const std::vector<TStakeRec> ledger = testLedger(c, 2778, 36);
    for (auto _ : state) {
        // The laws are built inside the loop, so their construction is part of the measured time.
        StakeLaws laws(c);
        ExpectedProfit sum;
        int stakes = 0;
        for (const TStakeRec& s : ledger) {
            // Only records with a nonzero Checked are valued; the counter reports how many passed.
            if (s.Checked != 0) {
                sum.add(laws.of(s.Stake));
                ++stakes;
            }
        }
        benchmark::DoNotOptimize(sum.rounded());
        state.counters["stakes"] = stakes;
    }
}
BENCHMARK(BM_ExpectedProfit100kStakes)->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The combination set's hot loops: generating the full set and excluding the
// draws of a 10 000-draw archive from it.
#include <random>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "filters/combination_set.h"

namespace {

using namespace pentad;

// Drops everything; the status line is still formatted by the set.
using QuietUi = bench::QuietUi;

// Each iteration regenerates the whole set from scratch with default parameters.
void BM_GenerateFullSet(benchmark::State& state) {
    QuietUi ui;
    Shell shell(ui);
    DrawArchive archive;
    CombinationSet set(shell, archive);
    for (auto _ : state) {
        set.Generate(GenerateParams{}, false);
        benchmark::DoNotOptimize(set.combs().data());
    }
    // Items processed are counted as the full set size per iteration.
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}
BENCHMARK(BM_GenerateFullSet)->Unit(benchmark::kMicrosecond);

void BM_GenerateAnyOfMyNumbers(benchmark::State& state) {
    QuietUi ui;
    Shell shell(ui);
    DrawArchive archive;
    CombinationSet set(shell, archive);
    for (auto _ : state) {
        // Generates with the any-of mode and the number list "3;5".
        set.Generate(GenerateParams{kGenerateAnyOf, "3;5"}, false);
        benchmark::DoNotOptimize(set.combs().data());
    }
}
BENCHMARK(BM_GenerateAnyOfMyNumbers)->Unit(benchmark::kMicrosecond);

void BM_ExcludeDraws10kFromFullSet(benchmark::State& state) {
    QuietUi ui;
    Shell shell(ui);
    DrawArchive archive;
    // Uses the same seed as the other benchmarks, but the archive here holds 10 000 draws.
    std::mt19937 rng(12345);
    for (int i = 0; i < 10000; ++i) {
        TDrawRec d;
        d.Number = i + 1;
        for (auto& digit : d.Digits) {
            digit = static_cast<uint8_t>(rng() % 10);
        }
        archive.append(d);
    }
    CombinationSet set(shell, archive);
    // The full set and its undo copy are made once, before the timed loop.
    set.Generate(GenerateParams{}, false);
    set.SaveUndo(false);
    for (auto _ : state) {
        // The set is not regenerated inside the loop, so each iteration after the first works on
        // what the previous one left.
        set.ExcludeDraws(10000);
        set.ClearEntries();
        benchmark::DoNotOptimize(set.CombsCount());
    }
    // Reports the count left after the last iteration.
    state.counters["left"] = set.CombsCount();
    // Counts the full set size per iteration, however many combinations are left.
    state.SetItemsProcessed(state.iterations() * kFullSetSize);
}
BENCHMARK(BM_ExcludeDraws10kFromFullSet)->Unit(benchmark::kMicrosecond);

}  // namespace

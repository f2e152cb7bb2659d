// SPDX-License-Identifier: GPL-3.0-or-later
// The draw download: reading and merging a results page of 100 days (200 draws), and
// catching up 3 000 days (about 30 ranges, each saved) from a results site on
// loopback.
#include <filesystem>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "app/workspace.h"
#include "bench_support.h"
#include "game/draw_merge.h"
#include "game/results_page.h"
#include "support/loopback_server.h"
#include "support/results_site.h"

namespace {

using namespace pentad;

void BM_ResultsPage100Days(benchmark::State& state) {
    test::ResultsSite site;
    site.newest = 20240409;
    // 1 January to 9 April 2024 is 31 + 29 + 31 + 9 = 100 days, which gives the 200 draws checked
    // below.
    const std::string page = site.page(20240101, 20240409);
    const DrawMerge merge(TDrawsArray(4));
    for (auto _ : state) {
        const TDrawsArray collected = merge.newDraws(readResultsPage(page), 20240101, 20240409, 5);
        // Any count other than 200 marks the benchmark as failed.
        if (collected.size() != 200) {
            state.SkipWithError("wrong draw count");
        }
    }
    // Reports throughput in bytes of page text read per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ResultsPage100Days)->Unit(benchmark::kMicrosecond);

void BM_CatchUp3000Days(benchmark::State& state) {
    constexpr int kFirst = 20100101;
    // The site's newest day is 3000 days after kFirst, and the download runs up to it.
    const int last = IncYMD(kFirst, 3000);
    test::ResultsSite site;
    site.newest = last;
    test::LoopbackServer server;
    site.install(server.http());
    // Without a listening server the benchmark is skipped instead of timing failed downloads.
    if (server.start() <= 0) {
        state.SkipWithError("no loopback server");
        return;
    }
    bench::QuietUi ui;
    Shell shell(ui);
    for (auto _ : state) {
        // Folder creation, archive seeding and workspace loading are untimed; only downloadDraws
        // is measured.
        state.PauseTiming();
        char pattern[] = "/tmp/pentad-bench-XXXXXX";
        const std::string folder = ::mkdtemp(pattern);
        {
            DrawArchive seed;
            // The seed archive holds both draws of kFirst, so a complete catch-up adds every day
            // after it: 3000 × 2 = 6000 draws.
            for (const char* kind : {" M", " E"}) {
                TDrawRec d;
                d.Number = seed.count() + 1;
                d.setDateText(test::siteDate(kFirst) + kind);
                seed.append(d);
            }
            // Saved under the name that loadArchive reads from the folder.
            seed.save(folder + "/Pentad.ldr");
        }
        auto ws = std::make_unique<Workspace>(shell, folder);
        ws->loadArchive();
        ws->online().overrideResultsSite(server.url());
        // today is pinned to the site's newest day, so the catch-up range does not depend on the
        // clock.
        ws->online().today = [last] { return last; };
        state.ResumeTiming();

        DownloadOutcome outcome = ws->online().downloadDraws();

        state.PauseTiming();
        const bool complete = !outcome.failed && outcome.added == 3000 * 2;
        // The workspace is destroyed before its folder is removed.
        ws.reset();
        std::filesystem::remove_all(folder);
        if (!complete) {
            state.SkipWithError(
                ("download failed: " + std::to_string(outcome.added) + " " + outcome.failure)
                    .c_str());
            // After a failed download the remaining iterations are skipped.
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatchUp3000Days)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

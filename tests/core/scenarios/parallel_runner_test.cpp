// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario tests on worker threads write what the one-thread test writes.
#include <algorithm>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "app/workspace.h"
#include "scenarios/runner.h"
#include "stakes/stake_texts.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "systems/system_store.h"

namespace pentad {
namespace {

using test::drawBytes;

// Lines with every kind of step the pool must keep in order and the bitmap
// path must leave as the list path does: random, first and last picks,
// system stakes, the kept list without the newest draws, a cleared ledger,
// stakes only when new, methods that read the window (repeats, periods), and
// a line that may stop the whole test.
const std::vector<std::string> kLines = {
    "EXCL:3#RAND|TSD1#NUMS:10-30;10#LLV:1-3;1#SF:0|TMF1#EVEN:10,20#CMV:2,3#SF:0| | | | | |a",
    "FULL:0#RAND#NEX|TSD1#NUMS:10,20#LLV:1-2;1#SF:0| | | | | | |b",
    "EXCL:3#FIRST#CLR|TMF1#SUMS:20#CMV:4,6#SF:0|TSD1#NUMS:15#LLV:1-2;1#SF:0| | | | | |c",
    "FULL:0#RAND#NEX|TSD1#NUMS:10-20;10#LLV:1-4;1#SF:0|TSD1#EVEN:15#LLV:1-2;1#SF:0| | | | | |d",
    "FULL:0#LAST|TSD1#RPV2:10,20#LNO#ST:2|TSD1#PRDV:30#LNO#ST:2| | | | | |f",
    "FULL:0#SYSA|TSD1#NUMS:10,20#LNO#ST:1| | | | | | |g",
    "EXCL:2#SYSC|TSD1#RPV2:15#LNO#ST:1|TSD1#NUMS:5,10#LNO#ST:2| | | | | |h",
};
const std::string kStopLine =
    "FULL:0#STOP|TSD1#NUMS:10;1#LLV:1-3;1#SF:0|TSD1#NUMS:20#LLV:1-2;1#SF:0|TSD1#DIGS:30#LLV:1;1#SF:"
    "0| | "
    "| | |e";

struct RunFiles {
    std::string ledger;
    std::string ratings;
    std::string log;  // without the time of each line
    int stakes = 0;
};

// How a run cuts its sets.
struct RunMode {
    int jobs = 1;
    bool direct = false;    // the reference path: no tables, no bitmaps
    bool shuffled = false;  // start lists read from a file in no particular order
};

class ParallelRunnerTest : public ::testing::Test {
protected:
    static std::string archiveBytes() {
        std::mt19937 rng(2024);
        std::string bytes;
        for (int n = 1; n <= 60; ++n) {
            std::vector<int> d(5);
            for (int& x : d) {
                x = static_cast<int>(rng() % 10);
            }
            bytes += drawBytes(n, {d[0], d[1], d[2], d[3], d[4]}, "");
        }
        return bytes;
    }

    // A fifth of the full set in random order, as a .lcv file.
    static std::string shuffledCombs() {
        std::mt19937 rng(31);
        std::vector<int> numbers;
        for (int n = 0; n < 100000; n += 5) {
            numbers.push_back(n + static_cast<int>(rng() % 5));
        }
        std::shuffle(numbers.begin(), numbers.end(), rng);
        std::string text;
        for (int n : numbers) {
            text += std::to_string(n / 10000) + ";" + std::to_string(n / 1000 % 10) + ";" +
                    std::to_string(n / 100 % 10) + ";" + std::to_string(n / 10 % 10) + ";" +
                    std::to_string(n % 10) + "\r\n";
        }
        return text;
    }

    // A system of a few lines for every count of numbers.
    static void writeSystems(const std::string& folder) {
        for (int n = 6; n <= 10; ++n) {
            tSystemData data;
            data.Info.Id = n;
            data.Info.Nums = static_cast<uint8_t>(n);
            for (int first = 1; first + 4 <= n; ++first) {
                for (int k = 0; k < 5; ++k) {
                    data.CList += (k > 0 ? " " : "") + std::to_string(first + k);
                }
                data.CList += "\r\n";
            }
            data.CList += std::to_string(n) + " 1 3 5 2\r\n";
            storeLocalSystem(folder, data);
        }
    }

    // Runs the test in a fresh folder; `stopAfter` stops it after that many
    // stakes (0: never).
    // tests = 0: a forecast run.
    RunFiles run(RunMode mode, int tests, int stopAfter = 0,
                 const std::vector<std::string>& lines = kLines) {
        test::TempDir dir;
        test::ScriptedUserInterface ui;
        Shell shell{ui};
        dir.write("Pentad.ldr", archiveBytes());
        writeSystems(dir.path());
        if (mode.shuffled) {
            dir.write("start.lcv", shuffledCombs());
            dir.write("Pentad.ini", "[GLOBAL]\r\nCombsGenerateMode=4\r\nCombsGenerateParameters=" +
                                        dir.file("start.lcv") + "\r\n");
        }
        if (mode.direct) {
            ::setenv("PENTAD_FILTER_KERNEL", "direct", 1);
        }
        RunFiles files;
        {
            Workspace ws(shell, dir.path());
            EXPECT_TRUE(ws.loadArchive());
            EXPECT_TRUE(ws.openLedger());
            ws.generateDefaultCombs();
            EXPECT_EQ(ws.combs().setBits() == nullptr, mode.direct || mode.shuffled);
            ws.setViewOption("ScriptLogEnabled", true);
            for (const std::string& line : lines) {
                ws.scenario().AddLine(line);
            }
            ScenarioRunner& runner = ws.runner();
            runner.jobs = mode.jobs;
            if (stopAfter > 0) {
                runner.onStatus = [&] {
                    if (runner.status().stakes >= stopAfter && runner.CanStop()) {
                        runner.ScriptStop(true);
                    }
                };
            }
            if (tests > 0) {
                runner.ScriptTest(tests, 7);
            } else {
                runner.ScriptRun(7);
            }
            files.stakes = runner.status().stakes;
            ws.shutdown();
        }
        ::unsetenv("PENTAD_FILTER_KERNEL");
        files.ledger = dir.read(texts::kLedgerFileName);
        files.ratings = dir.read(texts::kRatingsFileName);
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("ScriptLog_", 0) == 0) {
                std::string text = dir.read(name);
                size_t pos = 0;
                while (pos < text.size()) {
                    size_t end = text.find("\r\n", pos);
                    end = end == std::string::npos ? text.size() : end + 2;
                    const std::string line = text.substr(pos, end - pos);
                    const size_t mark = line.find("]: ");
                    files.log += mark == std::string::npos ? line : line.substr(mark + 3);
                    pos = end;
                }
            }
        }
        return files;
    }
};

// The reference (direct path, one thread) and the bitmap path or, for a
// start list in another order, the list path with tables, on 1, 2 and 4
// threads: the same ledger, ratings and log.
TEST_F(ParallelRunnerTest, EveryPathAndThreadCountWritesTheSameFiles) {
    // Every pass of the lines, then a line that stops the test in its first pass.
    const std::vector<std::string> stopping = {kLines[1], kStopLine};
    for (bool shuffled : {false, true}) {
        SCOPED_TRACE(shuffled ? "shuffled start" : "full set");
        for (const auto* lines : {&kLines, &stopping}) {
            const RunFiles reference = run({1, true, shuffled}, 8, 0, *lines);
            ASSERT_GT(reference.stakes, 2);
            ASSERT_GT(reference.log.size(), 1000u);
            for (int jobs : {1, 2, 4}) {
                SCOPED_TRACE(jobs);
                const RunFiles fast = run({jobs, false, shuffled}, 8, 0, *lines);
                EXPECT_EQ(fast.stakes, reference.stakes);
                EXPECT_TRUE(fast.ledger == reference.ledger);
                EXPECT_TRUE(fast.ratings == reference.ratings);
                EXPECT_TRUE(fast.log == reference.log);
            }
            if (lines == &kLines) {
                // Every line staked (line c clears the ledger, not the ratings).
                for (const char* line :
                     {": a @", ": b @", ": c @", ": d @", ": f @", ": g @", ": h @"}) {
                    EXPECT_NE(reference.ratings.find(line), std::string::npos) << line;
                }
                EXPECT_NE(reference.log.find("000001 ==="), std::string::npos);  // the last pass
            } else {
                EXPECT_EQ(reference.log.find("000007 ==="), std::string::npos);  // stopped
            }
        }
    }
    // A forecast run uses the pool as well.
    const RunFiles forecastOne = run({1, true, false}, 0);
    const RunFiles forecastTwo = run({2, false, false}, 0);
    EXPECT_GT(forecastOne.stakes, 0);
    EXPECT_TRUE(forecastTwo.ledger == forecastOne.ledger);
    EXPECT_TRUE(forecastTwo.log == forecastOne.log);
}

// Rows whose sort cells are equal are walked in the same order on every
// thread: the order the method gave them, not what the table was sorted by
// before. Deviations are "-" without norms, so every row of a deviation sort
// ties; short windows make counts and depths tie.
TEST_F(ParallelRunnerTest, TiedRowsAreWalkedInOneOrderWithAnyNumberOfThreads) {
    const std::vector<std::vector<std::string>> scenarios = {
        {"FULL:0#FIRST|TSD1#NUMS:10,20#LLV:1#SF:0| | | | | | |a",
         "FULL:0#FIRST|TSD4#SUMS:30#LNO#ST:1| | | | | | |b"},
        {"FULL:0#LAST|TSD1#NUMS:3,4#LNO#ST:2|TSD6#SUMS:5#LNO#ST:1| | | | | |c",
         "FULL:0#FIRST|TSD2#DIGS:2#LNO#ST:1|TSD4#EVEN:3,6#LNO#ST:1| | | | | |d",
         "FULL:0#RAND|TSD8#SUMS:4#LNO#ST:3| | | | | | |e"},
    };
    for (const auto& lines : scenarios) {
        SCOPED_TRACE(lines.front());
        const RunFiles one = run({1, false, false}, 3, 0, lines);
        ASSERT_GT(one.stakes, 2);
        for (int jobs : {2, 4}) {
            SCOPED_TRACE(jobs);
            const RunFiles many = run({jobs, false, false}, 3, 0, lines);
            EXPECT_TRUE(many.ledger == one.ledger);
            EXPECT_TRUE(many.ratings == one.ratings);
            EXPECT_TRUE(many.log == one.log);
        }
    }
}

// Stopped on worker threads, the ledger is the beginning of the ledger the
// one-thread test writes.
TEST_F(ParallelRunnerTest, StopLeavesAPrefixOfTheOneThreadLedger) {
    // Without the line that clears the ledger.
    const std::vector<std::string> lines = {kLines[0], kLines[1], kLines[3], kLines[4]};
    for (bool shuffled : {false, true}) {
        SCOPED_TRACE(shuffled ? "shuffled start" : "full set");
        const RunFiles one = run({1, true, shuffled}, 8, 0, lines);
        const RunFiles stopped = run({2, false, shuffled}, 8, 5, lines);
        ASSERT_GE(stopped.stakes, 5);
        ASSERT_LT(stopped.stakes, one.stakes);
        ASSERT_LT(stopped.ledger.size(), one.ledger.size());
        EXPECT_TRUE(one.ledger.compare(0, stopped.ledger.size(), stopped.ledger) == 0);
    }
}

}  // namespace
}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
// A writer killed at any step leaves each file as it was before or after
// the write, never torn, and the program opens it afterwards. The program
// stops itself at a named step (PENTAD_STOP_AT) and is killed there, so
// every kill lands where the test means it to, however fast the machine.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stakes/stake_record.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

extern char** environ;

namespace pentad {
namespace {

using test::TempDir;

// The steps of a file replaced through a temporary file, and whether the
// new file is in place when a kill lands there.
const std::vector<std::pair<std::string, bool>> kReplaceSteps = {
    {"atomic-renamed", true}, {"atomic-rename", false}, {"atomic-half", false}};

std::string csvOfDraws(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + ";\"08/01/2016 " + (i % 2 == 1 ? "M" : "E") + "\";" +
                std::to_string(i % 10) + ";" + std::to_string(i / 10 % 10) + ";" +
                std::to_string(i / 100 % 10) + ";" + std::to_string(i / 1000 % 10) + ";" +
                std::to_string(i / 10000 % 10) + "\r\n";
    }
    return text;
}

// Runs pentad-cli with `args` on the folder until it stops at `step`
// ("NAME:N") and kills it there. False when it ended without reaching it.
bool killAtStep(const TempDir& dir, const std::vector<std::string>& args, const std::string& step) {
    std::vector<std::string> all = {PENTAD_CLI_PATH, "--dir", dir.path()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> env = {"PENTAD_STOP_AT=" + step};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string_view(*e).substr(0, 15) != "PENTAD_STOP_AT=") {
            env.emplace_back(*e);
        }
    }
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr) {
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) {
        return false;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return true;
}

// Names of the temporary files killed writers left in a folder.
std::vector<std::string> leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '~' || name.find(".~") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(KillSafety, ImportKilledAtEachStepLeavesTheOldOrTheNewArchive) {
    const std::string csv = csvOfDraws(5000);
    TempDir reference;
    reference.write("draws.csv", csv);
    reference.write("Pentad.ldr", "");
    ASSERT_EQ(test::runCli(reference, "draws import '" + reference.file("draws.csv") + "'").code,
              0);
    const std::string after = reference.read("Pentad.ldr");
    ASSERT_EQ(after.size(), 5000u * 24u);

    TempDir dir;
    dir.write("draws.csv", csv);
    for (const auto& [step, replaced] : kReplaceSteps) {
        dir.write("Pentad.ldr", "");
        ASSERT_TRUE(killAtStep(dir, {"draws", "import", dir.file("draws.csv")}, step)) << step;
        EXPECT_EQ(dir.read("Pentad.ldr"), replaced ? after : "") << step;
        // Its temporary file stays until the next write into the folder.
        EXPECT_EQ(leftovers(dir.path()).size(), replaced ? 0u : 1u) << step;
        test::CliResult list = test::runCli(dir, "draws list --limit 1 --no-header");
        EXPECT_EQ(list.code, 0) << step;
        EXPECT_EQ(list.out.empty(), !replaced) << step;
    }
    dir.write("Pentad.ldr", "");
    ASSERT_EQ(test::runCli(dir, "draws import '" + dir.file("draws.csv") + "'").code, 0);
    EXPECT_EQ(dir.read("Pentad.ldr"), after);
    EXPECT_TRUE(leftovers(dir.path()).empty());
}

// A ledger of `count` stakes for draw 1, every other one scored with one match.
std::string ledgerOfStakes(int count) {
    std::string bytes;
    uint8_t buf[TStakeRec::kSize];
    for (int i = 0; i < count; ++i) {
        TStakeRec rec;
        rec.Kind = 0;
        rec.DrawNumber = 1;
        rec.Stake.Count = 5;
        rec.Checked = static_cast<uint8_t>(i % 2);
        rec.Matches.Count = i % 2 == 1 ? 1 : -1;
        rec.Comment = "stake " + std::to_string(i);
        rec.encode(buf);
        bytes.append(reinterpret_cast<const char*>(buf), sizeof buf);
    }
    return bytes;
}

TEST(KillSafety, LedgerRewriteKilledAtEachStepLeavesTheOldOrTheNewLedger) {
    const std::string before = ledgerOfStakes(2000);
    TempDir reference;
    reference.write("Pentad.lsk", before);
    ASSERT_EQ(test::runCli(reference, "stakes delete --rows 1-1000 --yes").code, 0);
    const std::string after = reference.read("Pentad.lsk");
    ASSERT_EQ(after.size(), 1000u * TStakeRec::kSize);

    TempDir dir;
    for (const auto& [step, replaced] : kReplaceSteps) {
        dir.write("Pentad.lsk", before);
        ASSERT_TRUE(killAtStep(dir, {"stakes", "delete", "--rows", "1-1000", "--yes"}, step))
            << step;
        EXPECT_TRUE(dir.read("Pentad.lsk") == (replaced ? after : before)) << step;
        EXPECT_EQ(test::runCli(dir, "stakes list").code, 0) << step;
    }
}

std::string archiveOfDraws(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
        bytes +=
            test::drawBytes(n, {n % 10, (n * 3) % 10, (n * 7) % 10, (n + 4) % 10, 9 - n % 10}, "");
    }
    return bytes;
}

std::vector<TStakeRec> recordsOf(const std::string& bytes) {
    std::vector<TStakeRec> recs;
    for (size_t at = 0; at + TStakeRec::kSize <= bytes.size(); at += TStakeRec::kSize) {
        recs.push_back(TStakeRec::decode(reinterpret_cast<const uint8_t*>(bytes.data()) + at));
    }
    return recs;
}

// What a kill may leave of a record an undisturbed run ends with: the
// record itself, or the stake as it was appended and not yet scored.
bool asWrittenOrAppended(const TStakeRec& got, const TStakeRec& final) {
    if (got == final) {
        return true;
    }
    TStakeRec unscored = final;
    unscored.Checked = 0;
    unscored.Result = {};
    unscored.Matches = TNumberSet{-1, {}};
    unscored.Profit = got.Profit;
    return got == unscored;
}

// A scenario test appends stakes and scores them as it goes: killed before
// any record write, the ledger holds whole records, each as the undisturbed
// run left it or as appended before its scoring, and both files open.
TEST(KillSafety, ScenarioTestKilledAtAnyRecordLeavesWholeStakes) {
    const std::vector<std::string> args = {"scenario", "test", "--count", "60", "--seed", "3"};
    const std::string line = "'FULL:0#RAND|TSD1#NUMS:5-15;5#LLV:1-3;1#SF:0| | | | | | |j'";
    TempDir reference;
    reference.write("Pentad.ldr", archiveOfDraws(300));
    ASSERT_EQ(test::runCli(reference, "scenario add " + line).code, 0);
    ASSERT_EQ(test::runCli(reference, "scenario test --count 60 --seed 3").code, 0);
    const std::vector<TStakeRec> full = recordsOf(reference.read("Pentad.lsk"));
    ASSERT_GT(full.size(), 100u);
    // Every record is appended once; every stake is written again when scored.
    int writes = static_cast<int>(full.size());
    for (const TStakeRec& r : full) {
        writes += r.Checked != 0 ? 1 : 0;
    }

    TempDir dir;
    dir.write("Pentad.ldr", archiveOfDraws(300));
    ASSERT_EQ(test::runCli(dir, "scenario add " + line).code, 0);
    std::mt19937 random(12122026);
    std::vector<int> steps = {1, writes};
    for (int round = 0; round < 6; ++round) {
        steps.push_back(std::uniform_int_distribution<int>(2, writes - 1)(random));
    }
    for (int n : steps) {
        std::filesystem::remove(dir.file("Pentad.lsk"));
        std::filesystem::remove(dir.file("Pentad.lrt"));
        ASSERT_TRUE(killAtStep(dir, args, "ledger-record:" + std::to_string(n))) << n;
        const std::string bytes = dir.read("Pentad.lsk");
        EXPECT_EQ(bytes.size() % TStakeRec::kSize, 0u) << n;
        const std::vector<TStakeRec> got = recordsOf(bytes);
        ASSERT_LE(got.size(), full.size()) << n;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(asWrittenOrAppended(got[i], full[i])) << "write " << n << ", record " << i;
        }
        EXPECT_EQ(test::runCli(dir, "stakes list").code, 0) << n;
        EXPECT_EQ(test::runCli(dir, "ratings list").code, 0) << n;
    }
}

// A prefetch build writes one full-set file per method: killed at any step
// of the N-th file, the files before it are whole, it is absent or whole,
// and the statistics with norms read them.
TEST(KillSafety, PrefetchBuildKilledAtEachStepLeavesWholeFiles) {
    TempDir reference;
    reference.write("Pentad.ldr", archiveOfDraws(50));
    ASSERT_EQ(test::runCli(reference, "prefetch --all").code, 0);
    std::map<std::string, std::string> built;
    for (const auto& entry : std::filesystem::directory_iterator(reference.file("Prefetchs"))) {
        const std::string name = entry.path().filename().string();
        built[name] = reference.read("Prefetchs/" + name);
    }
    ASSERT_GT(built.size(), 10u);

    TempDir dir;
    dir.write("Pentad.ldr", archiveOfDraws(50));
    std::mt19937 random(13122026);
    for (const auto& [step, replaced] : kReplaceSteps) {
        const int n = std::uniform_int_distribution<int>(1, static_cast<int>(built.size()))(random);
        std::filesystem::remove_all(dir.file("Prefetchs"));
        ASSERT_TRUE(killAtStep(dir, {"prefetch", "--all"}, step + ":" + std::to_string(n)))
            << step << n;
        size_t whole = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("Prefetchs"))) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '~') {
                continue;  // the killed writer's temporary file, swept by the next write
            }
            ASSERT_EQ(built.count(name), 1u) << step << n << ": " << name;
            EXPECT_EQ(dir.read("Prefetchs/" + name), built[name]) << step << n << ": " << name;
            ++whole;
        }
        EXPECT_EQ(whole, static_cast<size_t>(replaced ? n : n - 1)) << step << n;
        EXPECT_EQ(test::runCli(dir, "stats --method NUMS --norm").code, 0) << step << n;
    }

    // A build left alone afterwards completes the set and sweeps the leftovers.
    ASSERT_EQ(test::runCli(dir, "prefetch --all").code, 0);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("Prefetchs"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(built.count(name), 1u) << name;
        ++files;
    }
    EXPECT_EQ(files, built.size());
}

}  // namespace
}  // namespace pentad

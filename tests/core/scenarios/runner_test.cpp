// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/game_texts.h"
#include "app/workspace.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::drawBytes;

// Each test starts from a fresh temporary folder. It holds an archive of twenty draws and a
// workspace that has loaded the archive, opened its ledger and generated the default combination
// list. The tests then only add scenario lines and run them.
class RunnerTest : public ::testing::Test {
protected:
    // Twenty draws numbered 1..20 with varied digits.
    RunnerTest() {
        std::string bytes;
        for (int n = 1; n <= 20; ++n) {
            // For n = 7 the digits come out as 7, 1, 9, 1, 3 (7, 21, 49, 11 and 63, each mod 10).
            // With draws 1 to 20 in the archive, the next draw is 21, which the run tests below
            // expect their stakes to carry.
            bytes += drawBytes(n, {n % 10, (n * 3) % 10, (n * 7) % 10, (n + 4) % 10, (n * 9) % 10},
                               "");
        }
        // The archive file has to exist before the workspace is built, because loadArchive reads
        // it from the folder.
        dir.write("Pentad.ldr", bytes);
        ws = std::make_unique<Workspace>(shell, dir.path());
        ws->loadArchive();
        EXPECT_TRUE(ws->openLedger());
        // The generated list is the full set of 100000 combinations that the stop message and the
        // exclusion count below start from.
        ws->generateDefaultCombs();
    }

    // Reads the whole ledger back and keeps only records whose DrawNumber is positive, so records
    // with zero or negative draw numbers never reach the assertions.
    std::vector<TStakeRec> stakes() {
        std::vector<TStakeRec> out;
        for (const TStakeRec& r : ws->stakes().ledger().readAll()) {
            if (r.DrawNumber > 0) {
                out.push_back(r);
            }
        }
        return out;
    }

    // Counts the status texts the scripted interface has recorded that begin with the prefix;
    // rfind(prefix, 0) == 0 is a starts-with test.
    int statusCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(ui.statusTexts.begin(), ui.statusTexts.end(),
                                              [&](const std::string& s) {
                                                  return s.rfind(prefix, 0) == 0;
                                              }));
    }

    // Returns the first ScriptLog_ file the folder listing yields, or an empty string if none
    // exists. Directory order is unspecified, so which file is returned is only fixed when the
    // test writes a single log.
    std::string logText() {
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            if (e.path().filename().string().rfind("ScriptLog_", 0) == 0) {
                return dir.read(e.path().filename().string());
            }
        }
        return std::string();
    }

    test::TempDir dir;
    test::ScriptedUserInterface ui;
    Shell shell{ui};
    std::unique_ptr<Workspace> ws;
};

TEST_F(RunnerTest, TestStakesForThePastDrawsAndScoresThem) {
    ws->scenario().AddLine("FULL:0#FIRST|TSD1#NUMS:5#LNO:#ST:2| | | | | | |t");
    // ScriptTest(3, 1) stakes the last three archived draws in turn, 18, 19 and 20, and scores
    // each one against its draw.
    ASSERT_TRUE(ws->runner().ScriptTest(3, 1));
    std::vector<TStakeRec> s = stakes();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].DrawNumber, 18);
    EXPECT_EQ(s[2].DrawNumber, 20);
    for (const TStakeRec& r : s) {
        EXPECT_EQ(r.Checked, 1);
        EXPECT_EQ(r.Kind, kStakeScenario);
        // The comment begins with a counter prefix and the line's final field t. After the @ come
        // the mode and filter descriptions joined by +; the blank fields are left out.
        EXPECT_EQ(r.Comment.rfind("01.001: t @ FULL#FIRST + TSD#NUMS:5#LNO:#ST:2", 0), 0u);
    }
    EXPECT_EQ(ws->offset(), 0);  // restored
    // The one scenario line gives one rating record across all three test cycles.
    EXPECT_EQ(ws->stakes().ratings().size(), 1u);
    EXPECT_TRUE(shell.isIdle());
}

// A line that clears the ledger before its stake: every cycle's stake is
// scored, though the ledger is no longer than at the check before, on one
// thread and on several.
TEST_F(RunnerTest, StakesMadeAfterTheLedgerWasClearedAreScored) {
    ws->scenario().AddLine("FULL:0#FIRST#CLR|TSD1#NUMS:10#LLV:1#SF:0| | | | | | |a");
    ws->scenario().AddLine("FULL:0#FIRST#CLR|TSD1#NUMS:5,10#LLV:1#SF:0| | | | | | |b");
    for (int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        // The ledger is cleared at the start of each pass, so the second pass counts from the same
        // empty state as the first.
        ASSERT_TRUE(ws->stakes().ClearStakes(true));
        ws->runner().jobs = jobs;
        ASSERT_TRUE(ws->runner().ScriptTest(3, 1));
        const std::vector<TStakeRec> left = stakes();
        ASSERT_EQ(left.size(), 1u);  // each variant clears the ledger before its stake
        for (const TStakeRec& r : left) {
            EXPECT_EQ(r.Checked, 1);
        }
        const TRatingsArray& ratings = ws->stakes().ratings();
        // Each rating record counts all three cycles, even though the ledger holds only one stake
        // after the run.
        ASSERT_EQ(ratings.size(), 3u);
        for (const TRatingRec& r : ratings) {
            EXPECT_EQ(r.Stakes, 3) << r.Comment;
        }
    }
}

TEST_F(RunnerTest, StopModeWithSeveralCombinationsStopsTheWholeTest) {
    // Keep only digit 0 at... nothing filters: the full set stays.
    ws->scenario().AddLine("FULL:0#STOP| | | | | | | |");
    // STOP mode with no filters leaves all 100000 combinations. The test therefore returns false,
    // stakes nothing and shows an Attention message that quotes that count.
    EXPECT_FALSE(ws->runner().ScriptTest(3, 1));
    EXPECT_TRUE(stakes().empty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().kind, MessageKind::Attention);
    EXPECT_EQ(ui.messages.back().text.rfind(
                  "Выполнение сценария прервано, т.к. после применения всех фильтров в списке "
                  "комбинаций их осталось более одной: 100000!",
                  0),
              0u);
    EXPECT_EQ(ws->offset(), 3);  // a stopped test stays where it stopped
}

TEST_F(RunnerTest, NewOnlyAddsAStakeOnce) {
    ws->scenario().AddLine("FULL:0#FIRST#NEX| | | | | | | |");
    ASSERT_TRUE(ws->runner().ScriptRun(1));
    // The second run finds the same stake already in the ledger and adds nothing.
    ASSERT_TRUE(ws->runner().ScriptRun(1));
    EXPECT_EQ(stakes().size(), 1u);
    EXPECT_EQ(stakes()[0].DrawNumber, 21);
    // The line's last field is empty, so nothing stands between the prefix and the @.
    EXPECT_EQ(stakes()[0].Comment, "01.000: @ FULL#FIRST#NEX");
}

TEST_F(RunnerTest, LineWithoutFiltersIsLoggedAndStillStakes) {
    ws->setViewOption("ScriptLogEnabled", true);
    ws->scenario().AddLine("FULL:0#LAST| | | | | | | |");
    // The run goes ahead even though the log records an error for the missing filters.
    ASSERT_TRUE(ws->runner().ScriptRun(1));
    std::string log = logText();
    EXPECT_NE(log.find("{ERROR} \xD4\xE8\xEB\xFC\xF2\xF0\xFB"), std::string::npos);  // "Фильтры"
    ASSERT_EQ(stakes().size(), 1u);
    EXPECT_EQ(stakes()[0].Stake.Digits[0], 9);  // the last combination 99999
}

TEST_F(RunnerTest, TwoExclLinesWithTheSameNumberExcludeOnce) {
    ws->scenario().AddLine("EXCL:5#NONE| | | | | | | |");
    ws->scenario().AddLine("EXCL:5#NONE| | | | | | | |");
    // Both lines name the same number of draws, so the exclusion runs once: 100000 − 5 = 99995,
    // not 99990.
    ASSERT_TRUE(ws->runner().ScriptRun(1));
    EXPECT_EQ(statusCount("Удаление из списка комбинаций 5 последних тиражей..."), 1);
    EXPECT_EQ(ws->combs().CombsCount(), 99995);
}

TEST_F(RunnerTest, StoppedRunLogHasBothBanners) {
    ws->setViewOption("ScriptLogEnabled", true);
    ws->scenario().AddLine("FULL:0#FIRST|TSD1#NUMS:1-10;1#LNO:#SF:0| | | | | | |");
    ScenarioRunner& runner = ws->runner();
    // The stop is requested from the status callback as soon as a status text begins with the
    // third-filter message. ScriptRun then returns false.
    runner.onStatus = [&] {
        if (runner.status().text.rfind("Фильтр 3 из", 0) == 0) {
            runner.ScriptStop(true);
        }
    };
    EXPECT_FALSE(runner.ScriptRun(1));
    std::string log = logText();
    size_t stop = log.find("### \xC2\xDB\xCF\xCE\xCB\xCD\xC5\xCD\xC8\xC5");  // "### ВЫПОЛНЕНИЕ"
    size_t end = log.find("### \xC7\xC0\xC2\xC5\xD0\xD8\xC5\xCD\xC8\xC5");   // "### ЗАВЕРШЕНИЕ"
    ASSERT_NE(stop, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(stop, end);
    EXPECT_EQ(stakes().size(), 2u);  // variants 1 and 2 staked before the stop
    EXPECT_FALSE(runner.running());
}

TEST_F(RunnerTest, BadFilterDescriptionStopsTheRun) {
    ws->scenario().AddLine("FULL:0#FIRST|TSD1#NUMS:abc#LNO:#SF:0| | | | | | |");
    // The non-numeric NUMS value ends the run with an error message that quotes the whole filter
    // description.
    EXPECT_FALSE(ws->runner().ScriptRun(1));
    ASSERT_TRUE(ui.hasError());
    EXPECT_EQ(ui.messages.back().text, "Некорректное описание фильтра: TSD1#NUMS:abc#LNO:#SF:0!");
}

}  // namespace
}  // namespace pentad

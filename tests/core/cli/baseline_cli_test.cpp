// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli compared with fair draws: the summary of each scenario line after
// a test, the three columns of the ratings in text and in JSON, and the
// options that only go with --baseline.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;

// Returns line n of text, counting from 0, without its newline: each pass moves start just past
// the next '\n'. Callers ask only for lines that exist, so that every find before the last one
// hits a newline.
std::string line(const std::string& text, size_t n) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        start = text.find('\n', start) + 1;
    }
    // For the last line with no newline after it, find gives npos and substr takes the rest of the
    // text.
    return text.substr(start, text.find('\n', start) - start);
}

// Splits a row on tabs. It starts with one empty field, so an empty row gives one field and
// "a\t\tb" gives "a", "" and "b", which keeps the column indexes of empty cells stable.
std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> out(1);
    for (char c : row) {
        if (c == '\t') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

TEST(BaselineCli, ScenarioLinesAndRatingsAreComparedWithFairDraws) {
    TempDir dir;
    std::string bytes;
    // Thirty draws whose digits come from the draw number: n = 3 gives 3, 9, 1, 7 and 6.
    for (int n = 1; n <= 30; ++n) {
        bytes +=
            test::drawBytes(n, {n % 10, (n * 3) % 10, (n * 7) % 10, (n + 4) % 10, 9 - n % 10}, "");
    }
    dir.write("Pentad.ldr", bytes);
    // Ticket 1.00; prizes 2 -> 1, 3 -> 10, 4 -> 100, 5 -> 1000.
    dir.write("Pentad.ini",
              "[STAKES]\r\nCost=1\r\nProfits=4\r\nProfit_0_Overlap=2\r\nProfit_0_Profit=1\r\n"
              "Profit_1_Overlap=3\r\nProfit_1_Profit=10\r\nProfit_2_Overlap=4\r\n"
              "Profit_2_Profit=100\r\nProfit_3_Overlap=5\r\nProfit_3_Profit=1000\r\n");
    ASSERT_EQ(test::runCli(dir,
                           "scenario add 'FULL:0#RAND|TSD1#NUMS:5-15;5#LLV:1-3;1#SF:0| | | "
                           "| | | |b'")
                  .code,
              0);
    const test::CliResult tested =
        test::runCli(dir, "scenario test --count 10 --seed 3 --baseline");
    ASSERT_EQ(tested.code, 0);
    EXPECT_EQ(line(tested.out, 2),
              "Строка\tВариантов\tСтавок\tСтоимость\tПрофит\tОжидание\tШанс, %\tШанс лучшего, %");
    // Nine variants staking one combination a draw for ten draws.
    const std::vector<std::string> summary = fields(line(tested.out, 3));
    ASSERT_EQ(summary.size(), 8u);
    // Line "01", nine variants, 90 stakes (9 variants × 10 draws) and a cost of 90.00 at a ticket
    // of 1.00.
    EXPECT_EQ(std::vector<std::string>(summary.begin(), summary.begin() + 4),
              (std::vector<std::string>{"01", "9", "90", "90.00"}));
    EXPECT_EQ(summary[5], "-71.20");  // 90 x -0.7911
    // The best variant's chance carries a margin, written as " ± ".
    EXPECT_NE(summary[7].find(" ± "), std::string::npos);

    const test::CliResult listed = test::runCli(dir, "ratings list --baseline");
    ASSERT_EQ(listed.code, 0);
    EXPECT_NE(line(listed.out, 0).find("\tE5\tОжидание\tШанс, %\tШанс лучшего, %"),
              std::string::npos);
    int best = 0;
    for (size_t r = 1; r <= 9; ++r) {
        const std::vector<std::string> row = fields(line(listed.out, r));
        // Twenty-one columns; the three baseline columns are the last three, at 18, 19 and 20.
        ASSERT_EQ(row.size(), 21u);
        EXPECT_EQ(row[18], "-7.91");  // 10 x -0.7911
        EXPECT_FALSE(row[19].empty());
        best += row[20].empty() ? 0 : 1;
    }
    EXPECT_EQ(best, 1);  // the best variant of the line only
    // A second run without --seed prints the same ratings.
    EXPECT_EQ(test::runCli(dir, "ratings list --baseline").out, listed.out);

    const test::CliResult json = test::runCli(dir, "ratings list --baseline --json --seed 2");
    ASSERT_EQ(json.code, 0);
    EXPECT_NE(json.out.find("\"expected\":\"-7.91\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"chance\":"), std::string::npos);
    EXPECT_NE(json.out.find("\"best_chance_error\":"), std::string::npos);
    // JSON gives the chances as values and has no text form of them.
    EXPECT_EQ(json.out.find("chance_text"), std::string::npos);

    // --seed is refused without --baseline, and a --samples value of 9999 is refused.
    EXPECT_NE(test::runCli(dir, "ratings list --seed 2").code, 0);
    EXPECT_NE(test::runCli(dir, "ratings list --baseline --samples 9999").code, 0);
}

}  // namespace
}  // namespace pentad

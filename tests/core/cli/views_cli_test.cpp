// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli views: each view as tab-separated text on a small archive, and
// bad option values refused.
#include <string>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::drawBytes;
using test::TempDir;

// Draw 1 (a Tuesday) 5 6 7 8 9, draw 2 (a Wednesday) 1 2 3 4 5.
void writeTwoDraws(const TempDir& dir) {
    // Draw 5 appears in both draws, while every other digit appears in only one of them.
    dir.write("Pentad.ldr", drawBytes(1, {5, 6, 7, 8, 9}, "01/30/2024 E") +
                                drawBytes(2, {1, 2, 3, 4, 5}, "01/31/2024 M"));
}

// Returns line n, counting from 0, by skipping n newlines; for example, n = 1 gives the second
// line, without its newline.
std::string line(const std::string& text, size_t n) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        start = text.find('\n', start) + 1;
    }
    return text.substr(start, text.find('\n', start) - start);
}

// The card lists the newest draw first, one column per digit. Each hit is written as
// "digit:colour", and 5, the only digit in both draws, carries a colour that differs from the
// rest.
TEST(ViewsCli, CardWritesDigitsWithTheirColours) {
    TempDir dir;
    writeTwoDraws(dir);
    const test::CliResult card = test::runCli(dir, "views card");
    ASSERT_EQ(card.code, 0);
    EXPECT_EQ(card.out,
              "Тираж\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\n"
              "2\t\t1:00FFFF\t2:00FFFF\t3:00FFFF\t4:00FFFF\t5:FFFF00\t\t\t\t\n"
              "1\t\t\t\t\t\t5:FFFF00\t6:00FFFF\t7:00FFFF\t8:00FFFF\t9:00FFFF\n");
    EXPECT_EQ(test::runCli(dir, "views card --limit 1 --no-header").out, line(card.out, 1) + "\n");
    EXPECT_NE(test::runCli(dir, "views card --limit -1").code, 0);
    // The same grid as a workbook, without colours.
    const test::CliResult sheet =
        test::runCli(dir, "views card --limit 1 --xlsx '" + dir.file("card.xlsx") + "'");
    EXPECT_EQ(sheet.code, 0);
    EXPECT_TRUE(sheet.out.empty());
    // A workbook is a ZIP archive, and ZIP files start with the bytes "PK".
    EXPECT_EQ(dir.read("card.xlsx").substr(0, 2), "PK");
}

TEST(ViewsCli, LayoutAndComparisonLists) {
    TempDir dir;
    writeTwoDraws(dir);
    // --len 1 keeps only draw 2, and --offset 1 skips it so that only draw 1 is shown. In the
    // latter, 5 is bracketed.
    EXPECT_EQ(test::runCli(dir, "views layout --len 1").out, "\t2\n1\t1, 2, 3, 4, 5\n");
    EXPECT_EQ(test::runCli(dir, "views layout --offset 1").out, "\t1\n1\t[5], 6, 7, 8, 9\n");
    // With both draws, each row label is the number of draws containing the digits in that row: 5
    // is in both, and the other digits are split by the draw they appear in.
    EXPECT_EQ(test::runCli(dir, "views layout").out, "\t2\t1\n2\t5\t\n1\t1, 2, 3, 4\t6, 7, 8, 9\n");
    const std::string list = "Кол-во\t1 - 2\n2\t5\n1\t1, 2, 3, 4, 6, 7, 8, 9\n";
    // Compare prints the same count list five times over for these two draws.
    EXPECT_EQ(test::runCli(dir, "views compare").out, list + list + list + list + list);
    EXPECT_NE(test::runCli(dir, "views layout --len 0").code, 0);
    // An offset of 2 leaves no draw in a two-draw archive, so the command is refused, stdout stays
    // empty and stderr names the option.
    const test::CliResult beyond = test::runCli(dir, "views compare --offset 2");
    EXPECT_NE(beyond.code, 0);
    EXPECT_TRUE(beyond.out.empty());
    EXPECT_NE(dir.read("stderr.txt").find("--offset"), std::string::npos);
}

// Rows run Monday to Sunday and count how often each digit fell on that weekday: draw 1 on Tuesday
// gives 5 to 9, and draw 2 on Wednesday gives 1 to 5.
TEST(ViewsCli, WeekTableHasAHeaderAndSevenDays) {
    TempDir dir;
    writeTwoDraws(dir);
    const test::CliResult week = test::runCli(dir, "views week");
    ASSERT_EQ(week.code, 0);
    EXPECT_EQ(line(week.out, 0), "\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9");
    EXPECT_EQ(line(week.out, 1), "Пн\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
    EXPECT_EQ(line(week.out, 2), "Вт\t0\t0\t0\t0\t0\t1\t1\t1\t1\t1");
    EXPECT_EQ(line(week.out, 3), "Ср\t0\t1\t1\t1\t1\t1\t0\t0\t0\t0");
    EXPECT_EQ(line(week.out, 7), "Вс\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
    // --len 1 --offset 1 keeps only draw 1, a Tuesday, so the Wednesday row falls to zeros.
    EXPECT_EQ(line(test::runCli(dir, "views week --len 1 --offset 1").out, 3),
              "Ср\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
}

// Draw 1 sums 5+6+7+8+9 = 35 and draw 2 sums 15, so the mean is 25.00. With --len 1 only draw 2 is
// counted, giving a mean and mode of 15, and the method name matches in either case.
TEST(ViewsCli, GraphOfAStatisticWithMeanAndMode) {
    TempDir dir;
    writeTwoDraws(dir);
    EXPECT_EQ(test::runCli(dir, "views graph --method sums").out,
              "Тираж\tЗначение\tСреднее\tНаиболее частое\n"
              "1\t35\t25.00\t35\n2\t15\t25.00\t35\n");
    EXPECT_EQ(test::runCli(dir, "views graph --method SUMS --len 1 --no-header").out,
              "2\t15\t15.00\t15\n");
    // NUMS is refused for a graph, and the error text on stderr names it.
    const test::CliResult notGraph = test::runCli(dir, "views graph --method NUMS");
    EXPECT_NE(notGraph.code, 0);
    EXPECT_NE(dir.read("stderr.txt").find("NUMS"), std::string::npos);
    EXPECT_NE(test::runCli(dir, "views graph --method NOPE").code, 0);
    EXPECT_NE(test::runCli(dir, "views graph").code, 0);
}

// Draw 3, {1,2,3,0,9}, shares 1, 2 and 3 with draw 2 and 9 with draw 1, which gives the two rows
// with 3 and 1 matches.
TEST(ViewsCli, RepeatsAndSums) {
    TempDir dir;
    dir.write("Pentad.ldr", drawBytes(1, {5, 6, 7, 8, 9}, "") + drawBytes(2, {1, 2, 3, 4, 5}, "") +
                                drawBytes(3, {1, 2, 3, 0, 9}, ""));
    EXPECT_EQ(test::runCli(dir, "views repeats").out,
              "Тираж\tСовпадений\tКол-во повторов\tСписок тиражей\n"
              "3\t3\t1\t2\n3\t1\t1\t1\n");
    EXPECT_EQ(line(test::runCli(dir, "views repeats --deep 1").out, 2), "");
    EXPECT_EQ(test::runCli(dir, "views repeats --no-header").out, "3\t3\t1\t2\n3\t1\t1\t1\n");
    EXPECT_NE(test::runCli(dir, "views repeats --length 0").code, 0);

    const test::CliResult sums = test::runCli(dir, "views sums");
    ASSERT_EQ(sums.code, 0);
    EXPECT_EQ(line(sums.out, 0), "Сумма\tТиражей\tКомбинаций в масштабе");
    EXPECT_EQ(line(sums.out, 1), "0\t0\t0.00");
    // Sums 15, 15 and 35: the combinations are scaled by 2 / 6000.
    EXPECT_EQ(line(sums.out, 16), "15\t2\t1.08");
    EXPECT_EQ(line(sums.out, 23), "22\t0\t2.00");
    EXPECT_EQ(line(sums.out, 36), "35\t1\t0.33");
    // The range table follows directly after the 46 sum rows.
    EXPECT_EQ(line(sums.out, 47), "Диапазон\tВысота");
    EXPECT_EQ(line(sums.out, 48), "Диапазон 1 (от 1/3 и выше по оси Y) - суммы 13-32\t0.67");
    EXPECT_EQ(line(sums.out, 50), "Диапазон 3 (от 2/3 и выше по оси Y) - суммы 17-28\t1.33");
}

}  // namespace
}  // namespace pentad

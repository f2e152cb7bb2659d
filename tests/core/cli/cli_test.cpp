// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the command-line tool as a user would, on a temporary data folder.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::drawBytes;
using test::TempDir;

using Result = test::CliResult;

// Shorthand for the shared runner; the exit code, stdout and the folder are what the tests
// inspect.
Result run(const TempDir& dir, const std::string& args) {
    return test::runCli(dir, args);
}

TEST(Cli, ImportThenExportGivesTheSameLines) {
    TempDir dir;
    std::string lines = "1;\"08/01/2016 M\";9;8;6;5;6\r\n2;\"08/01/2016 E\";0;8;6;1;0\r\n";
    dir.write("a.csv", lines);
    EXPECT_EQ(run(dir, "draws import '" + dir.file("a.csv") + "'").code, 0);
    EXPECT_EQ(run(dir, "draws export '" + dir.file("b.csv") + "'").code, 0);
    EXPECT_EQ(dir.read("b.csv"), lines);
    // Newest draw first; S is the digit sum, 0+8+6+1+0 = 15 and 9+8+6+5+6 = 34.
    EXPECT_EQ(run(dir, "draws list").out,
              "Тираж\t1\t2\t3\t4\t5\tS\tДата тиража\n"
              "2\t0\t8\t6\t1\t0\t15\t08/01/2016 E\n1\t9\t8\t6\t5\t6\t34\t08/01/2016 M\n");
    // --limit 1 keeps only the newest draw, and --no-header drops the caption row.
    EXPECT_EQ(run(dir, "draws list --limit 1 --no-header").out,
              "2\t0\t8\t6\t1\t0\t15\t08/01/2016 E\n");
}

// Lines that are no draws are named with their reason; a file without a
// single draw is an error, while draws stored already are not.
TEST(Cli, ImportSaysWhichLinesItSkippedAndFailsWithoutAnyDraw) {
    TempDir dir;
    dir.write("mixed.csv", "1;\"08/01/2016 M\";9;8;6;5;6\r\nDate;Digits\r\n2;\"x\";1;2;3;4;15\r\n");
    Result r = run(dir, "draws import '" + dir.file("mixed.csv") + "'");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "Добавлено тиражей: 1\nПропущено строк: 1 (не 6 и не 7 полей; строки 2)\n"
              "Пропущено строк: 1 (цифра вне 0..9; строки 3)\n");
    // Again: the draw is stored already, which is no failure.
    EXPECT_EQ(run(dir, "draws import '" + dir.file("mixed.csv") + "'").code, 0);

    // Snapshot of the archive so that both failed imports can be shown to leave it byte for byte.
    const std::string before = dir.read("Pentad.ldr");
    // Two files without a draw: two lines that are not draws, and an empty file.
    for (const std::string& text : {std::string("a;b\r\nc;d\r\n"), std::string()}) {
        dir.write("none.csv", text);
        r = run(dir, "draws import '" + dir.file("none.csv") + "'");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        // The skipped-lines part appears only when the file had lines to skip; an empty file gets
        // the bare message.
        const std::string expected = "Ошибка импорта тиражей!\n\nВ файле \"" +
                                     dir.file("none.csv") + "\" нет ни одного тиража" +
                                     (text.empty() ? ""
                                                   : "\n\nПропущено строк: 2 (не 6 и не 7 "
                                                     "полей; строки 1, 2)") +
                                     "\n";
        // The runner leaves the tool's stderr in stderr.txt inside the folder.
        EXPECT_EQ(dir.read("stderr.txt"), expected);
        EXPECT_EQ(dir.read("Pentad.ldr"), before);
    }
}

TEST(Cli, DamagedArchiveIsReportedAndNotRewritten) {
    TempDir dir;
    // One whole draw followed by three stray bytes that cannot form a second record.
    std::string bytes = drawBytes(1, {1, 2, 3, 4, 5}, "") + "abc";
    dir.write("Pentad.ldr", bytes);
    Result list = run(dir, "draws list --no-header");
    EXPECT_NE(list.code, 0);
    // The whole draw is still listed, with an empty date, even though the run ends with a nonzero
    // code.
    EXPECT_EQ(list.out, "1\t1\t2\t3\t4\t5\t15\t\n");
    EXPECT_NE(dir.read("stderr.txt").find("Ошибка чтения файла тиражей!"), std::string::npos);
    // Writing into a damaged archive is refused, so the bytes stay exactly as written.
    EXPECT_NE(run(dir, "draws add --digits 1,2,3,4,5").code, 0);
    EXPECT_EQ(dir.read("Pentad.ldr"), bytes);

    // A digit above 9 (another program's archive) is refused by name: the
    // channel count sees the other draws only, never a draw 10 9 9 9 9 read
    // as one channel with a channel size of 1.
    bytes = drawBytes(1, {10, 9, 9, 9, 9}, "") + drawBytes(2, {1, 1, 2, 2, 2}, "");
    dir.write("Pentad.ldr", bytes);
    // A channel size of 1 is the setting under which the draw with the digit 10 could otherwise be
    // miscounted.
    dir.write("Pentad.ini", "[GLOBAL]\r\nChannelSize=1\r\n");
    // The stats still print for the loaded draws while the exit code reports the refused one.
    Result stats = run(dir, "stats --method CHNC --len 2");
    EXPECT_NE(stats.code, 0);
    EXPECT_NE(dir.read("stderr.txt")
                  .find("Ошибка чтения файла тиражей!\n\nТиражи с цифрами "
                        "больше 9 не загружены (1): 1"),
              std::string::npos)
        << dir.read("stderr.txt");
    // Draw 2 alone: two channels once, one channel never.
    EXPECT_NE(stats.out.find("\n1\t0\t"), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("\n2\t1\t"), std::string::npos) << stats.out;
    EXPECT_NE(run(dir, "draws add --digits 1,2,3,4,5").code, 0);
    EXPECT_EQ(dir.read("Pentad.ldr"), bytes);
}

// Covers adding, editing, showing and deleting draws, and the failures of each.
TEST(Cli, AddEditDeleteAndStatus) {
    TempDir dir;
    // 12 is no digit, so the combination is refused and stderr points to the help of the command.
    EXPECT_NE(run(dir, "draws add --digits '1;2;3;4;12'").code, 0);
    EXPECT_EQ(dir.read("stderr.txt"),
              "Введена некорректная комбинация!\nСправка: pentad-cli draws add --help\n");
    EXPECT_EQ(run(dir, "draws add --digits '1, 2, 3, 4, 5' --date '10/16/2025 M'").code, 0);
    // --number 7 gives the draw a number that does not follow the previous one.
    EXPECT_EQ(run(dir, "draws add --digits 5,5,5,5,5 --number 7 --date '10/16/2025 E'").code, 0);
    EXPECT_EQ(run(dir, "draws edit --number 1 --digits 0,0,0,0,1").code, 0);
    // --offset 1 prints the combination one draw back from the newest, here draw 7.
    EXPECT_EQ(run(dir, "draws status --offset 1").out,
              "Архив тиражей: 2\nСледующий тираж: 2\n5;5;5;5;5\n");
    // Without --yes the delete is refused and the archive keeps both draws.
    EXPECT_NE(run(dir, "draws delete --number 7").code, 0);  // not confirmed
    // Two draws of 24 bytes each.
    EXPECT_EQ(dir.read("Pentad.ldr").size(), 48u);
    EXPECT_EQ(run(dir, "draws delete --number 7 --yes").code, 0);
    // Only draw 1 remains, with the digits from the edit and its original date.
    EXPECT_EQ(dir.read("Pentad.ldr"), drawBytes(1, {0, 0, 0, 0, 1}, "10/16/2025 M"));
    // Draw 7 no longer exists, so a second delete fails.
    EXPECT_NE(run(dir, "draws delete --number 7 --yes").code, 0);
}

}  // namespace
}  // namespace pentad

namespace pentad {
namespace {

TEST(Cli, StatsWithNormBuildsThePrefetchFile) {
    TempDir dir;
    dir.write("Pentad.ldr", drawBytes(1, {1, 2, 3, 4, 5}, "") + drawBytes(2, {7, 7, 0, 0, 9}, ""));
    Result r = run(dir, "stats --method nums --norm");
    ASSERT_EQ(r.code, 0);
    // Splits stdout into lines; any text after the last newline would be dropped.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < r.out.size(); ++i) {
        if (r.out[i] == '\n') {
            lines.push_back(r.out.substr(start, i - start));
            start = i + 1;
        }
    }
    // A header row plus one row for each digit from 0 to 9.
    ASSERT_EQ(lines.size(), 11u);
    // rfind with position 0 checks that the header starts with these captions.
    EXPECT_EQ(lines[0].rfind("Значение\tКоличество\t", 0), 0u);
    // Digit 7: twice in the newest draw; norm (2 + 0) / 2 of every digit.
    EXPECT_EQ(lines[8].substr(0, 18), "7\t2\t20.00000\t1\t1\t1");
    // The --norm run also writes the prefetch file of the method into the Prefetchs folder.
    std::string file = dir.read("Prefetchs/Pentad_NUMS.dfc");
    ASSERT_EQ(file.size(), 132u);
    EXPECT_EQ(file.substr(8, 4), std::string("\x50\xC3\x00\x00", 4));  // 50 000
    // An unknown method name is refused.
    EXPECT_NE(run(dir, "stats --method NOPE").code, 0);
}

TEST(Cli, FilterKeepsAndDeletesByValues) {
    TempDir dir;
    dir.write("Pentad.ldr", drawBytes(1, {1, 2, 3, 4, 5}, ""));
    // Kept and deleted counts add up to 100 000 (67232 + 32768), every five-digit combination; the
    // quotes around the values make no difference.
    EXPECT_EQ(run(dir, "filter --method NUMS --values 7,8 --keep").out, "67232\n");
    EXPECT_EQ(run(dir, "filter --method NUMS --values \"7,8\" --delete").out, "32768\n");
    Result items =
        run(dir, "filter --item 'TSD1#NUMS:1#LNO:#ST:1' --out '" + dir.file("o.lcv") + "'");
    // The first row walked is 9.
    EXPECT_EQ(items.out, "Вариант\tКомбинаций\nTSD#NUMS:1#LNO:#ST:1\t59049\n");
    // The first combination written to the output file is all zeros, in the CSV form with CRLF.
    EXPECT_EQ(dir.read("o.lcv").substr(0, 11), "0;0;0;0;0\r\n");
}

TEST(Cli, FavouritesAreStoredInTheFavouritesFile) {
    TempDir dir;
    // Method names are echoed back in upper case.
    EXPECT_EQ(run(dir, "favourites set nums,EVEN").out, "NUMS,EVEN\n");
    Result list = run(dir, "favourites list --no-header");
    EXPECT_EQ(list.out.substr(0, 5), "NUMS\t");
    // The list is stored under the Favorites key of Pentad.flt.
    EXPECT_NE(dir.read("Pentad.flt").find("Favorites=NUMS,EVEN"), std::string::npos);
    EXPECT_EQ(run(dir, "favourites reset").code, 0);
    // A reset keeps the key with an empty value.
    EXPECT_NE(dir.read("Pentad.flt").find("Favorites=\r\n"), std::string::npos);
}

TEST(Cli, ShreddingFormulasAreShownChangedAndUsed) {
    TempDir dir;
    dir.write("Pentad.ldr", drawBytes(1, {1, 2, 3, 4, 5}, ""));
    // Three formulas by default, each with two digits.
    EXPECT_EQ(run(dir, "shredding --no-header").out,
              "SHR1\t2\t(n1+n2)/(n3+n4+n5)\nSHR2\t2\t(n1+n3+n5)/(n2+n4)\n"
              "SHR3\t2\t(n3+n4+n5)/(n1+n2)\n");
    // Sets formula 2 with its digit count and an unreadable formula 3; the command still succeeds.
    Result set = run(dir, "shredding --formula2 'n1/7' --digits2 3 --formula3 'n1+'");
    ASSERT_EQ(set.code, 0);
    EXPECT_EQ(set.out,
              "Метод\tЗнаков\tФормула\nSHR1\t2\t(n1+n2)/(n3+n4+n5)\nSHR2\t3\tn1/7\nSHR3\t2\tn1+\n");
    // The last formula is kept as typed, with a warning that it gives 0.
    EXPECT_NE(dir.read("stderr.txt").find("Формула 3 не читается с позиции 4"), std::string::npos);
    // 1/7 = 0.142857...: the first three decimals.
    Result stats = run(dir, "stats --method SHR2");
    EXPECT_NE(stats.out.find("\n142\t1\t"), std::string::npos) << stats.out;
    // A digit count of 6 is refused.
    EXPECT_NE(run(dir, "shredding --digits1 6").code, 0);
    // The method list shows the new formula in the description of SHR2.
    EXPECT_NE(run(dir, "methods").out.find("SHR2\tshr\tSNG\tМетод шинковки 2: n1/7\n"),
              std::string::npos);
}

}  // namespace
}  // namespace pentad

namespace pentad {
namespace {

// --jobs sets the threads of a scenario test; the ledger does not depend on
// it, and a count of threads outside 1..64 is refused.
TEST(Cli, ScenarioTestJobs) {
    // Thirty draws built the same way as in the baseline test, shared by both runs.
    std::string bytes;
    for (int n = 1; n <= 30; ++n) {
        bytes += test::drawBytes(n, {n % 10, (n * 3) % 10, (n * 7) % 10, (n + 4) % 10, 9 - n % 10},
                                 "");
    }
    // One ledger for each thread count, compared afterwards.
    std::array<std::string, 2> ledgers;
    for (int jobs = 1; jobs <= 2; ++jobs) {
        test::TempDir dir;
        dir.write("Pentad.ldr", bytes);
        ASSERT_EQ(test::runCli(dir, "scenario add "
                                    "'FULL:0#RAND|TSD1#NUMS:5-15;5#LLV:1-3;1#SF:0| | | | | | |j'")
                      .code,
                  0);
        // --jobs 0 is refused; the run that follows still starts from an empty ledger.
        EXPECT_NE(test::runCli(dir, "scenario test --count 4 --seed 3 --jobs 0").code, 0);
        ASSERT_EQ(test::runCli(dir, "scenario test --count 4 --seed 3 --jobs " +
                                        std::to_string(jobs))
                      .code,
                  0);
        // Pentad.lsk holds the stakes the scenario test recorded.
        ledgers[static_cast<size_t>(jobs - 1)] = dir.read("Pentad.lsk");
    }
    // The ledger must be sizeable, so that the equality below is not between two empty files.
    EXPECT_GT(ledgers[0].size(), 1000u);
    // One and two threads must record byte-identical ledgers.
    EXPECT_EQ(ledgers[0], ledgers[1]);
}

}  // namespace
}  // namespace pentad

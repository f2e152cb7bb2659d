// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/draw_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/error.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::drawBytes;
using test::TempDir;

// Appends draws in the given order; each draw's first digit is its number mod 10 and the rest are
// 1;2;3;4, so its digits reveal its number.
DrawArchive archiveOf(const std::vector<int>& numbers) {
    DrawArchive a;
    for (int n : numbers) {
        TDrawRec d;
        d.Number = n;
        d.Digits = {static_cast<uint8_t>(n % 10), 1, 2, 3, 4};
        a.append(d);
    }
    return a;
}

// Each record is 24 bytes. The file lists draws oldest first, rows count from the newest, and an
// empty string from load means success.
TEST(DrawArchiveFile, FortyEightBytesAreTwoDraws) {
    TempDir dir;
    dir.write("Pentad.ldr", drawBytes(1, {9, 8, 6, 5, 6}, "08/01/2016 M") +
                                drawBytes(2, {0, 8, 6, 1, 0}, "08/01/2016 E"));
    DrawArchive a;
    EXPECT_EQ(a.load(dir.file("Pentad.ldr")), "");
    ASSERT_EQ(a.count(), 2);
    EXPECT_EQ(a.atRow(0).Number, 2);  // newest first
    EXPECT_EQ(a.atRow(1).dateText(), "08/01/2016 M");
}

TEST(DrawArchiveFile, DamagedFileKeepsTheWholeRecords) {
    TempDir dir;
    // Two whole records plus ten stray bytes: load reports a failure yet keeps both records.
    dir.write("Pentad.ldr", drawBytes(1, {1, 2, 3, 4, 5}, "") + drawBytes(2, {1, 2, 3, 4, 5}, "") +
                                std::string(10, '\x07'));
    DrawArchive a;
    std::string failure = a.load(dir.file("Pentad.ldr"));
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(a.count(), 2);
}

// Another program may store a digit above 9: such a draw is no draw of the
// game, so it is left out and named instead of being counted wrong.
TEST(DrawArchiveFile, DrawsWithADigitAboveNineAreLeftOutAndNamed) {
    TempDir dir;
    std::string bytes = drawBytes(1, {1, 2, 3, 4, 5}, "");
    // Draws 2..8 each carry a first digit of 10 (draw 8 also has 255) and are dropped, while draws
    // 12..18 are kept, so 1 + 7 = 8 draws load.
    for (int n = 2; n <= 8; ++n) {
        bytes += drawBytes(n, {10, 9, 9, 9, n == 8 ? 255 : 9}, "") +
                 drawBytes(n + 10, {9, 9, 9, 9, 9}, "");
    }
    dir.write("Pentad.ldr", bytes + "abc");
    DrawArchive a;
    // The report counts the seven dropped draws, names the first five followed by ..., and gives
    // the trailing abc as 3 of 24 bytes; the two texts are joined by two CRs.
    EXPECT_EQ(a.load(dir.file("Pentad.ldr")),
              "Тиражи с цифрами больше 9 не загружены (7): 2, 3, 4, 5, 6, ...\r\r"
              "Неполная запись в конце файла: 3 байт из 24 (файл поврежден)");
    ASSERT_EQ(a.count(), 8);
    EXPECT_EQ(a.draws()[0].Number, 1);
    EXPECT_EQ(a.draws()[1].Number, 12);
    EXPECT_EQ(a.draws()[7].Number, 18);
}

TEST(DrawArchiveFile, MissingAndEmptyFilesGiveAnEmptyArchive) {
    TempDir dir;
    DrawArchive a;
    // A missing file and an empty file both load without error; with no draws the next number is 1
    // and the third panel is blank.
    EXPECT_EQ(a.load(dir.file("Pentad.ldr")), "");
    dir.write("Pentad.ldr", "");
    EXPECT_EQ(a.load(dir.file("Pentad.ldr")), "");
    EXPECT_EQ(a.count(), 0);
    auto panels = a.statusTexts();
    EXPECT_EQ(panels[0], "Архив тиражей: 0");
    EXPECT_EQ(panels[1], "Следующий тираж: 1");
    EXPECT_EQ(panels[2], "");
}

TEST(DrawArchiveFile, SaveWritesRecordsInArchiveOrder) {
    TempDir dir;
    std::string bytes = drawBytes(7, {1, 2, 3, 4, 5}, "01/31/2024 E") +
                        drawBytes(8, {0, 0, 0, 0, 9}, "01/31/2024 M");
    dir.write("Pentad.ldr", bytes);
    DrawArchive a;
    a.load(dir.file("Pentad.ldr"));
    a.save(dir.file("copy.ldr"));
    // Save writes the draws in append order, so a loaded file is written back byte for byte.
    EXPECT_EQ(dir.read("copy.ldr"), bytes);
}

TEST(DrawArchiveFile, FailedSaveLeavesNoPartialFile) {
    TempDir dir;
    DrawArchive a = archiveOf({1, 2});
    EXPECT_THROW(a.save(dir.file("missing-folder/Pentad.ldr")), Error);
    // A folder in the file's place makes the final rename fail.
    std::filesystem::create_directories(dir.file("Pentad.ldr/inner"));
    EXPECT_THROW(a.save(dir.file("Pentad.ldr")), Error);
    // Only the folder made in Pentad.ldr's place remains: the missing-folder save created nothing
    // and the failed rename left no temporary file.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // the temporary file was removed
}

TEST(FindByNumber, FindsExactAndIrregularNumbers) {
    DrawArchive a = archiveOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Indices are append-order positions, so with consecutive numbers draw n is at n - 1.
    EXPECT_EQ(a.findByNumber(1), 0);
    EXPECT_EQ(a.findByNumber(10), 9);
    EXPECT_EQ(a.findByNumber(6), 5);
    EXPECT_EQ(a.findByNumber(11), -1);

    // Irregular numbers and an out-of-order last draw are still found exactly; an absent number or
    // an empty archive gives -1.
    DrawArchive gaps = archiveOf({1, 5, 6, 40, 41, 90, 3});
    EXPECT_EQ(gaps.findByNumber(40), 3);
    EXPECT_EQ(gaps.findByNumber(6), 2);
    EXPECT_EQ(gaps.findByNumber(90), 5);
    EXPECT_EQ(gaps.findByNumber(2), -1);
    EXPECT_EQ(DrawArchive().findByNumber(1), -1);
}

TEST(FindByNumber, NewestOneBelowOldestDoesNotDivideByZero) {
    DrawArchive a = archiveOf({10, 4, 12, 9});  // span 9 - 10 + 1 = 0
    EXPECT_EQ(a.findByNumber(4), 1);
    EXPECT_EQ(a.findByNumber(12), 2);
    EXPECT_EQ(a.findByNumber(5), -1);
}

TEST(DrawArchiveEdit, DeleteAtChecksTheIndex) {
    DrawArchive a = archiveOf({1, 2, 3});
    // Deleting index 1 removes draw 2 and shifts draw 3 down; an index past the end throws Error
    // naming that index.
    a.deleteAt(1);
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(a.draws()[1].Number, 3);
    try {
        a.deleteAt(5);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Запись со индексом 5 в файле данных не найдена!");
    }
}

TEST(DrawArchiveView, NextNumberAndDateOfRow) {
    DrawArchive a = archiveOf({9121, 9122, 9123});
    // The argument counts the newest draws skipped: 0 gives 9123 + 1, 2 leaves 9121 as the newest
    // and so gives 9122, and 3 skips every draw and gives -1. An empty archive starts at 1.
    EXPECT_EQ(a.nextDrawNumber(0), 9124);
    EXPECT_EQ(a.nextDrawNumber(2), 9122);
    EXPECT_EQ(a.nextDrawNumber(3), -1);
    EXPECT_EQ(DrawArchive().nextDrawNumber(0), 1);
    // Out-of-range rows do not fail: an empty archive still answers dateOfRow, and row 9 of three
    // draws gives all-zero digits.
    EXPECT_EQ(DrawArchive().dateOfRow(0, 0), 20160801);
    EXPECT_EQ(a.digitsAtRow(9).Digits, (std::array<uint8_t, 5>{0, 0, 0, 0, 0}));
}

TEST(DrawArchiveView, OffsetHidesTheNewestDraws) {
    DrawArchive a = archiveOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Offset 2 hides draws 9 and 10. Draw 8, the latest visible one, sits at index 7, the next
    // number is 9, and the third panel shows row 1, draw 9, as 9;1;2;3;4.
    a.setOffset(2);
    EXPECT_EQ(a.latestIndex(), 7);
    auto panels = a.statusTexts();
    EXPECT_EQ(panels[0], "Архив тиражей: 10");
    EXPECT_EQ(panels[1], "Следующий тираж: 9");  // row 2 is draw 8
    EXPECT_EQ(panels[2], "9;1;2;3;4");              // row 1, the first hidden draw
    // The hidden digits are those of draws 9 and 10, {9,1,2,3,4} and {0,1,2,3,4}, so 9 is set and
    // 5 is not.
    EXPECT_TRUE(a.hiddenDigits().test(9));
    EXPECT_FALSE(a.hiddenDigits().test(5));
    a.setOffset(0);
    EXPECT_EQ(a.statusTexts()[2], "");
    EXPECT_TRUE(a.hiddenDigits().none());
    // An offset past the archive is clamped to count - 1, which is 9 for ten draws.
    a.setOffset(50);
    EXPECT_EQ(a.offset(), 9);
}

TEST(DrawDialogDigits, AcceptsFiveDigitsOnly) {
    // Exactly five fields are needed, each in 0..9 when numeric; commas with blanks also separate
    // them, and a non-number such as x reads as 0.
    EXPECT_FALSE(parseDrawDigits("1;2;3;4"));
    EXPECT_FALSE(parseDrawDigits("1;2;3;4;12"));
    EXPECT_FALSE(parseDrawDigits("1;2;3;4;5;6"));
    EXPECT_FALSE(parseDrawDigits("1;2;3;4;-1"));
    ASSERT_TRUE(parseDrawDigits("1, 2, 3, 4, 5"));
    EXPECT_EQ(*parseDrawDigits("1, 2, 3, 4, 5"), (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(*parseDrawDigits("1;2;3;4;x"), (std::array<uint8_t, 5>{1, 2, 3, 4, 0}));
}

}  // namespace
}  // namespace pentad

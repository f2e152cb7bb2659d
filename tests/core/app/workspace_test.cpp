// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workspace.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "shell/cp1251.h"
#include "shell/file_io.h"
#include "shell/program_version.h"
#include "stats/prefetch.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace pentad {

// The version field of the program file, as an update stamps it.
extern char gVersionStamp[64];

namespace {

using test::drawBytes;
using test::ScriptedUserInterface;
using test::TempDir;

class WorkspaceTest : public ::testing::Test {
protected:
    // Writes one 24-byte record per number, with digits n%10,1,2,3,4 and the same evening date;
    // the number 3 gives digits 3,1,2,3,4.
    void writeArchive(const std::vector<int>& numbers) {
        std::string bytes;
        for (int n : numbers) {
            bytes += drawBytes(n, {n % 10, 1, 2, 3, 4}, "01/31/2024 E");
        }
        dir.write("Pentad.ldr", bytes);
    }

    TempDir dir;
    ScriptedUserInterface ui;
    Shell shell{ui};
};

TEST_F(WorkspaceTest, LoadingADamagedArchiveReportsAndKeepsWholeRecords) {
    writeArchive({1, 2});
    // Three stray bytes cannot form a whole 24-byte record. Loading reports the error once and
    // keeps the two whole records.
    dir.write("Pentad.ldr", dir.read("Pentad.ldr") + "xyz");
    Workspace ws(shell, dir.path());
    EXPECT_FALSE(ws.loadArchive());
    EXPECT_EQ(ws.archive().count(), 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Ошибка чтения файла тиражей!\r\r", 0), 0u);
    EXPECT_TRUE(shell.isIdle());
    EXPECT_EQ(shell.status(), "");
}

TEST_F(WorkspaceTest, AddEditAndDeleteRewriteTheArchiveFile) {
    writeArchive({9122, 9123});
    Workspace ws(shell, dir.path());
    ASSERT_TRUE(ws.loadArchive());

    // The template numbers the next draw one past the last stored one: 9123 + 1 = 9124.
    TDrawRec rec = ws.newDrawTemplate();
    EXPECT_EQ(rec.Number, 9124);
    rec.Digits = {5, 2, 3, 9, 1};
    rec.setDateText("02/01/2024 M");
    ASSERT_TRUE(ws.addDraw(rec));
    // Three records of 24 bytes make 72, and the new one starts at byte 48.
    EXPECT_EQ(dir.read("Pentad.ldr").size(), 72u);
    EXPECT_EQ(dir.read("Pentad.ldr").substr(48), drawBytes(9124, {5, 2, 3, 9, 1}, "02/01/2024 M"));

    rec.Digits = {0, 0, 0, 0, 7};
    // Row 0 here is the record numbered 9124, the last in the file, as the bytes from 48 show.
    ASSERT_TRUE(ws.editDraw(0, rec));
    EXPECT_EQ(dir.read("Pentad.ldr").substr(48), drawBytes(9124, {0, 0, 0, 0, 7}, "02/01/2024 M"));

    // Declined confirmation keeps everything.
    EXPECT_FALSE(ws.deleteDrawRows({0, 2}));
    EXPECT_EQ(ws.archive().count(), 3);
    ui.answerNext(true);
    // Rows 0 and 2 are 9124 and 9122, leaving only 9123 in the file. The change is flagged for the
    // next takeChanges.
    ASSERT_TRUE(ws.deleteDrawRows({0, 2}));
    EXPECT_EQ(ui.questions.back().text,
              "Удалить все выделенные записи (всего будет удалено 2 записи(ей))?");
    EXPECT_EQ(dir.read("Pentad.ldr"), drawBytes(9123, {3, 1, 2, 3, 4}, "01/31/2024 E"));
    EXPECT_NE(ws.takeChanges() & kChangeDraws, 0u);
}

TEST_F(WorkspaceTest, DeletingTwoRowsWithTheSameNumberRemovesBoth) {
    writeArchive({1, 5, 5, 6});
    Workspace ws(shell, dir.path());
    ws.loadArchive();
    ui.answerNext(true);
    // Rows 1 and 2 both hold number 5; both go, leaving 1 and 6.
    ASSERT_TRUE(ws.deleteDrawRows({1, 2}));
    ASSERT_EQ(ws.archive().count(), 2);
    EXPECT_EQ(ws.archive().draws()[0].Number, 1);
    EXPECT_EQ(ws.archive().draws()[1].Number, 6);
}

TEST_F(WorkspaceTest, FailedImportLeavesTheArchiveAsItWas) {
    writeArchive({1});
    std::string before = dir.read("Pentad.ldr");
    Workspace ws(shell, dir.path());
    ws.loadArchive();
    // A missing file gives no value and an error, and the archive and its file stay unchanged.
    EXPECT_FALSE(ws.importDraws(dir.file("missing.csv")).has_value());
    EXPECT_TRUE(ui.hasError());
    EXPECT_EQ(ws.archive().count(), 1);
    EXPECT_EQ(dir.read("Pentad.ldr"), before);

    // One CSV line (a number, a quoted text and five digits) adds one draw, making the file two
    // records, 48 bytes.
    dir.write("in.csv", "2;\"x\";1;2;3;4;5\r\n");
    EXPECT_EQ(ws.importDraws(dir.file("in.csv"))->added, 1);
    EXPECT_EQ(dir.read("Pentad.ldr").size(), 48u);
}

TEST_F(WorkspaceTest, OffsetChangesTheStatusPanels) {
    writeArchive({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Workspace ws(shell, dir.path());
    ws.loadArchive();
    // Ten draws and an offset of 2 give 9 as the next draw. takeChanges returns and clears the
    // flags, so setting the same offset again leaves none.
    ws.setOffset(2);
    EXPECT_EQ(ws.archive().statusTexts()[1], "Следующий тираж: 9");
    EXPECT_NE(ws.takeChanges() & kChangeOffset, 0u);
    ws.setOffset(2);
    EXPECT_EQ(ws.takeChanges(), 0u);
}

TEST_F(WorkspaceTest, DrawInformationListsNumberDateAndGrid) {
    writeArchive({3});
    Workspace ws(shell, dir.path());
    ws.loadArchive();
    // cells is indexed by digit, then position, and holds the digit where the draw has it and -1
    // elsewhere. With digits 3,1,2,3,4, digit 3 appears at positions 0 and 3.
    DrawInfo info = ws.drawInfo(0);
    ASSERT_EQ(info.properties.size(), 2u);
    EXPECT_EQ(info.properties[0], (std::pair<std::string, std::string>{"Номер тиража:", "3"}));
    EXPECT_EQ(info.properties[1].second, "01/31/2024 E");
    // A column per position, whatever the matrix settings say.
    ASSERT_EQ(info.columns, 5);
    EXPECT_EQ(info.cells[3][0], 3);  // position 1 holds digit 3
    EXPECT_EQ(info.cells[1][1], 1);
    EXPECT_EQ(info.cells[3][3], 3);  // positions 4 and 5 too
    EXPECT_EQ(info.cells[4][4], 4);
    EXPECT_EQ(info.cells[0][0], -1);
}

// New formulas reach the file, the captions and the full-set counts; files
// counted with the old formulas never outlive the change.
TEST_F(WorkspaceTest, NewShreddingFormulasAreSavedAndTheirPrefetchFilesRenewed) {
    Workspace ws(shell, dir.path());
    // The SHR1 and NUMS prefetch files are built first, so the test can see which one a formula
    // change removes.
    const int shr1 = ws.stats().IndexOfCode("SHR1");
    const int nums = ws.stats().IndexOfCode("NUMS");
    ASSERT_GE(shr1, 0);
    ASSERT_TRUE(ws.prefetchs().build(ws.stats(), shr1));
    ASSERT_TRUE(ws.prefetchs().build(ws.stats(), nums));
    const std::string shrFile = ws.prefetchs().pathOf(ws.stats(), shr1);
    const std::string numsFile = ws.prefetchs().pathOf(ws.stats(), nums);

    // Prefetch files off: the stale file goes, the other groups stay.
    ASSERT_FALSE(ws.form().PrefetchsEnabled);
    EXPECT_TRUE(ws.applyShredding({"n1+0.5", "N2/4", "sqrt(n3)"}, {1, 2, 5}));
    EXPECT_FALSE(fileExists(shrFile));
    EXPECT_TRUE(fileExists(numsFile));
    // The configuration is stored in CP1251 and converted before searching.
    std::string ini = cp1251ToUtf8(dir.read("Pentad.ini"));
    EXPECT_NE(ini.find("Formula1=n1+0.5"), std::string::npos);
    EXPECT_NE(ini.find("Formula2=N2/4"), std::string::npos);
    EXPECT_NE(ini.find("Formula3Digits=5"), std::string::npos);
    EXPECT_EQ(ws.stats().Item(ws.stats().IndexOfCode("SHR3")).FormulaText, "sqrt(n3)");
    EXPECT_EQ(ws.stats().Item(shr1).DisplayCaption(), "Метод шинковки 1: n1+0.5");
    EXPECT_EQ(shell.status(), "");
    EXPECT_FALSE(ui.hasError());

    // A fresh start reads the formulas back.
    {
        Workspace again(shell, dir.path());
        EXPECT_EQ(again.stats().Formulas[1], "N2/4");
        EXPECT_EQ(again.stats().FormulaDigits[2], 5);
    }

    // Prefetch files on: the file is counted with the new formula, n1 + 0.5
    // to one decimal being 5 for every combination.
    ws.form().PrefetchsEnabled = true;
    // FullCount 100000 is every combination of five digits, 10^5, all falling under one key.
    EXPECT_TRUE(ws.applyShredding({"n1+0.5", "N2/4", "sqrt(n3)"}, {1, 2, 5}));
    std::optional<PrefetchData> data = ws.prefetchs().open(ws.stats(), shr1);
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->records.size(), 1u);
    EXPECT_EQ(data->records[0].Key[0], 5);
    EXPECT_EQ(data->records[0].FullCount, 100000);
}

TEST_F(WorkspaceTest, UnwritableConfigurationKeepsTheNewFormulasInUse) {
    Workspace ws(shell, dir.path());
    // A folder in the place of the file makes every write fail.
    std::filesystem::remove(dir.file("Pentad.ini"));
    std::filesystem::create_directory(dir.file("Pentad.ini"));
    // applyShredding returns false and reports once, yet the new formulas are in use in memory and
    // the shell ends idle.
    EXPECT_FALSE(ws.applyShredding({"n1", "n2", "n3"}, {2, 2, 2}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Ошибка записи в файл конфигурации!\r\r", 0), 0u);
    EXPECT_EQ(ws.stats().Formulas[0], "n1");
    EXPECT_TRUE(shell.isIdle());
}

TEST_F(WorkspaceTest, StartUpWordsBuildMissingOrEveryPrefetchFile) {
    Workspace ws(shell, dir.path());
    const std::string shrFile = ws.prefetchs().pathOf(ws.stats(), ws.stats().IndexOfCode("SHR1"));

    // Prefetch files off and no word: nothing is counted, the start goes on.
    EXPECT_FALSE(ws.startupPrefetchs({"--dir", dir.path()}));
    EXPECT_FALSE(fileExists(shrFile));

    std::filesystem::create_directories(dir.file("Prefetchs"));
    // A 12-byte NUMS file is put in place first.
    dir.write("Prefetchs/Pentad_NUMS.dfc", std::string(12, '\x01'));
    // fullrefresh builds only missing files: SHR1 appears, and NUMS keeps its 12 bytes.
    EXPECT_TRUE(ws.startupPrefetchs({"/FullRefresh"}));
    EXPECT_TRUE(fileExists(shrFile));
    EXPECT_EQ(dir.read("Prefetchs/Pentad_NUMS.dfc").size(), 12u);  // present, so kept

    // fullrecreate rebuilds every file, so NUMS is replaced by a full 132-byte count.
    EXPECT_TRUE(ws.startupPrefetchs({"fullrecreate"}));
    EXPECT_EQ(dir.read("Prefetchs/Pentad_NUMS.dfc").size(), 132u);
    EXPECT_FALSE(ui.hasError());
}

TEST_F(WorkspaceTest, CatalogueRequestsCarryTheStampedVersionOfTheProgramFile) {
    const std::string built = programVersion();
    // The stamp field begins right after the marker. The test writes a version there, padded with
    // zeros to the field's room.
    char* field = gVersionStamp + std::string(kVersionStampMarker).size();
    std::string stamped = "1.0.0.9999";
    stamped.resize(kVersionStampRoom, '\0');
    std::memcpy(field, stamped.data(), stamped.size());
    Workspace ws(shell, dir.path());
    // The catalogue identity carries the stamped version, not the built one.
    const std::string sent = ws.online().catalogue().identity().appVer;
    // The built version is written back before any check, so the global field is left as it was
    // for later tests.
    stamped = built;
    stamped.resize(kVersionStampRoom, '\0');
    std::memcpy(field, stamped.data(), stamped.size());
    EXPECT_EQ(sent, "1.0.0.9999");
    EXPECT_EQ(programVersion(), built);
}

}  // namespace
}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "shell/cp1251.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/money.h"
#include "shell/operation.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::ScriptedUserInterface;
using test::TempDir;

// Busy calls nest as a counter, and the interface's busy flag stays set until the count returns to
// zero. An extra endBusy leaves the count at zero instead of going negative.
TEST(BusyState, NestsAndNeverGoesBelowZero) {
    ScriptedUserInterface ui;
    Shell shell(ui);
    shell.beginBusy();
    shell.beginBusy();
    shell.endBusy();
    EXPECT_FALSE(shell.isIdle());
    EXPECT_TRUE(ui.busy);
    shell.endBusy();
    EXPECT_TRUE(shell.isIdle());
    EXPECT_FALSE(ui.busy);
    shell.endBusy();
    EXPECT_EQ(shell.busyCount(), 0);
}

TEST(BusyState, ScopesRestoreStateWhenACommandFails) {
    ScriptedUserInterface ui;
    Shell shell(ui);
    // guard runs the action, catches the Error and shows the message with %s replaced by the error
    // text, then returns false.
    bool ok = shell.guard("Ошибка чтения файла тиражей!\r\r%s", [&] {
        // Unwinding from the throw ends this scope, which clears the busy state and the status
        // text checked below.
        OperationScope op(shell, "Загрузка файла тиражей...");
        throw Error("broken");
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(shell.isIdle());
    EXPECT_EQ(shell.status(), "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Ошибка чтения файла тиражей!\r\rbroken");
}

TEST(Progress, StopsAtTheMaximumAndRefusesASecondWindow) {
    ScriptedUserInterface ui;
    Shell shell(ui);
    shell.startProgress("", 10);
    // Steps are clamped at the maximum: 7 + 7 = 14 is held at 10.
    shell.stepProgress(7);
    shell.stepProgress(7);
    EXPECT_EQ(shell.progressPosition(), 10);
    try {
        // Opening a second progress window while one is open throws and leaves the first one's
        // maximum unchanged. After endProgress a new window can start.
        shell.startProgress("again", 5);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Окно индикатора уже создано!");
    }
    EXPECT_EQ(shell.progressMaximum(), 10);  // the first one stays
    shell.endProgress();
    EXPECT_NO_THROW(shell.startProgress("", 1));
}

TEST(Confirmations, DeleteTextsAndDefaults) {
    ScriptedUserInterface ui;
    Shell shell(ui);
    // With no answer queued, the scripted interface answers no, as if the dialog were closed.
    // answerNext(true) queues a yes for the next question.
    EXPECT_FALSE(shell.confirmDelete(3));  // closed without choosing
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              "Удалить все выделенные записи (всего будет удалено 3 записи(ей))?");
    EXPECT_EQ(ui.questions[0].caption, "Предупреждение");
    // A delete question defaults to No, while a plain confirmation defaults to Yes under a
    // different caption. A count of 1 uses the singular text.
    EXPECT_FALSE(ui.questions[0].defaultYes);
    ui.answerNext(true);
    EXPECT_TRUE(shell.confirmDelete(1));
    EXPECT_EQ(ui.questions[1].text, "Удалить выделенную запись?");
    ui.answerNext(true);
    EXPECT_TRUE(shell.confirm("?"));
    EXPECT_TRUE(ui.questions[2].defaultYes);
    EXPECT_EQ(ui.questions[2].caption, "Подтверждение");
}

// total is set by the caller, while each add counts one transaction of its type. The status stays
// Completed until an error is added.
TEST(Operation, SummaryTexts) {
    OperationRecord op("Удаление");
    op.total = 3;
    op.add(TransactionType::Processed, "a", "");
    op.add(TransactionType::Skipped, "b", "");
    EXPECT_EQ(op.resultText(),
              "Всего - 3, обработано - 1, пропущено - 1, предупреждений - 0, ошибок - 0.");
    EXPECT_EQ(op.status(), OperationStatus::Completed);
    op.add(TransactionType::Error, "c", "x");
    EXPECT_EQ(op.status(), OperationStatus::CompletedWithErrors);
    // 2048 × 1024 + 512 = 2097664 bytes, which is 2048.5 Kb, shown with a space between thousands
    // and a comma before the decimals.
    op.bytes = 2048 * 1024 + 512;
    EXPECT_EQ(op.resultText(),
              "Всего - 3, обработано - 1 ( 2 048,50 Kb ), пропущено - 1, предупреждений - 0, "
              "ошибок - 1.");
    // After interrupt the counts give way to the interruption text.
    op.interrupt();
    EXPECT_EQ(op.resultText(), "Операция прервана по команде пользователя или системы!");
}

TEST(Operation, DeleteFilesByMask) {
    TempDir dir;
    ScriptedUserInterface ui;
    Shell shell(ui);
    // With no matching files, the call shows a single not-found message and no summary.
    deleteFilesByMask(shell, dir.path(), "Pentad-*.log", "Удаление журналов");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Файлы журналов не найдены!");

    dir.write("Pentad-1.log", "x");
    dir.write("PENTAD-22.LOG", "x");
    dir.write("Pentad.ldr", "x");
    // The mask matches without regard to case, so PENTAD-22.LOG is deleted along with
    // Pentad-1.log, while Pentad.ldr does not match and stays.
    deleteFilesByMask(shell, dir.path(), "Pentad-*.log", "Удаление журналов");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].kind, MessageKind::Information);
    EXPECT_EQ(ui.messages[1].text,
              "Удаление журналов\r\rВсего - 2, обработано - 2, пропущено - 0, "
              "предупреждений - 0, ошибок - 0.");
    EXPECT_TRUE(fileExists(dir.file("Pentad.ldr")));
    EXPECT_TRUE(shell.isIdle());
}

TEST(CommandWords, AcceptPrefixesWithoutRegardToCase) {
    // A word may start with one /, one \, one - or two dashes, and case is ignored. It must match
    // in full, so extra trailing characters or three dashes fail.
    std::vector<std::string> args = {"/LOADONLY", "x"};
    EXPECT_TRUE(hasCommandWord(args, "loadonly"));
    EXPECT_TRUE(hasCommandWord({"--loadonly"}, "loadonly"));
    EXPECT_TRUE(hasCommandWord({"\\Restart"}, "restart"));
    EXPECT_TRUE(hasCommandWord({"-no-language"}, "no-language"));
    EXPECT_FALSE(hasCommandWord({"loadonly2"}, "loadonly"));
    EXPECT_FALSE(hasCommandWord({"---loadonly"}, "loadonly"));
}

TEST(DataFolder, ExplicitThenEnvironmentThenProgramThenUserFolder) {
    // The order of precedence is an explicit folder, then a non-empty environment value, then the
    // program folder when the fourth argument is true. Otherwise the folder is <xdg>/Pentad, or
    // <home>/.local/share/Pentad when the xdg value is null. An empty environment value counts as
    // absent.
    EXPECT_EQ(chooseDataFolder(std::string("/d"), "/env", "/prog", true, "/xdg", "/home/u"), "/d");
    EXPECT_EQ(chooseDataFolder(std::nullopt, "/env", "/prog", true, "/xdg", "/home/u"), "/env");
    EXPECT_EQ(chooseDataFolder(std::nullopt, nullptr, "/prog", true, "/xdg", "/home/u"), "/prog");
    EXPECT_EQ(chooseDataFolder(std::nullopt, "", "/prog", false, "/xdg", "/home/u"),
              "/xdg/Pentad");
    EXPECT_EQ(chooseDataFolder(std::nullopt, nullptr, "/prog", false, nullptr, "/home/u"),
              "/home/u/.local/share/Pentad");
}

TEST(DataFolder, RelativeFolderBecomesAbsoluteBeforeUse) {
    // A restarted copy runs in the program's folder: the folder it is handed
    // must not depend on the working folder of the first copy.
    TempDir dir;
    const std::filesystem::path wanted = std::filesystem::path(dir.path()) / "data";
    // The path is made relative to the current folder and given a trailing "/./". Resolving it
    // must therefore both make it absolute and normalise away the dot segment and the final slash.
    const std::string relative =
        std::filesystem::relative(wanted, std::filesystem::current_path()).string() + "/./";
    ASSERT_TRUE(std::filesystem::path(relative).is_relative());
    const std::string folder = resolveDataFolder(relative);
    EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
    EXPECT_EQ(folder.find("/."), std::string::npos) << folder;
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(folder, wanted));
    // The .. segment collapses and the trailing slash is dropped, but the root stays "/".
    EXPECT_EQ(absoluteFolder("/a/b/../c/"), "/a/c");
    EXPECT_EQ(absoluteFolder("/"), "/");
}

TEST(Codepage, RoundTripsCyrillicAndReplacesTheRest) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    // Every byte value 0 to 255 survives the trip to UTF-8 and back.
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(bytes)), bytes);
    EXPECT_EQ(utf8ToCp1251("Тираж №"), "\xD2\xE8\xF0\xE0\xE6 \xB9");
    // Characters outside the code page and malformed UTF-8 bytes each become one '?'.
    EXPECT_EQ(utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b");      // CJK character
    EXPECT_EQ(utf8ToCp1251("a\xFF" "b\xD0"), "a?b?");         // malformed UTF-8
    // The length counts code points: four letters taking eight bytes.
    EXPECT_EQ(utf8Length("Ёжик"), 4u);
    EXPECT_TRUE(sameTextNoCase("пРоФиТ", "ПрОфИт"));
    // Cyrillic letters, including the ё pair, fold case. A byte that is not valid UTF-8 must match
    // exactly, while the ASCII letters around it still fold.
    EXPECT_TRUE(
        sameTextNoCase("01.002: ёЖ @ a\xFF"
                       "b",
                       "01.002: ЁЖ @ A\xFF"
                       "B"));
    EXPECT_FALSE(sameTextNoCase("01.002: Ёж", "01.003: Ёж"));
    EXPECT_FALSE(sameTextNoCase("Ёж", "Ёжи"));
    EXPECT_FALSE(sameTextNoCase("a\xFF", "a\xFE"));
}

TEST(Money, RoundsHalvesToEven) {
    // Exact halves go to the even neighbour: 2.5 → 2, 3.5 → 4 and −2.5 → −2. Anything past a half
    // rounds away from zero, so −2.6 → −3.
    EXPECT_EQ(roundHalfEven(2.5L), 2);
    EXPECT_EQ(roundHalfEven(3.5L), 4);
    EXPECT_EQ(roundHalfEven(-2.5L), -2);
    EXPECT_EQ(roundHalfEven(-2.6L), -3);
    // Amounts are kept in units of 1/10000, so 1.5 becomes 15000. 0.00005 is half a unit and
    // rounds to the even value 0.
    EXPECT_EQ(moneyFromReal(1.5L), 15000);
    EXPECT_EQ(moneyFromReal(0.00005L), 0);
    EXPECT_EQ(moneyToText(90000), "9.00");
    EXPECT_EQ(moneyToText(-10000), "-1.00");
    // Text rounds to hundredths by the same rule: 125 is 1.25 hundredths, giving 0.01; 150 is 1.5,
    // giving 0.02; and 250 is 2.5, also giving 0.02.
    EXPECT_EQ(moneyToText(125), "0.01");
    EXPECT_EQ(moneyToText(150), "0.02");   // half to even
    EXPECT_EQ(moneyToText(250), "0.02");
    EXPECT_EQ(moneyToText(-250), "-0.02");
}

}  // namespace
}  // namespace pentad

namespace pentad {
namespace {

TEST(OpenAddress, BareHostsGetHttp) {
    EXPECT_EQ(Shell::addressToOpen("example.org/x"), "http://example.org/x");
    EXPECT_EQ(Shell::addressToOpen("HTTPS://example.org"), "HTTPS://example.org");
    EXPECT_EQ(Shell::addressToOpen("ftps://h"), "ftps://h");
}

}  // namespace
}  // namespace pentad

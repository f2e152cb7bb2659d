// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of pentad-cli as a script and a user meet it: --version
// and --help; exit code 2 for every command line the tool cannot use, with
// a message naming the word and the nearest one it knows, 1 for failures met
// while working; one language a run, chosen by --lang, the data folder's
// `Language` or the locale, for results, captions, refusals and every help
// text.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using test::TempDir;

bool hasCyrillic(const std::string& text) {
    // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xD0 && b <= 0xD3) {
            return true;
        }
    }
    return false;
}

// Text after the last newline is dropped; help output ends with one, so no line is lost.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Each test gets a fresh folder holding twelve draws, all with the same date.
class CommandLineCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string archive;
        for (int n = 1; n <= 12; ++n) {
            archive +=
                test::drawBytes(n, {n % 10, (n * 3) % 10, (n * 7) % 10, 1, 2}, "01/15/2024 E");
        }
        dir.write("Pentad.ldr", archive);
    }

    // The two runners differ only in the locale the tool is started with.
    test::CliResult english(const std::string& args) {
        return test::runCliInLocale(dir, args, "en_US.UTF-8");
    }
    test::CliResult russian(const std::string& args) {
        return test::runCliInLocale(dir, args, "ru_RU.UTF-8");
    }
    // The stderr of the latest run, left in the folder by the runner.
    std::string err() const { return dir.read("stderr.txt"); }

    TempDir dir;
};

TEST_F(CommandLineCli, VersionAndHelpExitWithZero) {
    for (const char* flag : {"--version", "-V"}) {
        const test::CliResult r = english(flag);
        EXPECT_EQ(r.code, 0) << flag;
        // The whole output must be the tool name, dotted version digits and one newline.
        EXPECT_TRUE(std::regex_match(r.out, std::regex("pentad-cli [0-9]+(\\.[0-9]+)*\n")))
            << r.out;
    }
    const test::CliResult help = english("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: pentad-cli [OPTIONS] COMMAND"), std::string::npos);
    EXPECT_NE(help.out.find("\n  draws "), std::string::npos);
    // The help of a nested command exits with zero as well.
    EXPECT_EQ(english("stakes delete --help").code, 0);
}

TEST_F(CommandLineCli, EveryRefusalOfTheCommandLineIsCodeTwoAndNamesTheWord) {
    struct Case {
        std::string args;
        // Checked in order because each search starts where the previous word was found.
        std::vector<std::string> words;  // in the message, in this order
    };
    const std::vector<Case> cases = {
        {"draws lisst", {"\"lisst\"", "Did you mean \"list\"?", "pentad-cli draws --help"}},
        {"drws list", {"\"drws\"", "\"draws\""}},
        {"draws", {"\"pentad-cli draws\" needs a command", "list, status"}},
        {"", {"needs a command", "draws"}},
        {"stats --method NUMS --lenn 5", {"\"--lenn\"", "\"--len\"", "pentad-cli stats --help"}},
        {"stats --len abc --method NUMS", {"--len", "\"abc\""}},
        {"stats --len 0 --method NUMS", {"--len", "0", "1..2147483647"}},
        {"stats --len", {"--len", "needs a value"}},
        {"stats", {"--method"}},
        {"draws list --dir x", {"--dir", "before the command \"draws\""}},
        {"draws import", {"file"}},
        {"draws list extra", {"\"extra\""}},
        {"stakes delete --rows 1 --condition '<1'", {"--rows", "--condition"}},
        {"draws list --json --xlsx x.xlsx", {"--json", "--xlsx"}},
        {"stakes log maybe", {"\"maybe\"", "on, off"}},
        {"--lang de draws list", {"\"de\"", "ru, en"}},
        {"draws add --digits '1;2;3;4;12'", {"pentad-cli draws add --help"}},
        {"draws delete --number 99 --yes", {"99"}},
        // An unknown method is the same fault in every command.
        {"stats --method NUMZ", {"\"NUMZ\"", "\"NUMS\""}},
        {"views graph --method NUMZ", {"\"NUMZ\"", "\"NUMS\""}},
        {"filter --method NUMZ --values 1 --keep", {"\"NUMZ\""}},
        {"favourites set NUMS,NUMZ", {"\"NUMZ\""}},
        {"describe NUMZ", {"\"NUMZ\""}},
    };
    // Every case must be code 2 with nothing on stdout and the words on stderr.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CliResult r = english(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        const std::string message = err();
        // Searching from the last match makes a word found only before an earlier one count as
        // missing.
        size_t at = 0;
        for (const std::string& word : c.words) {
            at = message.find(word, at);
            ASSERT_NE(at, std::string::npos) << word << " in " << message;
        }
        // The parser's own English wording must never reach the user; each refusal is reworded by
        // the tool.
        EXPECT_EQ(message.find("A subcommand is required"), std::string::npos) << message;
        EXPECT_EQ(message.find("was not expected"), std::string::npos) << message;
    }
    // Failures met while working are code 1.
    const test::CliResult missing = english("draws import '" + dir.file("none.csv") + "'");
    // A missing import file is met only while working, so it is code 1, not 2.
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(english("stakes clear").code, 1);  // not confirmed
}

TEST_F(CommandLineCli, OneLanguageFromLangOrTheFolderOrTheLocale) {
    // The same commands in both languages: results, captions, messages.
    const std::vector<std::string> commands = {"draws list --limit 2",
                                               "draws status",
                                               "stats --method SUMS --len 5",
                                               "views week",
                                               "views sums",
                                               "methods",
                                               "stakes list",
                                               "regular list",
                                               "draws add --digits x",
                                               "stats --method X",
                                               "draws lissst",
                                               "describe SUMS",
                                               "filter --item 'TSD1#NUMS:1#LNO:#ST:1'"};
    // Each command runs in both locales; the English run must have no Cyrillic and the Russian run
    // must have some, in stdout or stderr.
    for (const std::string& args : commands) {
        SCOPED_TRACE(args);
        const test::CliResult en = english(args);
        EXPECT_FALSE(hasCyrillic(en.out + err())) << en.out << err();
        const test::CliResult ru = russian(args);
        // The language changes the text only, never the exit code.
        EXPECT_EQ(ru.code, en.code);
        EXPECT_TRUE(hasCyrillic(ru.out + err())) << ru.out << err();
    }
    // --lang overrides the locale.
    EXPECT_TRUE(hasCyrillic(english("--lang ru draws list").out));
    EXPECT_FALSE(hasCyrillic(russian("--lang en draws list").out));
    // The interface language the user chose for the folder overrides the locale.
    dir.write("Pentad.frm", "[TFormMain]\r\nLanguage=1033\r\n");
    EXPECT_EQ(russian("draws list --limit 1").out.substr(0, 5), "Draw\t");
    dir.write("Pentad.frm", "[TFormMain]\r\nLanguage=1049\r\n");
    EXPECT_EQ(english("draws list --limit 1").out.substr(0, 11), "Тираж\t");
    EXPECT_FALSE(hasCyrillic(english("--lang en draws list --limit 1").out));
}

TEST_F(CommandLineCli, EveryHelpIsInTheLanguageOfTheRun) {
    // Every command, found by walking the lists of commands in the help.
    std::vector<std::string> commands = {""};
    // An index loop, because push_back inside it would invalidate an iterator; the list grows
    // while it is walked.
    for (size_t i = 0; i < commands.size(); ++i) {
        const test::CliResult help = english(commands[i] + " --help");
        ASSERT_EQ(help.code, 0) << commands[i];
        bool listing = false;
        for (const std::string& line : splitLines(help.out)) {
            if (line == "Commands:") {
                listing = true;
            } else if (listing && line.rfind("  ", 0) == 0 && line[2] != ' ') {
                const std::string name = line.substr(2, line.find(' ', 2) - 2);
                commands.push_back(commands[i].empty() ? name : commands[i] + " " + name);
            } else if (listing && line.rfind("   ", 0) != 0) {
                listing = false;
            }
        }
    }
    const std::set<std::string> found(commands.begin(), commands.end());
    // Spot checks that the walk reached nested commands two levels deep.
    for (const char* command : {"draws", "draws list", "systems online list", "proxy set"}) {
        EXPECT_EQ(found.count(command), 1u) << command;
    }

    // Every command's help: English without a Cyrillic letter, Russian
    // without the parser's English.
    const std::regex parserEnglish(
        "Usage:|Options:|Subcommands:|Positionals:|REQUIRED|"
        "Print this help|Excludes:| TEXT| INT| FLOAT");
    // A Russian help must have the tool's own usage line and none of the parser's English
    // captions.
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const test::CliResult en = english(command + " --help");
        EXPECT_EQ(en.code, 0);
        EXPECT_FALSE(hasCyrillic(en.out)) << en.out;
        const test::CliResult ru = russian(command + " --help");
        EXPECT_EQ(ru.code, 0);
        EXPECT_FALSE(std::regex_search(ru.out, parserEnglish)) << ru.out;
        EXPECT_NE(ru.out.find("Использование: pentad-cli"), std::string::npos) << ru.out;
    }
}

}  // namespace
}  // namespace pentad

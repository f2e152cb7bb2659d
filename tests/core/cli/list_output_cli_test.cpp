// SPDX-License-Identifier: GPL-3.0-or-later
// What scripts read from pentad-cli: every list and table command gives one
// JSON document with --json (numbers as numbers, money as decimal strings),
// and tab-separated lines under a header line with escaped fields otherwise.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/server_process.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using nlohmann::json;
using test::TempDir;

// A catalogue server program on a free loopback port for the online lists.
class CatalogueProgram {
public:
    CatalogueProgram() {
        m_child = server::test::spawnServer({"--db", m_dir.file("c.sqlite"), "--port", "0"},
                                            m_dir.file("server.log"));
        const std::string line = server::test::firstLine(m_child.out);
        const size_t at = line.find("http://");
        m_address =
            at == std::string::npos ? std::string() : line.substr(at, line.find('/', at + 7) - at);
    }
    ~CatalogueProgram() {
        if (m_child.pid > 0) {
            ::kill(m_child.pid, SIGTERM);
            server::test::waitExit(m_child.pid);
        }
        ::close(m_child.out);
    }
    const std::string& address() const { return m_address; }

private:
    TempDir m_dir;
    server::test::Child m_child;
    std::string m_address;
};

class ListOutputCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string archive;
        for (int n = 1; n <= 40; ++n) {
            archive += test::drawBytes(
                n, {n % 10, (n * 3) % 10, (n * 7) % 10, (n + 4) % 10, 9 - n % 10}, "01/15/2024 M");
        }
        dir.write("Pentad.ldr", archive);
        dir.write("sys.txt", "1 2 3 4 5\r\n1 2 3 4 6\r\n2 3 4 5 6\r\n");
        for (const std::string& args :
             {std::string("stake add --digits '1;2;3;4;5' --draw 39 --comment 'a\tb\\c'"),
              std::string("stakes check"),
              std::string("regular add --comment Правило --start '1;1;1;1;1'"),
              std::string("scenario add 'FULL:0#FIRST|TSD1#NUMS:5;5#LLV:1#SF:0| | | | | | |x'"),
              std::string("scenario add ''"), std::string("scenario test --count 2 --seed 1"),
              std::string("systems add --title Система --file '" + dir.file("sys.txt") + "'"),
              std::string("identity set --name Tester --mail t@example.org")}) {
            ASSERT_EQ(run(args).code, 0) << args << ": " << dir.read("stderr.txt");
        }
    }

    test::CliResult run(const std::string& args) { return test::runCli(dir, args); }

    TempDir dir;
};

struct JsonCase {
    std::string args;
    // The members of the document, in order.
    std::vector<std::string> members;
    // Checks of the document beyond its shape.
    std::function<void(const json&)> check;
};

TEST_F(ListOutputCli, EveryListCommandPrintsOneJsonDocument) {
    CatalogueProgram catalogue;
    ASSERT_FALSE(catalogue.address().empty());
    const std::string url = " --url " + catalogue.address();
    ASSERT_EQ(run("catalogue publish --title Опыт" + url).code, 0) << dir.read("stderr.txt");
    ASSERT_EQ(run("catalogue rate 1 4 --notes 'ok'" + url).code, 0);
    ASSERT_EQ(run("systems online publish --file '" + dir.file("sys.txt") +
                  "' --nums 6 --overlap 0 --title Линии --descr Три" + url)
                  .code,
              0);

    const auto firstRow = [](const json& doc, const char* member) -> const json& {
        return doc.at(member).at(0);
    };
    const std::vector<JsonCase> cases = {
        {"draws list --limit 2",
         {"draws"},
         [&](const json& d) {
             EXPECT_EQ(d["draws"].size(), 2u);
             EXPECT_EQ(firstRow(d, "draws")["number"], 40);
             EXPECT_EQ(firstRow(d, "draws")["date"], "01/15/2024 M");
         }},
        {"draws status --offset 1",
         {"status"},
         [](const json& d) {
             EXPECT_EQ(d["status"]["draws"], 40);
             EXPECT_EQ(d["status"]["next_draw"], 40);
         }},
        {"methods",
         {"methods"},
         [&](const json& d) { EXPECT_EQ(firstRow(d, "methods")["code"], "NUMS"); }},
        {"stats --method NUMS --len 10",
         {"rows"},
         [&](const json& d) {
             EXPECT_EQ(d["rows"].size(), 10u);
             EXPECT_TRUE(firstRow(d, "rows")["value"].is_string());
             EXPECT_TRUE(firstRow(d, "rows")["count"].is_number_integer());
             EXPECT_TRUE(firstRow(d, "rows")["count_percent"].is_number_float());
             EXPECT_TRUE(firstRow(d, "rows")["norm"].is_null());
         }},
        {"favourites list", {"favourites"}, nullptr},
        {"shredding",
         {"formulas"},
         [&](const json& d) { EXPECT_EQ(firstRow(d, "formulas")["decimals"], 2); }},
        {"filter --method NUMS --values 7 --keep",
         {"result"},
         [](const json& d) { EXPECT_TRUE(d["result"]["count"].is_number_integer()); }},
        {"filter --item 'TSD1#NUMS:1,2#LNO:#ST:1'",
         {"variants"},
         [](const json& d) { EXPECT_EQ(d["variants"].size(), 2u); }},
        {"stakes list",
         {"stakes"},
         [&](const json& d) {
             const json& stake = firstRow(d, "stakes");
             EXPECT_EQ(stake["draw"], 39);
             EXPECT_EQ(stake["comment"], "a\tb\\c");
             // Money is a decimal string, never a binary float.
             EXPECT_TRUE(stake["profit"].is_string());
         }},
        {"ratings list --mode 1",
         {"ratings"},
         [&](const json& d) {
             const json& rating = firstRow(d, "ratings");
             EXPECT_TRUE(rating["profit"].is_string());
             EXPECT_TRUE(rating["stakes"].is_number_integer());
             EXPECT_TRUE(rating["efficiency_0"].is_number());
         }},
        {"regular list",
         {"rules"},
         [&](const json& d) { EXPECT_EQ(firstRow(d, "rules")["start"], "1;1;1;1;1"); }},
        {"scenario list", {"lines"}, [](const json& d) { EXPECT_EQ(d["lines"].size(), 1u); }},
        {"scenario list --separators",
         {"lines"},
         [](const json& d) {
             ASSERT_EQ(d["lines"].size(), 2u);
             EXPECT_EQ(d["lines"][1], (json{{"separator", true}, {"number", 2}}));
         }},
        {"scenario run --seed 2",
         {"summary"},
         [](const json& d) { EXPECT_EQ(d["summary"]["lines"], 2); }},
        {"scenario test --count 2 --seed 3",
         {"summary"},
         [](const json& d) { EXPECT_EQ(d["summary"]["cycles"], 2); }},
        {"systems list",
         {"systems"},
         [&](const json& d) { EXPECT_EQ(firstRow(d, "systems")["numbers"], 6); }},
        {"views card --limit 3", {"card"}, [](const json& d) { EXPECT_EQ(d["card"].size(), 3u); }},
        {"views layout --len 5",
         {"layout"},
         [](const json& d) {
             EXPECT_EQ(d["layout"]["draws"].size(), d["layout"]["rows"][0]["cells"].size());
         }},
        {"views compare", {"lists"}, [](const json& d) { EXPECT_EQ(d["lists"].size(), 5u); }},
        {"views week", {"days"}, [](const json& d) { EXPECT_EQ(d["days"].size(), 7u); }},
        {"views graph --method SUMS --len 5",
         {"points"},
         [](const json& d) { EXPECT_TRUE(d["points"][0]["mean"].is_number()); }},
        {"views repeats", {"repeats"}, nullptr},
        {"views sums",
         {"sums", "ranges"},
         [](const json& d) {
             EXPECT_EQ(d["sums"].size(), 46u);
             EXPECT_EQ(d["ranges"].size(), 3u);
         }},
        {"proxy show",
         {"proxy"},
         [](const json& d) { EXPECT_EQ(d["proxy"]["password_set"], false); }},
        {"identity show",
         {"identity"},
         [](const json& d) { EXPECT_EQ(d["identity"]["name"], "Tester"); }},
        {"catalogue list" + url,
         {"entries"},
         [&](const json& d) {
             EXPECT_EQ(firstRow(d, "entries")["title"], "Опыт");
             EXPECT_EQ(firstRow(d, "entries")["your_rating"], 4);
         }},
        {"catalogue rates 1" + url,
         {"rates"},
         [&](const json& d) { EXPECT_EQ(firstRow(d, "rates")["rate"], 4); }},
        {"systems online list" + url,
         {"systems"},
         [&](const json& d) { EXPECT_EQ(firstRow(d, "systems")["combinations"], 3); }},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CliResult r = run(c.args + " --json");
        ASSERT_EQ(r.code, 0) << dir.read("stderr.txt");
        // One document, ending with its line.
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
        json doc;
        ASSERT_NO_THROW(doc = json::parse(r.out)) << r.out;
        ASSERT_TRUE(doc.is_object());
        std::vector<std::string> members;
        for (const auto& [key, value] : doc.items()) {
            members.push_back(key);
        }
        std::sort(members.begin(), members.end());
        std::vector<std::string> expected = c.members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(members, expected);
        if (c.check) {
            c.check(doc);
        }
    }
}

TEST_F(ListOutputCli, TabSeparatedListsHaveAHeaderAndEscapedFields) {
    ASSERT_EQ(run("stake add --digits '0;0;0;0;0' --draw 40 --comment "
                  "\"$(printf 'line\\r\\nnext\\033[31m')\"")
                  .code,
              0);
    const test::CliResult stakes = run("stakes list");
    ASSERT_EQ(stakes.code, 0);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = stakes.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(stakes.out.substr(start, end - start));
    }
    // The header and one line a stake: the ledger's separators (one before
    // the scenario test's stakes) are not printed as empty rows.
    const size_t count = json::parse(run("stakes list --json").out)["stakes"].size();
    ASSERT_EQ(lines.size(), count + 1) << stakes.out;
    EXPECT_EQ(lines[0].rfind("№ тиража\tВид ставки\t", 0), 0u);
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 8) << line;
    }
    EXPECT_EQ(lines[1].substr(lines[1].rfind('\t') + 1), "a\\tb\\\\c");
    EXPECT_EQ(lines.back().substr(lines.back().rfind('\t') + 1), "line\\r\\nnext\\x1b[31m");
    EXPECT_EQ(run("stakes list --no-header").out, stakes.out.substr(stakes.out.find('\n') + 1));
    // With --separators the marks are rows of empty fields.
    const std::string withMarks = run("stakes list --separators --no-header").out;
    EXPECT_NE(withMarks.find("\n\t\t\t\t\t\t\t\t\n"), std::string::npos) << withMarks;
}

}  // namespace
}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli identity, catalogue and systems online: two data folders (two
// installations) work with one catalogue server on a loopback port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "online/catalogue_codecs.h"
#include "online/catalogue_protocol.h"
#include "support/catalogue_server.h"
#include "support/cli_runner.h"

namespace pentad {
namespace {

using test::runCli;

// Splits text at each '\n' and returns the pieces without the newline; text after the last newline
// is dropped, so "a\nb" gives {"a"} and "" gives an empty vector. CLI output ends each row with
// '\n', so every row is kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

// Splits one row at each tab and always returns at least one field: "" gives {""}, and "a\t" gives
// {"a", ""}. Empty columns therefore still keep their index.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // When no tab is left, the length passed is npos, so substr takes the rest of the line as
        // the last field.
        out.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return out;
        }
        start = tab + 1;
    }
}

// Alice and Bob each get their own temporary data folder, and both talk to the same in-process
// catalogue server. Later steps depend on earlier ones: the id published by Alice is used for
// Bob's rating, hiding and download, and for Alice's replace and delete.
TEST(CatalogueCli, TwoInstallationsShareScenariosAndSystems) {
    test::LoopbackCatalogue server;
    const std::string url = " --url " + server.address();
    test::TempDir alice;
    test::TempDir bob;
    // These are assertions because the author column checked later must carry the identity set
    // here.
    ASSERT_EQ(runCli(alice, "identity set --name 'Алиса' --mail alice@example.org").code, 0);
    ASSERT_EQ(runCli(bob, "identity set --name Bob --mail bob@example.org").code, 0);
    EXPECT_NE(runCli(alice, "identity show").out.find("Name=Алиса\nMail=alice@example.org\n"),
              std::string::npos);

    // without a scenario nothing is published; without an address nothing is sent
    EXPECT_EQ(runCli(alice, "catalogue publish --title T" + url).code, 1);
    // No --url is given and none is stored, so the command fails. Its stderr names the
    // configuration key the user has to set.
    EXPECT_EQ(runCli(alice, "catalogue list --no-header").code, 1);
    EXPECT_NE(alice.read("stderr.txt").find("CatalogueServer"), std::string::npos);

    ASSERT_EQ(runCli(alice, "scenario add 'FULL:0#FIRST| | | | | | | |x'").code, 0);
    test::CliResult published =
        runCli(alice, "catalogue publish --title 'Сценарий' --descr 'Описание'" + url);
    ASSERT_EQ(published.code, 0);
    // A successful publish prints the new entry's id on its first output line.
    const std::string id = published.out.substr(0, published.out.find('\n'));
    // the title is taken now
    EXPECT_EQ(runCli(alice, "catalogue publish --title 'Сценарий'" + url).code, 1);

    // --url also before the last word
    test::CliResult list = runCli(bob, "catalogue" + url + " list --no-header");
    ASSERT_EQ(list.code, 0);
    // Exactly one row is expected, because Alice's entry is the only one on the server.
    ASSERT_EQ(lines(list.out).size(), 1u);
    std::vector<std::string> row = fields(lines(list.out)[0]);
    // Each list row has 11 tab-separated columns. Only columns 0 to 3 (id, a group text, title and
    // author) are checked here.
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[0], id);
    EXPECT_EQ(row[1], "Общий");
    EXPECT_EQ(row[2], "Сценарий");
    EXPECT_EQ(row[3], "Алиса");

    ASSERT_EQ(runCli(bob, "catalogue rate " + id + " 4 --notes 'Хорошо'" + url).code, 0);
    row = fields(lines(runCli(bob, "catalogue list --no-header" + url).out)[0]);
    // The single rating of 4 appears as a three-decimal value in column 7 and as a plain integer
    // in column 9.
    EXPECT_EQ(row[7], "4.000");
    EXPECT_EQ(row[9], "4");
    // The rates listing has one row per rater; it starts with the rater's name and then the
    // rating.
    EXPECT_NE(runCli(bob, "catalogue rates --no-header " + id + url).out.find("Bob\t4\t"),
              std::string::npos);
    ASSERT_EQ(runCli(bob, "catalogue get " + id + url).code, 0);
    EXPECT_NE(runCli(bob, "scenario list").out.find("FULL:0#FIRST"), std::string::npos);

    ASSERT_EQ(runCli(bob, "catalogue hide " + id + url).code, 0);
    // After Bob hides the entry, his default list prints nothing at all, not even an empty line.
    // Filter 0 still shows the entry.
    EXPECT_EQ(runCli(bob, "catalogue list --no-header" + url).out, "");
    EXPECT_EQ(lines(runCli(bob, "catalogue list --no-header --filter 0" + url).out).size(), 1u);

    // only the publisher deletes
    EXPECT_EQ(runCli(bob, "catalogue delete " + id + " --yes" + url).code, 1);
    EXPECT_EQ(runCli(alice, "catalogue replace " + id + " --title 'Новое'" + url).code, 0);
    EXPECT_EQ(fields(lines(runCli(alice, "catalogue list --no-header" + url).out)[0])[2], "Новое");
    // Without --yes the delete is not confirmed and exits with 1, even for the publisher.
    EXPECT_EQ(runCli(alice, "catalogue delete " + id + url).code, 1);   // not confirmed
    EXPECT_EQ(runCli(alice, "catalogue delete " + id + " --yes" + url).code, 0);
    // After the delete, filter 1 prints nothing for Alice.
    EXPECT_EQ(runCli(alice, "catalogue list --no-header --filter 1" + url).out, "");

    // systems
    alice.write("sys.txt", "1 2 3 4 5\r\n1 2 3 4 6\r\n2 3 4 5 6\r\n");
    test::CliResult sys = runCli(alice, "systems online publish --file '" + alice.file("sys.txt") +
                                            "' --nums 6 --overlap 0 --title 'Система' "
                                            "--descr 'Три линии'" + url);
    ASSERT_EQ(sys.code, 0);
    const std::string sysId = sys.out.substr(0, sys.out.find('\n'));
    row = fields(lines(runCli(bob, "systems online list --no-header" + url).out)[0]);
    EXPECT_EQ(row[0], sysId);
    // Column 8 is empty until Bob downloads the system, and reads "Загружена" afterwards.
    EXPECT_EQ(row[8], "");
    ASSERT_EQ(runCli(bob, "systems online get " + sysId + url).code, 0);
    row = fields(lines(runCli(bob, "systems online list --no-header" + url).out)[0]);
    EXPECT_EQ(row[8], "Загружена");
    EXPECT_EQ(runCli(bob, "systems online delete " + sysId + " --yes" + url).code, 1);
    EXPECT_EQ(runCli(alice, "systems online delete " + sysId + " --yes" + url).code, 0);
    // Once the last system is deleted, the list still prints one row, and its id is -1.
    EXPECT_EQ(fields(lines(runCli(bob, "systems online list --no-header" + url).out)[0])[0], "-1");
}

// The first control character (C0 but tab and line feed, DEL, C1) in the
// text, as its offset; npos when there is none.
size_t controlCharacterAt(const std::string& text) {
    // Scans byte by byte over UTF-8 text, so a control character is found at the offset of its
    // first byte.
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // In UTF-8 a C1 character is two bytes: 0xC2 followed by a byte from 0x80 to 0x9F.
        bool c1 = c == 0xC2 && i + 1 < text.size() &&
                  static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // Besides the C0 range (tab and line feed allowed), DEL and the two-byte C1 form, a lone
        // 0x9B byte is also reported.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F || c1 || c == 0x9B) {
            return i;
        }
    }
    return std::string::npos;
}

// A server that stores whatever it is sent (as an older one did) answers
// with texts full of terminal commands; none reaches the terminal raw.
TEST(CatalogueCli, NoControlCharacterOfAReplyReachesTheTerminal) {
    // An escape-sequence string reused in the title, the script and the rates error, so every
    // reply path carries the same bytes.
    const std::string clear = "\x1b[2J\x1b[H";
    const std::string title = "Заголовок" + clear + "\a\x7f";
    const std::string name = "Злоумышленник\x1b]0;чужой заголовок окна\a";
    // Adds the two-byte C1 character 0xC2 0x9B, so the scenario also carries a C1 control.
    const std::string script = "FULL:0#FIRST| | | | | | | |x" + clear + "\xc2\x9b" "31m";
    httplib::Server hostile;
    // Answers the list request with a raw author name and app version that hold control bytes. The
    // title is base64-encoded, so its escape, BEL and DEL bytes reach the client after decoding.
    hostile.Post(std::string(catalogue::kScriptListPath),
                 [&](const httplib::Request&, httplib::Response& res) {
                     res.set_content("<result><row><id>7</id><key_cl_name>" + name +
                                         "</key_cl_name><key_cl_mail>x@example.org"
                                         "</key_cl_mail><app_ver>1.0\r\n\x1b[31m</app_ver>"
                                         "<uniapps>1</uniapps><title>" +
                                         catalogue::base64Encode(title) + "</title></row></result>",
                                     "text/plain");
                 });
    // Answers the download request with the scenario line plus the escape sequences,
    // base64-encoded.
    hostile.Post(std::string(catalogue::kScriptDataPath),
                 [&](const httplib::Request&, httplib::Response& res) {
                     res.set_content("<result><row><script>" + catalogue::base64Encode(script) +
                                         "</script></row></result>",
                                     "text/plain");
                 });
    // Answers the rates request with an error row, so the command fails and its message goes to
    // stderr.
    hostile.Post(std::string(catalogue::kScriptRatesPath),
                 [&](const httplib::Request&, httplib::Response& res) {
                     res.set_content("<result><row><error>Отказ" + clear +
                                         "\x07</error></row></result>",
                                     "text/plain");
                 });
    // Binds to a free loopback port first; the port must be known before the URL below is built.
    int port = hostile.bind_to_any_port("127.0.0.1");
    // Serves on its own thread because runCli blocks until the command ends.
    std::thread serving([&] { hostile.listen_after_bind(); });
    const std::string url = " --url http://127.0.0.1:" + std::to_string(port);

    test::TempDir user;
    ASSERT_EQ(runCli(user, "identity set --name U --mail u@example.org").code, 0);
    test::CliResult list = runCli(user, "catalogue list --no-header" + url);
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(controlCharacterAt(list.out), std::string::npos) << list.out;
    std::vector<std::string> row = fields(lines(list.out).at(0));
    // The escaped form shows each control byte as \xNN, including BEL as \x07 and DEL as \x7f.
    EXPECT_EQ(row[2], "Заголовок\\x1b[2J\\x1b[H\\x07\\x7f");
    EXPECT_EQ(row[3], "Злоумышленник\\x1b]0;чужой заголовок окна");   // the BEL trimmed
    // Carriage return and line feed are shown as \r and \n, and ESC as \x1b.
    EXPECT_EQ(row[5], "1.0\\r\\n\\x1b[31m");

    test::CliResult get = runCli(user, "catalogue get 7" + url);
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(controlCharacterAt(get.out), std::string::npos) << get.out;
    // stored as it came (the scenario file is the user's; the C1 character,
    // which code page 1251 lacks, as "?"), shown escaped
    test::CliResult scenario = runCli(user, "scenario list");
    EXPECT_EQ(controlCharacterAt(scenario.out), std::string::npos) << scenario.out;
    EXPECT_NE(scenario.out.find("|x\\x1b[2J\\x1b[H?31m"), std::string::npos)
        << scenario.out;

    test::CliResult rates = runCli(user, "catalogue rates 7" + url);
    // An error row in the reply makes the command exit with 1.
    EXPECT_EQ(rates.code, 1);
    std::string errors = user.read("stderr.txt");
    EXPECT_EQ(controlCharacterAt(errors), std::string::npos) << errors;
    EXPECT_NE(errors.find("Отказ\\x1b[2J\\x1b[H"), std::string::npos) << errors;

    // stop() ends listen_after_bind on the serving thread; without it, join would wait forever.
    hostile.stop();
    serving.join();
}

}  // namespace
}  // namespace pentad

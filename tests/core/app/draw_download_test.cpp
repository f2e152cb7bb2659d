// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "app/workspace.h"
#include "game/date_time.h"
#include "online/online_texts.h"
#include "online/proxy_settings.h"
#include "online/self_update.h"
#include "shell/data_folder.h"
#include "shell/ini_file.h"
#include "support/loopback_server.h"
#include "support/proxy_list_page.h"
#include "support/results_site.h"
#include "support/scripted_user_interface.h"
#include "support/stalling_server.h"
#include "support/temp_dir.h"
#include "support/update_keys.h"

namespace pentad {
namespace {

using test::drawBytes;

// Archive bytes of the site's draws of days from..to, numbered from `first`;
// without `lastEvening` the last day has its midday draw only.
std::string siteArchive(int from, int to, int first = 1, bool lastEvening = true) {
    // Records are appended in day order, midday (kind 0, suffix M) before evening (kind 1, suffix
    // E), with numbers counting up from `first`. Two days with the defaults give four records
    // numbered 1 to 4, or three when lastEvening is false.
    std::string bytes;
    // IncYMD steps one calendar day in YYYYMMDD form, so a range may cross month and year ends, as
    // the tests below do.
    for (int d = from; d <= to; d = IncYMD(d, 1)) {
        for (int kind = 0; kind < (d == to && !lastEvening ? 1 : 2); ++kind) {
            auto digits = test::siteDigits(d, kind);
            bytes += drawBytes(first++, {digits.begin(), digits.end()},
                               test::siteDate(d) + (kind == 0 ? " M" : " E"));
        }
    }
    return bytes;
}

// Runs the download against a local results site: `site` builds the pages and `server` carries
// them over HTTP. Each test writes Pentad.ldr into `dir` before calling open, so the workspace
// loads that file.
class DrawDownloadTest : public ::testing::Test {
protected:
    // The site's handlers are installed before the server starts. start returns the port, and a
    // non-positive one means nothing listens, so the test stops there.
    void SetUp() override {
        site.install(server.http());
        ASSERT_GT(server.start(), 0);
    }

    // Builds a fresh workspace over the folder, so a test can rewrite the files and open again;
    // the previous workspace is released when `ws` is reassigned. Only status texts and messages
    // are cleared, so questions and wait texts keep piling up across calls.
    Workspace& open(int today) {
        ws = std::make_unique<Workspace>(shell, dir.path());
        ws->loadArchive();
        ws->online().overrideResultsSite(server.url());
        // The clock is pinned to the given day, which decides the last day requested.
        ws->online().today = [today] { return today; };
        ui.statusTexts.clear();
        ui.messages.clear();
        return *ws;
    }

    // Date texts of the loaded archive in stored order, each a day followed by M or E.
    std::vector<std::string> dates() const {
        std::vector<std::string> out;
        for (const TDrawRec& d : ws->archive().draws()) {
            out.push_back(d.dateText());
        }
        return out;
    }

    test::TempDir dir;
    test::ScriptedUserInterface ui;
    Shell shell{ui};
    test::LoopbackServer server;
    test::ResultsSite site;
    std::unique_ptr<Workspace> ws;
};

// With no archive file the first request starts on the fixed first day: 46 days up to today (31 in
// August and 15 in September) give 92 draws in one range. The workspace then ends idle, with no
// wait window and an empty status.
TEST_F(DrawDownloadTest, AnEmptyArchiveStartsOnAugustFirst2016) {
    site.newest = 20160915;
    Workspace& w = open(20160915);
    DownloadOutcome outcome = w.online().downloadDraws();
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.added, 46 * 2);
    ASSERT_EQ(site.ranges().size(), 1u);
    EXPECT_EQ(site.ranges()[0], std::make_pair(20160801, 20160915));
    EXPECT_EQ(dir.read("Pentad.ldr"), siteArchive(20160801, 20160915));
    EXPECT_EQ(ui.statusTexts.front(), "Загрузка архива тиражей...");
    EXPECT_NE(std::find(ui.statusTexts.begin(), ui.statusTexts.end(),
                        "Загрузка тиражей 08/01/2016 E - 09/15/2016 E..."),
              ui.statusTexts.end());
    EXPECT_EQ(ui.waitTexts.front(), "Загрузка архива тиражей...");
    EXPECT_TRUE(shell.isIdle());
    EXPECT_FALSE(shell.waitShown());
    EXPECT_EQ(shell.status(), "");
    // The exact request of the template.
    EXPECT_EQ(site.targets()[0],
              "/site/winningNumberSearch?searchTypeIn=range&gameNameIn=PICK5&singleDateIn=&"
              "fromDateIn=08%2F01%2F2016&toDateIn=09%2F15%2F2016&n1In=&n2In=&n3In=&n4In=&n5In=&"
              "submitForm=Submit");
}

TEST_F(DrawDownloadTest, AnArchive200DaysBehindCatchesUpRangeByRange) {
    // Two stored days (four records) end 200 days before today. Each range spans 100 days counted
    // inclusively, and the next starts on the day the last one ended. So the first range adds 99
    // new days, the second another 99 and the third the last 2.
    dir.write("Pentad.ldr", siteArchive(20231231, 20240101));
    site.newest = 20240719;
    Workspace& w = open(20240719);
    std::vector<size_t> savedSizes;
    // Called after each range is written. The file holds 24-byte records, so each expected size
    // below is a record count times 24.
    w.online().onDrawsSaved = [&] { savedSizes.push_back(dir.read("Pentad.ldr").size()); };
    DownloadOutcome outcome = w.online().downloadDraws();
    EXPECT_FALSE(outcome.failed);
    const auto ranges = site.ranges();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0], std::make_pair(20240101, 20240409));
    EXPECT_EQ(ranges[1], std::make_pair(20240409, 20240717));
    EXPECT_EQ(ranges[2], std::make_pair(20240717, 20240719));
    // The overlap days are added once; the file equals the site's draws in order.
    EXPECT_EQ(outcome.added, 200 * 2);
    EXPECT_EQ(dir.read("Pentad.ldr"), siteArchive(20231231, 20240719));
    // The file was written after every range.
    EXPECT_EQ(savedSizes, (std::vector<size_t>{(4 + 198) * 24, (4 + 396) * 24, (4 + 400) * 24}));
    // Nothing new: one request for the newest day, nothing added.
    outcome = w.online().downloadDraws();
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(site.ranges().back(), std::make_pair(20240719, 20240719));
    // The archive is newer than today: no request at all.
    w.online().today = [] { return 20240718; };
    w.online().downloadDraws();
    EXPECT_EQ(site.ranges().size(), 4u);
}

TEST_F(DrawDownloadTest, AMissingEveningDrawComesWithALaterRun) {
    // The two stored records leave the next day to be numbered from 3. The site's newest day has
    // its midday draw only, so the first run adds the next day's two draws and that midday one,
    // three in all.
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    site.newest = 20240303;
    site.newestEvening = false;
    Workspace& w = open(20240303);
    EXPECT_EQ(w.online().downloadDraws().added, 3);
    EXPECT_EQ(dates().back(), "03/03/2024 M");
    site.newestEvening = true;
    // The later run asks again from the newest stored day and adds only the evening draw, leaving
    // the file equal to three full days.
    EXPECT_EQ(w.online().downloadDraws().added, 1);
    EXPECT_EQ(dates().back(), "03/03/2024 E");
    EXPECT_EQ(dir.read("Pentad.ldr"), siteArchive(20240301, 20240303));
}

TEST_F(DrawDownloadTest, StakesWaitingForTheNewDrawsAreChecked) {
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    site.newest = 20240302;
    Workspace& w = open(20240302);
    // openLedger has to succeed before a stake can be created and checked.
    ASSERT_TRUE(w.openLedger());
    TCombRec comb;
    // The stake's combination is the site's midday digits of the new day, so all five positions
    // should match.
    auto digits = test::siteDigits(20240302, 0);
    std::copy(digits.begin(), digits.end(), comb.Digits.begin());
    TStakeRec stake = w.stakes().newStake(kStakeManual, comb, "test");
    stake.DrawNumber = 3;  // the midday draw of 03/02
    ASSERT_TRUE(w.stakes().CreateStake(stake, 1));
    ASSERT_EQ(w.stakes().ledger().readAll().at(0).Checked, 0);
    // The download checks the waiting stake against the draw its number names: Checked turns 1,
    // Matches counts five, and Result holds the drawn digits.
    EXPECT_EQ(w.online().downloadDraws().added, 2);
    TStakeRec checked = w.stakes().ledger().readAll().at(0);
    EXPECT_EQ(checked.Checked, 1);
    EXPECT_EQ(checked.Matches.Count, 5);
    EXPECT_EQ(std::vector<int>(checked.Result.begin(), checked.Result.end()),
              std::vector<int>(digits.begin(), digits.end()));
}

// An archive 725 draws behind catches up to exactly the site's history,
// whether the site lists its days newest first, oldest first or mixed.
TEST_F(DrawDownloadTest, AnyPageOrderGivesExactlyTheSitesHistory) {
    // The stored archive lacks the evening draw of its last day. With 362 more days on the site
    // the gap is that one evening plus 362 × 2, that is 725 records, which the assertion below
    // confirms in bytes.
    const int stored = 20230701;
    site.newest = IncYMD(stored, 362);
    const std::string expected = siteArchive(20230601, site.newest);
    ASSERT_EQ(expected.size() - siteArchive(20230601, stored, 1, false).size(), 725u * 24);
    // The file is rewritten and the workspace reopened for each page order, so each pass starts
    // from the same gap. `asked` marks where this pass's requests begin in the site's log.
    for (auto order : {test::ResultsSite::Order::NewestFirst, test::ResultsSite::Order::OldestFirst,
                       test::ResultsSite::Order::Shuffled}) {
        site.order = order;
        dir.write("Pentad.ldr", siteArchive(20230601, stored, 1, false));
        const size_t asked = site.ranges().size();
        Workspace& w = open(site.newest);
        DownloadOutcome outcome = w.online().downloadDraws();
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.added, 725);
        EXPECT_EQ(dir.read("Pentad.ldr"), expected) << static_cast<int>(order);
        // Each range starts where the one before ended.
        const auto ranges = site.ranges();
        // The 363 days from the stored day to the newest split into four ranges that share their
        // end days: 100, 100, 100 and 66 days.
        ASSERT_EQ(ranges.size() - asked, 4u);
        EXPECT_EQ(ranges[asked].first, stored);
        for (size_t i = asked + 1; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].first, ranges[i - 1].second);
        }
        EXPECT_EQ(ranges.back().second, site.newest);
    }
}

TEST_F(DrawDownloadTest, ADayListedTwiceIsAddedOnce) {
    // Every request gets the same page, whatever range it asked for, and that page lists one day
    // twice with different digits.
    site.pageFor = [](int, int) {
        return test::resultsPage(test::resultsRow("03/05/2024", "1-2-3-4-5", "5-4-3-2-1") +
                                 test::resultsRow("03/04/2024", "9-9-9-9-9", "9-9-9-9-9") +
                                 test::resultsRow("03/05/2024", "6-6-6-6-6", "7-7-7-7-7"));
    };
    // The stored evening draw of the earlier day keeps its zeros, though the page shows other
    // digits for it.
    dir.write("Pentad.ldr", drawBytes(1, {0, 0, 0, 0, 0}, "03/04/2024 E"));
    Workspace& w = open(20240305);
    // Three draws are added: the earlier day's midday draw and both draws of the later day from
    // its first listing; its second listing is ignored. New draws follow the stored record in
    // number order, even the one from an earlier slot of the same day.
    EXPECT_EQ(w.online().downloadDraws().added, 3);
    EXPECT_EQ(dir.read("Pentad.ldr"), drawBytes(1, {0, 0, 0, 0, 0}, "03/04/2024 E") +
                                          drawBytes(2, {9, 9, 9, 9, 9}, "03/04/2024 M") +
                                          drawBytes(3, {1, 2, 3, 4, 5}, "03/05/2024 M") +
                                          drawBytes(4, {5, 4, 3, 2, 1}, "03/05/2024 E"));
}

TEST_F(DrawDownloadTest, ABrokenPageAsksWhetherToRetry) {
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    const std::string before = dir.read("Pentad.ldr");
    site.newest = 20240302;
    int calls = 0;
    // Only the first page loses everything from its footer on, so the first parse fails and the
    // retry gets a whole page.
    site.pageFor = [&](int from, int to) {
        std::string page = site.page(from, to);
        if (++calls == 1) {
            page.erase(page.find("<footer"));
        }
        return page;
    };
    Workspace& w = open(20240302);
    // Queues a Yes for the retry question; the download then succeeds on its second attempt.
    ui.answerNext(true);
    DownloadOutcome outcome = w.online().downloadDraws();
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.added, 2);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Ошибка");
    // rfind from position 0 returns 0 only when the text starts with the given words, so this
    // checks how the error begins.
    EXPECT_EQ(ui.questions[0].text.rfind("Ошибка загрузки архива тиражей с сайта: \"Не удалось "
                                         "найти пару идентификаторов \"<section class=",
                                         0),
              0u);
    // The error ends with a closing quote and two carriage returns before the retry question.
    EXPECT_NE(ui.questions[0].text.find("\"\r\rПовторить попытку?"), std::string::npos);
    EXPECT_EQ(w.online().client().attempt, 2);

    // Answered No: the run ends and the archive stays as it was.
    dir.write("Pentad.ldr", before);
    // No Yes is queued this time, so the question is declined. The archive loads its two stored
    // records again and nothing is added.
    calls = 0;
    Workspace& again = open(20240302);
    outcome = again.online().downloadDraws();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(dir.read("Pentad.ldr"), before);
    EXPECT_EQ(again.archive().count(), 2);
}

TEST_F(DrawDownloadTest, ServerErrorsEndTheRunWhenNobodyRetries) {
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    const std::string before = dir.read("Pentad.ldr");
    // A second local server that answers every search with status 500.
    test::LoopbackServer failing;
    failing.http().Get("/site/winningNumberSearch",
                       [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    ASSERT_GT(failing.start(), 0);
    Workspace& w = open(20240310);
    // With askRetry false a failure ends the run without any question.
    w.online().askRetry = false;
    w.online().overrideResultsSite(failing.url());
    DownloadOutcome outcome = w.online().downloadDraws();
    EXPECT_TRUE(outcome.failed);
    // The failure text is the HTTP status line of the reply.
    EXPECT_EQ(outcome.failure, "HTTP/1.1 500 Internal Server Error");
    EXPECT_TRUE(ui.questions.empty());

    // A port with nothing listening fails at connection. The file still matches its earlier bytes
    // and the shell is left idle.
    w.online().overrideResultsSite("http://127.0.0.1:" + std::to_string(test::closedPort()));
    outcome = w.online().downloadDraws();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(dir.read("Pentad.ldr"), before);
    EXPECT_TRUE(shell.isIdle());
}

// A site that takes the request and then holds its reply (silent, a byte
// every 2 s, stopped half-way) ends in the retry question once a progress
// window passes; the archive stays as it was.
TEST_F(DrawDownloadTest, ASiteThatHoldsItsReplyEndsInTheRetryQuestion) {
    using Mode = test::StallingServer::Mode;
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    const std::string before = dir.read("Pentad.ldr");
    // Each mode gets a new stalling server and a new workspace. Questions are cleared per pass, so
    // each pass must raise exactly one.
    for (Mode mode : {Mode::Silent, Mode::Trickle, Mode::HalfWay}) {
        test::StallingServer stalled(mode);
        Workspace& w = open(20240310);
        w.online().overrideResultsSite(stalled.url());
        // Longer than the trickle's pause, so only the rate can stop it.
        const HttpDeadlines deadlines{5000, 2500, 256, 60000};
        w.online().overrideDeadlines(deadlines);
        ui.questions.clear();
        const auto start = std::chrono::steady_clock::now();
        DownloadOutcome outcome = w.online().downloadDraws();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(outcome.failed);
        ASSERT_EQ(ui.questions.size(), 1u);
        // The deadline appears in whole seconds, so 2500 ms is shown as 3 s.
        EXPECT_EQ(ui.questions[0].text, "Ошибка загрузки архива тиражей с сайта: \"Нет ответа от " +
                                            stalled.host() + " за 3 с\"\r\rПовторить попытку?");
        // The run must not give up before the progress window has passed.
        EXPECT_GE(took, std::chrono::milliseconds(deadlines.progressWindowMs));
        EXPECT_EQ(dir.read("Pentad.ldr"), before);
        // Two records mean the stored day is intact.
        EXPECT_EQ(w.archive().count(), 2);
        EXPECT_TRUE(shell.isIdle());
    }
}

// The one-shot requests of the workspace hold to the same deadlines: the
// catalogue list and the update search give up on a silent server with
// their own headline, and the archive stays as it was.
TEST_F(DrawDownloadTest, OneShotRequestsGiveUpOnASilentServerToo) {
    test::StallingServer silent(test::StallingServer::Mode::Silent);
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    Workspace& w = open(20240310);
    // The 500 ms deadline shows as 1 s in the headline below.
    w.online().overrideDeadlines(HttpDeadlines{5000, 500, 256, 60000});
    const std::string noAnswer = "Нет ответа от " + silent.host() + " за 1 с";

    // The catalogue list has its own address override. loadScriptList returning no value is the
    // failure, reported by one message.
    w.online().catalogue().overrideAddress(silent.url());
    EXPECT_FALSE(w.online().catalogue().loadScriptList(0).has_value());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Ошибка загрузки каталога online-сценариев!\r\r" + noAnswer);

    // A publisher key pair is made and its public half written under update-keys in the program
    // folder before the update runs.
    test::UpdateKey publisher;
    ASSERT_TRUE(publisher.ok());
    std::filesystem::create_directories(dir.file("update-keys"));
    ASSERT_TRUE(publisher.writePublic(dir.file("update-keys/publisher.pem")));
    SelfUpdateSetup setup;
    setup.programFolder = dir.path();
    setup.programName = "Pentad";
    setup.ownVersion = "1.0.0.1";
    // The update borrows the workspace's one-shot HTTP options, which carry the shortened
    // deadlines set above.
    setup.http = w.online().oneShotOptions();
    SelfUpdate update(shell, setup);
    EXPECT_EQ(update.run(silent.url() + "/files/autoupdates/Kestrel_AU.cfg", false, {}),
              kUpdateFailed);
    // The update's message comes last, after the catalogue's.
    EXPECT_EQ(ui.messages.back().text, "Ошибка поиска обновлений!\r\r" + noAnswer);
    EXPECT_EQ(dir.read("Pentad.ldr"), siteArchive(20240301, 20240301));
    EXPECT_EQ(w.archive().count(), 2);
}

TEST_F(DrawDownloadTest, ProxySettingsFollowTheirDefaultsAndRules) {
    // A server with no mode gives manual mode, the default port 80 and a set Saved flag.
    dir.write("Pentad.ini", "[PROXY]\r\nProxyServer=proxy.local\r\n");
    {
        Workspace w(shell, dir.path());
        const TProxy& p = w.online().proxy();
        EXPECT_EQ(p.Mode, kProxyManual);
        EXPECT_EQ(p.Port, 80);
        EXPECT_TRUE(p.Saved);
    }
    // A mode number outside the known ones counts as no proxy, while the given port is kept.
    dir.write("Pentad.ini",
              "[PROXY]\r\nProxyMode=7\r\nProxyServer=proxy.local\r\nProxyPort=3128\r\n");
    {
        Workspace w(shell, dir.path());
        EXPECT_EQ(effectiveProxyMode(w.online().proxy()), kProxyNone);
        EXPECT_EQ(w.online().proxy().Port, 3128);
    }
    // An empty file gives no proxy and port 80.
    dir.write("Pentad.ini", "");
    Workspace w(shell, dir.path());
    EXPECT_EQ(w.online().proxy().Mode, kProxyNone);
    EXPECT_EQ(w.online().proxy().Port, 80);
    // The manual choice is stored as mode 2 with server, port, user name and password.
    ASSERT_TRUE(w.online().applyProxyDialog(kProxyManual, {"10.0.0.1", 8080, "bob", "pw"}));
    IniFile ini(dir.file("Pentad.ini"));
    EXPECT_EQ(ini.readInt("PROXY", "ProxyMode", -1), 2);
    EXPECT_EQ(ini.readString("PROXY", "ProxyServer", ""), "10.0.0.1");
    EXPECT_EQ(ini.readInt("PROXY", "ProxyPort", -1), 8080);
    EXPECT_EQ(ini.readString("PROXY", "ProxyUsername", ""), "bob");
    EXPECT_EQ(ini.readString("PROXY", "ProxyPassword", ""), "pw");
    // The automatic choice clears the manual fields.
    ASSERT_TRUE(w.online().applyProxyDialog(kProxyAutomatic, {"10.0.0.1", 8080, "bob", "pw"}));
    // reload rereads the file after the second apply, which stored the automatic mode as 1.
    ini.reload();
    EXPECT_EQ(ini.readInt("PROXY", "ProxyMode", -1), 1);
    EXPECT_EQ(ini.readString("PROXY", "ProxyServer", "x"), "");
    EXPECT_EQ(ini.readString("PROXY", "ProxyPassword", "x"), "");
}

TEST_F(DrawDownloadTest, AutomaticModeRotatesThroughTheFoundProxies) {
    // A local page lists three proxies, each on a closed port, so every attempt through them
    // fails.
    test::LoopbackServer list;
    std::vector<test::ListedProxy> proxies = {{"127.0.0.1", test::closedPort()},
                                              {"127.0.0.1", test::closedPort()},
                                              {"127.0.0.1", test::closedPort()}};
    std::string listQuery;
    // The handler runs on the server's thread, so the mutex guards listQuery and proxies, which
    // the test changes later.
    std::mutex mutex;
    list.http().Get("/list", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        listQuery = req.target;
        res.set_content(test::proxyListPage(proxies), "text/html");
    });
    ASSERT_GT(list.start(), 0);
    // Mode 1 with a list address makes the download search for proxies before it requests the
    // site.
    dir.write("Pentad.ini",
              "[PROXY]\r\nProxyMode=1\r\n[ONLINE]\r\nProxyListService=" + list.url() + "/list\r\n");
    dir.write("Pentad.ldr", siteArchive(20240301, 20240301));
    site.newest = 20240302;
    Workspace& w = open(20240302);
    DownloadOutcome outcome = w.online().downloadDraws();
    EXPECT_TRUE(outcome.failed);
    // The service is asked for HTTP and HTTPS proxies with the uptime and response-time filters
    // shown.
    EXPECT_EQ(listQuery, "/list?protocol=http&protocol=https&min_uptime=75&max_response_time=0");
    const std::string head = "Загрузка архива тиражей...\r\r";
    // The wait window shows the plain headline, then the search, then one attempt per proxy with
    // its port, numbered from 1.
    std::vector<std::string> expected = {"Загрузка архива тиражей...",
                                         head + "Поиск proxy-серверов"};
    for (int i = 0; i < 3; ++i) {
        expected.push_back(head + format("Попытка %d, proxy 127.0.0.1 : %d", i + 1,
                                         proxies[static_cast<size_t>(i)].port));
    }
    EXPECT_EQ(ui.waitTexts, expected);
    // The question comes only once every candidate has failed.
    ASSERT_EQ(ui.questions.size(), 1u);
    // After three failed proxies the attempt counter stands at 4, the candidates are used up and
    // the results site was never reached.
    EXPECT_EQ(w.online().client().attempt, 4);
    EXPECT_TRUE(w.online().proxy().Candidates.empty());
    EXPECT_TRUE(site.ranges().empty());

    // A working proxy second in the list: the download goes through it and
    // the choice is written to the configuration.
    test::LoopbackServer forward;
    forward.http().Get(R"(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        httplib::Client upstream("127.0.0.1", server.port());
        auto reply = upstream.Get(req.target.substr(req.target.find('/', 7)).c_str());
        res.set_content(reply ? reply->body : std::string(), "text/html");
    });
    ASSERT_GT(forward.start(), 0);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Under the lock the second listed proxy becomes the forwarder, so the second attempt
        // succeeds.
        proxies[1] = {"127.0.0.1", forward.port()};
    }
    ui.waitTexts.clear();
    outcome = w.online().downloadDraws();
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(ui.waitTexts.back(),
              head + format("Попытка 2, proxy 127.0.0.1 : %d", forward.port()));
    // The working proxy's port and the automatic mode are saved in the configuration.
    IniFile ini(dir.file("Pentad.ini"));
    EXPECT_EQ(ini.readInt("PROXY", "ProxyPort", 0), forward.port());
    EXPECT_EQ(ini.readInt("PROXY", "ProxyMode", 0), 1);
    // The client lets go of its connections before the proxy stops.
    ws.reset();
}

// Mode 1 without a list service address ends with one message, no added draws and no request to
// the site.
TEST_F(DrawDownloadTest, AutomaticModeWithoutAServiceFindsNoProxy) {
    dir.write("Pentad.ini", "[PROXY]\r\nProxyMode=1\r\n");
    site.newest = 20240302;
    Workspace& w = open(20240302);
    DownloadOutcome outcome = w.online().downloadDraws();
    EXPECT_EQ(outcome.added, 0);
    EXPECT_TRUE(outcome.failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Ошибка получения списка proxy-серверов!\r\r"
              "Не найдено ни одного proxy-сервера с заданными параметрами");
    EXPECT_TRUE(site.ranges().empty());
}

// The site holds two days, so a full download gives four records.
TEST_F(DrawDownloadTest, StartUpModesAndLoadOnly) {
    site.newest = 20160802;
    Workspace& w = open(20160802);
    // Mode 0 asks; No leaves the archive alone.
    w.online().startupDownload();
    // No Yes is queued for the first question, so it is declined and no range is asked for.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Подтверждение");
    EXPECT_EQ(ui.questions[0].text,
              "Обновить список тиражей?\r\rДля выполнения обновления необходимо действующее "
              "подключение к сети Интернет.");
    EXPECT_TRUE(site.ranges().empty());
    // With Yes queued the second start downloads both days.
    ui.answerNext(true);
    w.online().startupDownload();
    EXPECT_EQ(w.archive().count(), 4);
    // Mode 2 never downloads; mode 1 does without asking.
    w.online().setDownloadOnStart(2);
    w.online().startupDownload();
    EXPECT_EQ(site.ranges().size(), 1u);
    w.online().setDownloadOnStart(1);
    w.online().startupDownload();
    EXPECT_EQ(site.ranges().size(), 2u);
    // Mode 1 asked nothing, so the two questions are the ones from mode 0. The mode was saved to
    // the form file.
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(IniFile(dir.file("Pentad.frm")).readInt("TFormMain", "DownloadDrawsOnStart", -1), 1);

    // A prefetch word without loadonly neither downloads nor ends the start.
    EXPECT_FALSE(w.online().startupLoadOnly({"fullrefresh"}).ends);
    EXPECT_EQ(site.ranges().size(), 2u);
    // loadonly with any prefix and case downloads and ends the start, here without failure.
    OnlineServices::LoadOnly run = w.online().startupLoadOnly({"/LOADONLY"});
    EXPECT_TRUE(run.ends);
    EXPECT_FALSE(run.failed);
    EXPECT_EQ(site.ranges().size(), 3u);
    // loadonly followed by a prefetch word downloads but lets the start go on.
    EXPECT_FALSE(w.online().startupLoadOnly({"--loadonly", "fullrecreate"}).ends);
    EXPECT_EQ(site.ranges().size(), 4u);
    // An unreachable site: the batch run fails once the retry is declined.
    w.online().overrideResultsSite("http://127.0.0.1:" + std::to_string(test::closedPort()));
    // The unreachable site fails and the retry question is declined, so the run ends and reports
    // failure.
    run = w.online().startupLoadOnly({"loadonly"});
    EXPECT_TRUE(run.ends);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(ui.questions.back().text.rfind("Ошибка загрузки архива тиражей с сайта: ", 0), 0u);
}

}  // namespace
}  // namespace pentad

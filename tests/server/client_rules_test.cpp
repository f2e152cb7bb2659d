// SPDX-License-Identifier: GPL-3.0-or-later
// What the catalogue holds each client to, handled without sockets: a mail
// address belongs to one installation, each requester learns which entries
// are its own, texts carry no control characters, a download counts once per
// installation and day, and floods of publications, ratings and downloads
// from one address or one installation are refused and logged in a digest.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "server/server_texts.h"
#include "shell/error.h"

namespace pentad::server::test {
namespace {

namespace element = catalogue::element;
using catalogue::ListFilter;

class ClientRules : public CatalogueFixture {
protected:
    // Limits of `perHour` publications, ratings and downloads, on a steady
    // clock the test moves; the log lines are kept.
    void limit(int perHour) {
        ClientLimitSettings settings;
        for (RateLimit& l : settings.limits) {
            l = {static_cast<double>(perHour), 3600};
        }
        service->setLimits(
            settings, [this](const std::string& line) { logLines.push_back(line); },
            [this] { return steady; });
    }

    // The refusal text; "" when the request went through.
    std::string error(std::string_view path, const Form& form, const Caller& caller) {
        auto rows = catalogue::readReply(service->handle(path, form.body(), caller).body);
        return rows.size() == 1 ? rows[0].error() : "(" + std::to_string(rows.size()) + " rows)";
    }

    static Identity installation(int n) {
        Identity who = bob();
        who.hwdid = "hw-" + std::to_string(n);
        who.mail = "user" + std::to_string(n) + "@example.org";
        return who;
    }
    static catalogue::ScriptPublication scenario(const std::string& title) {
        catalogue::ScriptPublication p;
        p.title = title;
        p.script = "NUMS;1";
        return p;
    }

    double steady = 1000;
    std::vector<std::string> logLines;
};

TEST_P(ClientRules, AMailBelongsToTheInstallationThatFirstPublishedWithIt) {
    int id = publish(alice(), "Настоящий");
    Identity forger = bob();
    forger.mail = "ALICE@example.org ";
    const std::string taken = format(texts::kMailTaken, std::string("ALICE@example.org"));

    EXPECT_EQ(refusal(catalogue::kScriptPutPath,
                      catalogue::scriptPutForm(scenario("Поддельный"), forger)),
              taken);
    EXPECT_EQ(refusal(catalogue::kScriptRatePath, catalogue::scriptRateForm(id, 5, "", forger)),
              taken);
    catalogue::SystemPublication s;
    s.nums = 6;
    s.title = "Поддельная система";
    s.csize = 1;
    s.clist = "1 2 3 4 5";
    EXPECT_EQ(refusal(catalogue::kSystemPutPath, catalogue::systemPutForm(s, forger, false)),
              taken);
    // the same person on a second computer is another installation too
    EXPECT_EQ(refusal(catalogue::kScriptRatePath,
                      catalogue::scriptRateForm(id, 5, "", aliceElsewhere())),
              format(texts::kMailTaken, alice().mail));
    // listing with any mail is no claim; its owner goes on as before
    EXPECT_EQ(ids(forger).size(), 1u);
    EXPECT_EQ(rate(bob(), id, 4), 0);
    EXPECT_GT(publish(alice(), "Второй"), id);

    // the list tells each requester its own entries, whatever the mail says
    for (const ReplyRow& row : list(alice(), ListFilter::All)) {
        EXPECT_EQ(row.field(element::kOwn), "1");
    }
    for (const Identity& other : {bob(), forger}) {
        for (const ReplyRow& row : list(other, ListFilter::All)) {
            EXPECT_EQ(row.field(element::kOwn), "0");
        }
        EXPECT_TRUE(ids(other, ListFilter::Mine).empty());
    }
    ASSERT_TRUE(post(catalogue::kSystemPutPath, catalogue::systemPutForm(s, bob(), false))
                    .size() == 1);
    EXPECT_EQ(post(catalogue::kSystemListPath, catalogue::systemListForm(bob()))[0].field(
                  element::kOwn),
              "1");
    EXPECT_EQ(post(catalogue::kSystemListPath, catalogue::systemListForm(alice()))[0].field(
                  element::kOwn),
              "0");
}

TEST_P(ClientRules, TextFieldsRefuseControlCharacters) {
    struct Case {
        std::string_view path;
        Form form;
        std::string field;
    };
    auto withTitle = [](std::string title) {
        catalogue::ScriptPublication p = scenario(title);
        return catalogue::scriptPutForm(p, alice());
    };
    Identity bell = alice();
    bell.name = "Алиса\a";
    Identity escape = alice();
    escape.mail = "alice@example.org\x1b[2J";
    catalogue::ScriptPublication descr = scenario("Описание");
    descr.descr = "строка\x1b]0;чужой заголовок\a";
    catalogue::ScriptPublication text = scenario("Текст");
    text.script = "NUMS;1\x7f";
    catalogue::SystemPublication system;
    system.nums = 6;
    system.title = "Система\x9b";   // a C1 control character written as one byte
    system.csize = 1;
    system.clist = "1 2 3 4 5";
    catalogue::SystemPublication c1 = system;
    c1.title = "Система";
    c1.descr = "\xc2\x9b" "31m";   // U+009B, the C1 CSI
    const Case cases[] = {
        {catalogue::kScriptPutPath, withTitle("Заголовок\tс табуляцией"), "scr_title"},
        {catalogue::kScriptPutPath, withTitle("Две\r\nстроки"), "scr_title"},
        {catalogue::kScriptPutPath, catalogue::scriptPutForm(scenario("Имя"), bell), "cl_name"},
        {catalogue::kScriptListPath, catalogue::scriptListForm(1, escape), "cl_mail"},
        {catalogue::kScriptPutPath, catalogue::scriptPutForm(descr, alice()), "scr_descr"},
        {catalogue::kScriptPutPath, catalogue::scriptPutForm(text, alice()), "scr_script"},
        {catalogue::kScriptRatePath, catalogue::scriptRateForm(1, 3, "ок\x1b[0m", alice()),
         "rate_notes"},
        {catalogue::kScriptTitlePath, catalogue::scriptTitleForm(0, "Звонок\a"), "scr_title"},
        {catalogue::kSystemPutPath, catalogue::systemPutForm(c1, alice(), false), "descr"},
    };
    publish(bob(), "Есть что оценить");
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.path, c.form), format(texts::kControlCharacters, c.field)) << c.field;
    }
    EXPECT_EQ(refusal(catalogue::kSystemPutPath,
                      catalogue::systemPutForm(system, alice(), false)),
              format(texts::kNotUtf8, std::string("title")));

    // several lines and tabs where a field holds several lines
    catalogue::ScriptPublication lines = scenario("Многострочный");
    lines.descr = "первая\r\nвторая\tс табуляцией";
    lines.script = "NUMS;1\r\n\tSUMS;2";
    EXPECT_GT(answer(catalogue::kScriptPutPath, catalogue::scriptPutForm(lines, alice()),
                     element::kScriptNumber),
              0);
    EXPECT_EQ(ids(bob()).size(), 2u);   // nothing refused was stored
}

TEST_P(ClientRules, ADownloadCountsOncePerInstallationAndDay) {
    int id = publish(alice(), "Популярный", true, true);
    Identity who = bob();
    for (int i = 0; i < 200; ++i) {
        post(catalogue::kScriptDataPath, catalogue::scriptDataForm(id, &who));
    }
    EXPECT_EQ(rowOf(bob(), id).field(element::kDownloads), "1");
    Identity other = otherProgram();
    post(catalogue::kScriptDataPath, catalogue::scriptDataForm(id, &other));
    EXPECT_EQ(rowOf(bob(), id).field(element::kDownloads), "2");
    // without an installation, a client address counts once
    for (const char* address : {"192.0.2.7", "192.0.2.7", "192.0.2.8"}) {
        service->handle(catalogue::kScriptDataPath, catalogue::scriptDataForm(id).body(),
                        Caller{address});
    }
    EXPECT_EQ(rowOf(bob(), id).field(element::kDownloads), "4");
    now += 86400;
    post(catalogue::kScriptDataPath, catalogue::scriptDataForm(id, &who));
    ReplyRow row = rowOf(bob(), id);
    EXPECT_EQ(row.field(element::kDownloads), "5");
    EXPECT_EQ(row.field(element::kLastDownload), "2023-11-15 22:13:20");
}

TEST_P(ClientRules, FloodsFromOneAddressOrOneInstallationAreRefused) {
    limit(10);
    const Caller flooder{"198.51.100.1"};
    int refusedPublications = 0;
    for (int i = 0; i < 30; ++i) {
        // a new installation each time: the address's bucket holds
        std::string e = error(catalogue::kScriptPutPath,
                              catalogue::scriptPutForm(scenario("Спам " + std::to_string(i)),
                                                       installation(i)),
                              flooder);
        refusedPublications += e == texts::kTooManyPublications ? 1 : 0;
    }
    EXPECT_EQ(refusedPublications, 20);
    EXPECT_EQ(ids(bob(), ListFilter::All).size(), 10u);

    // forty invented installations rate from one address: ten count
    for (int i = 100; i < 140; ++i) {
        error(catalogue::kScriptRatePath, catalogue::scriptRateForm(1, 5, "", installation(i)),
              flooder);
    }
    EXPECT_EQ(rowOf(bob(), 1).field(element::kRatingCnt), "10");

    // one installation through many addresses: its own bucket holds
    Identity roaming = installation(500);
    int served = 0;
    for (int i = 0; i < 15; ++i) {
        Identity* who = &roaming;
        served += error(catalogue::kScriptDataPath, catalogue::scriptDataForm(2, who),
                        Caller{"203.0.113." + std::to_string(i)})
                      .empty();
    }
    EXPECT_EQ(served, 10);
    EXPECT_EQ(error(catalogue::kScriptDataPath, catalogue::scriptDataForm(2, &roaming),
                    Caller{"203.0.113.99"}),
              texts::kTooManyDownloads);

    // another address is not held back, and the buckets fill again with time
    EXPECT_EQ(error(catalogue::kScriptPutPath,
                    catalogue::scriptPutForm(scenario("Честный"), installation(900)),
                    Caller{"198.51.100.2"}),
              "");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "limits: refused publish 1 from 1 address");
    steady += 360;   // a tenth of the hour: one more of each
    EXPECT_EQ(error(catalogue::kScriptPutPath,
                    catalogue::scriptPutForm(scenario("Спам снова"), installation(901)), flooder),
              "");
    EXPECT_EQ(error(catalogue::kScriptPutPath,
                    catalogue::scriptPutForm(scenario("Спам ещё"), installation(902)), flooder),
              texts::kTooManyPublications);

    // the log: the first refusal at once, the others summed up a minute or
    // more later
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[1],
              "limits: refused download 6 from 6 addresses, publish 20 from 1 address, rate 30 "
              "from 1 address in 360 s");
    error(catalogue::kScriptPutPath,
          catalogue::scriptPutForm(scenario("Спам в ту же минуту"), installation(903)), flooder);
    EXPECT_EQ(logLines.size(), 2u);
    steady += 60;
    service->flushLog();
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines[2], "limits: refused publish 1 from 1 address in 60 s");
}

PENTAD_ON_BOTH_STORES(ClientRules);

TEST(ClientLimitSettings, ReadsTheLimitsOption) {
    auto settings = ClientLimitSettings::parse("publish=5/m,download=0/h");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->describe(), "publish=5/m,rate=20/h,download=0/h");
    EXPECT_EQ(ClientLimitSettings::parse("off")->describe(), "publish=0/h,rate=0/h,download=0/h");
    for (const char* bad : {"publish=5", "publish=5/w", "post=5/h", "publish=-1/h",
                            "publish=5/h,", "publish=x/h", ""}) {
        EXPECT_EQ(ClientLimitSettings::parse(bad).has_value(), std::string(bad).empty()) << bad;
    }
}

}  // namespace
}  // namespace pentad::server::test

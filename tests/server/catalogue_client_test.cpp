// SPDX-License-Identifier: GPL-3.0-or-later
// The program's catalogue client against a catalogue server on a loopback
// port: two installations (data folders) publish, list, rate, hide, download,
// replace and delete scenarios and systems over HTTP.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include <cmath>

#include "app/workspace.h"
#include "online/catalogue_codecs.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_reply.h"
#include "online/catalogue_texts.h"
#include "online/catalogue_requests.h"
#include "online/http_client.h"
#include "online/installation_id.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/shell.h"
#include "support/catalogue_server.h"
#include "support/scripted_user_interface.h"

namespace pentad {
namespace {

using catalogue::ListFilter;

// One installation of the program: its own data folder and configuration.
struct Installation {
    // The workspace is built on this installation's own shell and temporary folder. The catalogue
    // address and identity are then set directly on its catalogue services.
    Installation(const std::string& address, const std::string& name, const std::string& mail)
        : ws(shell, dir.path()) {
        cat().overrideAddress(address);
        cat().setIdentity(name, mail);
    }
    CatalogueServices& cat() { return ws.online().catalogue(); }
    // Converts the filter to the int the service takes. A failed load is recorded as a test
    // failure with the last UI message, and comes back as an empty vector.
    std::vector<tScriptInfo> list(ListFilter filter = ListFilter::AllButHidden) {
        auto rows = cat().loadScriptList(static_cast<int>(filter));
        EXPECT_TRUE(rows.has_value()) << lastError();
        return rows.value_or(std::vector<tScriptInfo>{});
    }
    // Defaults to ListFilter::All, so hidden entries are still found. Returns nullopt when no row
    // has the id.
    std::optional<tScriptInfo> entry(int id, ListFilter filter = ListFilter::All) {
        for (const tScriptInfo& s : list(filter)) {
            if (s.Id == id) {
                return s;
            }
        }
        return std::nullopt;
    }
    // Fills the publication from this installation's identity. The description holds guillemets
    // and a CRLF to check that both survive the round trip. acceptScriptData must pass first, and
    // putScript returns the entry's id, which the tests expect to be above 0.
    int publish(const std::string& title, bool isPublic = true, bool uniApps = false) {
        tScriptData data;
        data.AuthorName = cat().userName();
        data.Lcid = 1049;
        data.Public = isPublic;
        data.UniApps = uniApps;
        data.Title = title;
        data.Descr = "Описание «" + title + "»\r\nвторая строка";
        std::string problem;
        EXPECT_TRUE(cat().acceptScriptData(data, problem)) << problem;
        return cat().putScript(data);
    }
    std::string lastError() const {
        // Returns the most recent message shown through the scripted UI, or an empty string if
        // none was shown.
        return ui.messages.empty() ? std::string() : ui.messages.back().text;
    }

    // Members are constructed in declaration order: shell takes ui, and ws takes shell and dir.
    // Reordering them would hand unconstructed objects to the constructors.
    test::TempDir dir;
    test::ScriptedUserInterface ui;
    Shell shell{ui};
    Workspace ws;
};

class CatalogueClientTest : public ::testing::Test {
protected:
    // Declared before the installations, so its address exists when they are constructed.
    test::LoopbackCatalogue server;
    Installation alice{server.address(), "Алиса", "alice@example.org"};
    Installation bob{server.address(), "Bob", "bob@example.org"};

    void SetUp() override {
        // Gives only Alice a scenario, including an empty middle line. Bob's scenario before any
        // download comes only from his fresh folder.
        ASSERT_TRUE(alice.ws.scenario().ReplaceAll(
            {"FULL:0#FIRST| | | | | | | |первая", "", "FULL:0#FIRST| | | | | | | |вторая"}));
    }
};

TEST_F(CatalogueClientTest, PublishedScenarioTravelsWithItsCyrillicTextsAndOwnership) {
    const int id = alice.publish("Сценарий Алисы");
    ASSERT_GT(id, 0) << alice.lastError();

    std::optional<tScriptInfo> seen = bob.entry(id);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Title, "Сценарий Алисы");
    EXPECT_EQ(seen->Descr, "Описание «Сценарий Алисы»\r\nвторая строка");
    EXPECT_EQ(seen->AuthorName, "Алиса");
    EXPECT_EQ(seen->AuthorMail, "alice@example.org");
    // The language id set by publish comes back unchanged.
    EXPECT_EQ(seen->Lcid, 1049);
    EXPECT_TRUE(seen->Public);
    // For a reader who is not the publisher, Mine and MineCompatible are false; Compatible is true
    // because both run the same program.
    EXPECT_FALSE(seen->Mine);
    EXPECT_TRUE(seen->Compatible);
    EXPECT_FALSE(seen->MineCompatible);
    EXPECT_GT(seen->Created, 40000.0);

    std::optional<tScriptInfo> own = alice.entry(id);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->Mine && own->MineCompatible);

    // every filter mode is understood; "mine" splits the two users
    for (int f = catalogue::kFirstFilter; f <= catalogue::kLastFilter; ++f) {
        EXPECT_TRUE(bob.cat().loadScriptList(f).has_value()) << f;
    }
    EXPECT_EQ(alice.list(ListFilter::Mine).size(), 1u);
    EXPECT_TRUE(bob.list(ListFilter::Mine).empty());
    // Alice's entry counts as new for Bob, who has neither rated nor downloaded it.
    EXPECT_EQ(bob.list(ListFilter::New).size(), 1u);

    // the download replaces Bob's scenario with Alice's lines
    ASSERT_TRUE(bob.cat().downloadScript(id)) << bob.lastError();
    // The whole scenario is compared, including the empty middle line.
    EXPECT_EQ(bob.ws.scenario().lines(), alice.ws.scenario().lines());
    // Bob's download is counted once on the server.
    EXPECT_EQ(bob.entry(id)->Downloads, 1);
}

TEST_F(CatalogueClientTest, RatingHidingAndTheRatingsList) {
    const int id = alice.publish("Оцениваемый");
    ASSERT_GT(id, 0);

    ASSERT_TRUE(bob.cat().rateScript(id, 4, "Хороший сценарий"));
    std::optional<tScriptInfo> rated = bob.entry(id);
    ASSERT_TRUE(rated);
    EXPECT_EQ(rated->RatingYou, 4);
    EXPECT_EQ(rated->RatingCnt, 1);
    EXPECT_NEAR(rated->RatingAvg, 4.0, 1e-9);
    EXPECT_EQ(bob.list(ListFilter::Rated).size(), 1u);
    EXPECT_TRUE(bob.list(ListFilter::Unrated).empty());

    ASSERT_TRUE(alice.cat().rateScript(id, 1, ""));
    // Bob's 4 and Alice's 1 give an average of (4 + 1) / 2 = 2.5.
    EXPECT_NEAR(alice.entry(id)->RatingAvg, 2.5, 1e-9);
    auto rates = bob.cat().loadRates(id);
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->size(), 2u);
    bool bobsFound = false;
    for (const tScriptRate& r : *rates) {
        if (r.Name == "Bob") {
            bobsFound = true;
            EXPECT_EQ(r.Rate, 4);
            EXPECT_EQ(r.Notes, "Хороший сценарий");
            // Each rating also records the name of the program that sent it.
            EXPECT_EQ(r.AppName, "Pentad");
        }
    }
    EXPECT_TRUE(bobsFound);

    // hiding: gone under the default filter, there under "hidden"
    ASSERT_TRUE(bob.cat().rateScript(id, catalogue::kRateHide, ""));
    EXPECT_TRUE(bob.list().empty());
    ASSERT_EQ(bob.list(ListFilter::Hidden).size(), 1u);
    EXPECT_EQ(bob.list(ListFilter::Hidden)[0].RatingYou, -1);
    EXPECT_EQ(alice.list().size(), 1u);
    // removing the mark brings it back
    ASSERT_TRUE(bob.cat().rateScript(id, catalogue::kRateRemove, ""));
    ASSERT_EQ(bob.list().size(), 1u);
    EXPECT_EQ(bob.list()[0].RatingYou, 0);

    // a refused rating shows the rating headline and changes nothing
    bob.ui.messages.clear();
    // id + 100 names no entry, so the server refuses the rating. Exactly one message is shown, and
    // it starts with the rating headline followed by "\r\r".
    EXPECT_FALSE(bob.cat().rateScript(id + 100, 3, ""));
    ASSERT_EQ(bob.ui.messages.size(), 1u);
    EXPECT_EQ(bob.lastError().rfind("Ошибка сохранения оценки online-сценария!\r\r", 0), 0u);
}

TEST_F(CatalogueClientTest, PropertiesChecksTitleTakenAndRequiredFields) {
    ASSERT_GT(alice.publish("Занятое название"), 0);
    tScriptData data;
    data.AuthorName = "Bob";
    std::string problem;
    // A title of spaces alone counts as missing.
    data.Title = "   ";
    EXPECT_FALSE(bob.cat().acceptScriptData(data, problem));
    EXPECT_EQ(problem, texts::kTitleRequired);
    // The surrounding spaces are ignored when the title is compared, so this still matches the
    // title Alice published.
    data.Title = " Занятое название ";
    EXPECT_FALSE(bob.cat().acceptScriptData(data, problem));
    EXPECT_EQ(problem, texts::kTitleTaken);
    data.Title = "Свободное";
    // The author name is checked too: a single space counts as missing.
    data.AuthorName = " ";
    EXPECT_FALSE(bob.cat().acceptScriptData(data, problem));
    EXPECT_EQ(problem, texts::kAuthorRequired);
    data.AuthorName = "Bob";
    EXPECT_TRUE(bob.cat().acceptScriptData(data, problem));
}

TEST_F(CatalogueClientTest, OnlyThePublishingInstallationReplacesAndDeletes) {
    const int id = alice.publish("Первое");
    ASSERT_GT(id, 0);
    tScriptInfo entry = *alice.entry(id);
    tScriptData data;
    data.Id = entry.Id;
    data.AuthorName = entry.AuthorName;
    data.Lcid = entry.Lcid;
    data.Public = entry.Public;
    data.Title = "Второе";
    data.Descr = entry.Descr;
    // putScript with an existing Id replaces that entry and returns the same id.
    EXPECT_EQ(alice.cat().putScript(data), id);
    EXPECT_EQ(bob.entry(id)->Title, "Второе");

    // the same person on another computer may not delete it
    Installation laptop(server.address(), "Алиса", "alice@example.org");
    EXPECT_FALSE(laptop.cat().deleteScript(data));
    EXPECT_EQ(laptop.lastError().rfind("Ошибка удаления online-сценария из базы данных!\r\r", 0),
              0u);
    EXPECT_FALSE(bob.cat().deleteScript(data));
    // Bob's refused delete leaves the entry in place.
    EXPECT_TRUE(bob.entry(id).has_value());

    EXPECT_TRUE(alice.cat().deleteScript(data)) << alice.lastError();
    EXPECT_FALSE(bob.entry(id).has_value());
}

// Alice publishes one entry bound to Pentad and one marked for all programs. A client sending
// another appId may see both but download only the universal one.
TEST_F(CatalogueClientTest, AnotherProgramDownloadsOnlyUniversalEntries) {
    const int bound = alice.publish("Только Pentad");
    const int universal = alice.publish("Для всех", true, true);
    ASSERT_GT(bound, 0);
    ASSERT_GT(universal, 0);
    catalogue::Identity other = bob.cat().identity();
    other.appId = "{0D1C2B3A-0000-4000-8000-000000000001}";
    // Built directly with a plain HTTP POST transport and the changed identity, bypassing the
    // workspace's catalogue services.
    CatalogueClient client(server.address(), other,
                           [](const std::string& a, const std::string& b) {
                               return httpPostBody(a, b);
                           });
    for (const tScriptInfo& s : client.scriptList(static_cast<int>(ListFilter::All))) {
        // Compatible is true only for the entry published with uniApps set.
        EXPECT_EQ(s.Compatible, s.Id == universal) << s.Title;
    }
    EXPECT_FALSE(client.scriptText(universal).empty());
    // Downloading the bound entry throws Error instead of returning text.
    EXPECT_THROW(client.scriptText(bound), Error);
}

TEST(CatalogueClientBlank, ABlankDownloadLeavesTheScenarioAsItWas) {
    // a server of another make that answers a blank "<script>"
    httplib::Server blank;
    // Every path gets a script made of whitespace only.
    blank.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<result><row><script>" + catalogue::base64Encode(" \r\n ") +
                            "</script></row></result>",
                        "text/plain");
    });
    const int port = blank.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { blank.listen_after_bind(); });
    {
        Installation bob("http://127.0.0.1:" + std::to_string(port), "Bob", "bob@example.org");
        ASSERT_TRUE(bob.ws.scenario().ReplaceAll({"FULL:0#FIRST| | | | | | | |своё"}));
        // The blank script is rejected. The existing scenario line stays as it was, and no message
        // is shown.
        EXPECT_FALSE(bob.cat().downloadScript(7));
        ASSERT_EQ(bob.ws.scenario().count(), 1);
        EXPECT_EQ(bob.ws.scenario().lines()[0], "FULL:0#FIRST| | | | | | | |своё");
        EXPECT_TRUE(bob.ui.messages.empty());
    }
    blank.stop();
    serving.join();
}

TEST_F(CatalogueClientTest, WithoutAnAddressNothingIsSent) {
    // An empty address leaves the installation with no server. client() throws, and loading a list
    // returns nullopt instead of sending a request.
    Installation idle("", "X", "x@example.org");
    EXPECT_FALSE(idle.cat().hasAddress());
    EXPECT_THROW(idle.cat().client(), Error);
    EXPECT_FALSE(idle.cat().loadScriptList(1).has_value());
}

// ---- systems ----

class SystemsExchangeTest : public CatalogueClientTest {
protected:
    // CSize 3 matches the three lines of CList. The lines have no trailing CRLF, which the
    // downloaded file gains.
    tSystemData sample() {
        tSystemData d;
        d.Info.Id = 0;
        d.Info.Nums = 6;
        d.Info.Olap = 0;
        d.Info.CSize = 3;
        d.Info.Title = "Система Алисы";
        d.Info.Author = "Алиса";
        d.Info.OwnerMail = "alice@example.org";
        d.Info.Descr = "Три линии";
        d.Info.URL = "http://example.org/система";
        d.CList = "01 02 03 04 05\r\n01 02 03 04 06\r\n02 03 04 05 06";
        return d;
    }
    // Searches this installation's system list for the id. A missing id is reported as a test
    // failure and returns a default-built tSystemInfo.
    tSystemInfo listed(Installation& who, int id) {
        auto list = who.cat().LoadSystemList();
        EXPECT_TRUE(list) << who.lastError();
        for (const tSystemInfo& s : list.value_or(std::vector<tSystemInfo>{})) {
            if (s.Id == id) {
                return s;
            }
        }
        ADD_FAILURE() << "system " << id << " not listed";
        return {};
    }
};

TEST_F(SystemsExchangeTest, PublishListDownloadAndDelete) {
    // An empty catalogue still lists one placeholder row, with Id -1 and the kSystemListEmpty
    // title.
    auto empty = bob.cat().LoadSystemList();
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->size(), 1u);
    EXPECT_EQ((*empty)[0].Id, -1);
    EXPECT_EQ((*empty)[0].Title, texts::kSystemListEmpty);

    const int id = alice.cat().PutSystem(sample(), false);
    ASSERT_GT(id, 0) << alice.lastError();
    tSystemInfo s = listed(bob, id);
    EXPECT_EQ(s.Title, "Система Алисы");
    EXPECT_EQ(s.Author, "Алиса");
    EXPECT_EQ(s.URL, "http://example.org/система");
    EXPECT_EQ(s.CSize, 3);
    EXPECT_EQ(s.Nums, 6);
    EXPECT_TRUE(alice.cat().ownSystem(listed(alice, id)));
    EXPECT_FALSE(bob.cat().ownSystem(s));
    EXPECT_FALSE(bob.cat().systemDownloaded(s));

    ASSERT_TRUE(bob.cat().DownloadSystem(s)) << bob.lastError();
    EXPECT_TRUE(bob.cat().systemDownloaded(s));
    EXPECT_TRUE(bob.cat().systemCurrent(s));
    // The file in Bob's folder holds the three lines as sent, each ending in CRLF.
    EXPECT_EQ(readFileBytes(SystemFileName(bob.ws.folder(), s)),
              "01 02 03 04 05\r\n01 02 03 04 06\r\n02 03 04 05 06\r\n");

    // someone else's delete is refused; the owner's goes through
    tSystemData gone;
    gone.Info = s;
    // A delete returns -1 when refused and 0 when done; the entry stays until the owner deletes
    // it.
    EXPECT_EQ(bob.cat().PutSystem(gone, true), -1);
    EXPECT_EQ(listed(alice, id).Id, id);
    EXPECT_EQ(alice.cat().PutSystem(gone, true), 0);
    EXPECT_EQ((*bob.cat().LoadSystemList())[0].Id, -1);
}

TEST_F(SystemsExchangeTest, AShortListIsRefusedAndLeavesNoFile) {
    const int id = alice.cat().PutSystem(sample(), false);
    ASSERT_GT(id, 0);
    tSystemInfo s = listed(bob, id);
    // The server still sends three lines, so the download fails on the count. No file is written.
    s.CSize = 4;   // the list the server sends is one line short of this
    EXPECT_FALSE(bob.cat().DownloadSystem(s));
    // The message is the download headline with the id, followed by kSystemCountMismatch filled
    // with 3 and 4.
    EXPECT_EQ(bob.lastError(), format("Ошибка загрузки системы #%d!\r\r", id) +
                                   format(texts::kSystemCountMismatch, 3, 4));
    EXPECT_FALSE(fileExists(SystemFileName(bob.ws.folder(), s)));
}

TEST_F(SystemsExchangeTest, AFileWithTheCreationTimeIsNotFetchedAgain) {
    const int id = alice.cat().PutSystem(sample(), false);
    ASSERT_GT(id, 0);
    tSystemInfo s = listed(bob, id);
    ASSERT_TRUE(bob.cat().DownloadSystem(s));
    EXPECT_EQ(listed(bob, id).Downloads, 1);
    // a refresh with the file's time equal to Created fetches nothing
    EXPECT_EQ(listed(bob, id).Downloads, 1);

    // a file with another time is fetched again at once
    const std::string path = SystemFileName(bob.ws.folder(), s);
    // Sets both file times to a fixed value other than Created, so the file no longer counts as
    // current.
    struct utimbuf old {};
    old.actime = old.modtime = 1000000000;
    ASSERT_EQ(::utime(path.c_str(), &old), 0);
    EXPECT_FALSE(bob.cat().systemCurrent(s));
    // Only refreshes the list; the refresh itself fetches the stale file again.
    listed(bob, id);
    EXPECT_TRUE(bob.cat().systemCurrent(s));
    // the same installation's downloads count once a day
    EXPECT_EQ(listed(bob, id).Downloads, 1);
}

// ---- the identifier each server gets ----

// What one server's operator learns of an installation lets him act as its
// user on no other server.
TEST(InstallationIds, EachServerGetsItsOwnIdentifier) {
    // Two servers on separate ports, to check that each receives a different identifier from the
    // same installation.
    test::LoopbackCatalogue first;
    test::LoopbackCatalogue second;
    Installation alice{first.address(), "Алиса", "alice@example.org"};
    Installation bob{first.address(), "Bob", "bob@example.org"};
    const std::string aliceAtFirst = alice.cat().identity().hwdid;
    EXPECT_NE(aliceAtFirst, bob.cat().identity().hwdid);
    // The identifier is 64 characters long, the same length as the hex digest checked below.
    EXPECT_EQ(aliceAtFirst.size(), 64u);
    // the same server under another spelling of its address
    alice.cat().overrideAddress(first.address() + "/");
    EXPECT_EQ(alice.cat().identity().hwdid, aliceAtFirst);
    alice.cat().overrideAddress(second.address());
    const std::string aliceAtSecond = alice.cat().identity().hwdid;
    EXPECT_NE(aliceAtSecond, aliceAtFirst);
    ASSERT_TRUE(alice.ws.scenario().ReplaceAll({"FULL:0#FIRST| | | | | | | |x"}));
    const int id = alice.publish("На втором сервере");
    ASSERT_GT(id, 0) << alice.lastError();

    // the first server's operator replays Alice's identity there on the second
    catalogue::Identity stolen = alice.cat().identity();
    stolen.hwdid = aliceAtFirst;
    catalogue::ScriptPublication p;
    p.id = id;
    p.title = "На втором сервере";
    httplib::Client client("127.0.0.1", std::stoi(second.address().substr(17)));
    auto res = client.Post(std::string(catalogue::kScriptPutPath).c_str(),
                           catalogue::scriptDeleteForm(p, stolen).body(),
                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    // The server answers with an error row. The entry stays and is still Alice's.
    EXPECT_NE(catalogue::readReply(res->body).at(0).error(), "");
    EXPECT_TRUE(alice.entry(id).has_value());
    EXPECT_TRUE(alice.entry(id)->Mine);
}

// A data folder of an earlier version sent one identifier everywhere; the
// server it was set up with keeps getting it, so what was published there
// stays its own.
TEST(InstallationIds, AnEarlierFolderKeepsItsIdentifierForItsServer) {
    // Only the first server (old) receives the earlier identifier; the other must get the derived
    // one.
    test::LoopbackCatalogue old;
    test::LoopbackCatalogue other;
    const std::string earlier = "{0A1B2C3D-0000-4000-8000-00000000E001}";
    catalogue::Identity before{std::string(catalogue::kPentadAppId), "1.0.0.0", earlier, "Алиса",
                               "alice@example.org", 1049};
    catalogue::ScriptPublication p;
    p.title = "Опубликован прежней версией";
    p.script = "FULL:0#FIRST| | | | | | | |x";
    // Publishes straight through the server's handler with the earlier identity, before Alice's
    // installation exists.
    ASSERT_EQ(old.service().handle(catalogue::kScriptPutPath,
                                   catalogue::scriptPutForm(p, before).body())
                  .status,
              200);

    Installation alice{old.address(), "Алиса", "alice@example.org"};
    // Writing InstallationId and CatalogueServer to the ini file makes the folder look like one
    // from an earlier version, set up with the old server.
    alice.ws.ini().writeString("ONLINE", "InstallationId", earlier);
    alice.ws.ini().writeString("ONLINE", "CatalogueServer", old.address());
    EXPECT_EQ(alice.cat().identity().hwdid, earlier);
    std::vector<tScriptInfo> mine = alice.list(ListFilter::Mine);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_TRUE(mine[0].MineCompatible);
    // legacyServers lists only the server the earlier identifier belongs to.
    EXPECT_EQ(alice.cat().legacyServers(), std::vector<std::string>{old.address()});

    // any other server gets the derived identifier, never the earlier one
    alice.cat().overrideAddress(other.address());
    EXPECT_NE(alice.cat().identity().hwdid, earlier);
    // Any other server gets perServerId over the stored InstallationSecret and that server's
    // address.
    EXPECT_EQ(alice.cat().identity().hwdid,
              perServerId(alice.ws.ini().readString("ONLINE", "InstallationSecret", ""),
                          other.address()));
    // unless the user says he published there with it too
    alice.cat().keepEarlierId(other.address() + "/");
    EXPECT_EQ(alice.cat().identity().hwdid, earlier);

    // a new folder has no earlier identifier to keep
    Installation fresh{old.address(), "Bob", "bob@example.org"};
    // A fresh folder has no earlier identifier, so keepEarlierId throws and no legacy server is
    // listed.
    EXPECT_THROW(fresh.cat().keepEarlierId(old.address()), Error);
    EXPECT_TRUE(fresh.cat().legacyServers().empty());
}

TEST(InstallationIds, ServerAddressesAreComparedAsServers) {
    // Surrounding spaces are trimmed, the scheme and host are lowercased, and the default port (80
    // for http, 443 for https) and the trailing slash are dropped.
    EXPECT_EQ(normalizedServerAddress(" HTTP://Club.Example.ORG:80/ "), "http://club.example.org");
    EXPECT_EQ(normalizedServerAddress("https://club.example.org:443/cat/"),
              "https://club.example.org/cat");
    // A non-default port is kept, and the path keeps its case.
    EXPECT_EQ(normalizedServerAddress("https://club.example.org:8443/Cat"),
              "https://club.example.org:8443/Cat");
    // The result depends on both the secret and the address, so changing either gives a different
    // identifier.
    EXPECT_NE(perServerId("secret", "http://a.example"), perServerId("secret", "http://b.example"));
    EXPECT_NE(perServerId("secret", "http://a.example"), perServerId("other", "http://a.example"));
    // RFC 4231, test case 2
    EXPECT_EQ(perServerId("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

}  // namespace
}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
// The stores behind the catalogue: kept across restarts and connections,
// holding no installation identifier in clear, and refusing databases they
// cannot use. The SQLite file is made for its owner only and older files are
// brought to the current schema.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "catalogue_fixture.h"
#include "server/installation_keys.h"
#include "server/pg_db.h"
#include "server/server_texts.h"
#include "shell/error.h"

namespace pentad::server::test {
namespace {

namespace element = catalogue::element;

using StoreLifetime = CatalogueFixture;

catalogue::SystemPublication sixNumbers() {
    catalogue::SystemPublication s;
    s.nums = 6;
    s.title = "Шесть";
    s.csize = 1;
    s.clist = "1 2 3 4 5";
    return s;
}

TEST_P(StoreLifetime, CatalogueSurvivesARestart) {
    int id = publish(alice(), "Постоянный");
    rate(bob(), id, 4, "ок");
    post(catalogue::kScriptDataPath, catalogue::scriptDataForm(id));
    post(catalogue::kSystemPutPath, catalogue::systemPutForm(sixNumbers(), alice(), false));

    open();
    ReplyRow row = rowOf(bob(), id);
    EXPECT_EQ(row.base64Field(element::kTitle), "Постоянный");
    EXPECT_EQ(row.field(element::kRatingYou), "4");
    EXPECT_EQ(row.field(element::kDownloads), "1");
    EXPECT_EQ(rowOf(alice(), id).field(element::kOwn), "1");
    EXPECT_EQ(post(catalogue::kSystemListPath, catalogue::systemListForm(bob())).size(), 1u);
    EXPECT_EQ(publish(alice(), "Следующий"), id + 1);
    // the mail stays with the installation that first published with it
    Identity thief = bob();
    thief.mail = alice().mail;
    EXPECT_EQ(refusal(catalogue::kScriptRatePath, catalogue::scriptRateForm(id, 5, "", thief)),
              format(texts::kMailTaken, alice().mail));
}

TEST_P(StoreLifetime, ListFollowsWritesOfAnotherConnection) {
    int id = publish(alice(), "Первый");
    EXPECT_EQ(ids(bob()).size(), 1u);   // the list is now kept ready
    {
        std::unique_ptr<CatalogueStore> second = stores.open();
        RatingRecord rating;
        rating.rate = 5;
        std::string rater = InstallationKeys(second->installationSalt()).keyOf(bob().hwdid);
        ASSERT_TRUE(second->setRate(id, rater, rating));
    }
    ReplyRow row = rowOf(bob(), id);
    EXPECT_EQ(row.field(element::kRatingAvg), "5.000");
    EXPECT_EQ(row.field(element::kRatingYou), "5");
}

// Every byte the store keeps, as text: the SQLite file with its journal,
// or every row of every table of the PostgreSQL database.
std::string everythingStored(const StoreFactory& stores) {
    std::string out;
    if (stores.kind() == StoreKind::Sqlite) {
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream in(stores.address() + suffix, std::ios::binary);
            out += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return out;
    }
    PgConnection c(stores.address(), {});
    PgResult tables = c.exec(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public'");
    EXPECT_GE(tables.rows(), 8);
    for (int i = 0; i < tables.rows(); ++i) {
        PgResult rows = c.exec("SELECT t::text FROM " + tables.text(i, 0) + " t");
        for (int r = 0; r < rows.rows(); ++r) {
            out += rows.text(r, 0) + "\n";
        }
    }
    return out;
}

TEST_P(StoreLifetime, KeepsNoInstallationIdentifierInClear) {
    Identity carol = otherProgram();
    int id = publish(alice(), "Тайна установки", true, true);
    rate(bob(), id, 3, "заметка");
    rate(carol, id, catalogue::kRateHide);
    post(catalogue::kScriptDataPath, catalogue::scriptDataForm(id, &carol));
    post(catalogue::kSystemPutPath, catalogue::systemPutForm(sixNumbers(), bob(), false));
    store.reset();   // everything on disk

    std::string stored = everythingStored(stores);
    ASSERT_NE(stored.find("alice@example.org"), std::string::npos);   // the dump is real
    for (const Identity& who : {alice(), bob(), carol}) {
        EXPECT_EQ(stored.find(who.hwdid), std::string::npos) << who.hwdid;
    }
}

PENTAD_ON_BOTH_STORES(StoreLifetime);

TEST(SqliteStoreFile, RefusesFilesItCannotUse) {
    pentad::test::TempDir dir;
    dir.write("junk.sqlite", std::string(4096, 'j'));
    EXPECT_THROW(SqliteCatalogueStore(dir.file("junk.sqlite")), StoreError);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("newer.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    try {
        SqliteCatalogueStore store(dir.file("newer.sqlite"));
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer server"), std::string::npos);
    }
    EXPECT_THROW(SqliteCatalogueStore(dir.file("no-such-folder/x.sqlite")), StoreError);
}

TEST(SqliteStoreFile, IsMadeForItsOwnerOnly) {
    pentad::test::TempDir dir;
    SqliteCatalogueStore store(dir.file("club.sqlite"));
    CatalogueService service(store);
    catalogue::ScriptPublication p;
    p.title = "Запись";
    p.script = "NUMS;1";
    service.handle(catalogue::kScriptPutPath, catalogue::scriptPutForm(p, alice()).body());
    for (const char* name : {"club.sqlite", "club.sqlite-wal", "club.sqlite-shm"}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0077, 0u) << name;
    }
}

// A catalogue file of the first schema, as an earlier server left it.
void writeSchemaOneFile(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* sql = R"sql(
CREATE TABLE scripts(id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL,
    title_key TEXT NOT NULL UNIQUE, descr TEXT NOT NULL, author_name TEXT NOT NULL,
    author_mail TEXT NOT NULL, owner_hwdid TEXT NOT NULL, lcid INTEGER NOT NULL,
    app_id TEXT NOT NULL, app_ver TEXT NOT NULL, uniapps INTEGER NOT NULL,
    publics INTEGER NOT NULL, created INTEGER NOT NULL, downloads INTEGER NOT NULL DEFAULT 0,
    last_download INTEGER NOT NULL DEFAULT 0, rating_sum INTEGER NOT NULL DEFAULT 0,
    rating_count INTEGER NOT NULL DEFAULT 0);
CREATE INDEX scripts_by_created ON scripts(created DESC, id DESC);
CREATE TABLE script_texts(script_id INTEGER PRIMARY KEY REFERENCES scripts(id) ON DELETE CASCADE,
    body TEXT NOT NULL);
CREATE TABLE script_rates(script_id INTEGER NOT NULL REFERENCES scripts(id) ON DELETE CASCADE,
    rater TEXT NOT NULL, rate INTEGER NOT NULL CHECK (rate BETWEEN -1 AND 5 AND rate <> 0),
    rater_name TEXT NOT NULL, app_id TEXT NOT NULL, app_ver TEXT NOT NULL, notes TEXT NOT NULL,
    created INTEGER NOT NULL, PRIMARY KEY (rater, script_id)) WITHOUT ROWID;
CREATE INDEX script_rates_by_script ON script_rates(script_id, rate);
CREATE TABLE systems(id INTEGER PRIMARY KEY AUTOINCREMENT, clen INTEGER NOT NULL,
    nums INTEGER NOT NULL, olap INTEGER NOT NULL, csize INTEGER NOT NULL, title TEXT NOT NULL,
    descr TEXT NOT NULL, clist TEXT NOT NULL, url TEXT NOT NULL, author_name TEXT NOT NULL,
    owner_mail TEXT NOT NULL, owner_hwdid TEXT NOT NULL, lcid INTEGER NOT NULL,
    app_id TEXT NOT NULL, app_ver TEXT NOT NULL, created INTEGER NOT NULL,
    downloads INTEGER NOT NULL DEFAULT 0, last_download INTEGER NOT NULL DEFAULT 0);
INSERT INTO scripts(title, title_key, descr, author_name, author_mail, owner_hwdid, lcid, app_id,
    app_ver, uniapps, publics, created, rating_sum, rating_count) VALUES
    ('Старый', 'СТАРЫЙ', '', 'Алиса', 'Alice@Example.org', 'hw-alice', 1049,
     '{A5FC05DF-DED4-478D-ABCC-E6C460379FDB}', '1.0.0.0', 0, 1, 1600000000, 4, 1),
    ('Подделка', 'ПОДДЕЛКА', '', 'Алиса', 'alice@example.org', 'hw-mallory', 1049,
     '{A5FC05DF-DED4-478D-ABCC-E6C460379FDB}', '1.0.0.0', 0, 1, 1600000100, 0, 0);
INSERT INTO script_texts VALUES (1, 'NUMS;1'), (2, 'NUMS;2');
INSERT INTO script_rates VALUES (1, 'hw-bob', 4, 'Bob', 'x', '1', '', 1600000200);
PRAGMA user_version = 1;
)sql";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteStoreFile, AFileOfTheFirstSchemaKeepsItsOwnersAndRatings) {
    pentad::test::TempDir dir;
    writeSchemaOneFile(dir.file("old.sqlite"));
    {
        SqliteCatalogueStore store(dir.file("old.sqlite"));
        CatalogueService service(store);
        auto list = [&](const Identity& who) {
            return catalogue::readReply(
                service
                    .handle(catalogue::kScriptListPath, catalogue::scriptListForm(0, who).body())
                    .body);
        };
        auto seenByAlice = list(alice());
        ASSERT_EQ(seenByAlice.size(), 2u);
        EXPECT_EQ(seenByAlice[0].field(element::kOwn), "0");   // the forged entry
        EXPECT_EQ(seenByAlice[1].field(element::kOwn), "1");
        EXPECT_EQ(list(bob())[1].field(element::kRatingYou), "4");

        // the mail went to the installation of its earliest publication
        Identity mallory = bob();
        mallory.hwdid = "hw-mallory";
        mallory.mail = alice().mail;
        catalogue::ScriptPublication p;
        p.title = "Ещё подделка";
        p.script = "NUMS;3";
        auto refused = catalogue::readReply(
            service.handle(catalogue::kScriptPutPath, catalogue::scriptPutForm(p, mallory).body())
                .body);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].error(), format(texts::kMailTaken, alice().mail));
    }
    // closed: everything is in the file itself
    std::ifstream in(dir.file("old.sqlite"), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes.find("hw-alice"), std::string::npos);
    EXPECT_EQ(bytes.find("hw-bob"), std::string::npos);
}

TEST(PostgresStoreDatabase, RefusesWhatItCannotUse) {
    std::string reason;
    std::optional<std::string> address = pentad::test::PostgresCluster::freshDatabase(reason);
    if (!address) {
        GTEST_SKIP() << "PostgreSQL: " << reason;
    }
    {
        PgConnection c(*address, {});
        c.exec("CREATE TABLE catalogue_meta(name TEXT PRIMARY KEY, value TEXT NOT NULL)");
        c.exec("INSERT INTO catalogue_meta VALUES ('schema', '99')");
    }
    try {
        PgCatalogueStore store(*address);
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer server"), std::string::npos);
    }
    // a server that is not there, named with a password that no message shows
    std::string nowhere = "postgresql://pentad:secret-word@127.0.0.1:1/catalogue";
    try {
        PgCatalogueStore store(nowhere);
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot connect to postgresql://pentad@127.0.0.1:1/"),
                  std::string::npos)
            << e.what();
        EXPECT_EQ(std::string(e.what()).find("secret-word"), std::string::npos);
    }
}

}  // namespace
}  // namespace pentad::server::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/pg_store.h"

#include <vector>

#include "server/installation_keys.h"
#include "server/pg_db.h"

namespace pentad::server {

namespace {

// Kept in catalogue_meta; a database with a greater number is refused, one with an equal or
// smaller number is used as it is.
constexpr int64_t kSchemaVersion = 2;
// Held while a server looks at the schema, so that servers started together
// make it once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(5073550121)";

// Run as one multi-statement exec inside the schema transaction. The counters start at 0, so the
// first ids handed out are 1. title_key's uniqueness backs the insert's ON CONFLICT, the CHECK
// lets a mark be -1 or 1 to 5, and the key of download_marks allows one mark per kind, item,
// downloader and day.
constexpr const char* kSchema = R"sql(
CREATE TABLE catalogue_counters(
    name TEXT PRIMARY KEY,
    value BIGINT NOT NULL
);
INSERT INTO catalogue_counters(name, value)
    VALUES ('script_id', 0), ('system_id', 0), ('scripts_version', 0);
CREATE TABLE scripts(
    id BIGINT PRIMARY KEY,
    title TEXT NOT NULL,
    title_key TEXT NOT NULL UNIQUE,
    descr TEXT NOT NULL,
    author_name TEXT NOT NULL,
    author_mail TEXT NOT NULL,
    owner_hwdid TEXT NOT NULL,
    lcid INTEGER NOT NULL,
    app_id TEXT NOT NULL,
    app_ver TEXT NOT NULL,
    uniapps INTEGER NOT NULL,
    publics INTEGER NOT NULL,
    created BIGINT NOT NULL,
    downloads BIGINT NOT NULL DEFAULT 0,
    last_download BIGINT NOT NULL DEFAULT 0,
    rating_sum BIGINT NOT NULL DEFAULT 0,
    rating_count BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX scripts_by_created ON scripts(created DESC, id DESC);
CREATE TABLE script_texts(
    script_id BIGINT PRIMARY KEY REFERENCES scripts(id) ON DELETE CASCADE,
    body TEXT NOT NULL
);
CREATE TABLE script_rates(
    script_id BIGINT NOT NULL REFERENCES scripts(id) ON DELETE CASCADE,
    rater TEXT NOT NULL,
    rate INTEGER NOT NULL CHECK (rate BETWEEN -1 AND 5 AND rate <> 0),
    rater_name TEXT NOT NULL,
    app_id TEXT NOT NULL,
    app_ver TEXT NOT NULL,
    notes TEXT NOT NULL,
    created BIGINT NOT NULL,
    PRIMARY KEY (rater, script_id)
);
CREATE INDEX script_rates_by_script ON script_rates(script_id, rate);
CREATE TABLE systems(
    id BIGINT PRIMARY KEY,
    clen INTEGER NOT NULL,
    nums INTEGER NOT NULL,
    olap INTEGER NOT NULL,
    csize BIGINT NOT NULL,
    title TEXT NOT NULL,
    descr TEXT NOT NULL,
    clist TEXT NOT NULL,
    url TEXT NOT NULL,
    author_name TEXT NOT NULL,
    owner_mail TEXT NOT NULL,
    owner_hwdid TEXT NOT NULL,
    lcid INTEGER NOT NULL,
    app_id TEXT NOT NULL,
    app_ver TEXT NOT NULL,
    created BIGINT NOT NULL,
    downloads BIGINT NOT NULL DEFAULT 0,
    last_download BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE mail_owners(
    mail_key TEXT PRIMARY KEY,
    owner TEXT NOT NULL,
    since BIGINT NOT NULL
);
CREATE TABLE download_marks(
    kind INTEGER NOT NULL,
    item_id BIGINT NOT NULL,
    downloader TEXT NOT NULL,
    day BIGINT NOT NULL,
    PRIMARY KEY (kind, item_id, downloader, day)
);
CREATE INDEX download_marks_by_day ON download_marks(day);
)sql";

// The order must match the column numbers readScript reads, 0 to 16.
#define SCRIPT_COLUMNS                                                                     \
    "id, title, title_key, descr, author_name, author_mail, owner_hwdid, lcid, app_id, "   \
    "app_ver, uniapps, publics, created, downloads, last_download, rating_sum, rating_count"

// The order must match readSystem's column numbers; clist is left out and read only through
// kSystemList.
#define SYSTEM_COLUMNS                                                                    \
    "id, clen, nums, olap, csize, title, descr, url, author_name, owner_mail, owner_hwdid, " \
    "lcid, app_id, app_ver, created, downloads, last_download"

// The prepared statements, by number.
enum Stmt : int {
    // Each value is an index into statements() and the number in the prepared name "sN", so the
    // enum and the vector must keep the same order; kStatementCount is their size.
    kScriptsVersion,
    kBumpScripts,
    kNextId,
    kAllScripts,
    kFindScript,
    kTitleHolder,
    kInsertScript,
    kUpdateScript,
    kWriteText,
    kDeleteScript,
    kScriptBody,
    kCountScript,
    kRatesOf,
    kLockScript,
    kSetRate,
    kRemoveRate,
    kRateOf,
    kAdjustRatings,
    kRatings,
    kSystems,
    kFindSystem,
    kInsertSystem,
    kUpdateSystem,
    kDeleteSystem,
    kSystemList,
    kCountSystem,
    kMarkDownload,
    kForgetDownloads,
    kClaimMail,
    kMailOwner,
    kStatementCount
};

// Returns the SQL of each statement at its enum index.
std::vector<std::string> statements() {
    std::vector<std::string> s(kStatementCount);
    s[kScriptsVersion] = "SELECT value FROM catalogue_counters WHERE name = 'scripts_version'";
    // taken last in every transaction that takes it, so writers never wait
    // for each other in a circle
    s[kBumpScripts] =
        "UPDATE catalogue_counters SET value = value + 1 WHERE name = 'scripts_version'";
    // RETURNING gives the value after the increment, so the counter always holds the last id
    // handed out.
    s[kNextId] = "UPDATE catalogue_counters SET value = value + 1 WHERE name = $1 RETURNING value";
    s[kAllScripts] = "SELECT " SCRIPT_COLUMNS " FROM scripts ORDER BY created DESC, id DESC";
    s[kFindScript] = "SELECT " SCRIPT_COLUMNS " FROM scripts WHERE id = $1";
    s[kTitleHolder] = "SELECT id FROM scripts WHERE title_key = $1";
    // ON CONFLICT DO NOTHING makes a taken title change no row instead of failing, which
    // scriptWrite reports as Missing.
    s[kInsertScript] =
        "INSERT INTO scripts(id, title, title_key, descr, author_name, author_mail, owner_hwdid, "
        "lcid, app_id, app_ver, uniapps, publics, created) VALUES($1, $2, $3, $4, $5, $6, $7, "
        "$8, $9, $10, $11, $12, $13) ON CONFLICT (title_key) DO NOTHING";
    // Setting a title_key another entry holds raises a unique violation, which scriptWrite turns
    // into TitleTaken.
    s[kUpdateScript] =
        "UPDATE scripts SET title = $2, title_key = $3, descr = $4, author_name = $5, "
        "author_mail = $6, owner_hwdid = $7, lcid = $8, app_id = $9, app_ver = $10, "
        "uniapps = $11, publics = $12, created = $13 WHERE id = $1";
    // Writes the text of a new entry or replaces that of an existing one.
    s[kWriteText] =
        "INSERT INTO script_texts(script_id, body) VALUES($1, $2) "
        "ON CONFLICT (script_id) DO UPDATE SET body = excluded.body";
    s[kDeleteScript] = "DELETE FROM scripts WHERE id = $1";
    s[kScriptBody] = "SELECT body FROM script_texts WHERE script_id = $1";
    s[kCountScript] =
        "UPDATE scripts SET downloads = downloads + 1, last_download = $2 WHERE id = $1";
    s[kRatesOf] = "SELECT script_id, rate FROM script_rates WHERE rater = $1";
    // one rating change of an entry at a time, from every server
    s[kLockScript] = "SELECT 1 FROM scripts WHERE id = $1 FOR UPDATE";
    s[kSetRate] =
        "INSERT INTO script_rates(script_id, rater, rate, rater_name, app_id, app_ver, notes, "
        "created) VALUES($1, $2, $3, $4, $5, $6, $7, $8) "
        "ON CONFLICT (rater, script_id) DO UPDATE SET rate = excluded.rate, "
        "rater_name = excluded.rater_name, app_id = excluded.app_id, "
        "app_ver = excluded.app_ver, notes = excluded.notes, created = excluded.created";
    s[kRemoveRate] = "DELETE FROM script_rates WHERE script_id = $1 AND rater = $2";
    s[kRateOf] = "SELECT rate FROM script_rates WHERE script_id = $1 AND rater = $2";
    s[kAdjustRatings] =
        "UPDATE scripts SET rating_sum = rating_sum + $2, rating_count = rating_count + $3 "
        "WHERE id = $1";
    // Only positive marks are listed; -1 marks stay stored for their rater but are not shown.
    // Ratings with the same time are ordered by rater, compared byte by byte through COLLATE "C".
    s[kRatings] =
        "SELECT rater_name, rate, created, app_id, app_ver, notes FROM script_rates "
        "WHERE script_id = $1 AND rate > 0 ORDER BY created DESC, rater COLLATE \"C\"";
    // Systems of length `clen` with at most `maxNums` numbers, fewest numbers first.
    s[kSystems] = "SELECT " SYSTEM_COLUMNS
                  " FROM systems WHERE clen = $1 AND nums <= $2 ORDER BY nums, olap, id";
    s[kFindSystem] = "SELECT " SYSTEM_COLUMNS " FROM systems WHERE id = $1";
    s[kInsertSystem] =
        "INSERT INTO systems(id, clen, nums, olap, csize, title, descr, clist, url, author_name, "
        "owner_mail, owner_hwdid, lcid, app_id, app_ver, created) VALUES($1, $2, $3, $4, $5, "
        "$6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)";
    s[kUpdateSystem] =
        "UPDATE systems SET clen = $2, nums = $3, olap = $4, csize = $5, title = $6, "
        "descr = $7, clist = $8, url = $9, author_name = $10, owner_mail = $11, "
        "owner_hwdid = $12, lcid = $13, app_id = $14, app_ver = $15, created = $16 "
        "WHERE id = $1";
    s[kDeleteSystem] = "DELETE FROM systems WHERE id = $1";
    s[kSystemList] = "SELECT clist FROM systems WHERE id = $1";
    s[kCountSystem] =
        "UPDATE systems SET downloads = downloads + 1, last_download = $2 WHERE id = $1";
    // A mark already made for this kind, item, downloader and day changes no row, which download()
    // reads as not counted.
    s[kMarkDownload] =
        "INSERT INTO download_marks(kind, item_id, downloader, day) VALUES($1, $2, $3, $4) "
        "ON CONFLICT DO NOTHING";
    // Drops marks of days before $1.
    s[kForgetDownloads] = "DELETE FROM download_marks WHERE day < $1";
    // The first claim of a mail key wins; a later claim changes nothing, whoever makes it.
    s[kClaimMail] =
        "INSERT INTO mail_owners(mail_key, owner, since) VALUES($1, $2, $3) "
        "ON CONFLICT (mail_key) DO NOTHING";
    s[kMailOwner] = "SELECT owner FROM mail_owners WHERE mail_key = $1";
    return s;
}

// Kept in download_marks.kind so that script and system ids, which come from separate counters, do
// not share marks.
constexpr int64_t kScriptKind = 1;
constexpr int64_t kSystemKind = 2;
// Used to turn seconds into day numbers: now 200000 gives day 2.
constexpr int64_t kDaySeconds = 86400;

// The column numbers follow SCRIPT_COLUMNS.
ScriptRecord readScript(const PgResult& r, int row) {
    ScriptRecord s;
    s.id = r.integer(row, 0);
    s.title = r.text(row, 1);
    s.titleKey = r.text(row, 2);
    s.descr = r.text(row, 3);
    s.authorName = r.text(row, 4);
    s.authorMail = r.text(row, 5);
    s.ownerHwdid = r.text(row, 6);
    s.lcid = static_cast<int>(r.integer(row, 7));
    s.appId = r.text(row, 8);
    s.appVer = r.text(row, 9);
    // Stored as the integers 0 and 1.
    s.uniApps = r.integer(row, 10) != 0;
    s.isPublic = r.integer(row, 11) != 0;
    s.created = r.integer(row, 12);
    s.downloads = r.integer(row, 13);
    s.lastDownload = r.integer(row, 14);
    s.ratingSum = r.integer(row, 15);
    s.ratingCount = r.integer(row, 16);
    return s;
}

// The column numbers follow SYSTEM_COLUMNS.
SystemRecord readSystem(const PgResult& r, int row) {
    SystemRecord s;
    s.id = r.integer(row, 0);
    s.clen = static_cast<int>(r.integer(row, 1));
    s.nums = static_cast<int>(r.integer(row, 2));
    s.olap = static_cast<int>(r.integer(row, 3));
    s.csize = r.integer(row, 4);
    s.title = r.text(row, 5);
    s.descr = r.text(row, 6);
    s.url = r.text(row, 7);
    s.authorName = r.text(row, 8);
    s.ownerMail = r.text(row, 9);
    s.ownerHwdid = r.text(row, 10);
    s.lcid = static_cast<int>(r.integer(row, 11));
    s.appId = r.text(row, 12);
    s.appVer = r.text(row, 13);
    s.created = r.integer(row, 14);
    s.downloads = r.integer(row, 15);
    s.lastDownload = r.integer(row, 16);
    return s;
}

// Every row of a result, or only the first, read by `read`.
template <typename Record>
std::vector<Record> readRows(const PgResult& r, Record (*read)(const PgResult&, int)) {
    std::vector<Record> out;
    out.reserve(static_cast<size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i) {
        out.push_back(read(r, i));
    }
    return out;
}
template <typename Record>
std::optional<Record> readFirstRow(const PgResult& r, Record (*read)(const PgResult&, int)) {
    // Only row 0 is read; nullopt when there are no rows.
    return r.rows() > 0 ? std::optional(read(r, 0)) : std::nullopt;
}

// The id first, then the stored fields of an entry, as the insert and the
// update take them. Missing: no row written (the insert found the title
// taken, the update no entry); TitleTaken: the update broke the title's
// uniqueness (the transaction is then spoilt).
WriteResult scriptWrite(PgConnection& c, Stmt statement, int64_t id, const ScriptRecord& r) {
    // The parameters fill $1 to $13 of both the insert and the update. With uniqueIsResult set, a
    // unique violation comes back as nullopt instead of an exception.
    auto result = c.run(statement,
                        {id, r.title, r.titleKey, r.descr, r.authorName, r.authorMail,
                         r.ownerHwdid, r.lcid, r.appId, r.appVer, r.uniApps ? 1 : 0,
                         r.isPublic ? 1 : 0, r.created},
                        true);
    if (!result) {
        return WriteResult::TitleTaken;
    }
    // No changed row means the insert was skipped by ON CONFLICT or the update matched no id.
    return result->changed() > 0 ? WriteResult::Done : WriteResult::Missing;
}

std::optional<PgResult> systemWrite(PgConnection& c, Stmt statement, int64_t id,
                                    const SystemRecord& r, std::string_view clist) {
    // The parameters fill $1 to $16 of both statements; clist takes $8, as in the insert's column
    // list.
    return c.run(statement, {id, r.clen, r.nums, r.olap, r.csize, r.title, r.descr, clist, r.url,
                             r.authorName, r.ownerMail, r.ownerHwdid, r.lcid, r.appId, r.appVer,
                             r.created});
}

// Makes the schema in an empty database; checks it in any other.
void prepareSchema(PgConnection& c) {
    // Every step runs in one transaction under an advisory lock that ends with it, so a second
    // server started at the same time waits, then finds the schema row and creates nothing.
    PgTransaction t(c);
    c.exec(kSchemaLock);
    // The meta table is made outside kSchema so that its version row can be read in any database,
    // even an empty one.
    c.exec("CREATE TABLE IF NOT EXISTS catalogue_meta(name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    PgResult version = c.exec("SELECT value FROM catalogue_meta WHERE name = 'schema'");
    if (version.rows() > 0) {
        // An equal or smaller version is accepted as it is; returning rolls the transaction back
        // through t's destructor, which also releases the lock.
        if (version.integer(0, 0) > kSchemaVersion) {
            throw StoreError("the database was written by a newer server (schema " +
                             version.text(0, 0) + ")");
        }
        return;   // rolled back: nothing was changed
    }
    c.exec(kSchema);
    // The salt is made once, together with the schema. newSalt gives only hexadecimal digits and
    // the version only decimal ones, so neither can contain a quote that would break the
    // statement.
    c.exec("INSERT INTO catalogue_meta(name, value) VALUES ('schema', '" +
           std::to_string(kSchemaVersion) + "'), ('salt', '" + InstallationKeys::newSalt() +
           "')");
    t.commit();
}

}  // namespace

struct PgCatalogueStore::Impl {
    // prepareSchema runs as the pool's setup before its first connection prepares statements, so
    // the tables they name exist by then.
    Impl(const std::string& address, size_t maxConnections)
        : pool(address, statements(), maxConnections, prepareSchema) {
        auto c = pool.lease();
        // The salt is read once and kept, from the row prepareSchema wrote.
        salt = c->exec("SELECT value FROM catalogue_meta WHERE name = 'salt'").text(0, 0);
    }

    // The id the next new row of `counter` gets; rolled back with the
    // transaction, so ids have no gaps and are never given out again.
    static int64_t nextId(PgConnection& c, const char* counter) {
        // The counter's name goes in as $1.
        return c.query(kNextId, {counter}).integer(0, 0);
    }

    // The text `read` gives for `id`, counted by `count` (see downloadScript).
    std::optional<std::string> download(Stmt read, Stmt count, int64_t kind, int64_t id,
                                        int64_t now, std::string_view downloader) {
        // Every step runs in one transaction, so the count and the marks are written together or
        // not at all.
        auto c = pool.lease();
        PgTransaction t(*c);
        PgResult text = c->query(read, {id});
        // An unknown id returns nullopt, and nothing is counted.
        if (text.rows() == 0) {
            return std::nullopt;
        }
        bool counted = true;
        // An empty downloader is always counted. Otherwise only the first download per day counts:
        // at now 200000 (day 2) a first call makes the mark and counts, and a second call by the
        // same downloader on day 2 finds the mark and does not.
        if (!downloader.empty()) {
            int64_t day = now / kDaySeconds;
            counted = c->query(kMarkDownload, {kind, id, downloader, day}).changed() > 0;
            if (counted) {
                // Each new mark also drops marks older than the day before, leaving only today's
                // and yesterday's.
                c->query(kForgetDownloads, {day - 1});
            }
        }
        if (counted) {
            c->query(count, {id, now});
            // Only a script download bumps scripts_version; a system download does not.
            if (kind == kScriptKind) {
                c->query(kBumpScripts, {});
            }
        }
        t.commit();
        // The text was read at the start and is returned after the commit.
        return text.text(0, 0);
    }

    // Keeps the entry's sum and count of ratings in step with a change of
    // one mark from `before` to `after` (marks below 1 do not count).
    static void adjust(PgConnection& c, int64_t scriptId, int before, int after) {
        // Only positive marks count. Before 3 and after -1 give sum -3 and count -1; before 0
        // (none) and after 4 give sum 4 and count 1; before -1 and after 2 give sum 2 and count 1.
        int64_t sum = (after > 0 ? after : 0) - (before > 0 ? before : 0);
        int64_t count = (after > 0 ? 1 : 0) - (before > 0 ? 1 : 0);
        // A change between 0 and -1 alters neither number, so no update is sent.
        if (sum != 0 || count != 0) {
            c.query(kAdjustRatings, {scriptId, sum, count});
        }
    }
    // Returns 0 when the rater has no mark; 0 cannot be stored under the table's CHECK, so it
    // means no mark.
    static int markOf(PgConnection& c, int64_t scriptId, std::string_view rater) {
        PgResult r = c.query(kRateOf, {scriptId, rater});
        return r.rows() > 0 ? static_cast<int>(r.integer(0, 0)) : 0;
    }

    PgPool pool;
    std::string salt;
};

PgCatalogueStore::PgCatalogueStore(const std::string& address, size_t maxConnections)
    : m_impl(std::make_unique<Impl>(address, maxConnections)) {}

PgCatalogueStore::~PgCatalogueStore() = default;

// rfind from position 0 matches only at the start, so this tests the prefix.
bool PgCatalogueStore::isAddress(std::string_view text) {
    return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0;
}

// The salt read when the store opened, not read again.
std::string PgCatalogueStore::installationSalt() { return m_impl->salt; }

uint64_t PgCatalogueStore::scriptsVersion() {
    auto c = m_impl->pool.lease();
    // Single statements like this one run without a transaction.
    return static_cast<uint64_t>(c->query(kScriptsVersion, {}).integer(0, 0));
}

std::vector<ScriptRecord> PgCatalogueStore::allScripts() {
    auto c = m_impl->pool.lease();
    return readRows(c->query(kAllScripts, {}), readScript);
}

std::optional<ScriptRecord> PgCatalogueStore::findScript(int64_t id) {
    auto c = m_impl->pool.lease();
    return readFirstRow(c->query(kFindScript, {id}), readScript);
}

int64_t PgCatalogueStore::scriptWithTitle(std::string_view titleKey) {
    auto c = m_impl->pool.lease();
    PgResult r = c->query(kTitleHolder, {titleKey});
    // 0 means no entry holds the title; ids start at 1.
    return r.rows() > 0 ? r.integer(0, 0) : 0;
}

int64_t PgCatalogueStore::insertScript(const ScriptRecord& record, std::string_view text) {
    auto c = m_impl->pool.lease();
    PgTransaction t(*c);
    int64_t id = Impl::nextId(*c, "script_id");
    // Anything but Done here means ON CONFLICT skipped the insert.
    if (scriptWrite(*c, kInsertScript, id, record) != WriteResult::Done) {
        return 0;   // the title is taken; rolled back, the id with it
    }
    c->query(kWriteText, {id, text});
    // The version is bumped after the other writes, keeping its lock last in the transaction.
    c->query(kBumpScripts, {});
    t.commit();
    return id;
}

WriteResult PgCatalogueStore::updateScript(const ScriptRecord& record, std::string_view text) {
    auto c = m_impl->pool.lease();
    PgTransaction t(*c);
    // The update uses record.id; Missing or TitleTaken is returned and the transaction rolls back.
    WriteResult written = scriptWrite(*c, kUpdateScript, record.id, record);
    if (written != WriteResult::Done) {
        return written;
    }
    c->query(kWriteText, {record.id, text});
    c->query(kBumpScripts, {});
    t.commit();
    return WriteResult::Done;
}

bool PgCatalogueStore::deleteScript(int64_t id) {
    auto c = m_impl->pool.lease();
    PgTransaction t(*c);
    // The entry's text and ratings go with it through ON DELETE CASCADE; the version is bumped
    // whether or not a row was deleted.
    bool deleted = c->query(kDeleteScript, {id}).changed() > 0;
    c->query(kBumpScripts, {});
    t.commit();
    return deleted;
}

std::optional<std::string> PgCatalogueStore::downloadScript(int64_t id, int64_t now,
                                                            std::string_view downloader) {
    return m_impl->download(kScriptBody, kCountScript, kScriptKind, id, now, downloader);
}

// Maps each script id to this rater's mark, -1 marks included.
std::unordered_map<int64_t, int> PgCatalogueStore::ratesOf(std::string_view rater) {
    auto c = m_impl->pool.lease();
    PgResult r = c->query(kRatesOf, {rater});
    std::unordered_map<int64_t, int> out;
    for (int i = 0; i < r.rows(); ++i) {
        out[r.integer(i, 0)] = static_cast<int>(r.integer(i, 1));
    }
    return out;
}

bool PgCatalogueStore::setRate(int64_t scriptId, std::string_view rater,
                               const RatingRecord& rating) {
    auto c = m_impl->pool.lease();
    PgTransaction t(*c);
    // The entry's row stays locked until the transaction ends, so reading the old mark and
    // adjusting the sum cannot interleave with another change; an entry that is gone gives false.
    if (c->query(kLockScript, {scriptId}).rows() == 0) {
        return false;
    }
    int before = Impl::markOf(*c, scriptId, rater);
    c->query(kSetRate, {scriptId, rater, rating.rate, rating.raterName, rating.appId,
                        rating.appVer, rating.notes, rating.created});
    // The entry's totals move from the old mark to the new one.
    Impl::adjust(*c, scriptId, before, rating.rate);
    c->query(kBumpScripts, {});
    t.commit();
    return true;
}

void PgCatalogueStore::removeRate(int64_t scriptId, std::string_view rater) {
    auto c = m_impl->pool.lease();
    PgTransaction t(*c);
    if (c->query(kLockScript, {scriptId}).rows() == 0) {
        return;
    }
    // A missing mark reads as 0, so removing nothing leaves the totals as they are.
    int before = Impl::markOf(*c, scriptId, rater);
    c->query(kRemoveRate, {scriptId, rater});
    // After 0 means the old positive mark, if any, leaves the sum and the count.
    Impl::adjust(*c, scriptId, before, 0);
    c->query(kBumpScripts, {});
    t.commit();
}

std::vector<RatingRecord> PgCatalogueStore::ratings(int64_t scriptId) {
    auto c = m_impl->pool.lease();
    // Only positive marks come back, newest first.
    PgResult r = c->query(kRatings, {scriptId});
    std::vector<RatingRecord> out;
    for (int i = 0; i < r.rows(); ++i) {
        RatingRecord rating;
        rating.raterName = r.text(i, 0);
        rating.rate = static_cast<int>(r.integer(i, 1));
        rating.created = r.integer(i, 2);
        rating.appId = r.text(i, 3);
        rating.appVer = r.text(i, 4);
        rating.notes = r.text(i, 5);
        out.push_back(std::move(rating));
    }
    return out;
}

std::vector<SystemRecord> PgCatalogueStore::systems(int clen, int maxNums) {
    auto c = m_impl->pool.lease();
    return readRows(c->query(kSystems, {clen, maxNums}), readSystem);
}

std::optional<SystemRecord> PgCatalogueStore::findSystem(int64_t id) {
    auto c = m_impl->pool.lease();
    return readFirstRow(c->query(kFindSystem, {id}), readSystem);
}

int64_t PgCatalogueStore::insertSystem(const SystemRecord& record, std::string_view clist) {
    auto c = m_impl->pool.lease();
    PgTransaction t(*c);
    // Should the insert throw, the rollback takes back the id as well, so ids stay without gaps.
    int64_t id = Impl::nextId(*c, "system_id");
    systemWrite(*c, kInsertSystem, id, record, clist);
    t.commit();
    return id;
}

bool PgCatalogueStore::updateSystem(const SystemRecord& record, std::string_view clist) {
    auto c = m_impl->pool.lease();
    // A single statement, run without a transaction.
    return systemWrite(*c, kUpdateSystem, record.id, record, clist)->changed() > 0;
}

bool PgCatalogueStore::deleteSystem(int64_t id) {
    auto c = m_impl->pool.lease();
    return c->query(kDeleteSystem, {id}).changed() > 0;
}

std::optional<std::string> PgCatalogueStore::downloadSystem(int64_t id, int64_t now,
                                                            std::string_view downloader) {
    return m_impl->download(kSystemList, kCountSystem, kSystemKind, id, now, downloader);
}

bool PgCatalogueStore::claimMail(std::string_view mailKey, std::string_view owner, int64_t now) {
    auto c = m_impl->pool.lease();
    // The insert does nothing if the key is already claimed; the owner then read decides. If one
    // owner claims a key first, a later claim by another owner finds the first one stored and
    // gives false, while a repeat claim by the first owner gives true.
    c->query(kClaimMail, {mailKey, owner, now});
    PgResult r = c->query(kMailOwner, {mailKey});
    return r.rows() > 0 && r.text(0, 0) == owner;
}

std::string PgCatalogueStore::mailOwner(std::string_view mailKey) {
    auto c = m_impl->pool.lease();
    PgResult r = c->query(kMailOwner, {mailKey});
    // "" when the key has no owner.
    return r.rows() > 0 ? r.text(0, 0) : std::string();
}

}  // namespace pentad::server

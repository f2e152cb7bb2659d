// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue in a PostgreSQL database, for a public catalogue served by
// several server processes at once: the schema is made by the first server
// that finds the database empty, every request runs on a pooled connection
// through prepared statements, every write is one transaction, and the only
// thing a process keeps is the salt of the installation keys, which never
// changes. Replies are the same, byte for byte, as with the SQLite store.
#pragma once

#include <memory>
#include <string>

#include "server/catalogue_store.h"

namespace pentad::server {

class PgCatalogueStore : public CatalogueStore {
public:
    // Connects (`address` "postgresql://user@host:port/db" or libpq's
    // key=value form) and makes or checks the schema. Throws StoreError when
    // the database cannot be reached or was made by a newer server.
    PgCatalogueStore(const std::string& address, size_t maxConnections = 16);
    ~PgCatalogueStore() override;

    std::string installationSalt() override;
    uint64_t scriptsVersion() override;
    std::vector<ScriptRecord> allScripts() override;
    std::optional<ScriptRecord> findScript(int64_t id) override;
    int64_t scriptWithTitle(std::string_view titleKey) override;
    int64_t insertScript(const ScriptRecord& record, std::string_view text) override;
    WriteResult updateScript(const ScriptRecord& record, std::string_view text) override;
    bool deleteScript(int64_t id) override;
    std::optional<std::string> downloadScript(int64_t id, int64_t now,
                                              std::string_view downloader) override;

    std::unordered_map<int64_t, int> ratesOf(std::string_view rater) override;
    bool setRate(int64_t scriptId, std::string_view rater, const RatingRecord& rating) override;
    void removeRate(int64_t scriptId, std::string_view rater) override;
    std::vector<RatingRecord> ratings(int64_t scriptId) override;

    std::vector<SystemRecord> systems(int clen, int maxNums) override;
    std::optional<SystemRecord> findSystem(int64_t id) override;
    int64_t insertSystem(const SystemRecord& record, std::string_view clist) override;
    bool updateSystem(const SystemRecord& record, std::string_view clist) override;
    bool deleteSystem(int64_t id) override;
    std::optional<std::string> downloadSystem(int64_t id, int64_t now,
                                              std::string_view downloader) override;
    bool claimMail(std::string_view mailKey, std::string_view owner, int64_t now) override;
    std::string mailOwner(std::string_view mailKey) override;

    // True when the text names a PostgreSQL database rather than a file.
    static bool isAddress(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
// Thin RAII wrappers over libpq: a connection with its prepared statements,
// a pool of such connections for the server's worker threads, results, and
// a transaction that rolls back unless committed. Every failure throws
// StoreError with PostgreSQL's message; a connection that broke is dropped
// and a new one is made for the next caller.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/catalogue_store.h"

struct pg_conn;
struct pg_result;

namespace pentad::server {

// The rows of one statement, all values as text.
class PgResult {
public:
    explicit PgResult(pg_result* result) : m_result(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int rows() const;
    std::string text(int row, int column) const;
    int64_t integer(int row, int column) const;
    // Rows the statement changed (INSERT, UPDATE, DELETE).
    int64_t changed() const;

private:
    pg_result* m_result;
};

// A parameter of a prepared statement, written as text.
class PgParam {
public:
    PgParam(std::string_view text) : m_text(text) {}   // NOLINT: implicit on purpose
    PgParam(const std::string& text) : m_text(text) {}   // NOLINT
    PgParam(const char* text) : m_text(text) {}   // NOLINT
    PgParam(int64_t number) : m_text(std::to_string(number)) {}   // NOLINT
    PgParam(int number) : m_text(std::to_string(number)) {}   // NOLINT
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

class PgConnection {
public:
    // Connects (a "postgresql://" address or a libpq key=value string) and
    // prepares `statements` as "s0", "s1", ... Throws StoreError.
    PgConnection(const std::string& address, const std::vector<std::string>& statements);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs SQL without parameters (schema, transaction control).
    PgResult exec(const std::string& sql);
    // Runs prepared statement number `index`. A unique violation gives
    // nullopt when `uniqueIsResult`, otherwise it throws like every failure.
    std::optional<PgResult> run(int index, std::initializer_list<PgParam> params,
                                bool uniqueIsResult = false);
    PgResult query(int index, std::initializer_list<PgParam> params) { return *run(index, params); }

    bool broken() const;

private:
    [[noreturn]] void fail(const char* what, pg_result* result);

    pg_conn* m_conn = nullptr;
};

// A transaction on one connection: BEGIN now, ROLLBACK unless committed.
class PgTransaction {
public:
    explicit PgTransaction(PgConnection& connection);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;
    void commit();

private:
    PgConnection& m_connection;
    bool m_open = true;
};

class PgPool {
public:
    using Setup = std::function<void(PgConnection&)>;

    // Connections to `address` with `statements` prepared, at most
    // `maxConnections` at once. One is made at once (so a wrong address
    // fails here), after `setup` has run on a connection of its own.
    PgPool(std::string address, std::vector<std::string> statements, size_t maxConnections,
           const Setup& setup);

    // A connection for the caller alone, given back when the lease ends.
    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
            : m_pool(pool), m_connection(std::move(connection)) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection& operator*() { return *m_connection; }
        PgConnection* operator->() { return m_connection.get(); }

    private:
        PgPool& m_pool;
        std::unique_ptr<PgConnection> m_connection;
    };
    Lease lease();

private:
    void giveBack(std::unique_ptr<PgConnection> connection);

    std::string m_address;
    std::vector<std::string> m_statements;
    size_t m_max;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<PgConnection>> m_idle;
    size_t m_open = 0;
};

// The address with its password (if any) left out, for messages.
std::string addressWithoutPassword(std::string_view address);

}  // namespace pentad::server

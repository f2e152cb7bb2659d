// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/pg_db.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>

namespace pentad::server {

namespace {

// PostgreSQL's SQLSTATE for a unique violation.
constexpr const char* kUniqueViolation = "23505";

// libpq's messages end in a newline; trailing newlines and spaces are cut so a message fits on one
// line, and null becomes "unknown error".
std::string trimmedMessage(const char* text) {
    std::string message = text != nullptr ? text : "unknown error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

}  // namespace

// A moved-from result holds null, which PQclear accepts.
PgResult::~PgResult() { PQclear(m_result); }

int PgResult::rows() const { return PQntuples(m_result); }

// The length comes from PQgetlength, so a value with embedded zero bytes is kept whole; a NULL
// column gives "".
std::string PgResult::text(int row, int column) const {
    return std::string(PQgetvalue(m_result, row, column),
                       static_cast<size_t>(PQgetlength(m_result, row, column)));
}

// from_chars stops at the first character that is not part of a number and leaves 0 when nothing
// parses, so a NULL column, which libpq gives as "", reads as 0.
int64_t PgResult::integer(int row, int column) const {
    const char* text = PQgetvalue(m_result, row, column);
    int64_t value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// PQcmdTuples gives the count as text, "" for commands that report none, which reads as 0.
int64_t PgResult::changed() const {
    const char* text = PQcmdTuples(m_result);
    int64_t value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

PgConnection::PgConnection(const std::string& address, const std::vector<std::string>& statements) {
    // the address comes first and is expanded; the settings after it win
    const char* keys[] = {"dbname", "connect_timeout", "client_encoding", "application_name",
                          nullptr};
    const char* values[] = {address.c_str(), "10", "UTF8", "pentad-server", nullptr};
    // The third argument lets libpq expand the dbname value as a full URI or key=value string; the
    // keys after it then override what that string sets.
    m_conn = PQconnectdbParams(keys, values, 1);
    // The failed connection object still holds the error text, so the message is read before
    // PQfinish frees it; the address is shown without its password.
    if (m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK) {
        std::string message =
            trimmedMessage(m_conn != nullptr ? PQerrorMessage(m_conn) : "out of memory");
        PQfinish(m_conn);
        m_conn = nullptr;
        throw StoreError("cannot connect to " + addressWithoutPassword(address) + ": " + message);
    }
    // a statement that hangs must not hold a worker for ever
    exec("SET statement_timeout = '30s'");
    // Statement i is prepared under the name "s" followed by i, the same name run() builds from
    // the index, so the index is the statement's only handle.
    for (size_t i = 0; i < statements.size(); ++i) {
        std::string name = "s" + std::to_string(i);
        pg_result* result =
            PQprepare(m_conn, name.c_str(), statements[i].c_str(), 0, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            fail("prepare", result);
        }
        PQclear(result);
    }
}

PgConnection::~PgConnection() { PQfinish(m_conn); }

// The result's own message is preferred, the connection's used when the result is null or its
// message is empty. The result is freed before the throw, so a caller hands its result over here.
void PgConnection::fail(const char* what, pg_result* result) {
    std::string message =
        trimmedMessage(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(m_conn));
    if (message.empty()) {
        message = trimmedMessage(PQerrorMessage(m_conn));
    }
    PQclear(result);
    throw StoreError(std::string(what) + ": " + message);
}

// Checked by the pool when a lease gives the connection back.
bool PgConnection::broken() const { return PQstatus(m_conn) != CONNECTION_OK; }

// Both a command result and a row result count as success; any other status throws.
PgResult PgConnection::exec(const std::string& sql) {
    pg_result* result = PQexec(m_conn, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        fail("exec", result);
    }
    return PgResult(result);
}

std::optional<PgResult> PgConnection::run(int index, std::initializer_list<PgParam> params,
                                          bool uniqueIsResult) {
    // The pointers point into the PgParam strings of the initializer list, which live until the
    // call returns, so they stay valid for PQexecPrepared.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& p : params) {
        values.push_back(p.text().c_str());
    }
    std::string name = "s" + std::to_string(index);
    // Null lengths and formats send every parameter as text, and the last argument 0 asks for text
    // results.
    pg_result* result = PQexecPrepared(m_conn, name.c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0);
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return PgResult(result);
    }
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    // Only a unique violation can become nullopt, and only when the caller asks for it; the result
    // is freed here because it is not wrapped in a PgResult.
    if (uniqueIsResult && state != nullptr && std::strcmp(state, kUniqueViolation) == 0) {
        PQclear(result);
        return std::nullopt;
    }
    fail("statement", result);
}

PgTransaction::PgTransaction(PgConnection& connection) : m_connection(connection) {
    m_connection.exec("BEGIN");
}

// ROLLBACK is sent only if commit() did not finish, as on an early return or an exception; its own
// failure is swallowed so the destructor never throws.
PgTransaction::~PgTransaction() {
    if (m_open) {
        try {
            m_connection.exec("ROLLBACK");
        } catch (const StoreError&) {
            // the connection is gone; so is the transaction
        }
    }
}

// m_open is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still tries
// ROLLBACK.
void PgTransaction::commit() {
    m_connection.exec("COMMIT");
    m_open = false;
}

// The setup connection prepares no statements, since setup may first create the tables they name;
// it closes at the end of the block, before the first pooled connection is made.
PgPool::PgPool(std::string address, std::vector<std::string> statements, size_t maxConnections,
               const Setup& setup)
    : m_address(std::move(address)), m_statements(std::move(statements)), m_max(maxConnections) {
    {
        PgConnection first(m_address, {});
        setup(first);
    }
    m_idle.push_back(std::make_unique<PgConnection>(m_address, m_statements));
    m_open = 1;
}

PgPool::Lease PgPool::lease() {
    std::unique_lock lock(m_mutex);
    // Waits until a connection is idle or fewer than m_max are open; giveBack and a failed connect
    // each wake one waiter.
    m_returned.wait(lock, [this] { return !m_idle.empty() || m_open < m_max; });
    if (!m_idle.empty()) {
        std::unique_ptr<PgConnection> connection = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is counted before connecting and the lock is released, so other threads are not
    // held up by a slow connect yet cannot take the same slot; on failure the slot is freed and
    // one waiter woken.
    ++m_open;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PgConnection>(m_address, m_statements));
    } catch (...) {
        lock.lock();
        --m_open;
        m_returned.notify_one();
        throw;
    }
}

void PgPool::giveBack(std::unique_ptr<PgConnection> connection) {
    std::lock_guard lock(m_mutex);
    // A broken connection is destroyed when `connection` goes out of scope, and its slot is freed
    // for a new one.
    if (connection->broken()) {
        --m_open;   // a new one is made when needed
    } else {
        m_idle.push_back(std::move(connection));
    }
    m_returned.notify_one();
}

// Gives the connection back when the lease leaves scope, so an early return or an exception in a
// store method still returns it.
PgPool::Lease::~Lease() {
    if (m_connection) {
        m_pool.giveBack(std::move(m_connection));
    }
}

std::string addressWithoutPassword(std::string_view address) {
    size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) {
        return "the database";   // key=value strings may hold a password anywhere
    }
    size_t at = address.find('@', scheme + 3);
    size_t slash = address.find('/', scheme + 3);
    // An '@' after the first '/' belongs to the path or query, not to the user part.
    if (at == std::string_view::npos || (slash != std::string_view::npos && slash < at)) {
        return std::string(address);
    }
    std::string_view user = address.substr(scheme + 3, at - scheme - 3);
    size_t colon = user.find(':');
    if (colon == std::string_view::npos) {
        return std::string(address);
    }
    return std::string(address.substr(0, scheme + 3)) + std::string(user.substr(0, colon)) +
           std::string(address.substr(at));
}

}  // namespace pentad::server

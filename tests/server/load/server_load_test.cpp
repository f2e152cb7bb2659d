// SPDX-License-Identifier: GPL-3.0-or-later
// The pentad-server program under load and under attack: fifty clients list,
// publish, rate and delete at once while a fifty-first sends malformed and
// hostile requests (compressed and endless chunked bodies among them) and
// holds 300 idle and 50 slow connections open, and the server is killed and
// started again in the middle. Afterwards every publication the server
// confirmed is still there, the database agrees with what the clients sent,
// and the server's memory stayed bounded.
//
// The length of the load is the --seconds=N argument or the
// PENTAD_LOAD_SECONDS environment variable (30 by default).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "online/catalogue_codecs.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_reply.h"
#include "online/catalogue_requests.h"
#include "gzip_bomb.h"
#include "server_process.h"
#include "support/temp_dir.h"

namespace pentad::server::test {
namespace {

namespace element = catalogue::element;
namespace field = catalogue::field;
using catalogue::Form;
using catalogue::Identity;
using catalogue::ListFilter;
using catalogue::ReplyRow;
using SteadyClock = std::chrono::steady_clock;

// The same form content type as the program's requests.
constexpr const char* kFormType = "application/x-www-form-urlencoded";
// The number of ordinary load clients. The client sending malformed requests takes index kClients
// and the final observer kClients + 1, so their identities differ from all of them.
constexpr int kClients = 50;
// Each client keeps at most this many of its own entries at a time, so that
// the lists stay a realistic size.
constexpr size_t kMaxChurn = 5;

// Load length in seconds. main sets it from --seconds= or PENTAD_LOAD_SECONDS and never leaves it
// below 1.
int g_seconds = 30;

// Sanitizer builds run several times slower; waits scale with them.
double timeScale() {
    // Unset, unparsable (atof gives 0) or values below 1 all fall back to 1, so waits are never
    // shortened.
    const char* text = std::getenv("PENTAD_TEST_TIME_SCALE");
    double scale = text != nullptr ? std::atof(text) : 1.0;
    return scale >= 1.0 ? scale : 1.0;
}

// Scales a wait; for example, 5000 ms under a scale of 3 becomes 15000 ms.
std::chrono::milliseconds scaled(int millis) {
    return std::chrono::milliseconds(static_cast<long long>(millis * timeScale()));
}

// ---- the program, started and killed ----

class ServerProcess {
public:
    // Holds the TempDir by reference, so the directory object must outlive this one.
    explicit ServerProcess(const pentad::test::TempDir& dir) : m_dir(dir) {}
    // A child still running is killed outright and reaped, so a failed test leaves no server
    // behind.
    ~ServerProcess() {
        if (m_child.pid > 0) {
            kill(m_child.pid, SIGKILL);
            waitExit(m_child.pid);
        }
        closeOut();
    }

    // Starts the program on the port of the previous run (any free port the
    // first time); false when it does not come up.
    bool start() {
        // Up to 50 tries, 100 ms apart. m_port is 0 on the first call, so the system picks a port;
        // later calls ask for the same port, so clients that hold shared.port reach the restarted
        // server at the same address.
        for (int attempt = 0; attempt < 50; ++attempt) {
            // the fifty clients share one address: no limits per client here
            m_child = spawnServer({"--db", m_dir.file("catalogue.sqlite"), "--bind", "127.0.0.1",
                                   "--port", std::to_string(m_port), "--limits", "off",
                                   "--connections-per-address", "200"},
                                  m_dir.file("server.log"));
            if (m_child.pid <= 0) {
                return false;
            }
            // Waits up to 10 s (scaled) for the announcement line.
            std::string line = firstLine(m_child.out, static_cast<int>(scaled(10000).count()));
            size_t colon = line.rfind(':');
            if (line.rfind("pentad-server: serving http://127.0.0.1:", 0) == 0 &&
                colon != std::string::npos) {
                m_port = std::atoi(line.c_str() + colon + 1);
                return true;
            }
            // the port may still be held for a moment after a kill
            kill(m_child.pid, SIGKILL);
            waitExit(m_child.pid);
            m_child.pid = -1;
            closeOut();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Ends the program as a power cut or an administrator's kill -9 would.
    void killHard() {
        // Clears the pid so the destructor does not kill and reap the same process again, and
        // closes the output pipe.
        kill(m_child.pid, SIGKILL);
        waitExit(m_child.pid);
        m_child.pid = -1;
        closeOut();
    }

    // Stops it in the ordinary way; its exit code.
    int stop() {
        // SIGTERM, then the exit code once the child has been reaped. The test expects 0.
        kill(m_child.pid, SIGTERM);
        int code = waitExit(m_child.pid);
        m_child.pid = -1;
        closeOut();
        return code;
    }

    // waitpid with WNOHANG returns 0 only while the child still runs. A child that has ended is
    // reaped by this call and reports false.
    bool running() const {
        int status = 0;
        return m_child.pid > 0 && waitpid(m_child.pid, &status, WNOHANG) == 0;
    }

    int port() const { return m_port; }

    // The most memory the running program has held (VmHWM), in kilobytes.
    long peakMemoryKb() const {
        // Reads /proc/<pid>/status. atol skips the spaces after the six-character "VmHWM:" tag and
        // stops at " kB". The result is -1 when the file or the line is absent.
        std::ifstream status("/proc/" + std::to_string(m_child.pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) {
                return std::atol(line.c_str() + 6);
            }
        }
        return -1;
    }

private:
    // -1 marks a closed pipe, so closing twice does nothing.
    void closeOut() {
        if (m_child.out >= 0) {
            close(m_child.out);
            m_child.out = -1;
        }
    }

    const pentad::test::TempDir& m_dir;
    Child m_child;
    // 0 until the first successful start, then kept across restarts.
    int m_port = 0;
};

// ---- what every client shares ----

struct Shared {
    // Set once after the first start. Restarts reuse the port, so this value stays valid.
    int port = 0;
    SteadyClock::time_point deadline;
    // Set from just before a kill until the new server is up; `epoch` moves
    // at both ends, so a request that spanned a restart is known as such.
    std::atomic<bool> restarting{false};
    // Incremented just before the kill and again once the new server is up. A send whose value
    // differs before and after its request overlapped a restart.
    std::atomic<int> epoch{0};

    // served counts any HTTP reply, error statuses included.
    std::atomic<long> served{0};       // requests that got an HTTP reply
    std::atomic<long> lost{0};         // requests cut off by a restart
    std::atomic<long> recovered{0};    // writes found committed after a lost reply
    std::atomic<long> badInputs{0};

    // Guards failures and permanents; the atomic counters need no lock.
    std::mutex mutex;
    std::vector<std::string> failures;
    std::vector<int64_t> permanents;   // entries nobody deletes, rated by everybody

    void fail(const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(what);
    }
    void addPermanent(int64_t id) {
        std::lock_guard lock(mutex);
        permanents.push_back(id);
    }
    // Returns a copy, so callers pick from it without holding the lock.
    std::vector<int64_t> permanentIds() {
        std::lock_guard lock(mutex);
        return permanents;
    }
};

struct Reply {
    // When lost is set, status stays 0 and rows stays empty.
    bool lost = false;   // no HTTP reply at all
    int status = 0;
    std::vector<ReplyRow> rows;
    std::string body;

    // The first non-empty error among the rows. It is empty when every row succeeded or there are
    // no rows.
    std::string error() const {
        for (const ReplyRow& row : rows) {
            if (!row.error().empty()) {
                return row.error();
            }
        }
        return std::string();
    }
};

// ---- one client ----

class LoadClient {
public:
    // The seed depends only on the index; for example, index 2 seeds 2*7919+17 = 15855. Each
    // client's random choices therefore repeat from run to run.
    LoadClient(Shared& shared, int index, Identity who)
        : m_shared(shared), m_index(index), m_who(std::move(who)), m_http("127.0.0.1", shared.port),
          m_rng(static_cast<unsigned>(index) * 7919u + 17u) {
        auto connect = scaled(5000);
        auto read = scaled(60000);
        // httplib takes seconds and microseconds. For example, 7500 ms becomes 7 s and 500000 µs.
        m_http.set_connection_timeout(connect.count() / 1000, (connect.count() % 1000) * 1000);
        m_http.set_read_timeout(read.count() / 1000, (read.count() % 1000) * 1000);
        m_http.set_write_timeout(read.count() / 1000, (read.count() % 1000) * 1000);
    }

    const Identity& who() const { return m_who; }
    const std::set<int64_t>& liveScripts() const { return m_live; }
    const std::set<int64_t>& liveSystems() const { return m_systems; }
    const std::map<int64_t, int>& marks() const { return m_marks; }

    // One attempt. A request that gets no reply counts as a failure unless a
    // restart was under way while it was sent.
    Reply send(std::string_view path, const std::string& body) {
        // epoch is read before the request and compared after a failed one.
        int epoch = m_shared.epoch.load();
        auto res = m_http.Post(std::string(path).c_str(), body, kFormType);
        Reply reply;
        if (!res) {
            reply.lost = true;
            // A missing reply is excused, and counted as lost, if a restart is under way now or
            // began or ended while the request was in flight. Otherwise it is a failure.
            if (m_shared.restarting || m_shared.epoch.load() != epoch) {
                ++m_shared.lost;
            } else {
                failure("no reply to " + std::string(path) + ": " +
                        httplib::to_string(res.error()));
            }
            return reply;
        }
        ++m_shared.served;
        reply.status = res->status;
        reply.body = res->body;
        try {
            // readReply may throw on a body it cannot read. That is recorded as a failure and the
            // rows stay empty.
            reply.rows = catalogue::readReply(res->body);
        } catch (const std::exception& e) {
            failure("unreadable reply to " + std::string(path) + ": " + e.what());
        }
        return reply;
    }

    // Repeats a request that has the same effect when repeated until it is
    // answered, and requires success.
    std::vector<ReplyRow> sendUntilAnswered(std::string_view path, const Form& form) {
        // Resends every 20 ms, for at most a minute (scaled) past the load deadline. Only requests
        // whose repetition changes nothing more come here.
        auto giveUp = m_shared.deadline + scaled(60000);
        std::string body = form.body();
        for (;;) {
            Reply reply = send(path, body);
            if (!reply.lost) {
                // An answer with a status other than 200, or with an error row, is a failure, but
                // its rows are still returned.
                if (reply.status != 200 || !reply.error().empty()) {
                    failure(std::string(path) + " refused (" + std::to_string(reply.status) +
                            "): " + reply.error());
                }
                return std::move(reply.rows);
            }
            if (SteadyClock::now() > giveUp) {
                failure("the server did not come back for " + std::string(path));
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::vector<ReplyRow> listScripts(ListFilter filter) {
        return sendUntilAnswered(catalogue::kScriptListPath,
                                 catalogue::scriptListForm(static_cast<int>(filter), m_who));
    }

    // The own entry titled `title`, 0 when there is none.
    int64_t ownEntry(const std::string& title) {
        // Finds the entry by title. Each client's titles are unique because they carry its index
        // and a serial or round number.
        for (const ReplyRow& row : listScripts(ListFilter::Mine)) {
            if (row.base64Field(element::kTitle) == title) {
                return row.intField(element::kId).value_or(0);
            }
        }
        return 0;
    }

    // Publishes a new entry; its id, 0 when refused. When the reply is lost
    // to a restart, the entry is looked for before it is sent again: the
    // server may have committed it just before it was killed.
    int64_t publish(const catalogue::ScriptPublication& p) {
        std::string body = catalogue::scriptPutForm(p, m_who).body();
        // Up to 1000 attempts with the same body.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            Reply reply = send(catalogue::kScriptPutPath, body);
            if (!reply.lost) {
                int64_t id = reply.rows.size() == 1
                                 ? reply.rows[0].intField(element::kScriptNumber).value_or(0)
                                 : 0;
                if (reply.status != 200 || id <= 0) {
                    failure("publishing \"" + p.title + "\" refused: " + reply.error());
                    return 0;
                }
                m_live.insert(id);
                return id;
            }
            // After a lost reply, the own list decides. If the title is listed, the put had
            // committed before the kill and counts as recovered. Otherwise the put is sent again,
            // so no entry is ever published twice.
            if (int64_t id = ownEntry(p.title); id > 0) {
                ++m_shared.recovered;
                m_live.insert(id);
                return id;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        failure("publishing \"" + p.title + "\" never answered");
        return 0;
    }

    void remove(int64_t id) {
        // Deletion goes through the put path with a delete form. The title is only a placeholder.
        catalogue::ScriptPublication p;
        p.id = static_cast<int>(id);
        p.title = "-";
        std::string body = catalogue::scriptDeleteForm(p, m_who).body();
        for (int attempt = 0; attempt < 1000; ++attempt) {
            Reply reply = send(catalogue::kScriptPutPath, body);
            if (!reply.lost) {
                if (reply.status != 200 || !reply.error().empty()) {
                    failure("deleting #" + std::to_string(id) + " refused: " + reply.error());
                }
                m_live.erase(id);
                m_marks.erase(id);
                return;
            }
            // After a lost reply, an id missing from the own list means the delete committed. If
            // the id is still listed, the delete is sent again.
            bool stillThere = false;
            for (const ReplyRow& row : listScripts(ListFilter::Mine)) {
                stillThere = stillThere || row.intField(element::kId) == id;
            }
            if (!stillThere) {
                ++m_shared.recovered;
                m_live.erase(id);
                m_marks.erase(id);
                return;
            }
        }
        failure("deleting #" + std::to_string(id) + " never answered");
    }

    void rate(int64_t id, int value) {
        // Notes are sent only with a positive mark; 0 and -1 carry none.
        std::string notes = value > 0 ? "Оценка " + std::to_string(value) + " от " + m_who.name
                                      : std::string();
        sendUntilAnswered(catalogue::kScriptRatePath,
                          catalogue::scriptRateForm(static_cast<int>(id), value, notes, m_who));
        // Remembers the last mark sent per entry for the final comparison with the database.
        // remove() drops it together with the entry.
        m_marks[id] = value;
    }

    // A system with `lines` combinations of five numbers from 1 to 10.
    static catalogue::SystemPublication system(const std::string& title, int lines) {
        catalogue::SystemPublication s;
        s.nums = 10;
        s.clen = 5;
        s.olap = 2;
        s.title = title;
        s.descr = "Система " + title;
        s.csize = lines;
        for (int i = 0; i < lines; ++i) {
            s.clist += std::to_string(1 + i % 6) + " " + std::to_string(2 + i % 6) + " 8 9 10\n";
        }
        return s;
    }

    // The own system titled `title` in the list, 0 when absent.
    int64_t ownSystem(const std::string& title) {
        // Matches on title and the own mail, so another user's system with the same title is not
        // taken for this client's.
        for (const ReplyRow& row : sendUntilAnswered(catalogue::kSystemListPath,
                                                     catalogue::systemListForm(m_who))) {
            if (row.base64Field(element::kTitle) == title &&
                row.field(element::kOwnerMail) == m_who.mail) {
                return row.intField(element::kId).value_or(0);
            }
        }
        return 0;
    }

    int64_t publishSystem(const catalogue::SystemPublication& s) {
        // The same recovery as publish(). After a lost reply there is no pause, since ownSystem()
        // itself waits through sendUntilAnswered().
        std::string body = catalogue::systemPutForm(s, m_who, false).body();
        for (int attempt = 0; attempt < 1000; ++attempt) {
            Reply reply = send(catalogue::kSystemPutPath, body);
            if (!reply.lost) {
                int64_t id = reply.rows.size() == 1
                                 ? reply.rows[0].intField(element::kSystemNumber).value_or(0)
                                 : 0;
                if (reply.status != 200 || id <= 0) {
                    failure("publishing system \"" + s.title + "\" refused: " + reply.error());
                    return 0;
                }
                m_systems.insert(id);
                return id;
            }
            if (int64_t id = ownSystem(s.title); id > 0) {
                ++m_shared.recovered;
                m_systems.insert(id);
                return id;
            }
        }
        failure("publishing system \"" + s.title + "\" never answered");
        return 0;
    }

    // The title is needed only to look the system up after a lost reply. An absent system means
    // the delete committed.
    void removeSystem(int64_t id, const std::string& title) {
        catalogue::SystemPublication s;
        s.id = static_cast<int>(id);
        std::string body = catalogue::systemPutForm(s, m_who, true).body();
        for (int attempt = 0; attempt < 1000; ++attempt) {
            Reply reply = send(catalogue::kSystemPutPath, body);
            if (!reply.lost) {
                if (reply.status != 200 || !reply.error().empty()) {
                    failure("deleting system #" + std::to_string(id) +
                            " refused: " + reply.error());
                }
                m_systems.erase(id);
                return;
            }
            if (ownSystem(title) == 0) {
                ++m_shared.recovered;
                m_systems.erase(id);
                return;
            }
        }
        failure("deleting system #" + std::to_string(id) + " never answered");
    }

    // The client's part of the load, until the deadline.
    void run() {
        // The permanent entry is published before the loop, and its id is shared so that every
        // client rates it.
        catalogue::ScriptPublication first;
        first.title = "Постоянный сценарий " + std::to_string(m_index);
        first.descr = "Его оценивают все";
        first.script = "NUMS;1\r\nSUMS;" + std::to_string(m_index);
        int64_t permanent = publish(first);
        if (permanent > 0) {
            m_shared.addPermanent(permanent);
        }
        std::vector<int64_t> churn;
        std::map<int64_t, std::string> systemTitles;
        int serial = 0;
        while (SteadyClock::now() < m_shared.deadline) {
            // pick is 0..99: 30 list, 20 publish, 25 rate, 15 delete, 5 system list, 5 publish or
            // delete a system. With kMaxChurn entries held, picks 30..49 fall through to rating.
            int pick = static_cast<int>(m_rng() % 100);
            if (pick < 30) {
                // A filter drawn uniformly from kFirstFilter to kLastFilter inclusive.
                auto filter = static_cast<ListFilter>(
                    catalogue::kFirstFilter +
                    static_cast<int>(m_rng() % (catalogue::kLastFilter - catalogue::kFirstFilter + 1)));
                auto rows = listScripts(filter);
                // Only the Mine filter can be checked against this client's own state.
                if (filter == ListFilter::Mine) {
                    checkOwnList(rows);
                }
            } else if (pick < 50 && churn.size() < kMaxChurn) {
                catalogue::ScriptPublication p;
                p.title = "Сценарий " + std::to_string(m_index) + "-" + std::to_string(++serial);
                p.descr = "Нагрузка; клиент " + std::to_string(m_index);
                p.script = "NUMS;" + std::to_string(serial) + "\r\nPAIRS;1";
                // m_rng() % 4 == 0 makes about one entry in four private.
                p.isPublic = m_rng() % 4 != 0;
                if (int64_t id = publish(p); id > 0) {
                    churn.push_back(id);
                }
            } else if (pick < 75) {
                auto ids = m_shared.permanentIds();
                if (!ids.empty()) {
                    // A 0 mark is kept in m_marks but left out of the final comparison. A -1 mark
                    // must be stored, but it is not counted in sums or averages.
                    int value = static_cast<int>(m_rng() % 7) - 1;   // -1 .. 5
                    rate(ids[m_rng() % ids.size()], value);
                }
            } else if (pick < 90) {
                if (!churn.empty()) {
                    size_t at = m_rng() % churn.size();
                    remove(churn[at]);
                    // Erased by position after remove(), which itself updates m_live and m_marks.
                    churn.erase(churn.begin() + static_cast<std::ptrdiff_t>(at));
                }
            } else if (pick < 95) {
                sendUntilAnswered(catalogue::kSystemListPath, catalogue::systemListForm(m_who));
            } else if (systemTitles.size() < 2) {
                // serial is shared with the script titles, so no two titles of a client coincide.
                std::string title =
                    "Система " + std::to_string(m_index) + "-" + std::to_string(++serial);
                // 1 + serial % 4 gives systems of 1 to 4 lines.
                if (int64_t id = publishSystem(system(title, 1 + serial % 4)); id > 0) {
                    systemTitles[id] = title;
                }
            } else {
                // std::map starts at the smallest id, so the lowest-id system is deleted.
                auto it = systemTitles.begin();
                removeSystem(it->first, it->second);
                systemTitles.erase(it);
            }
        }
        // the client's own list, once the load is over
        checkOwnList(listScripts(ListFilter::Mine));
    }

    void failure(const std::string& what) {
        // Prefixes the client index to every failure it reports.
        m_shared.fail("client " + std::to_string(m_index) + ": " + what);
    }

protected:
    // Every entry the client published and did not delete, and no other.
    void checkOwnList(const std::vector<ReplyRow>& rows) {
        // A row without an id counts as -1, which never equals an own id. The listed ids must
        // equal m_live exactly, with nothing missing and nothing extra.
        std::set<int64_t> listed;
        for (const ReplyRow& row : rows) {
            listed.insert(row.intField(element::kId).value_or(-1));
        }
        if (listed != m_live) {
            failure("own list has " + std::to_string(listed.size()) + " entries, expected " +
                    std::to_string(m_live.size()));
        }
    }

    Shared& m_shared;
    int m_index;
    Identity m_who;
    httplib::Client m_http;
    std::mt19937 m_rng;
    // Ids of entries this client published and has not deleted. They make up its part of the
    // expected database contents.
    std::set<int64_t> m_live;      // own entries
    std::set<int64_t> m_systems;   // own systems
    std::map<int64_t, int> m_marks;   // last mark sent per entry (0 removed)
};

// Identities differ by index in hardware id, name and mail. The remaining fields are the same for
// every load client.
Identity loadIdentity(int index) {
    return {std::string(catalogue::kPentadAppId), "1.0.0.0", "hw-load-" + std::to_string(index),
            "Клиент " + std::to_string(index), "client" + std::to_string(index) + "@example.org",
            1049};
}


// ---- the attacker ----

// Raw bytes to the port; whatever comes back before the server closes the
// connection (or two seconds pass).
std::string rawExchange(int port, const std::string& bytes, bool halfClose) {
    // A failed connect leaves the reply empty. MSG_NOSIGNAL keeps a peer that has already closed
    // from raising SIGPIPE.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<size_t>(n);
        }
        // With halfClose, FIN follows the bytes, so a server reading for more sees end of stream
        // instead of waiting.
        if (halfClose) {
            shutdown(fd, SHUT_WR);
        }
        // The receive timeout is 2 s times the scale, truncated to whole seconds. recv then
        // returns -1 on timeout, or 0 when the server closes, and either ends the loop.
        timeval tv{static_cast<time_t>(2 * timeScale()), 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[4096];
        ssize_t n = 0;
        while ((n = recv(fd, buf, sizeof buf, 0)) > 0) {
            reply.append(buf, static_cast<size_t>(n));
        }
    }
    close(fd);
    return reply;
}

// The fifty-first client. It reuses LoadClient's send, publish, list and delete with its own
// identity and index kClients. Its run() sends requests that must be refused, raw byte streams
// that are no request, and publications that must come back unchanged.
class Attacker : public LoadClient {
public:
    // Cyrillic in every field of the identity, the program identifier too.
    explicit Attacker(Shared& shared)
        : LoadClient(shared, kClients,
                     {"Пентад-Ж", "версия первая", "установка-Щ", "Злоумышленник Ёжиков",
                      "ёжик@пример.рф", 1049}) {}

    // Hides LoadClient::run; the test calls it on this object directly. One round every 100 ms
    // once the server is up, and the round number keeps titles unique.
    void run() {
        int round = 0;
        while (SteadyClock::now() < m_shared.deadline) {
            waitForServer();
            attack(++round);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

private:
    void waitForServer() {
        // Polls every 10 ms until restarting is cleared.
        while (m_shared.restarting) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // A request that must be refused with an "<error>" row and `status`
    // (0: 200, or 413 from the front end).
    void refused(const std::string& what, std::string_view path, const std::string& body,
                 int status = 200) {
        // Counted once per case, however many tries it takes.
        ++m_shared.badInputs;
        // A lost reply is retried after the restart, up to 100 times. The first answer must carry
        // an error row and the expected status.
        for (int attempt = 0; attempt < 100; ++attempt) {
            Reply reply = send(path, body);
            if (reply.lost) {
                waitForServer();
                continue;
            }
            // A status of 0 accepts 200 or 413, since a body near the limit may be stopped by
            // either the front end or the handler.
            bool statusOk = status != 0 ? reply.status == status
                                        : reply.status == 200 || reply.status == 413;
            if (!statusOk || reply.error().empty()) {
                failure(what + ": status " + std::to_string(reply.status) + ", reply \"" +
                        reply.body.substr(0, 200) + "\"");
            }
            return;
        }
    }

    // Raw bytes that are no proper request: the server answers with an
    // HTTP error or closes the connection, and keeps serving.
    void garbage(const std::string& what, const std::string& bytes, bool halfClose = true) {
        // Any reply must start with "HTTP/1.1 4". An empty reply, from a closed connection or a
        // timeout, passes.
        ++m_shared.badInputs;
        std::string reply = rawExchange(m_shared.port, bytes, halfClose);
        if (!reply.empty() && reply.rfind("HTTP/1.1 4", 0) != 0) {
            failure(what + ": reply \"" + reply.substr(0, 100) + "\"");
        }
    }

    // A publication that must be stored exactly as sent.
    void storedVerbatim(const std::string& what, catalogue::ScriptPublication p) {
        // Publishes the entry, checks every listed field and the text, rates it with SQL-like
        // notes and reads them back, then deletes it. It is therefore absent from the final
        // expected state.
        ++m_shared.badInputs;
        int64_t id = publish(p);
        if (id <= 0) {
            failure(what + ": not stored");
            return;
        }
        bool found = false;
        for (const ReplyRow& row : listScripts(ListFilter::Mine)) {
            if (row.intField(element::kId) != id) {
                continue;
            }
            found = true;
            if (row.base64Field(element::kTitle) != p.title ||
                row.base64Field(element::kDescr) != p.descr ||
                row.field(element::kAuthorName) != who().name ||
                row.field(element::kAuthorMail) != who().mail ||
                row.field(element::kAppGuid) != who().appId ||
                row.field(element::kAppVer) != who().appVer) {
                failure(what + ": stored differently: " + row.text().substr(0, 300));
            }
        }
        if (!found) {
            failure(what + ": not listed");
        }
        Identity self = who();
        auto data = sendUntilAnswered(catalogue::kScriptDataPath,
                                      catalogue::scriptDataForm(static_cast<int>(id), &self));
        if (data.size() != 1 || data[0].base64Field(element::kScript) != p.script) {
            failure(what + ": text stored differently");
        }
        // rated with hostile notes, by the attacker itself
        sendUntilAnswered(catalogue::kScriptRatePath,
                          catalogue::scriptRateForm(static_cast<int>(id), 3,
                                                    "'); DELETE FROM script_rates; -- ёж", self));
        // Recorded, then dropped again by remove() below, so neither the mark nor the entry is
        // expected at the end.
        m_marks[id] = 3;
        auto rates = sendUntilAnswered(catalogue::kScriptRatesPath,
                                       catalogue::scriptRatesForm(static_cast<int>(id), &self));
        if (rates.size() != 1 ||
            rates[0].field(element::kNotes) != "'); DELETE FROM script_rates; -- ёж") {
            failure(what + ": rating notes stored differently");
        }
        remove(id);
    }

    void attack(int round) {
        using namespace std::string_literals;
        const std::string n = std::to_string(round);
        const Identity self = who();
        // A valid list body, reused as the prefix of the oversized ones. The first of these, twice
        // the limit, must be stopped by the front end with 413.
        std::string list = catalogue::scriptListForm(1, self).body();

        // oversized bodies: cut off by the front end, or refused by the handler
        refused("2 MB body", catalogue::kScriptListPath,
                list + "&pad=" + std::string(2 * catalogue::kMaxRequestBytes, 'a'), 413);
        // The body is list + "&pad=" (5 bytes) + pad. With a list of L bytes the pad is
        // kMaxRequestBytes + 1 - L - 5 letters, so the whole body is exactly one byte over.
        refused("body one byte over the limit", catalogue::kScriptListPath,
                list + "&pad=" +
                    std::string(catalogue::kMaxRequestBytes + 1 - list.size() - 5, 'b'),
                0);
        // Exactly at the limit, the body must be answered like any list. Form::parse rebuilds it
        // as a form for sendUntilAnswered.
        ++m_shared.badInputs;
        sendUntilAnswered(catalogue::kScriptListPath,
                          Form::parse(list + "&pad=" +
                                      std::string(catalogue::kMaxRequestBytes - list.size() - 5,
                                                  'c'))
                              .value());

        // broken encodings
        catalogue::SystemPublication sys = system("Ломаный Base64 " + n, 1);
        // A valid system put form. Each broken case copies every field and replaces only the
        // combination list.
        Form form = catalogue::systemPutForm(sys, self, false);
        for (const char* base64 : {"Q", "QUJD=A", "@@@@", "QUJD====", "\xD0\x96"}) {
            Form broken;
            for (const auto& [name, value] : form.fields()) {
                broken.add(name, name == field::kCList ? std::string(base64) : value);
            }
            refused("broken Base64 \""s + base64 + "\"", catalogue::kSystemPutPath, broken.body());
        }
        // "%G1" is no valid percent escape.
        refused("broken percent encoding", catalogue::kScriptListPath, "fltid=%G1&" + list);
        refused("bad escape", catalogue::kScriptTitlePath, "scr_id=0&scr_title=%5Cq");
        Form notUtf8;
        // A name of two bytes that are no valid UTF-8, with every other field valid.
        notUtf8.addInt(field::kFilter, 1);
        Identity bad = self;
        bad.name = "\xFF\xFE";
        catalogue::addIdentity(notUtf8, bad);
        refused("name not in UTF-8", catalogue::kScriptListPath, notUtf8.body());
        refused("empty body", catalogue::kScriptPutPath, "");
        refused("unknown path", "/scripts/scr_drop.php", list, 404);

        // numbers out of every range
        for (const char* number : {"99999999999999999999", "-9223372036854775808", "1e3", "0x10",
                                   "", "7", "-2", "１"}) {
            // Each filter value must be refused: it is too large for 64 bits, in another notation,
            // empty, out of range, or a full-width digit.
            Form f;
            f.add(field::kFilter, number);
            catalogue::addIdentity(f, self);
            refused("filter \""s + number + "\"", catalogue::kScriptListPath, f.body());
        }
        // Marks above 5 must be refused; run() only ever sends -1 to 5.
        refused("rate 6", catalogue::kScriptRatePath,
                catalogue::scriptRateForm(1, 6, "", self).body());
        Identity badLcid = self;
        badLcid.lcid = -1;
        refused("negative language", catalogue::kScriptListPath,
                catalogue::scriptListForm(1, badLcid).body());
        // Only the combination length changes; every other field stays valid.
        for (long long clen : {4294967301LL, -4294967291LL, 0LL, 11LL}) {
            Form f;
            for (const auto& [name, value] : form.fields()) {
                f.add(name, name == field::kCLen ? std::to_string(clen) : value);
            }
            refused("system of combination length " + std::to_string(clen),
                    catalogue::kSystemPutPath, f.body());
        }
        for (long long comblen : {4294967301LL, 0LL}) {
            Form f;
            f.addInt(field::kCombLen, comblen);
            f.addInt(field::kMaxNums, 10);
            catalogue::addIdentity(f, self);
            refused("system list of length " + std::to_string(comblen),
                    catalogue::kSystemListPath, f.body());
        }
        catalogue::ScriptPublication longTitle;
        longTitle.title = std::string();
        // 65 copies of a two-byte letter: 65 letters in 130 bytes.
        for (int i = 0; i < 65; ++i) {
            longTitle.title += "Ж";
        }
        longTitle.script = "NUMS;1";
        refused("title of 65 letters", catalogue::kScriptPutPath,
                catalogue::scriptPutForm(longTitle, self).body());
        catalogue::ScriptPublication empty = longTitle;
        empty.title = "Пустой " + n;
        // A text of nothing but spaces and line breaks.
        empty.script = " \r\n ";
        refused("empty text", catalogue::kScriptPutPath,
                catalogue::scriptPutForm(empty, self).body());
        catalogue::ScriptPublication foreign = longTitle;
        // Deleting entry 1 with this identity must be refused.
        foreign.id = 1;
        foreign.title = "Чужой";
        refused("deleting another's entry", catalogue::kScriptPutPath,
                catalogue::scriptDeleteForm(foreign, self).body());

        // SQL-looking and Cyrillic texts are stored exactly as sent
        catalogue::ScriptPublication sql;
        // Each title carries the round number, so ownEntry() finds this round's entry after a lost
        // reply.
        sql.title = "'; DROP TABLE scripts; -- " + n;
        sql.descr = "Robert'); DELETE FROM scripts WHERE ('1'='1";
        sql.script = "\" OR 1=1 --\r\nSELECT * FROM script_rates;";
        storedVerbatim("SQL-looking title", sql);
        catalogue::ScriptPublication cyr;
        cyr.title = "Ёлочка «Жёлтая» № " + n;
        cyr.descr = "Съешь же ещё этих мягких французских булок, да выпей чаю";
        cyr.script = "ЧИСЛА;1\r\nСУММЫ;Щ";
        cyr.uniApps = true;
        storedVerbatim("Cyrillic in every field", cyr);
        catalogue::ScriptPublication markup;
        markup.title = "Разметка\\ <b> " + n;
        markup.descr = "строка 1\r\n\tстрока 2 \"'\\";
        markup.script = "<row><error>не ошибка</error></row>";
        storedVerbatim("backslashes, quotes and markup", markup);
        // markup's description, with CR, LF and a tab, is stored verbatim. Here a tab in the title
        // must be refused.
        catalogue::ScriptPublication control = markup;
        control.title = "Управляющие\tзнаки " + n;
        refused("a tab in a title", catalogue::kScriptPutPath,
                catalogue::scriptPutForm(control, self).body());
        control.title = "Управляющие знаки " + n;
        // Appending '\0' as a char keeps the zero byte, which a string literal would end at.
        control.descr = std::string("ноль:") + '\0' + " конец\x1b[0m";
        refused("control characters in a description", catalogue::kScriptPutPath,
                catalogue::scriptPutForm(control, self).body());

        // raw bytes, no proper request
        garbage("not HTTP", "GARBAGE\r\n\r\n");
        // Lengths the server must not trust: the largest 64-bit value, a negative one, 100
        // announced with 7 sent, a chunk size of sixteen hex digits, and a 100000-byte header
        // line.
        garbage("endless length", "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                                  "Content-Length: 18446744073709551615\r\n\r\nfltid=1");
        garbage("negative length", "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                                   "Content-Length: -5\r\n\r\nfltid=1");
        garbage("body cut short", "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                                  "Content-Length: 100\r\n\r\nfltid=1");
        garbage("giant chunk", "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                               "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFF\r\nab");
        garbage("long header line", "GET /files/x HTTP/1.1\r\nX-Long: " +
                                        std::string(100000, 'x') + "\r\n\r\n");
        std::string bytes;
        // Every byte value from 0 to 255, once each.
        for (int b = 0; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
        garbage("every byte", bytes);

        // bodies that would swell: compressed, and chunked without end
        static const std::string bomb = gzipBomb(size_t{256} << 20);
        // The bomb is static, so it is built once across rounds: size_t{256} << 20 = 268435456
        // zero bytes, compressed. Only the compressed form is sent, with its real Content-Length.
        garbage("gzip bomb", "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                             "Content-Encoding: gzip\r\nContent-Length: " +
                                 std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
        std::string endless = "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                              "Transfer-Encoding: chunked\r\n\r\n";
        // 48 chunks of 0x10000 = 65536 bytes, 3145728 bytes in all, with no final zero chunk.
        // Without the half close the server must stop reading on its own.
        for (int i = 0; i < 48; ++i) {
            endless += "10000\r\n" + std::string(0x10000, 'z') + "\r\n";
        }
        garbage("3 MB of chunks", endless, false);
    }
};

// Connections that only take room: 300 that never send a byte and 50 that
// trickle a header, from addresses of their own (127.0.1.x), opened again
// whenever the server closes them, until the load ends.
class Loiterers {
public:
    // Slots 0..299 are idle connections and 300..349 slow ones. The slot index picks the source
    // address.
    explicit Loiterers(Shared& shared) : m_shared(shared) {}

    void run() {
        std::vector<int> idle(300, -1);
        std::vector<int> slow(50, -1);
        const std::string header = "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        // Runs every 200 ms. While a restart is under way, nothing is opened or sent.
        for (size_t tick = 0; SteadyClock::now() < m_shared.deadline; ++tick) {
            if (!m_shared.restarting) {
                for (size_t i = 0; i < idle.size(); ++i) {
                    keepOpen(idle[i], i);
                }
                for (size_t i = 0; i < slow.size(); ++i) {
                    keepOpen(slow[i], idle.size() + i);
                    if (slow[i] >= 0 &&
                        ::send(slow[i], &header[tick % header.size()], 1, MSG_NOSIGNAL) <= 0) {
                        close(slow[i]);
                        slow[i] = -1;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // Once the deadline passes, every descriptor is closed, including slots that hold -1.
        for (int fd : idle) {
            close(fd);
        }
        for (int fd : slow) {
            close(fd);
        }
    }

private:
    // Opens the connection again when the server has closed it.
    void keepOpen(int& fd, size_t index) {
        // A connection stays if poll finds nothing to read, or if a byte arrived. recv returning 0
        // (the server closed) or an error leads to a new connection.
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            char c = 0;
            if (poll(&p, 1, 0) == 0 || recv(fd, &c, 1, MSG_DONTWAIT) > 0) {
                return;
            }
            close(fd);
        }
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F000100u + 1 + static_cast<uint32_t>(index / 25));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(m_shared.port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            // A failed bind or connect leaves -1, and the slot is tried again on the next tick.
            close(fd);
            fd = -1;
        }
    }

    Shared& m_shared;
};

// ---- the database, read directly once the server has stopped ----

class Database {
public:
    // Opened read-only after the server has stopped. A failed open is a test failure, and later
    // queries then report their own errors.
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    ~Database() { sqlite3_close(m_db); }

    // Every row of a query, its columns as text.
    std::vector<std::vector<std::string>> rows(const char* sql) {
        // Every column of every row, as text. NULL becomes an empty string.
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db) << " in " << sql;
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::set<int64_t> ids(const char* sql) {
        // The first column of each row, parsed as a 64-bit id. stoll throws on text that is no
        // number.
        std::set<int64_t> out;
        for (const auto& row : rows(sql)) {
            out.insert(std::stoll(row.at(0)));
        }
        return out;
    }
    std::string single(const char* sql) {
        // The first column of the first row, or an empty string when there is none.
        auto all = rows(sql);
        return all.empty() || all[0].empty() ? std::string() : all[0][0];
    }

private:
    sqlite3* m_db = nullptr;
};

TEST(ServerUnderLoad, ServesEveryClientThroughRestartsAndAttacksAndKeepsEveryPublication) {
    pentad::test::TempDir dir;
    ServerProcess server(dir);
    // If the first start fails, the server's log is shown.
    ASSERT_TRUE(server.start()) << dir.read("server.log");

    Shared shared;
    shared.port = server.port();
    auto begin = SteadyClock::now();
    shared.deadline = begin + std::chrono::seconds(g_seconds);

    std::vector<std::unique_ptr<LoadClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<LoadClient>(shared, i, loadIdentity(i)));
    }
    Attacker attacker(shared);
    Loiterers loiterers(shared);
    std::vector<std::thread> threads;
    // The idle and slow connections start first, then the fifty clients, then the fifty-first.
    threads.emplace_back([&loiterers] { loiterers.run(); });
    for (auto& client : clients) {
        threads.emplace_back([&client] { client->run(); });
    }
    threads.emplace_back([&attacker] { attacker.run(); });

    // killed twice in the middle of the load (once in a short run)
    int restarts = 0;
    // Kills divide the run evenly. At 30 s they fall at 10 s and 20 s; runs shorter than 6 s get
    // one at the midpoint.
    int planned = g_seconds >= 6 ? 2 : 1;
    for (int r = 1; r <= planned; ++r) {
        std::this_thread::sleep_until(begin + std::chrono::milliseconds(g_seconds * 1000 * r /
                                                                       (planned + 1)));
        if (!server.running()) {
            shared.fail("the server ended on its own");
            break;
        }
        // restarting is set and epoch moved before the kill, then moved again after the start.
        // Every send overlapping the gap is therefore excused.
        shared.restarting = true;
        ++shared.epoch;
        server.killHard();
        bool up = server.start();
        ++shared.epoch;
        shared.restarting = false;
        if (!up) {
            shared.fail("the server did not start again");
            break;
        }
        ++restarts;
    }
    for (auto& t : threads) {
        t.join();
    }
    // After all threads have joined, the server must still be running.
    ASSERT_TRUE(server.running()) << "the server ended under load";

    // what the clients sent, put together
    std::set<int64_t> liveScripts;
    // The union of what every client believes is live, which is what the database must hold.
    std::set<int64_t> liveSystems;
    std::map<int64_t, std::vector<int>> marks;   // entry -> marks 1..5 and -1 of every rater
    std::vector<LoadClient*> everybody;
    for (auto& client : clients) {
        everybody.push_back(client.get());
    }
    everybody.push_back(&attacker);
    for (LoadClient* client : everybody) {
        liveScripts.insert(client->liveScripts().begin(), client->liveScripts().end());
        liveSystems.insert(client->liveSystems().begin(), client->liveSystems().end());
        for (const auto& [id, mark] : client->marks()) {
            // A last mark of 0 must leave no stored mark, so it is left out.
            if (mark != 0) {
                marks[id].push_back(mark);
            }
        }
    }

    // the averages every user sees, recomputed from the marks sent
    LoadClient observer(shared, kClients + 1, loadIdentity(kClients + 1));
    // The observer has an identity of its own, kClients + 1, and only reads the full list.
    size_t checkedAverages = 0;
    for (const ReplyRow& row : observer.listScripts(ListFilter::All)) {
        int64_t id = row.intField(element::kId).value_or(-1);
        long long sum = 0;
        long long count = 0;
        auto sent = marks.find(id);
        // Only positive marks count. For example, marks 4, -1 and 5 give a count of 2 and an
        // average of 4.5.
        for (int mark : sent != marks.end() ? sent->second : std::vector<int>()) {
            if (mark > 0) {
                sum += mark;
                ++count;
            }
        }
        EXPECT_EQ(row.intField(element::kRatingCnt).value_or(-1), count) << "entry " << id;
        double average = count > 0 ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
        // A tolerance of 0.0006 allows for the three decimals in the reply, e.g. "4.333" for 13/3.
        EXPECT_NEAR(std::atof(row.field(element::kRatingAvg).c_str()), average, 0.0006)
            << "entry " << id;
        ++checkedAverages;
    }
    // At least every permanent entry must have been checked.
    EXPECT_GE(checkedAverages, shared.permanentIds().size());

    // bodies were never decoded nor held whole, whatever the attacker sent
    long peakKb = server.peakMemoryKb();
    // VmHWM of the process started last, read before it is stopped. It must stay under 200 MB.
    EXPECT_LT(peakKb, 200 * 1024) << "peak memory of the server since its last start";
    EXPECT_EQ(server.stop(), 0) << "the server did not stop in order";

    {
        std::lock_guard lock(shared.mutex);
        // At most 30 failures are reported one by one; the size check then gives the total.
        for (size_t i = 0; i < shared.failures.size() && i < 30; ++i) {
            ADD_FAILURE() << shared.failures[i];
        }
        EXPECT_EQ(shared.failures.size(), 0u);
    }

    // The database holds exactly what the server confirmed, no more, no less.
    Database db(dir.file("catalogue.sqlite"));
    // With the server stopped, the file must pass SQLite's integrity check.
    EXPECT_EQ(db.single("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(db.ids("SELECT id FROM scripts"), liveScripts);
    EXPECT_EQ(db.ids("SELECT script_id FROM script_texts"), liveScripts);
    EXPECT_EQ(db.ids("SELECT id FROM systems"), liveSystems);
    // No rating rows may remain for deleted entries.
    EXPECT_EQ(db.single("SELECT count(*) FROM script_rates WHERE script_id NOT IN "
                        "(SELECT id FROM scripts)"),
              "0");
    // the kept sums and counts agree with the marks stored and the marks sent
    EXPECT_EQ(db.single("SELECT count(*) FROM scripts s WHERE rating_sum <> "
                        "(SELECT coalesce(sum(rate), 0) FROM script_rates r "
                        "WHERE r.script_id = s.id AND rate > 0) OR rating_count <> "
                        "(SELECT count(*) FROM script_rates r WHERE r.script_id = s.id "
                        "AND rate > 0)"),
              "0");
    std::map<int64_t, std::multiset<int>> storedMarks;
    for (const auto& row : db.rows("SELECT script_id, rate FROM script_rates")) {
        storedMarks[std::stoll(row.at(0))].insert(std::stoi(row.at(1)));
    }
    std::map<int64_t, std::multiset<int>> sentMarks;
    for (const auto& [id, list] : marks) {
        sentMarks[id].insert(list.begin(), list.end());
    }
    // Per entry, the stored marks must equal the sent marks as multisets, -1 included.
    EXPECT_EQ(storedMarks, sentMarks);

    long totalMarks = 0;
    for (const auto& [id, list] : marks) {
        totalMarks += static_cast<long>(list.size());
    }
    std::printf("load: %d clients for %d s beside 300 idle and 50 slow connections: %ld requests "
                "served, %ld cut off by %d restarts (%ld writes found committed after a lost "
                "reply), %ld bad inputs tried; %zu entries, %zu systems, %ld marks kept; server "
                "peak memory %ld kB\n",
                kClients, g_seconds, shared.served.load(), shared.lost.load(), restarts,
                shared.recovered.load(), shared.badInputs.load(), liveScripts.size(),
                liveSystems.size(), totalMarks, peakKb);
    // Every planned restart must have happened.
    EXPECT_EQ(restarts, planned);
    EXPECT_GT(shared.served.load(), 0);
}

}  // namespace
}  // namespace pentad::server::test

int main(int argc, char** argv) {
    // Ignored so that a write to a connection the server closed fails with an error instead of
    // ending the process.
    signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags. For example, --seconds=120 sets 120.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--seconds=", 0) == 0) {
            pentad::server::test::g_seconds = std::atoi(arg.c_str() + 10);
        }
    }
    // When set, the environment variable overrides the argument.
    if (const char* env = std::getenv("PENTAD_LOAD_SECONDS")) {
        pentad::server::test::g_seconds = std::atoi(env);
    }
    // Values below 1, including unparsable ones that atoi turns into 0, become 1.
    if (pentad::server::test::g_seconds < 1) {
        pentad::server::test::g_seconds = 1;
    }
    return RUN_ALL_TESTS();
}

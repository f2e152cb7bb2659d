// SPDX-License-Identifier: GPL-3.0-or-later
// Two pentad-server programs on one PostgreSQL database serve one catalogue:
// what is published through one is listed, rated and deleted through the
// other, ids are never given out twice, and a server killed with SIGKILL in
// the middle of publishing loses nothing it had confirmed.
#include <signal.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <set>
#include <thread>

#include "online/catalogue_protocol.h"
#include "online/catalogue_reply.h"
#include "online/catalogue_requests.h"
#include "server_process.h"
#include "support/postgres_cluster.h"
#include "support/temp_dir.h"

namespace pentad::server::test {
namespace {

namespace element = catalogue::element;
using catalogue::Identity;

constexpr const char* kFormType = "application/x-www-form-urlencoded";

Identity user(const std::string& name) {
    return {std::string(catalogue::kPentadAppId), "1.0.0.0", "hw-" + name, name,
            name + "@example.org", 1049};
}

// A pentad-server program on the database; stopped (SIGKILL) at the end.
class Server {
public:
    Server(const std::string& database, const pentad::test::TempDir& dir, const char* name) {
        m_child = spawnServer({"--db", database, "--port", "0", "--limits", "off"},
                              dir.file(name));
        std::string line = firstLine(m_child.out);
        const std::string serving = "serving http://127.0.0.1:";
        size_t at = line.find(serving);
        m_port = at != std::string::npos ? std::atoi(line.c_str() + at + serving.size()) : 0;
    }
    ~Server() {
        kill();
        close(m_child.out);
    }
    void kill() {
        if (m_child.pid > 0) {
            ::kill(m_child.pid, SIGKILL);
            waitExit(m_child.pid);
            m_child.pid = -1;
        }
    }
    int port() const { return m_port; }

    std::vector<catalogue::ReplyRow> post(std::string_view path, const catalogue::Form& form) {
        httplib::Client client("127.0.0.1", m_port);
        auto res = client.Post(std::string(path).c_str(), form.body(), kFormType);
        if (!res || res->status != 200) {
            return {};
        }
        return catalogue::readReply(res->body);
    }
    // The new entry's id; 0 when the request got no good answer.
    long long publish(const Identity& who, const std::string& title) {
        catalogue::ScriptPublication p;
        p.title = title;
        p.script = "NUMS;1\r\nSUMS;2";
        auto rows = post(catalogue::kScriptPutPath, catalogue::scriptPutForm(p, who));
        return rows.size() == 1 ? rows[0].intField(element::kScriptNumber).value_or(0) : 0;
    }
    std::vector<catalogue::ReplyRow> list(const Identity& who) {
        return post(catalogue::kScriptListPath, catalogue::scriptListForm(0, who));
    }

private:
    Child m_child;
    int m_port = 0;
};

class SharedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        std::optional<std::string> address = pentad::test::PostgresCluster::freshDatabase(reason);
        if (!address) {
            GTEST_SKIP() << "PostgreSQL: " << reason;
        }
        database = *address;
    }
    std::string database;
    pentad::test::TempDir dir;
};

TEST_F(SharedDatabase, TwoServersServeOneCatalogue) {
    Server first(database, dir, "first.log");
    Server second(database, dir, "second.log");
    ASSERT_GT(first.port(), 0);
    ASSERT_GT(second.port(), 0) << dir.read("second.log");
    const Identity alice = user("alice");
    const Identity bob = user("bob");

    std::vector<long long> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(first.publish(alice, "Сценарий " + std::to_string(i)));
    }
    EXPECT_EQ(ids, (std::vector<long long>{1, 2, 3, 4, 5}));
    auto listed = second.list(alice);
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0].field(element::kOwn), "1");

    // rated and deleted through the second, seen through the first
    auto rate = catalogue::scriptRateForm(3, 4, "через второй", bob);
    ASSERT_EQ(second.post(catalogue::kScriptRatePath, rate).at(0).error(), "");
    catalogue::ScriptPublication gone;
    gone.id = 2;
    gone.title = "Сценарий 1";
    ASSERT_EQ(second.post(catalogue::kScriptPutPath, catalogue::scriptDeleteForm(gone, alice))
                  .at(0)
                  .error(),
              "");
    std::set<long long> seen;
    for (const auto& row : first.list(bob)) {
        seen.insert(row.intField(element::kId).value_or(-1));
        if (row.intField(element::kId) == 3) {
            EXPECT_EQ(row.field(element::kRatingYou), "4");
            EXPECT_EQ(row.field(element::kRatingAvg), "4.000");
        }
    }
    EXPECT_EQ(seen, (std::set<long long>{1, 3, 4, 5}));
    // numbers go on from the highest ever given, whichever server asks
    EXPECT_EQ(second.publish(bob, "Боба"), 6);
    EXPECT_EQ(first.publish(alice, "Снова Алисы"), 7);
    // a title taken through one server is taken for the other
    EXPECT_EQ(second.publish(bob, "снова  АЛИСЫ"), 0);
}

TEST_F(SharedDatabase, AKilledServerLosesNoConfirmedPublication) {
    Server victim(database, dir, "victim.log");
    Server survivor(database, dir, "survivor.log");
    ASSERT_GT(victim.port(), 0) << dir.read("victim.log");
    ASSERT_GT(survivor.port(), 0) << dir.read("survivor.log");

    // four clients publish through the victim until it dies
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::set<long long> confirmed;
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c) {
        clients.emplace_back([&, c] {
            Identity who = user("client" + std::to_string(c));
            for (int i = 0; !stop; ++i) {
                std::string title = "К" + std::to_string(c) + "-" + std::to_string(i);
                long long id = victim.publish(who, title);
                if (id > 0) {
                    std::lock_guard lock(mutex);
                    confirmed.insert(id);
                } else if (stop) {
                    return;
                }
            }
        });
    }
    for (int waited = 0; waited < 1000; ++waited) {
        {
            std::lock_guard lock(mutex);
            if (confirmed.size() >= 40) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop = true;
    victim.kill();
    for (auto& t : clients) {
        t.join();
    }
    ASSERT_GE(confirmed.size(), 40u);

    std::set<long long> listed;
    for (const auto& row : survivor.list(user("observer"))) {
        listed.insert(row.intField(element::kId).value_or(-1));
    }
    for (long long id : confirmed) {
        EXPECT_TRUE(listed.count(id)) << "confirmed #" << id << " is gone";
    }
    // the survivor goes on numbering after everything the victim gave out
    EXPECT_EQ(survivor.publish(user("after"), "После"), *listed.rbegin() + 1);
}

}  // namespace
}  // namespace pentad::server::test

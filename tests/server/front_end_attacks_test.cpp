// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP front end under the attacks a public server meets: compressed
// and chunked bodies that would swell, oversized headers, slow and idle
// connections by the hundred, too many connections from one address,
// trickled bodies, and clients hiding behind a proxy's address. Each attack
// is refused or cut off while an ordinary request is still answered.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "online/catalogue_reply.h"
#include "online/catalogue_requests.h"
#include "gzip_bomb.h"
#include "running_server.h"
#include "server/catalogue_service.h"
#include "server/server_texts.h"
#include "server/sqlite_store.h"
#include "support/temp_dir.h"

namespace pentad::server::test {
namespace {

using namespace std::chrono_literals;
namespace element = catalogue::element;

constexpr auto kPatience = 10s;   // far beyond any deadline the tests set

catalogue::Identity user(int n) {
    return {std::string(catalogue::kPentadAppId), "1.0.0.0", "hw-" + std::to_string(n),
            "Пользователь " + std::to_string(n), "user" + std::to_string(n) + "@example.org",
            1049};
}

std::string post(const std::string& path, const std::string& body,
                 const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Content-Type: application/x-www-form-urlencoded\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}


class FrontEndAttacks : public ::testing::Test {
protected:
    FrontEndAttacks() : store(dir.file("catalogue.sqlite")), service(store) {}

    std::unique_ptr<RunningServer> start(FrontEndOptions options = loopback()) {
        return std::make_unique<RunningServer>(service, std::move(options), &log);
    }

    // An ordinary list request from 127.0.0.1 is answered in time.
    static void answersAnOrdinaryRequest(int port) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(kPatience);
        client.set_read_timeout(kPatience);
        auto res = client.Post(std::string(catalogue::kScriptListPath).c_str(),
                               catalogue::scriptListForm(1, user(0)).body(),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
        EXPECT_NO_THROW(catalogue::readReply(res->body));
    }

    pentad::test::TempDir dir;
    SqliteCatalogueStore store;
    CatalogueService service;
    std::ostringstream log;
};

TEST_F(FrontEndAttacks, CompressedBodiesAreRefusedUnread) {
    auto server = start();
    std::string bomb = gzipBomb(size_t{64} << 20);
    ASSERT_LT(bomb.size(), catalogue::kMaxRequestBytes);
    for (const char* coding : {"Content-Encoding: gzip\r\n", "Content-Encoding: deflate\r\n",
                               "Content-Encoding: br\r\n"}) {
        int fd = connectFrom("127.0.0.1", server->port());
        ASSERT_GE(fd, 0);
        sendAll(fd, post(std::string(catalogue::kScriptListPath), bomb, coding));
        std::string reply = readUntilClosed(fd, kPatience);
        close(fd);
        EXPECT_EQ(reply.rfind("HTTP/1.1 415", 0), 0u) << coding << reply.substr(0, 80);
        std::string body = reply.substr(reply.find("\r\n\r\n") + 4);
        EXPECT_EQ(catalogue::readReply(body).at(0).error(), texts::kEncodedBody);
    }
    // a transfer coding other than plain chunks is refused the same way
    int fd = connectFrom("127.0.0.1", server->port());
    sendAll(fd, "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                "Transfer-Encoding: gzip, chunked\r\n\r\n10\r\n" + bomb.substr(0, 16) + "\r\n");
    EXPECT_EQ(readUntilClosed(fd, kPatience).rfind("HTTP/1.1 415", 0), 0u);
    close(fd);
    answersAnOrdinaryRequest(server->port());
}

TEST_F(FrontEndAttacks, ChunkedBodiesAreCountedAsTheyArrive) {
    auto server = start();
    // under the limit, a chunked form is a form like any other
    std::string form = catalogue::scriptListForm(1, user(1)).body();
    int fd = connectFrom("127.0.0.1", server->port());
    std::ostringstream chunked;
    chunked << "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
            << "Transfer-Encoding: chunked\r\n\r\n"
            << std::hex << 10 << "\r\n" << form.substr(0, 10) << "\r\n"
            << std::hex << form.size() - 10 << "\r\n" << form.substr(10) << "\r\n0\r\n\r\n";
    sendAll(fd, chunked.str());
    std::string reply = readUntilClosed(fd, kPatience);
    close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);

    // 256 MB offered in chunks: refused once the first megabyte is over,
    // long before the client has sent it all
    fd = connectFrom("127.0.0.1", server->port());
    sendAll(fd, "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                "Transfer-Encoding: chunked\r\n\r\n");
    std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    size_t sent = 0;
    while (sent < (size_t{256} << 20) && sendAll(fd, chunk)) {
        sent += 0x10000;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) {
            break;   // the server has answered
        }
    }
    reply = readUntilClosed(fd, kPatience);
    close(fd);
    EXPECT_LT(sent, size_t{16} << 20);
    ASSERT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 80);
    EXPECT_EQ(catalogue::readReply(reply.substr(reply.find("\r\n\r\n") + 4)).at(0).error(),
              texts::kTooLarge);
    answersAnOrdinaryRequest(server->port());
}

TEST_F(FrontEndAttacks, HeadersAreCappedInSizeAndCount) {
    auto server = start();
    std::string many;
    for (int i = 0; i < 150; ++i) {
        many += "X-F" + std::to_string(i) + ": v\r\n";
    }
    for (const std::string& headers :
         {"X-Long: " + std::string(64 * 1024, 'x') + "\r\n", many}) {
        int fd = connectFrom("127.0.0.1", server->port());
        sendAll(fd, post("/scripts/scr_getlist.php", "fltid=1", headers));
        EXPECT_EQ(readUntilClosed(fd, kPatience).rfind("HTTP/1.1 431", 0), 0u);
        close(fd);
    }
    answersAnOrdinaryRequest(server->port());
}

TEST_F(FrontEndAttacks, SlowAndIdleConnectionsLeaveOrdinaryRequestsAnswered) {
    auto server = start();
    // 300 idle and 50 header-trickling connections, 25 from each of 14
    // addresses (within the cap per address)
    std::vector<int> idle;
    std::vector<int> slow;
    for (int i = 0; i < 350; ++i) {
        std::string source = "127.0.1." + std::to_string(1 + i / 25);
        int fd = connectFrom(source.c_str(), server->port());
        ASSERT_GE(fd, 0) << "connection " << i;
        (i < 300 ? idle : slow).push_back(fd);
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        const std::string header = "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (size_t at = 0; !done; at = (at + 1) % header.size()) {
            for (int fd : slow) {
                ::send(fd, &header[at], 1, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(50ms);
        }
    });
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (server->front().openConnections() < 350 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(server->front().openConnections(), 350u);
    for (int round = 0; round < 5; ++round) {
        answersAnOrdinaryRequest(server->port());
    }
    done = true;
    trickle.join();
    for (int fd : idle) {
        close(fd);
    }
    for (int fd : slow) {
        close(fd);
    }
}

TEST_F(FrontEndAttacks, DeadlinesAndTheCapPerAddressEndConnections) {
    FrontEndOptions options = loopback();
    options.limits.maxConnectionsPerAddress = 4;
    options.limits.headerTime = 300ms;
    options.limits.idleTime = 300ms;
    options.limits.transferGrace = 300ms;
    options.limits.minBytesPerSecond = 100000;
    auto server = start(options);

    // a fifth and sixth connection from one address are closed at once
    std::vector<int> fds;
    for (int i = 0; i < 6; ++i) {
        fds.push_back(connectFrom("127.0.0.7", server->port()));
    }
    EXPECT_TRUE(closedByServer(fds[4], kPatience));
    EXPECT_TRUE(closedByServer(fds[5], kPatience));
    // another address is let in meanwhile
    answersAnOrdinaryRequest(server->port());
    // the four that sent nothing miss the header deadline
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(closedByServer(fds[i], kPatience)) << i;
    }
    for (int fd : fds) {
        close(fd);
    }

    // a kept connection that stays idle after its answer is closed
    int kept = connectFrom("127.0.0.8", server->port());
    sendAll(kept, post("/scripts/scr_getlist.php", catalogue::scriptListForm(1, user(2)).body()));
    EXPECT_TRUE(closedByServer(kept, kPatience));
    close(kept);

    // a body trickled far below the minimum rate is cut off unanswered
    int trickle = connectFrom("127.0.0.9", server->port());
    sendAll(trickle, "POST /scripts/scr_getlist.php HTTP/1.1\r\nHost: x\r\n"
                     "Content-Length: 100000\r\n\r\n");
    bool cut = false;
    for (int i = 0; i < 400 && !cut; ++i) {
        cut = !sendAll(trickle, "a");
        pollfd p{trickle, POLLIN, 0};
        cut = cut || poll(&p, 1, 25) > 0;
    }
    EXPECT_TRUE(cut);
    EXPECT_EQ(readUntilClosed(trickle, kPatience), "");
    close(trickle);
    // the connection is gone from the server once its handler has logged it
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (server->front().openConnections() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(server->front().openConnections(), 0u);
    EXPECT_NE(log.str().find("127.0.0.9 POST /scripts/scr_getlist.php 408"), std::string::npos)
        << log.str();
}

TEST_F(FrontEndAttacks, AnExpectedContinueIsGiven) {
    auto server = start();
    std::string body = catalogue::scriptListForm(1, user(3)).body();
    int fd = connectFrom("127.0.0.1", server->port());
    std::string head = post("/scripts/scr_getlist.php", body, "Expect: 100-continue\r\n");
    sendAll(fd, head.substr(0, head.size() - body.size()));
    char buf[64] = {};
    pollfd p{fd, POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 10000), 0);
    ssize_t n = recv(fd, buf, sizeof buf - 1, 0);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0),
              "HTTP/1.1 100 Continue\r\n\r\n");
    sendAll(fd, body);
    p.revents = 0;
    ASSERT_GT(poll(&p, 1, 10000), 0);
    n = recv(fd, buf, sizeof buf - 1, 0);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0).rfind("HTTP/1.1 200", 0), 0u);
    close(fd);
}

TEST_F(FrontEndAttacks, OnlyATrustedProxyNamesTheClient) {
    ClientLimitSettings oneEach = ClientLimitSettings::none();
    oneEach[LimitedAction::Publish] = {1, 3600};
    service.setLimits(oneEach, {});
    auto publishAs = [](int port, int n, const std::string& realIp) {
        catalogue::ScriptPublication p;
        p.title = "Сценарий " + std::to_string(n);
        p.script = "NUMS;1";
        int fd = connectFrom("127.0.0.1", port);
        sendAll(fd, post("/scripts/scr_putscript.php", catalogue::scriptPutForm(p, user(n)).body(),
                         "Connection: close\r\nX-Real-IP: " + realIp + "\r\n"));
        std::string reply = readUntilClosed(fd, kPatience);
        close(fd);
        auto rows = catalogue::readReply(reply.substr(reply.find("\r\n\r\n") + 4));
        return rows.empty() ? std::string("no row") : rows[0].error();
    };
    {
        FrontEndOptions behindProxy = loopback();
        behindProxy.trustedProxies = {"127.0.0.1"};
        auto server = start(behindProxy);
        EXPECT_EQ(publishAs(server->port(), 10, "192.0.2.1"), "");
        EXPECT_EQ(publishAs(server->port(), 11, "192.0.2.2"), "");
        EXPECT_EQ(publishAs(server->port(), 12, "192.0.2.1"), texts::kTooManyPublications);
        EXPECT_NE(log.str().find(" 192.0.2.2 POST /scripts/scr_putscript.php 200"),
                  std::string::npos);
    }
    // from anybody else the header is ignored: all share 127.0.0.1's bucket
    auto server = start();
    EXPECT_EQ(publishAs(server->port(), 20, "192.0.2.3"), "");
    EXPECT_EQ(publishAs(server->port(), 21, "192.0.2.4"), texts::kTooManyPublications);
}

}  // namespace
}  // namespace pentad::server::test

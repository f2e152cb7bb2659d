// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/http_client.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>

#include <gtest/gtest.h>
#include <zlib.h>

#include "shell/error.h"
#include "support/loopback_server.h"
#include "support/stalling_server.h"
#include "support/temp_dir.h"
#include "support/test_certificates.h"

namespace pentad {
namespace {

// `text` compressed as gzip (windowBits 31), zlib deflate (15) or raw deflate (-15).
std::string compressed(const std::string& text, int windowBits) {
    // Zero-initialising the stream leaves the allocator fields null, so zlib uses its own.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for this input, plus a 32-byte margin, so one deflate
    // call with Z_FINISH has room to finish the stream.
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // total_out is the number of bytes actually written, so the unused tail is trimmed.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Turns a request into its Error message, or into the marker "(no failure)" when it returns;
// exceptions of other types pass through.
std::string failureOf(const std::function<void()>& request) {
    try {
        request();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no failure)";
}

// An origin server with the routes the tests below ask for.
class HttpClientTest : public ::testing::Test {
protected:
    // Every route is registered before the server starts; start returns the port, which must be
    // positive.
    void SetUp() override {
        httplib::Server& s = origin.http();
        // The handler runs on the server's thread, so the headers it stores are guarded by the
        // fixture's mutex, which the test locks before reading them.
        s.Get("/profile", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            seen = req.headers;
            res.set_content("ok", "text/plain");
        });
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Привет, мир", "text/html; charset=utf-8");
        });
        // Each path is paired with its zlib window bits and header value. The bindings are copied
        // into plain locals that the handler captures by value. Raw deflate is announced as
        // "deflate" too, so the client must accept both zlib and raw streams under that name.
        for (auto [path, bits, encoding] :
             {std::tuple{"/gzip", 31, "gzip"}, std::tuple{"/deflate", 15, "deflate"},
              std::tuple{"/raw-deflate", -15, "deflate"}}) {
            const int windowBits = bits;
            const std::string name = encoding;
            s.Get(path, [windowBits, name](const httplib::Request&, httplib::Response& res) {
                res.set_header("Content-Encoding", name);
                // The 5000 'z' are followed by the encoding name, so a decoded reply shows which
                // route produced it.
                res.set_content(compressed(std::string(5000, 'z') + name, windowBits),
                                "application/octet-stream");
            });
        }
        // The cookie is set on the redirect itself, and /home echoes back whatever Cookie header
        // arrives.
        s.Get("/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=42; Path=/");
            res.set_redirect("/home");
        });
        s.Get("/home", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("home:" + req.get_header_value("Cookie"), "text/plain");
        });
        s.Get("/cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("cookie:" + req.get_header_value("Cookie"), "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "application/octet-stream");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length is announced here: ten chunks of 500 'c' make 5000 bytes, so any size
            // limit must be checked while the body arrives.
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= 5000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string chunk(500, 'c');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // The provider announces 100 MB as the content length and writes at most 64 KiB per
            // call.
            res.set_content_provider(size_t{100} * 1024 * 1024, "application/octet-stream",
                                     [](size_t, size_t length, httplib::DataSink& sink) {
                                         std::string chunk(std::min<size_t>(length, 65536), 'h');
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        // The handler returns the raw request target, so tests see exactly how the client encoded
        // the address.
        s.Get(R"(/echo.*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.target, "text/plain");
        });
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the Content-Type and the body, joined by "|".
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        ASSERT_GT(origin.start(), 0);
    }

    test::LoopbackServer origin;
    std::mutex mutex;
    httplib::Headers seen;
};

// The one-shot call and the long-lived client both hit /profile, and seen keeps only the last
// request's headers, those sent by HttpClient.
TEST_F(HttpClientTest, EveryRequestCarriesTheProfile) {
    EXPECT_EQ(httpGetText(origin.url() + "/profile"), "ok");
    HttpClient client;
    EXPECT_EQ(client.get(origin.url() + "/profile"), "ok");
    std::lock_guard<std::mutex> lock(mutex);
    // Returns empty text for a header that was not sent, so a missing header fails the comparison.
    auto header = [&](const char* name) {
        auto it = seen.find(name);
        return it == seen.end() ? std::string() : it->second;
    };
    EXPECT_EQ(header("Accept"), kHttpAccept);
    EXPECT_EQ(header("Accept-Encoding"), "gzip, deflate, sdch");
    EXPECT_EQ(header("User-Agent"), kHttpUserAgent);
}

TEST_F(HttpClientTest, CompressedRepliesAreDecodedAndTextStaysBytes) {
    for (auto [path, ending] : {std::pair{"/gzip", "gzip"}, std::pair{"/deflate", "deflate"},
                                std::pair{"/raw-deflate", "deflate"}}) {
        // All three routes, gzip, zlib and raw deflate, decode back to the text that was sent.
        EXPECT_EQ(httpGetText(origin.url() + path), std::string(5000, 'z') + ending) << path;
    }
    // The body comes as it was sent (UTF-8 here); the client can decode it to cp1251.
    EXPECT_EQ(httpGetText(origin.url() + "/text"), "Привет, мир");
    HttpClient client;
    // Passing true asks for the cp1251 conversion, so the bytes differ from the UTF-8 form
    // returned above.
    EXPECT_EQ(client.get(origin.url() + "/text", true), "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0");
}

TEST_F(HttpClientTest, TheLongLivedClientKeepsCookiesAcrossRedirectsAndRequests) {
    HttpClient client;
    // The cookie set during the redirect is sent on to /home, and the client still sends it on the
    // next, unrelated request.
    EXPECT_EQ(client.get(origin.url() + "/login"), "home:sid=42");
    EXPECT_EQ(client.get(origin.url() + "/cookie"), "cookie:sid=42");
    // After clearCookies the same request carries no cookie.
    client.clearCookies();
    EXPECT_EQ(client.get(origin.url() + "/cookie"), "cookie:");
    // A one-shot request keeps cookies for its own redirects only.
    EXPECT_EQ(httpGetText(origin.url() + "/login"), "home:sid=42");
    EXPECT_EQ(httpGetText(origin.url() + "/cookie"), "cookie:");
    // Without following, the redirect's own body comes back.
    EXPECT_EQ(httpGetText(origin.url() + "/login", false).find("home:"), std::string::npos);
}

TEST_F(HttpClientTest, FailuresCarryTheirReason) {
    // For an error status the message is the status line, not the body "broken".
    EXPECT_EQ(failureOf([&] { httpGetText(origin.url() + "/fail"); }),
              "HTTP/1.1 500 Internal Server Error");
    HttpClient client;
    EXPECT_EQ(failureOf([&] { client.get(origin.url() + "/fail"); }),
              "HTTP/1.1 500 Internal Server Error");
    // closedPort gives a port nothing listens on, so the connection is refused.
    const int closed = test::closedPort();
    // libcurl's failures in the program's words, naming the server.
    EXPECT_EQ(failureOf([&] { client.get("http://127.0.0.1:" + std::to_string(closed) + "/"); }),
              "Не удалось подключиться к 127.0.0.1:" + std::to_string(closed));
    // An unsupported scheme only has to fail; its message is not fixed.
    EXPECT_NE(failureOf([&] { httpGetText("ftp://127.0.0.1/"); }), "(no failure)");
}

// Both kinds of request give up on a server that stays silent, trickles or
// stops half-way once a progress window passes without the minimum of bytes.
TEST(HttpDeadlines, ServersThatHoldTheReplyFailWithinTheProgressWindow) {
    using Mode = test::StallingServer::Mode;
    using std::chrono::milliseconds;
    // The message rounds the limit up to whole seconds: here "1 с", and below 1500 ms shows as "2
    // с".
    const HttpDeadlines quick{5000, 400, 100, 60000};
    for (Mode mode : {Mode::Silent, Mode::Trickle, Mode::HalfWay}) {
        // A byte every 100 ms: never silent for a window, yet below the rate.
        test::StallingServer server(mode, milliseconds(100));
        HttpClient client;
        client.deadlines = quick;
        int pumped = 0;
        // The pump is called while waiting; returning false lets the request go on, while
        // returning true cancels it, as the next test shows.
        client.pump = [&] {
            ++pumped;
            return false;
        };
        HttpOptions oneShot;
        oneShot.deadlines = quick;
        const std::vector<std::function<void()>> requests = {
            [&] { client.get(server.url() + "/page"); },
            [&] { httpPostBody(server.url() + "/scripts/scr_getlist.php", "a=1", oneShot); }};
        for (const auto& request : requests) {
            // The elapsed time shows the failure does not come before the window has passed.
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(failureOf(request), "Нет ответа от " + server.host() + " за 1 с")
                << static_cast<int>(mode);
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_GE(took, milliseconds(quick.progressWindowMs));
        }
        // The caller could repaint while it waited.
        EXPECT_GE(pumped, 1);
    }
}

TEST(HttpDeadlines, AReplyThatKeepsComingRunsIntoTheOverallDeadline) {
    // A byte every 50 ms always meets a minimum of one byte per 10-second window, so only the 1500
    // ms overall deadline can end this request.
    test::StallingServer server(test::StallingServer::Mode::Trickle, std::chrono::milliseconds(50));
    HttpOptions options;
    options.deadlines = HttpDeadlines{5000, 10000, 1, 1500};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf([&] { httpGetText(server.url() + "/file", true, options); }),
              "Ответ от " + server.host() + " не получен целиком за 2 с");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // The pump can also cancel.
    HttpClient client;
    // A pump returning true ends the request with "Запрос прерван".
    client.pump = [] { return true; };
    test::StallingServer silent(test::StallingServer::Mode::Silent);
    EXPECT_EQ(failureOf([&] { client.get(silent.url() + "/"); }), "Запрос прерван");
}

TEST_F(HttpClientTest, RepliesOverTheLimitAreRefused) {
    HttpOptions small;
    // With maxBytes 1000, both the 5000-byte reply with a length and the chunked one without are
    // refused; without the option the chunked reply arrives whole. The client's own default of 64
    // MB refuses /huge.
    small.maxBytes = 1000;
    const std::string refused = "Ответ сервера больше 1000 байт и не может быть принят";
    EXPECT_EQ(failureOf([&] { httpGetText(origin.url() + "/big", true, small); }), refused);
    EXPECT_EQ(failureOf([&] { httpGetText(origin.url() + "/big-chunked", true, small); }), refused);
    EXPECT_EQ(httpGetText(origin.url() + "/big-chunked").size(), 5000u);
    // The announced size alone is enough to refuse 100 MB.
    HttpClient client;
    EXPECT_EQ(failureOf([&] { client.get(origin.url() + "/huge"); }),
              "Ответ сервера больше 64 Мб и не может быть принят");
}

TEST_F(HttpClientTest, AddressesAreEncodedAndFormsPosted) {
    // Spaces in both path and query become %20, and an existing %2F is left as is.
    EXPECT_EQ(httpGetText(origin.url() + "/echo path?q=a b&d=%2F"), "/echo%20path?q=a%20b&d=%2F");
    // Each form field splits at its first '='. A space becomes '+', non-ASCII text is sent as
    // percent-encoded UTF-8, a later '=' becomes %3D, and a field with no '=' is sent with an
    // empty value.
    EXPECT_EQ(httpPostForm(origin.url() + "/form", {"a=1 2", "b=д=е", "c"}),
              "application/x-www-form-urlencoded|a=1+2&b=%D0%B4%3D%D0%B5&c=");
}

TEST_F(HttpClientTest, GetToFileReplacesTheWholeFileOnlyOnSuccess) {
    test::TempDir dir;
    // The old 20000-byte file is longer than the new 5004-byte body, so equality shows no old tail
    // is left behind.
    dir.write("f.bin", std::string(20000, 'o'));
    httpGetToFile(origin.url() + "/gzip", dir.file("f.bin"));
    EXPECT_EQ(dir.read("f.bin"), std::string(5000, 'z') + "gzip");
    // The failed download leaves the earlier contents in place, and a file that did not exist is
    // created.
    EXPECT_THROW(httpGetToFile(origin.url() + "/fail", dir.file("f.bin")), Error);
    EXPECT_EQ(dir.read("f.bin"), std::string(5000, 'z') + "gzip");
    httpGetToFile(origin.url() + "/text", dir.file("new.txt"));
    EXPECT_EQ(dir.read("new.txt"), "Привет, мир");
}

TEST_F(HttpClientTest, ManualProxyCarriesTheRequestWithItsLogin) {
    test::LoopbackServer proxy;
    std::string target;
    std::string login;
    // The proxy records the request target and its Proxy-Authorization under the fixture's mutex,
    // since its handler runs on the proxy server's thread.
    proxy.http().Get(R"(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            target = req.target;
            login = req.get_header_value("Proxy-Authorization");
        }
        // A forward proxy: fetch the absolute address from the origin.
        httplib::Client upstream("127.0.0.1", origin.port());
        auto reply = upstream.Get(req.path.substr(req.path.find('/', 7)).c_str());
        res.set_content(reply ? "via proxy: " + reply->body : std::string("no origin"),
                        "text/plain");
    });
    ASSERT_GT(proxy.start(), 0);

    HttpClient client;
    // The endpoint holds host, port, user name and password; the password must appear only in the
    // encoded login header checked below.
    client.setProxy(ProxyEndpoint{"127.0.0.1", proxy.port(), "user", "secret"});
    EXPECT_EQ(client.get(origin.url() + "/text"), "via proxy: Привет, мир");
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(target, origin.url() + "/text");
        EXPECT_EQ(login, "Basic dXNlcjpzZWNyZXQ=");
    }
    // Without a usable proxy the request goes straight to the origin.
    client.setProxy(ProxyEndpoint{"", 0, "", ""});
    EXPECT_EQ(client.get(origin.url() + "/text"), "Привет, мир");
    // A proxy that cannot be reached fails the request; the password is not in the text.
    client.setProxy(ProxyEndpoint{"127.0.0.1", test::closedPort(), "user", "secret"});
    std::string failure = failureOf([&] { client.get(origin.url() + "/text"); });
    EXPECT_NE(failure, "(no failure)");
    EXPECT_EQ(failure.find("secret"), std::string::npos);
}

TEST(HttpsRequests, ServerCertificateAndHostNameAreVerified) {
    test::TempDir dir;
    // The helper writes an authority, a certificate for the server and one for another host name
    // into the directory; ok reports whether that worked.
    test::TestCertificates certs = test::makeTestCertificates(dir.path());
    ASSERT_TRUE(certs.ok);
    test::LoopbackServer server(certs.serverCertFile, certs.serverKeyFile);
    server.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    ASSERT_GT(server.start(), 0);
    const std::string address = server.url() + "/hello";

    // Signed by an authority the system does not know: refused.
    std::string refused = failureOf([&] { httpGetText(address); });
    EXPECT_NE(refused.find("Сертификат сервера"), std::string::npos) << refused;
    HttpClient client;
    EXPECT_NE(failureOf([&] { client.get(address); }).find("Сертификат сервера"),
              std::string::npos);

    // Accepted once the authority is trusted.
    HttpOptions trusted;
    trusted.caFile = certs.caFile;
    EXPECT_EQ(httpGetText(address, true, trusted), "secure");
    client.caFile = certs.caFile;
    EXPECT_EQ(client.get(address), "secure");

    // A trusted certificate for another host name is refused.
    test::LoopbackServer other(certs.otherCertFile, certs.otherKeyFile);
    other.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("wrong host", "text/plain");
    });
    ASSERT_GT(other.start(), 0);
    // The chain is trusted but the name does not match, and the failure names the host it was
    // asked for.
    std::string wrongHost = failureOf([&] { httpGetText(other.url() + "/hello", true, trusted); });
    EXPECT_NE(wrongHost.find("127.0.0.1"), std::string::npos) << wrongHost;
}

// Plain HTTP is allowed where the caller chose it, but a request begun over
// HTTPS never goes on over plain HTTP, whatever a redirect says.
TEST(HttpsRequests, RedirectsNeverLeaveHttpsForHttp) {
    test::TempDir dir;
    test::TestCertificates certs = test::makeTestCertificates(dir.path());
    ASSERT_TRUE(certs.ok);
    test::LoopbackServer plain;
    // Counts hits on the plain server, so the test can show that no request ever reached it.
    std::atomic<int> plainHits{0};
    plain.http().Get("/package", [&plainHits](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("from plain http", "text/plain");
    });
    ASSERT_GT(plain.start(), 0);
    test::LoopbackServer secure(certs.serverCertFile, certs.serverKeyFile);
    // /down redirects from HTTPS to the plain server, while /up redirects within HTTPS.
    secure.http().Get("/down", [&plain](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.url() + "/package");
    });
    secure.http().Get(
        "/up", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    secure.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    ASSERT_GT(secure.start(), 0);
    HttpOptions trusted;
    trusted.caFile = certs.caFile;

    const std::string down = secure.url() + "/down";
    EXPECT_NE(failureOf([&] { httpGetText(down, true, trusted); }), "(no failure)");
    EXPECT_NE(failureOf([&] { httpGetToFile(down, dir.file("package"), trusted); }),
              "(no failure)");
    HttpClient client;
    client.caFile = certs.caFile;
    // Replacing the first five characters, "https", with "HTTPS" shows that the scheme is
    // recognised in any letter case.
    EXPECT_NE(failureOf([&] { client.get("HTTPS" + down.substr(5)); }), "(no failure)");
    // No hit and no file show that each request was refused before the plain server was contacted
    // and before anything was written.
    EXPECT_EQ(plainHits, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("package")));

    // Redirects within HTTPS are followed.
    EXPECT_EQ(httpGetText(secure.url() + "/up", true, trusted), "secure");
    EXPECT_EQ(client.get(secure.url() + "/up"), "secure");
}

}  // namespace
}  // namespace pentad

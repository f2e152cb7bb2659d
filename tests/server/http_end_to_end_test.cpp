// SPDX-License-Identifier: GPL-3.0-or-later
// The server on a loopback port, spoken to over HTTP and HTTPS as the
// program speaks to it; and the pentad-server program itself.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <thread>

#include "catalogue_fixture.h"
#include "running_server.h"
#include "server_process.h"
#include "server/http_front_end.h"

namespace pentad::server::test {
namespace {

namespace element = catalogue::element;

// Content type passed with every POST in these tests. The form bodies are url-encoded text, and
// the test on long forms shows that the server accepts them under this type up to the size limit.
constexpr const char* kFormType = "application/x-www-form-urlencoded";

// The headers every request of the program carries.
httplib::Headers programHeaders() {
    // Accept-Encoding announces gzip and deflate, so send() below can check that the server still
    // answers with no Content-Encoding at all.
    return {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
            {"Accept-Encoding", "gzip, deflate, sdch"},
            {"User-Agent", "Mozilla/5.0 (Windows NT 6.1; WOW64)"}};
}

// Fixture over CatalogueFixture, which supplies service, dir, loopback(), alice(), bob() and
// publish(); every TEST_P below is instantiated through PENTAD_ON_BOTH_STORES at the end of the
// namespace.
class HttpEndToEnd : public CatalogueFixture {
protected:
    // Posts a form with the program's headers and reads the reply into rows. A missing reply
    // records a failure and yields an empty vector, so callers that ASSERT on the row count stop
    // there instead of indexing. Status 200 and an unencoded body are required even for refusals,
    // which come back as error rows.
    std::vector<ReplyRow> send(httplib::Client& client, std::string_view path, const Form& form) {
        auto res = client.Post(std::string(path).c_str(), programHeaders(), form.body(), kFormType);
        EXPECT_TRUE(res);
        if (!res) {
            return {};
        }
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Encoding"), "");
        return catalogue::readReply(res->body);
    }
};

// One server handles a put, a rate, a list, a download, a refused foreign delete, an unknown path
// and an oversized body. Its log goes to log, and the inner braces destroy the server before
// log.str() is read.
TEST_P(HttpEndToEnd, PublishListRateAndDownloadOverHttp) {
    std::ostringstream log;
    {
        RunningServer server(*service, loopback(), &log);
        httplib::Client client("127.0.0.1", server.port());
        catalogue::ScriptPublication p;
        p.title = "Сетевой сценарий";
        p.descr = "Описание с \"кавычками\"";
        p.script = "NUMS;1\r\nSUMS;2";
        auto put = send(client, catalogue::kScriptPutPath, catalogue::scriptPutForm(p, alice()));
        ASSERT_EQ(put.size(), 1u);
        // A missing script number becomes -1, which fails the comparison with 1 below rather than
        // passing silently.
        int id = static_cast<int>(put[0].intField(element::kScriptNumber).value_or(-1));
        EXPECT_EQ(id, 1);

        // Bob rates the entry 4, so the listing must show his own mark as "4" and the average over
        // that single mark as "4.000".
        send(client, catalogue::kScriptRatePath, catalogue::scriptRateForm(id, 4, "Хорошо", bob()));
        auto rows = send(client, catalogue::kScriptListPath, catalogue::scriptListForm(1, bob()));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].base64Field(element::kTitle), "Сетевой сценарий");
        EXPECT_EQ(rows[0].field(element::kRatingYou), "4");
        EXPECT_EQ(rows[0].field(element::kRatingAvg), "4.000");

        Identity who = bob();
        auto data = send(client, catalogue::kScriptDataPath, catalogue::scriptDataForm(id, &who));
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0].base64Field(element::kScript), p.script);

        // The delete form needs the id. The entry was put with Alice's identity and the delete is
        // sent with Bob's, so it must come back as one row carrying an error.
        p.id = id;
        auto refused =
            send(client, catalogue::kScriptPutPath, catalogue::scriptDeleteForm(p, bob()));
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].error(), "");

        // An unknown path under /scripts must answer 404 and not reach the catalogue.
        auto missing = client.Post("/scripts/unknown.php", "a=1", kFormType);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
        // A body of twice kMaxRequestBytes must get 413, and its body must still read as a reply
        // whose first row carries the size error.
        auto tooLarge = client.Post(std::string(catalogue::kScriptListPath).c_str(),
                                    std::string(2 * catalogue::kMaxRequestBytes, 'a'), kFormType);
        ASSERT_TRUE(tooLarge);
        EXPECT_EQ(tooLarge->status, 413);
        EXPECT_EQ(catalogue::readReply(tooLarge->body).at(0).error(),
                  "Запрос слишком велик (больше 1 МБ).");
    }
    // Seven requests were made (put, rate, list, data, refused delete, unknown path and oversized
    // body), so the log must hold exactly seven newline-ended lines.
    std::string text = log.str();
    // The trailing space after 200 keeps the search from matching a longer status or size.
    EXPECT_NE(text.find("127.0.0.1 POST /scripts/scr_putscript.php 200 "), std::string::npos);
    EXPECT_NE(text.find("published id=1"), std::string::npos);
    EXPECT_NE(text.find("POST /scripts/unknown.php 404"), std::string::npos);
    // one line per request, and nothing that identifies a user
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    // None of these identity and note strings may appear in the log. The streamed value names the
    // one that was found.
    for (const char* secret : {"hw-alice", "hw-bob", "alice@example.org", "bob@example.org",
                               "Алиса", "Хорошо"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

// Form bodies of any length up to the limit reach the catalogue, also with
// the form type every request of the program carries.
TEST_P(HttpEndToEnd, LongFormsReachTheCatalogueUpToTheLimit) {
    // nullptr passes no log stream to the server in this test.
    RunningServer server(*service, loopback(), nullptr);
    httplib::Client client("127.0.0.1", server.port());
    catalogue::ScriptPublication p;
    p.title = "Длинный сценарий";
    // Appends numbered lines until the text is at least 200000 bytes, so the put body is far
    // longer than an ordinary form.
    for (int i = 0; p.script.size() < 200000; ++i) {
        p.script += "NUMS;" + std::to_string(i) + ";Комментарий к строке\r\n";
    }
    auto put = send(client, catalogue::kScriptPutPath, catalogue::scriptPutForm(p, alice()));
    ASSERT_EQ(put.size(), 1u);
    int id = static_cast<int>(put[0].intField(element::kScriptNumber).value_or(-1));
    // Streams the reply's error text, so a refusal shows its reason.
    ASSERT_GT(id, 0) << put[0].error();
    auto data = send(client, catalogue::kScriptDataPath, catalogue::scriptDataForm(id));
    ASSERT_EQ(data.size(), 1u);
    // == inside EXPECT_TRUE keeps gtest from printing two 200 kB texts when they differ.
    EXPECT_TRUE(data[0].base64Field(element::kScript) == p.script);

    // A real list form plus a pad field, padded to exactly kMaxRequestBytes. For example, a
    // 100-byte list part gets kMaxRequestBytes - 100 letters. This request must succeed, and the
    // next one, one byte longer, must carry the size error row.
    std::string list = catalogue::scriptListForm(1, bob()).body() + "&pad=";
    auto atLimit = client.Post(std::string(catalogue::kScriptListPath).c_str(),
                               list + std::string(catalogue::kMaxRequestBytes - list.size(), 'a'),
                               kFormType);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->status, 200);
    auto rows = catalogue::readReply(atLimit->body);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].error(), "");
    // One byte over the limit. Whatever the status, the body must still read as a reply whose
    // first row carries the size error.
    auto over = client.Post(std::string(catalogue::kScriptListPath).c_str(),
                            list + std::string(catalogue::kMaxRequestBytes + 1 - list.size(), 'a'),
                            kFormType);
    ASSERT_TRUE(over);
    EXPECT_EQ(catalogue::readReply(over->body).at(0).error(), "Запрос слишком велик (больше 1 МБ).");
}

// Only files under filesDir are served, and only through /files/. Traversal, percent-encoded
// traversal, a directory, a missing file and a path outside /files all answer 404, and no refusal
// body contains outside.txt.
TEST_P(HttpEndToEnd, ServesTheFilesFolderOnly) {
    std::filesystem::create_directories(dir.file("www/autoupdates"));
    std::string package(300000, '\0');
    // A repeating byte pattern (i*7 truncated to char) that includes zero bytes, so a body cut at
    // a zero byte or shortened in any way fails the comparison.
    for (size_t i = 0; i < package.size(); ++i) {
        package[i] = static_cast<char>(i * 7);
    }
    dir.write("www/autoupdates/Pentad_1.0.0.1.exe", package);
    // An empty file must still answer 200 with an empty body.
    dir.write("www/empty.txt", "");
    dir.write("outside.txt", "secret");
    FrontEndOptions options = loopback();
    options.filesDir = dir.file("www");
    RunningServer server(*service, options, nullptr);
    httplib::Client client("127.0.0.1", server.port());

    auto res = client.Get("/files/autoupdates/Pentad_1.0.0.1.exe");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Compared inside EXPECT_TRUE, so a mismatch does not print 300 kB.
    EXPECT_TRUE(res->body == package);
    auto empty = client.Get("/files/empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->body, "");
    for (const char* path : {"/files/../outside.txt", "/files/%2e%2e/outside.txt",
                             "/files/autoupdates/", "/files/missing", "/outside.txt"}) {
        auto refused = client.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos);
    }
}

// A self-signed certificate and key for 127.0.0.1, written as PEM files.
void writeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile) {
    // An EC key on the P-256 curve. ASSERT_NE inside a void helper only returns from this
    // function, so the calling test runs on.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    // Version value 2 denotes an X.509 v3 certificate.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from one hour before now to one hour after.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    // The subject CN is the loopback address. The -1 length makes OpenSSL measure the string, and
    // the -1 position appends the entry.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject and the certificate is signed with its own key, which makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    // The key is written unencrypted (no cipher, no passphrase callback), so the server can load
    // it without a password.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
}

// With a certificate the port speaks TLS. The SSL client reaches the catalogue, while a plain HTTP
// request to the same port gets no reply or an error status.
TEST_P(HttpEndToEnd, SpeaksTlsWithACertificate) {
    FrontEndOptions options = loopback();
    options.certFile = dir.file("cert.pem");
    options.keyFile = dir.file("key.pem");
    writeSelfSignedCertificate(options.certFile, options.keyFile);
    publish(alice(), "Через TLS");
    RunningServer server(*service, options, nullptr);

    httplib::SSLClient client("127.0.0.1", server.port());
    // The certificate is self-signed, so verification must be off for the handshake to succeed.
    client.enable_server_certificate_verification(false);
    auto res = client.Post(std::string(catalogue::kScriptListPath).c_str(),
                           catalogue::scriptListForm(1, bob()).body(), kFormType);
    ASSERT_TRUE(res);
    auto rows = catalogue::readReply(res->body);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].base64Field(element::kTitle), "Через TLS");

    httplib::Client plain("127.0.0.1", server.port());
    auto refused = plain.Post(std::string(catalogue::kScriptListPath).c_str(), "fltid=1", kFormType);
    EXPECT_TRUE(!refused || refused->status >= 400);
}

// A file that is neither certificate nor key makes bind() throw std::runtime_error before anything
// is served.
TEST_P(HttpEndToEnd, RefusesTlsFilesItCannotLoad) {
    dir.write("bad.pem", "not a certificate");
    FrontEndOptions options = loopback();
    options.certFile = dir.file("bad.pem");
    options.keyFile = dir.file("bad.pem");
    HttpFrontEnd front(*service, options, nullptr);
    EXPECT_THROW(front.bind(), std::runtime_error);
}

// Instantiates every TEST_P of HttpEndToEnd through the macro.
PENTAD_ON_BOTH_STORES(HttpEndToEnd);

// ---- the program ----

TEST(ServerProgram, CreatesItsDatabaseServesAndStopsOnSignal) {
    // Runs the built program as a child process, with a fresh database path and --port 0 so the
    // system picks a free port.
    pentad::test::TempDir dir;
    Child child = spawnServer({"--db", dir.file("club.sqlite"), "--port", "0"}, dir.file("log"));
    // The first output line announces the address. The port follows its last colon and is read
    // with atoi.
    std::string line = firstLine(child.out);
    size_t colon = line.rfind(':');
    ASSERT_NE(colon, std::string::npos) << line;
    // rfind at position 0 is a prefix test.
    EXPECT_EQ(line.rfind("pentad-server: serving http://127.0.0.1:", 0), 0u) << line;
    int port = std::atoi(line.c_str() + colon + 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("club.sqlite")));

    httplib::Client client("127.0.0.1", port);
    auto res = client.Post(std::string(catalogue::kScriptListPath).c_str(),
                           catalogue::scriptListForm(1, alice()).body(), kFormType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // A new database lists nothing.
    EXPECT_TRUE(catalogue::readReply(res->body).empty());

    // SIGTERM must end the program with exit code 0. The log file is read only after the child has
    // exited and the pipe is closed.
    kill(child.pid, SIGTERM);
    EXPECT_EQ(waitExit(child.pid), 0);
    close(child.out);
    EXPECT_NE(dir.read("log").find("POST /scripts/scr_getlist.php 200"), std::string::npos);
}

// The output and exit code of the program run with `args`.
std::pair<std::string, int> runProgram(const std::string& args) {
    // Runs the binary through the shell with stderr merged into stdout and reads everything it
    // prints. The exit code is -1 when popen fails or the program did not exit normally.
    std::string out;
    FILE* p = ::popen((std::string(PENTAD_SERVER_PATH) + " " + args + " 2>&1").c_str(), "r");
    char buf[4096];
    size_t n = 0;
    while (p != nullptr && (n = std::fread(buf, 1, sizeof buf, p)) > 0) {
        out.append(buf, n);
    }
    int status = p != nullptr ? ::pclose(p) : -1;
    // pclose returns a wait status, decoded here with WIFEXITED and WEXITSTATUS.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ServerProgram, TellsItsVersionAndOptions) {
    // --version prints exactly one line with the name and PENTAD_VERSION_TEXT, and exits 0.
    EXPECT_EQ(runProgram("--version"), std::make_pair(std::string("pentad-server ") +
                                                          PENTAD_VERSION_TEXT + "\n",
                                                      0));
    auto [help, code] = runProgram("--help");
    EXPECT_EQ(code, 0);
    for (const char* option : {"--db", "--limits", "--trusted-proxy", "--connections-per-address",
                               "--version", "postgresql://"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // A malformed --limits value must exit with code 2 and a message naming the expected
    // KIND=N/UNIT form.
    auto [refusal, badCode] = runProgram("--limits publish=many --port 0");
    EXPECT_EQ(badCode, 2);
    EXPECT_NE(refusal.find("--limits needs KIND=N/UNIT"), std::string::npos) << refusal;
}

TEST(ServerProgram, RefusesBadOptions) {
    // Each argument list must make the program exit with a nonzero code. args[0] identifies the
    // case in a failure message.
    pentad::test::TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", "70000"},
          std::vector<std::string>{"--cert", dir.file("log")},
          std::vector<std::string>{"--db", dir.file("no-such-folder/x.sqlite"), "--port", "0"},
          std::vector<std::string>{"--app-name", "no-equals-sign", "--port", "0"},
          std::vector<std::string>{"--trusted-proxy", "not-an-address", "--port", "0"},
          std::vector<std::string>{"--db", "postgresql://nobody@127.0.0.1:1/none", "--port",
                                   "0"}}) {
        Child child = spawnServer(args, dir.file("log"));
        EXPECT_NE(waitExit(child.pid), 0) << args[0];
        // The output pipe is closed each round, so descriptors do not pile up over the cases.
        close(child.out);
    }
}

}  // namespace
}  // namespace pentad::server::test

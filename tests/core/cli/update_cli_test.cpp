// SPDX-License-Identifier: GPL-3.0-or-later
// The whole way of an update: scripts/make-update packs and signs a newer
// build, pentad-server --files publishes it, and pentad-cli finds it and
// installs it into a copy of the program folder that trusts the publisher's
// key, which then reports the new version.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "online/self_update.h"
#include "online/update_texts.h"
#include "shell/program_version.h"
#include "support/temp_dir.h"
#include "support/update_keys.h"
#include "support/update_release.h"

// Declared so that posix_spawn can hand the test's own environment to the server unchanged.
extern char** environ;

namespace pentad {
namespace {

namespace fs = std::filesystem;
using test::runShell;
using test::ShellRun;

// Returns the text up to its first newline; with no newline, find gives npos and substr returns
// the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// pentad-server serving `filesDir` on a free loopback port.
class FilesServer {
public:
    // Port 0 lets the server pick a free port, which is then read from the first line it prints on
    // stdout. If the pipe, the spawn or that line fails, m_port stays 0, and the test's ASSERT_GT
    // on port() stops the test there.
    FilesServer(const std::string& filesDir, const std::string& dbFile, const std::string& log) {
        std::vector<std::string> args = {PENTAD_SERVER_PATH, "--db",   dbFile, "--port",
                                         "0",                "--files", filesDir};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The server's stdout goes to the pipe's write end and its stderr to the log file. The
        // child also closes the read end so that only the test holds it.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // On failure m_pid is set to -1, so the destructor does not signal or wait for a process
        // that does not exist.
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // "pentad-server: serving http://127.0.0.1:PORT/ from ..."
        std::string line;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        // Reads one byte at a time so the loop stops exactly at the newline. Each byte may wait up
        // to 10 s, and EOF, a read error or a timeout also end the line.
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        ::close(fds[0]);
        const size_t at = line.find("127.0.0.1:");
        if (at != std::string::npos) {
            m_port = std::atoi(line.c_str() + at + 10);
        }
    }
    // Sends SIGTERM, then waits so the server process is reaped before the temporary folder goes
    // away.
    ~FilesServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// The program folder, the newer build and the published files all live under one temporary folder.
// Each step below depends on the release files made before it.
TEST(UpdateRoundTrip, MakeUpdateSignServeCheckInstall) {
    test::TempDir t;
    const std::string own = programVersion();
    const std::string newer = "1.0.0." + std::to_string(buildNumber(own) + 1);

    // The copy in use, trusting the publisher's key, and a newer build.
    fs::create_directories(t.file("program/update-keys"));
    fs::create_directories(t.file("build/bin"));
    fs::create_directories(t.file("files/autoupdates"));
    // Both copies come from the same binary and differ only in the version stamped into them,
    // which versionOf then reads back.
    ASSERT_TRUE(test::stampedCopy(PENTAD_CLI_PATH, t.file("program/pentad-cli"), own));
    ASSERT_TRUE(test::stampedCopy(PENTAD_CLI_PATH, t.file("build/bin/pentad-cli"), newer));
    test::UpdateKey publisher;
    ASSERT_TRUE(publisher.writePublic(t.file("program/update-keys/publisher.pem")));
    ASSERT_TRUE(publisher.writePrivate(t.file("publisher-key.pem")));
    const std::string cli = test::quoted(t.file("program/pentad-cli"));
    EXPECT_EQ(test::versionOf(t.file("program/pentad-cli")), own);
    EXPECT_EQ(test::versionOf(t.file("build/bin/pentad-cli")), newer);

    // The release is written under files/autoupdates, so the server publishes it under the
    // /files/autoupdates path of its base URL.
    FilesServer server(t.file("files"), t.file("club.sqlite"), t.file("server.log"));
    ASSERT_GT(server.port(), 0);
    const std::string base =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/files/autoupdates";
    const std::string out = t.file("files/autoupdates");
    const std::string url = " --url " + base + "/Kestrel_AU.cfg";

    // An unsigned release is made only when asked for, and refused.
    const ShellRun refused = test::makeUpdate(t.file("build"), out, base, "");
    EXPECT_EQ(refused.code, 2) << refused.out;
    EXPECT_NE(refused.out.find("--sign"), std::string::npos) << refused.out;
    ASSERT_EQ(test::makeUpdate(t.file("build"), out, base, "--unsigned").code, 0);
    // The program folder trusts only the publisher's key, so installing the unsigned release fails
    // with 2 and leaves the copy at its own version.
    const ShellRun unsigned_ = runShell(cli + " update install --yes" + url + " 2>&1");
    EXPECT_EQ(unsigned_.code, 2) << unsigned_.out;
    EXPECT_NE(unsigned_.out.find("не подписано"), std::string::npos) << unsigned_.out;
    EXPECT_EQ(test::versionOf(t.file("program/pentad-cli")), own);

    const ShellRun made =
        test::makeUpdate(t.file("build"), out, base, "--sign " + t.file("publisher-key.pem"));
    ASSERT_EQ(made.code, 0) << made.out;
    ASSERT_TRUE(fs::exists(t.file("files/autoupdates/Kestrel_AU.cfg")));

    // stderr is dropped so that the first line of stdout is the offered version alone.
    const ShellRun check = runShell(cli + " update check" + url + " 2>/dev/null");
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(firstLine(check.out), newer) << check.out;

    // Without --url the data folder's settings name the address; without
    // them there is none.
    fs::create_directories(t.file("data"));
    const ShellRun noAddress = runShell(cli + " --dir '" + t.file("data") + "' update check 2>&1");
    EXPECT_EQ(noAddress.code, 2) << noAddress.out;
    EXPECT_NE(noAddress.out.find(texts::kUpdateNoAddress), std::string::npos) << noAddress.out;
    // The settings file is written with CRLF line endings, the form the tool's own settings writes
    // use.
    std::ofstream(t.file("data/Pentad.ini"))
        << "[ONLINE]\r\nUpdateAddress=" << base << "/Kestrel_AU.cfg\r\n";
    const ShellRun fromIni =
        runShell(cli + " --dir '" + t.file("data") + "' update check 2>/dev/null");
    EXPECT_EQ(fromIni.code, 0) << fromIni.out;
    EXPECT_EQ(firstLine(fromIni.out), newer) << fromIni.out;

    // A successful install leaves neither the SelfUpdate work folder nor the pentad-cli.~ copy in
    // the program folder.
    const ShellRun install = runShell(cli + " update install --yes" + url + " 2>&1");
    EXPECT_EQ(install.code, 0) << install.out;
    EXPECT_NE(install.out.find("успешно выполнена"), std::string::npos) << install.out;
    EXPECT_EQ(test::versionOf(t.file("program/pentad-cli")), newer);
    EXPECT_FALSE(fs::exists(t.file("program/SelfUpdate")));
    EXPECT_FALSE(fs::exists(t.file("program/pentad-cli.~")));

    // Now nothing newer is offered.
    const ShellRun again = runShell(cli + " update install --yes" + url + " 2>&1");
    // Once the installed version equals the offered one, install exits with 1 instead of 0.
    EXPECT_EQ(again.code, 1) << again.out;
    EXPECT_NE(again.out.find("Обновлений не найдено!"), std::string::npos) << again.out;

    // A description that cannot be had fails with 2 and the message.
    const ShellRun failed = runShell(cli + " update install --yes --url " + base + "/none.cfg 2>&1");
    EXPECT_EQ(failed.code, 2) << failed.out;
    EXPECT_NE(failed.out.find("Ошибка поиска обновлений!"), std::string::npos) << failed.out;
}

}  // namespace
}  // namespace pentad

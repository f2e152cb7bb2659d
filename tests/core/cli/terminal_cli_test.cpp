// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli at a terminal the test makes (a pseudo-terminal): progress on
// stderr only when it is a terminal, Ctrl+C as the Stop command of a scenario
// test (exit 130, the ledger and ratings consistent), and the proxy password
// asked for without being shown and kept in a file only its owner reads.
#include <functional>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using nlohmann::json;
using test::TempDir;

// The tool started on a new pseudo-terminal: its stdin, stdout and stderr.
class TerminalRun {
public:
    TerminalRun(const TempDir& dir, const std::vector<std::string>& args,
                std::vector<std::string> env = {}) {
        std::vector<std::string> argv = {PENTAD_CLI_PATH, "--dir", dir.path()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        env.push_back("LANG=ru_RU.UTF-8");
        env.push_back(std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : ""));
        std::vector<char*> rawEnv;
        for (std::string& e : env) {
            rawEnv.push_back(e.data());
        }
        rawEnv.push_back(nullptr);
        m_pid = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            ::execve(raw[0], raw.data(), rawEnv.data());
            ::_exit(127);
        }
    }
    ~TerminalRun() {
        if (m_pid > 0 && !m_waited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0) {
            ::close(m_master);
        }
    }

    bool started() const { return m_pid > 0; }

    // Reads until `text` has appeared (true) or the terminal is closed.
    bool readUntil(const std::string& text) {
        return readUntil([&] { return m_output.find(text) != std::string::npos; });
    }
    // Reads until `seen` holds for the output (true) or the terminal is closed.
    bool readUntil(const std::function<bool()>& seen) {
        while (!seen()) {
            if (!readSome()) {
                return false;
            }
        }
        return true;
    }
    // Reads until the tool has closed the terminal; returns its exit code.
    int finish() {
        while (readSome()) {
        }
        int status = 0;
        if (m_hung) {
            ADD_FAILURE() << "the tool hangs: " << m_output;
            ::kill(m_pid, SIGKILL);
        }
        ::waitpid(m_pid, &status, 0);
        m_waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void type(const std::string& text) {
        ASSERT_EQ(::write(m_master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Waits until the tool has stopped itself at its stop point (true), or
    // has ended.
    bool waitStopped() {
        int status = 0;
        return ::waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
    }
    // Ctrl+C, delivered as soon as the tool runs (again).
    void interrupt() {
        ::kill(m_pid, SIGINT);
        ::kill(m_pid, SIGCONT);
    }
    const std::string& output() const { return m_output; }

private:
    bool readSome() {
        // A guard against a tool that hangs, not a measure of its speed.
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, 300000) <= 0) {
            m_hung = true;
            return false;
        }
        char buf[4096];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) {
            return false;
        }
        m_output.append(buf, static_cast<size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    bool m_waited = false;
    bool m_hung = false;  // silent for minutes with the terminal open
    std::string m_output;
};

class TerminalCli : public ::testing::Test {
protected:
    void writeDraws(int count) {
        std::string archive;
        for (int n = 1; n <= count; ++n) {
            archive += test::drawBytes(
                n, {n % 10, (n * 3) % 10, (n * 7) % 10, (n + 4) % 10, (n / 10) % 10}, "");
        }
        dir.write("Pentad.ldr", archive);
        ASSERT_EQ(
            run("scenario add 'FULL:0#RAND|TSD1#NUMS:5-15;5#LLV:1-3;1#SF:0| | | | | | |t'").code,
            0);
    }
    test::CliResult run(const std::string& args) { return test::runCli(dir, args); }

    TempDir dir;
};

TEST_F(TerminalCli, ProgressOnlyOnATerminal) {
    writeDraws(30);
    const test::CliResult redirected = run("scenario test --count 3 --seed 1");
    ASSERT_EQ(redirected.code, 0);
    EXPECT_EQ(dir.read("stderr.txt"), "");
    ASSERT_EQ(run("prefetch --groups num").code, 0);
    EXPECT_EQ(dir.read("stderr.txt"), "");

    TerminalRun terminal(dir, {"scenario", "test", "--count", "3", "--seed", "1"});
    ASSERT_TRUE(terminal.started());
    EXPECT_EQ(terminal.finish(), 0);
    // The line is redrawn in place; which cycles it shows depends on speed.
    EXPECT_TRUE(std::regex_search(terminal.output(),
                                  std::regex("\rТест сценария: цикл [1-3] из 3, .*\\] [0-9]+%")))
        << terminal.output();
}

TEST_F(TerminalCli, CtrlCStopsATestAfterItsStepAndKeepsTheLedgerConsistent) {
    writeDraws(60);
    // The tool stops itself at its 20th ledger write, in the first cycles,
    // and Ctrl+C comes there.
    TerminalRun terminal(
        dir, {"scenario", "test", "--count", "59", "--seed", "5", "--jobs", "1", "--json"},
        {"PENTAD_STOP_AT=ledger-record:20"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitStopped());
    terminal.interrupt();
    EXPECT_EQ(terminal.finish(), 130);
    const std::string& out = terminal.output();
    std::smatch said;
    ASSERT_TRUE(
        std::regex_search(out, said,
                          std::regex("Тест остановлен по Ctrl\\+C в цикле ([0-9]+) из 59\\. "
                                     "Ставки, сделанные до остановки \\(([0-9]+)\\), "
                                     "остались в списке ставок")))
        << out;
    const int cycle = std::stoi(said[1]);
    const size_t made = std::stoul(said[2]);
    // The line makes nine stakes a cycle: the stakes of the cycles before
    // and of the steps of this one up to the interrupt.
    EXPECT_GT(made, 9u * static_cast<size_t>(cycle - 1));
    EXPECT_LE(made, 9u * static_cast<size_t>(cycle));

    // Whole records only, every stake scored, the ratings counting each once.
    const std::string ledger = dir.read("Pentad.lsk");
    EXPECT_EQ(ledger.size() % 312, 0u);
    const json stakes = json::parse(run("stakes list --json").out)["stakes"];
    EXPECT_EQ(stakes.size(), made);
    for (const json& stake : stakes) {
        EXPECT_TRUE(stake["matches"].is_number()) << stake;
    }
    const json ratings = json::parse(run("ratings list --json").out)["ratings"];
    size_t rated = 0;
    for (const json& rating : ratings) {
        rated += rating["stakes"].get<size_t>();
    }
    EXPECT_EQ(rated, stakes.size());
    // The cycles before ran to their end.
    const size_t open = out.find('{');
    ASSERT_NE(open, std::string::npos) << out;
    const json summary = json::parse(out.substr(open, out.rfind('}') + 1 - open))["summary"];
    EXPECT_EQ(summary["cycles"], cycle - 1);
    EXPECT_EQ(summary["stakes"].get<size_t>(), stakes.size());
}

TEST_F(TerminalCli, ProxyPasswordIsAskedWithoutEchoAndKeptPrivate) {
    TerminalRun terminal(dir, {"proxy", "set", "--mode", "2", "--server", "proxy.example", "--user",
                               "u", "--password"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.readUntil("Пароль прокси-сервера: ")) << terminal.output();
    terminal.type("s3cret\n");
    EXPECT_EQ(terminal.finish(), 0) << terminal.output();
    EXPECT_EQ(terminal.output().find("s3cret"), std::string::npos) << terminal.output();
    EXPECT_NE(dir.read("Pentad.ini").find("ProxyPassword=s3cret\r\n"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("Pentad.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(run("proxy show").out.find("ProxyPassword=(задан)"), std::string::npos);

    // From standard input; a prompt needs a terminal; not both.
    dir.write("password.txt", "other\r\n");
    EXPECT_EQ(run("proxy set --mode 2 --password-stdin < '" + dir.file("password.txt") + "'").code,
              0);
    EXPECT_NE(dir.read("Pentad.ini").find("ProxyPassword=other\r\n"), std::string::npos);
    const std::string before = dir.read("Pentad.ini");
    EXPECT_EQ(run("proxy set --mode 2 --password < /dev/null").code, 2);
    EXPECT_NE(dir.read("stderr.txt").find("--password-stdin"), std::string::npos);
    EXPECT_EQ(run("proxy set --mode 2 --password x --password-stdin < /dev/null").code, 2);
    EXPECT_EQ(dir.read("Pentad.ini"), before);

    // A file an older version left readable by all becomes private with its
    // next write, whatever writes it.
    ASSERT_EQ(::chmod(dir.file("Pentad.ini").c_str(), 0644), 0);
    ASSERT_EQ(run("identity set --name Tester").code, 0);
    ASSERT_EQ(::stat(dir.file("Pentad.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace pentad

// SPDX-License-Identifier: GPL-3.0-or-later
#include "secret_input.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace pentad::cli {
namespace {

volatile std::sig_atomic_t g_promptInterrupted = 0;

extern "C" void onPromptInterrupt(int) {
    g_promptInterrupted = 1;
}

// Reads up to a line end; false at the end of input or when a read fails
// (an interrupt included).
bool readLine(std::string& line) {
    line.clear();
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n <= 0) {
            return n == 0 && !line.empty();
        }
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line += c;
    }
}

}  // namespace

std::optional<std::string> promptSecret(const std::string& prompt, bool& interrupted) {
    termios saved{};
    const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL;
        // Whatever was typed before the prompt is dropped, as getpass does.
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    // The prompt once the echo is off: what is typed after it is kept.
    std::fputs(prompt.c_str(), stderr);
    std::fflush(stderr);
    // Ctrl+C ends the read (no restart), so the echo is switched back on.
    struct sigaction interrupt {};
    struct sigaction before {};
    interrupt.sa_handler = onPromptInterrupt;
    sigemptyset(&interrupt.sa_mask);
    ::sigaction(SIGINT, &interrupt, &before);
    g_promptInterrupted = 0;
    std::string line;
    const bool read = readLine(line);
    ::sigaction(SIGINT, &before, nullptr);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    interrupted = g_promptInterrupted != 0;
    if (!read || interrupted) {
        std::fputc('\n', stderr);
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> readStdinLine() {
    std::string line;
    if (!readLine(line)) {
        return std::nullopt;
    }
    return line;
}

}  // namespace pentad::cli

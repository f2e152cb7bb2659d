// SPDX-License-Identifier: GPL-3.0-or-later
// What the update tests of the command-line tool share: shell commands with
// their output, copies of the tool whose version stamp says another version
// (as a newer build would), and a release made with scripts/make-update.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/program_version.h"

namespace pentad::test {

struct ShellRun {
    int code = -1;
    std::string out;
};

// Runs `command` with sh; its standard output and exit code.
inline ShellRun runShell(const std::string& command) {
    ShellRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) {
        return r;
    }
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) {
        r.out.append(buf.data(), n);
    }
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// The version a program prints with --version ("1.0.0.7" or "pentad-cli
// 1.0.0.7"): the last word of the first line.
inline std::string versionOf(const std::string& program) {
    std::string line = runShell(quoted(program) + " --version 2>/dev/null").out;
    line = line.substr(0, line.find('\n'));
    return line.substr(line.find_last_of(' ') + 1);
}

// A copy of the program file `from` whose version stamp says `version`,
// without its debug sections where strip is at hand (it is much smaller).
inline bool stampedCopy(const std::string& from, const std::string& to,
                        const std::string& version) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = bytes.find(kVersionStampMarker);
    if (at == std::string::npos || bytes.find(kVersionStampMarker, at + 1) != std::string::npos) {
        return false;
    }
    std::string field = version;
    field.resize(kVersionStampRoom, '\0');
    bytes.replace(at + std::string(kVersionStampMarker).size(), field.size(), field);
    {
        std::ofstream out(to, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            return false;
        }
    }
    namespace fs = std::filesystem;
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    runShell("strip --strip-debug " + quoted(to) + " 2>/dev/null");
    return true;
}

// scripts/make-update on `build` into `out` for the address `baseUrl`, with
// the extra arguments `signing` ("--sign KEY.pem", "--unsigned", "").
inline ShellRun makeUpdate(const std::string& build, const std::string& out,
                           const std::string& baseUrl, const std::string& signing) {
    return runShell(quoted(std::string(PENTAD_SOURCE_DIR) + "/scripts/make-update") + " " +
                    quoted(build) + " " + quoted(out) + " --url " + baseUrl + " " + signing +
                    " 2>&1");
}

}  // namespace pentad::test

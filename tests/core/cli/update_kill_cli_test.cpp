// SPDX-License-Identifier: GPL-3.0-or-later
// An update installation killed at each of its steps in turn leaves a program
// folder whose every file is the old or the new one: the program starts and
// reports one of the two versions, and the next installation completes. The
// kills land by construction: the installer kills itself at the step the
// environment names.
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "online/self_update.h"
#include "online/update_install.h"
#include "shell/program_version.h"
#include "support/temp_dir.h"
#include "support/update_keys.h"
#include "support/update_release.h"
#include "support/update_server.h"

namespace pentad {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program folder's files (folders left out), by name.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = readAll(entry.path().string());
        }
    }
    return files;
}

TEST(UpdateKillSafety, KilledAtEveryStepTheProgramStartsAndTheNextInstallationCompletes) {
    test::TempDir t;
    const std::string own = programVersion();
    const std::string newer = "1.0.0." + std::to_string(buildNumber(own) + 1);
    test::UpdateKey publisher;
    ASSERT_TRUE(publisher.writePrivate(t.file("publisher-key.pem")));

    // The program as installed: the tool, a language module and the key.
    fs::create_directories(t.file("old/update-keys"));
    ASSERT_TRUE(test::stampedCopy(PENTAD_CLI_PATH, t.file("old/pentad-cli"), own));
    t.write("old/Pentad_ENU.lng", "old module");
    ASSERT_TRUE(publisher.writePublic(t.file("old/update-keys/publisher.pem")));
    // The newer build: every one of these files in a new version.
    fs::create_directories(t.file("build/bin/update-keys"));
    ASSERT_TRUE(test::stampedCopy(PENTAD_CLI_PATH, t.file("build/bin/pentad-cli"), newer));
    t.write("build/bin/Pentad_ENU.lng", "new module");
    fs::copy_file(t.file("old/update-keys/publisher.pem"),
                  t.file("build/bin/update-keys/publisher.pem"));

    test::UpdateServer server;
    const std::string base = server.url("/files/autoupdates");
    const test::ShellRun made = test::makeUpdate(t.file("build"), t.file("release"), base,
                                                 "--sign " + t.file("publisher-key.pem"));
    ASSERT_EQ(made.code, 0) << made.out;
    for (const auto& entry : fs::directory_iterator(t.file("release"))) {
        server.put("/files/autoupdates/" + entry.path().filename().string(),
                   readAll(entry.path().string()));
    }
    const std::map<std::string, std::string> before = filesOf(t.file("old"));
    const std::map<std::string, std::string> after = filesOf(t.file("build/bin"));

    const std::string program = t.file("program");
    fs::create_directories(t.file("data"));
    const std::string install = test::quoted(program + "/pentad-cli") + " --dir " +
                                test::quoted(t.file("data")) + " update install --yes --url " +
                                base + "/Kestrel_AU.cfg";
    int kills = 0;
    for (int step = 1;; ++step) {
        fs::remove_all(program);
        fs::copy(t.file("old"), program, fs::copy_options::recursive);
        const std::string killed = "PENTAD_TEST_UPDATE_KILL_STEP=" + std::to_string(step) + " " +
                                   install + " >/dev/null 2>&1";
        const int status = std::system(killed.c_str());
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            break;  // the installation has fewer steps: it ran to its end
        }
        // Killed: sh either ran the tool as itself or reports 128 + the signal.
        ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL))
            << "step " << step << ": status " << status;
        ++kills;

        // The program starts and is the old or the new version.
        const std::string version = test::versionOf(program + "/pentad-cli");
        EXPECT_TRUE(version == own || version == newer) << "step " << step << ": " << version;
        for (const auto& [name, bytes] : after) {
            const std::string now = readAll(program + "/" + name);
            EXPECT_TRUE(now == bytes || now == before.at(name)) << "step " << step << ": " << name;
        }

        // The next installation rolls back or finishes the interrupted one and
        // completes (or has nothing left to do when the killed one was done).
        const test::ShellRun next = test::runShell(install + " 2>&1");
        EXPECT_TRUE(next.code == 0 || (next.code == 1 && version == newer))
            << "step " << step << ": " << next.code << "\n"
            << next.out;
        EXPECT_EQ(test::versionOf(program + "/pentad-cli"), newer) << "step " << step << next.out;
        const std::map<std::string, std::string> left = filesOf(program);
        EXPECT_EQ(left.size(), after.size()) << "step " << step << ": files left over";
        for (const auto& [name, bytes] : after) {
            EXPECT_TRUE(left.count(name) == 1 && left.at(name) == bytes)
                << "step " << step << ": " << name << " is not the new one";
        }
        EXPECT_FALSE(fs::exists(program + "/" + kUpdateWorkFolder)) << "step " << step;
    }
    std::printf("update installation killed at %d steps\n", kills);
    EXPECT_GE(kills, 10);
}

}  // namespace
}  // namespace pentad

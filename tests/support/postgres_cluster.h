// SPDX-License-Identifier: GPL-3.0-or-later
// A real PostgreSQL server for the tests of the catalogue's PostgreSQL store:
// the one the test run started (CTest's fixture, named by PENTAD_TEST_PG_DIR),
// or else one started for this test program and stopped when it ends. Each
// test gets a database of its own in it. Needs pentad_server_lib.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "server/pg_db.h"
#include "support/temp_dir.h"

namespace pentad::test {

class PostgresCluster {
public:
    // The server's address of the database "postgres"; nullopt with
    // `reason` set when no server could be started.
    static std::optional<std::string> address(std::string& reason) {
        static std::once_flag once;
        static std::optional<std::string> url;
        static std::string why;
        std::call_once(once, [] { url = find(why); });
        reason = why;
        return url;
    }

    // A new empty database; its address. nullopt with `reason` as above.
    static std::optional<std::string> freshDatabase(std::string& reason) {
        std::optional<std::string> root = address(reason);
        if (!root) {
            return std::nullopt;
        }
        static std::atomic<int> serial{0};
        std::string name = "catalogue_" + std::to_string(::getpid()) + "_" +
                           std::to_string(serial++);
        try {
            server::PgConnection admin(*root, {});
            admin.exec("CREATE DATABASE " + name);
        } catch (const std::exception& e) {
            reason = std::string("cannot create a database: ") + e.what();
            return std::nullopt;
        }
        return root->substr(0, root->rfind('/') + 1) + name;
    }

private:
    static std::string readLine(const std::string& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }

    static std::optional<std::string> startWith(const std::string& state, std::string& reason) {
        std::string command =
            std::string(PENTAD_PG_CLUSTER_SCRIPT) + " start '" + state + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            reason = "the script that starts PostgreSQL failed";
            return std::nullopt;
        }
        std::string url = readLine(state + "/url");
        if (url.empty()) {
            reason = readLine(state + "/reason");
            return std::nullopt;
        }
        return url;
    }

    static std::optional<std::string> find(std::string& reason) {
        if (const char* shared = std::getenv("PENTAD_TEST_PG_DIR")) {
            std::string url = readLine(std::string(shared) + "/url");
            if (!url.empty()) {
                return url;
            }
            reason = readLine(std::string(shared) + "/reason");
            if (reason.empty()) {
                reason = "the test run's PostgreSQL server did not start";
            }
            return std::nullopt;
        }
        // no test run around this program: a server of its own
        static TempDir state;
        std::optional<std::string> url = startWith(state.path(), reason);
        std::atexit([] {
            std::string command = std::string(PENTAD_PG_CLUSTER_SCRIPT) + " stop '" +
                                  state.path() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) {
                // nothing more to do at exit
            }
        });
        return url;
    }
};

}  // namespace pentad::test

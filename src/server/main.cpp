// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-server: the catalogue server of the online scenario catalogue and
// the systems exchange, optionally serving update files too. It runs until
// interrupted (Ctrl+C or SIGTERM).
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "server/catalogue_service.h"
#include "server/http_front_end.h"
#include "server/pg_db.h"
#include "server/pg_store.h"
#include "server/sqlite_store.h"

namespace {

using namespace pentad::server;

std::unique_ptr<CatalogueStore> openStore(const std::string& db, size_t connections) {
    if (PgCatalogueStore::isAddress(db)) {
        return std::make_unique<PgCatalogueStore>(db, connections);
    }
    return std::make_unique<SqliteCatalogueStore>(db);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dbFile = "catalogue.sqlite";
    FrontEndOptions front;
    std::vector<std::string> appNames;
    // The default is the text form of the default settings, so --help shows it and an untouched
    // option goes through the same parse below as a given one.
    std::string limitsText = ClientLimitSettings().describe();
    CLI::App app{"Pentad catalogue server: shares scenarios and systems between installations",
                 "pentad-server"};
    app.set_version_flag("--version", std::string("pentad-server ") + PENTAD_VERSION_TEXT,
                         "Print the version and exit");
    app.add_option("--db", dbFile,
                   "Database: a SQLite file (created on first start) or a PostgreSQL address "
                   "postgresql://USER@HOST[:PORT]/DB (schema made on first start)")
        ->capture_default_str();
    app.add_option("--bind", front.bind, "Address to listen on (0.0.0.0: every interface)")
        ->capture_default_str();
    app.add_option("--port", front.port, "Port to listen on (0: any free port)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--files", front.filesDir, "Folder served at /files/ (update files)")
        ->check(CLI::ExistingDirectory);
    auto* cert = app.add_option("--cert", front.certFile, "TLS certificate chain (PEM)")
                     ->check(CLI::ExistingFile);
    auto* key = app.add_option("--key", front.keyFile, "TLS private key (PEM)")
                    ->check(CLI::ExistingFile);
    // Each of the two options needing the other means TLS is set up fully or not at all; giving
    // only one is refused at parse time.
    cert->needs(key);
    key->needs(cert);
    app.add_option("--app-name", appNames,
                   "Program name shown for a program identifier, as ID=NAME (repeatable)");
    app.add_option("--limits", limitsText,
                   "Publications, ratings and downloads each client address and each "
                   "installation may make: KIND=N/UNIT,... (KIND publish, rate, download; UNIT "
                   "s, m, h, d; N 0 for no limit), or off")
        ->capture_default_str();
    app.add_option("--trusted-proxy", front.trustedProxies,
                   "Address of a reverse proxy whose X-Real-IP / X-Forwarded-For names the "
                   "client (repeatable)");
    app.add_option("--connections-per-address", front.limits.maxConnectionsPerAddress,
                   "Connections one client address may hold open at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--workers", front.workers,
                   "Threads running requests (and database connections)")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    // Returns from main on --help, --version or a parse error.
    CLI11_PARSE(app, argc, argv);

    AppNames apps;
    for (const std::string& pair : appNames) {
        // Only the first '=' splits, so a name may hold '='. An empty ID (eq 0) is refused but an
        // empty name is not: "7=" maps "7" to "".
        size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "pentad-server: --app-name needs ID=NAME, not \"" << pair << "\"\n";
            return 2;
        }
        apps.add(pair.substr(0, eq), pair.substr(eq + 1));
    }
    // nullopt means malformed text; exit code 2 is used for both option errors, 1 for failures at
    // run time.
    std::optional<ClientLimitSettings> limits = ClientLimitSettings::parse(limitsText);
    if (!limits) {
        std::cerr << "pentad-server: --limits needs KIND=N/UNIT,... or off, not \"" << limitsText
                  << "\"\n";
        return 2;
    }

    // Signals are taken by one thread, so the server stops in an orderly way.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The mask is set before any thread starts, so every thread made later inherits it and the
    // stop signals reach only the waiter's sigwait. SIGPIPE is ignored so that writing to a closed
    // socket fails with an error instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        // Two connections more than the workers. The store is declared first, so it outlives the
        // service and the server that refer to it.
        std::unique_ptr<CatalogueStore> store = openStore(dbFile, front.workers + 2);
        CatalogueService service(*store, std::move(apps));
        HttpFrontEnd server(service, front, &std::cerr);
        // The limits are set after the server exists because their log lines go through the
        // server's log.
        service.setLimits(*limits, [&server](const std::string& line) { server.writeLog(line); });
        int port = server.bind();
        std::printf("pentad-server: serving %s://%s:%d/ from %s\n",
                    server.usesTls() ? "https" : "http", front.bind.c_str(), port,
                    PgCatalogueStore::isAddress(dbFile) ? addressWithoutPassword(dbFile).c_str()
                                                        : dbFile.c_str());
        std::fflush(stdout);

        // sigwait returns once a blocked stop signal is pending; stop() then makes run() return on
        // the main thread.
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        server.run();
        // run() may also end on its own; wake the waiter in that case
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        std::cerr << "pentad-server: stopped\n";
    } catch (const std::exception& e) {
        std::cerr << "pentad-server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

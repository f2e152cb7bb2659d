// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue server's request handling without sockets: a request path
// and its form body in, the reply text out. The HTTP front end only passes
// requests through; tests and fuzzers call handle() directly.
#pragma once

#include <string>
#include <string_view>

#include "server/catalogue_store.h"
#include "server/installation_keys.h"
#include "server/request_limiter.h"
#include "server/scripts_controller.h"
#include "server/service_support.h"
#include "server/systems_controller.h"

namespace pentad::server {

struct ServiceReply {
    int status = 200;      // 404 for an unknown path, 200 otherwise
    std::string body;      // always in the tag shape
    std::string note;      // for the log: outcome, ids and counts
};

class CatalogueService {
public:
    // Throws StoreError when the store cannot give its installation salt.
    CatalogueService(CatalogueStore& store, AppNames apps = {}, Clock clock = systemClock());

    // Holds every caller to the per-client limits from now on; `log` takes
    // the summaries of the refusals (at most a line a minute).
    void setLimits(ClientLimitSettings settings, RequestLimiter::LogSink log,
                   RequestLimiter::SteadySeconds now = {});

    // Handles one request. Never throws: a refused or malformed request, and
    // a failure of the store, give a reply with one "<error>" row.
    ServiceReply handle(std::string_view path, std::string_view body,
                        const Caller& caller = {});

    // Logs the limits' refusals not logged yet (for a timer of the caller).
    void flushLog() { m_limiter.flush(); }

private:
    AppNames m_apps;
    InstallationKeys m_keys;
    RequestLimiter m_limiter;
    ScriptsController m_scripts;
    SystemsController m_systems;
};

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
// The per-client limits as the request handlers meet them: a request over
// its limit is refused with a RequestError the program shows, and the
// refusals go to the server's log in a digest (at most a line a minute).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/client_limits.h"
#include "server/refusal_digest.h"

namespace pentad::server {

// Where a request came from; the address is "" when the caller is not on the
// network (tests, tools).
struct Caller {
    std::string address;
};

class RequestLimiter {
public:
    using LogSink = std::function<void(const std::string&)>;
    using SteadySeconds = std::function<double()>;

    // Without settings: no limits.
    RequestLimiter() = default;
    RequestLimiter(ClientLimitSettings settings, LogSink log, SteadySeconds now = {});

    // Throws RequestError when `caller` or the installation `installationKey`
    // is over its limit for `action`.
    void admit(LimitedAction action, const Caller& caller, std::string_view installationKey);
    // Logs the refusals not logged yet, once their minute is over.
    void flush();

private:
    double now() const;

    std::unique_ptr<ClientLimits> m_limits;
    LogSink m_log;
    SteadySeconds m_now;
    std::unique_ptr<RefusalDigest> m_digest;
};

}  // namespace pentad::server

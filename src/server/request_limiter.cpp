// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/request_limiter.h"

#include <chrono>

#include "server/form_request.h"
#include "server/server_texts.h"

namespace pentad::server {

RequestLimiter::RequestLimiter(ClientLimitSettings settings, LogSink log, SteadySeconds now)
    : m_limits(std::make_unique<ClientLimits>(settings)),
      m_log(std::move(log)),
      m_now(std::move(now)),
      m_digest(std::make_unique<RefusalDigest>("limits")) {}

// An injected clock takes priority, so tests can set the time. Otherwise the steady clock's
// seconds since its epoch are used, as a double.
double RequestLimiter::now() const {
    if (m_now) {
        return m_now();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RequestLimiter::admit(LimitedAction action, const Caller& caller,
                           std::string_view installationKey) {
    // A default-constructed limiter has no ClientLimits and no digest, so it admits everything.
    // The missing digest is also why flush checks m_digest.
    if (!m_limits) {
        return;
    }
    double at = now();
    if (m_limits->admit(action, caller.address, installationKey, at)) {
        return;
    }
    // The refusal is recorded before the throw. An empty address is logged as "-". Seconds are
    // truncated to whole numbers for the digest.
    auto line = m_digest->note(actionName(action),
                               caller.address.empty() ? "-" : caller.address,
                               static_cast<int64_t>(at));
    if (line && m_log) {
        m_log(*line);
    }
    // Download leaves the switch and reaches the final throw, which also covers any action value
    // not listed.
    switch (action) {
        case LimitedAction::Publish:
            throw RequestError(texts::kTooManyPublications);
        case LimitedAction::Rate:
            throw RequestError(texts::kTooManyRatings);
        case LimitedAction::Download:
            break;
    }
    throw RequestError(texts::kTooManyDownloads);
}

void RequestLimiter::flush() {
    if (!m_digest) {
        return;
    }
    // Writes lines that note held back when no later refusal came in to release them.
    auto line = m_digest->flush(static_cast<int64_t>(now()));
    if (line && m_log) {
        m_log(*line);
    }
}

}  // namespace pentad::server

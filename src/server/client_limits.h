// SPDX-License-Identifier: GPL-3.0-or-later
// How often one client may publish, rate and download: a token bucket per
// client address and another per installation for each kind of request.
// A bucket holds up to `count` tokens and gains `count` of them per
// `seconds`; every request takes one from both of its buckets, and a
// request that finds either empty is refused. A client that stays under
// its limits never notices them.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pentad::server {

enum class LimitedAction { Publish, Rate, Download };
inline constexpr size_t kLimitedActions = 3;

struct RateLimit {
    double count = 0;     // 0: no limit
    double seconds = 3600;
};

struct ClientLimitSettings {
    // A member of a club rates and publishes a few entries at a sitting;
    // forty ratings from one address within the hour are somebody inventing
    // installations.
    std::array<RateLimit, kLimitedActions> limits{{{10, 3600}, {20, 3600}, {300, 3600}}};

    RateLimit& operator[](LimitedAction a) { return limits[static_cast<size_t>(a)]; }
    const RateLimit& operator[](LimitedAction a) const { return limits[static_cast<size_t>(a)]; }

    // No limit at all.
    static ClientLimitSettings none();
    // The settings of a --limits text: "off", or a comma-separated list of
    // KIND=N/UNIT (KIND publish, rate or download; UNIT s, m, h or d; N 0
    // for no limit), each changing the defaults. nullopt when the text is
    // not of that form.
    static std::optional<ClientLimitSettings> parse(std::string_view text);
    // The settings written as parse() reads them.
    std::string describe() const;
};

// The word of an action in the log ("publish", "rate", "download").
std::string_view actionName(LimitedAction action);

class ClientLimits {
public:
    explicit ClientLimits(ClientLimitSettings settings) : m_settings(settings) {}

    // Takes a token for `action` from the buckets of `address` and of
    // `installation` (an empty key has no bucket). False, and nothing
    // taken, when either is empty. `now` is in seconds on a steady clock.
    bool admit(LimitedAction action, std::string_view address, std::string_view installation,
               double now);

    const ClientLimitSettings& settings() const { return m_settings; }

private:
    struct Bucket {
        double tokens = 0;
        double updated = 0;
    };
    using Buckets = std::unordered_map<std::string, Bucket>;

    // The bucket of `key`, refilled up to `now`; null when the table is full
    // of active clients (the other bucket of the request still applies).
    Bucket* bucket(Buckets& table, const RateLimit& limit, std::string_view key, double now);

    // Keys kept per table; beyond it, buckets that have filled up again
    // (and so are the same as no bucket) are dropped first.
    static constexpr size_t kMaxKeys = 100000;

    ClientLimitSettings m_settings;
    std::mutex m_mutex;
    std::array<Buckets, kLimitedActions> m_byAddress;
    std::array<Buckets, kLimitedActions> m_byInstallation;
};

}  // namespace pentad::server

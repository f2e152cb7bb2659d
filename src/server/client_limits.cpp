// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/client_limits.h"

#include <algorithm>
#include <charconv>

namespace pentad::server {

namespace {

// The order must match LimitedAction: actionName indexes this by the enum value, and parseItem
// stores each limit at its name's index.
constexpr std::array<std::string_view, kLimitedActions> kNames = {"publish", "rate", "download"};

// Only these four exact lower-case units are known; anything else, empty included, gives nullopt.
std::optional<double> unitSeconds(std::string_view unit) {
    if (unit == "s") {
        return 1;
    }
    if (unit == "m") {
        return 60;
    }
    if (unit == "h") {
        return 3600;
    }
    if (unit == "d") {
        return 86400;
    }
    return std::nullopt;
}

// One KIND=N/UNIT item into `settings`; false when it is not one.
bool parseItem(std::string_view item, ClientLimitSettings& settings) {
    // E.g. "rate=20/h": '=' at 4, '/' at 7, kind "rate", number "20", unit "h"; a '/' before the
    // '=' is rejected.
    size_t eq = item.find('=');
    size_t slash = item.find('/');
    if (eq == std::string_view::npos || slash == std::string_view::npos || slash < eq) {
        return false;
    }
    auto name = std::find(kNames.begin(), kNames.end(), item.substr(0, eq));
    std::string_view number = item.substr(eq + 1, slash - eq - 1);
    unsigned count = 0;
    // Unsigned parsing rejects a sign, and an end short of the text (as in "20x") is caught below;
    // 0 is accepted as no limit, above 1000000 is not.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), count);
    std::optional<double> seconds = unitSeconds(item.substr(slash + 1));
    if (name == kNames.end() || number.empty() || ec != std::errc() ||
        end != number.data() + number.size() || !seconds || count > 1000000) {
        return false;
    }
    // Only this kind's limit changes, so unnamed kinds keep their defaults and a later item of the
    // same kind overrides an earlier one.
    settings.limits[static_cast<size_t>(name - kNames.begin())] = {static_cast<double>(count),
                                                                   *seconds};
    return true;
}

}  // namespace

std::string_view actionName(LimitedAction action) { return kNames[static_cast<size_t>(action)]; }

ClientLimitSettings ClientLimitSettings::none() {
    ClientLimitSettings s;
    for (RateLimit& limit : s.limits) {
        limit.count = 0;
    }
    return s;
}

// Empty text skips the loop and gives the defaults; a trailing comma or an empty item such as ",,"
// makes the text invalid.
std::optional<ClientLimitSettings> ClientLimitSettings::parse(std::string_view text) {
    if (text == "off") {
        return none();
    }
    ClientLimitSettings settings;
    while (!text.empty()) {
        size_t comma = text.find(',');
        if (!parseItem(text.substr(0, comma), settings)) {
            return std::nullopt;
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty()) {
            return std::nullopt;
        }
    }
    return settings;
}

std::string ClientLimitSettings::describe() const {
    std::string out;
    for (size_t i = 0; i < kLimitedActions; ++i) {
        const RateLimit& limit = limits[i];
        // Any length other than 1, 60 or 3600 seconds is written as "d", so only settings that
        // parse() can produce are written back exactly.
        const char* unit = limit.seconds == 1    ? "s"
                           : limit.seconds == 60 ? "m"
                           : limit.seconds == 3600 ? "h"
                                                   : "d";
        out += (i > 0 ? "," : "") + std::string(kNames[i]) + "=" +
               std::to_string(static_cast<long long>(limit.count)) + "/" + unit;
    }
    return out;
}

// A new key starts with a full bucket. When the table is full, buckets that would be full by now
// are erased, as they behave like no bucket; if none can go, null is returned.
ClientLimits::Bucket* ClientLimits::bucket(Buckets& table, const RateLimit& limit,
                                           std::string_view key, double now) {
    std::string name(key);
    auto it = table.find(name);
    if (it == table.end()) {
        if (table.size() >= kMaxKeys) {
            std::erase_if(table, [&](const auto& entry) {
                const Bucket& b = entry.second;
                return b.tokens + (now - b.updated) * limit.count / limit.seconds >= limit.count;
            });
            if (table.size() >= kMaxKeys) {
                return nullptr;
            }
        }
        it = table.emplace(std::move(name), Bucket{limit.count, now}).first;
    }
    Bucket& b = it->second;
    // Refills by elapsed time, capped at count: with 20 per 3600 s, an empty bucket gains 5 tokens
    // after 900 s.
    b.tokens = std::min(limit.count, b.tokens + (now - b.updated) * limit.count / limit.seconds);
    b.updated = now;
    return &b;
}

bool ClientLimits::admit(LimitedAction action, std::string_view address,
                         std::string_view installation, double now) {
    const RateLimit& limit = m_settings[action];
    // A limit of 0 admits everything without taking the lock.
    if (limit.count <= 0) {
        return true;
    }
    std::lock_guard lock(m_mutex);
    auto index = static_cast<size_t>(action);
    Bucket* byAddress =
        address.empty() ? nullptr : bucket(m_byAddress[index], limit, address, now);
    Bucket* byInstallation = installation.empty()
                                 ? nullptr
                                 : bucket(m_byInstallation[index], limit, installation, now);
    // Both buckets are refilled before either is checked, and a refusal takes nothing: with 3
    // tokens by address and 0.5 by installation, the request is refused and the address keeps its
    // 3.
    if ((byAddress != nullptr && byAddress->tokens < 1) ||
        (byInstallation != nullptr && byInstallation->tokens < 1)) {
        return false;
    }
    for (Bucket* b : {byAddress, byInstallation}) {
        if (b != nullptr) {
            b->tokens -= 1;
        }
    }
    return true;
}

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
// A summary of refused requests for the server's log. A flood of refusals
// would otherwise write one line per request; the digest writes the first
// refusal after a quiet spell at once and then at most one line a minute,
// with the count of each kind and of the addresses they came from.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pentad::server {

class RefusalDigest {
public:
    static constexpr int64_t kPeriodSeconds = 60;

    // `subject` starts every line ("limits", "connections").
    explicit RefusalDigest(std::string subject) : m_subject(std::move(subject)) {}

    // Counts one refusal of `kind` from `address` at `now` (seconds on a
    // steady clock); the line to log now, if one is due.
    std::optional<std::string> note(std::string_view kind, std::string_view address,
                                     int64_t now);
    // The line for the refusals not logged yet, once a period has passed
    // since the last line; for a timer.
    std::optional<std::string> flush(int64_t now);

private:
    std::optional<std::string> takeLine(int64_t now);

    struct Kind {
        uint64_t count = 0;
        std::set<std::string> addresses;   // at most kMaxAddresses
    };
    static constexpr size_t kMaxAddresses = 1000;

    std::string m_subject;
    std::mutex m_mutex;
    std::map<std::string, Kind, std::less<>> m_pending;
    std::optional<int64_t> m_lastLine;
    int64_t m_since = 0;
};

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/refusal_digest.h"

namespace pentad::server {

// The refusal is counted before takeLine runs, so a refusal that arrives when no line has been
// written for a full period is logged at once, in a line that already includes it.
std::optional<std::string> RefusalDigest::note(std::string_view kind, std::string_view address,
                                               int64_t now) {
    std::lock_guard lock(m_mutex);
    // An empty map means everything was flushed by the last line, so this refusal opens a new span
    // for the " in N s" suffix.
    if (m_pending.empty()) {
        m_since = now;
    }
    auto it = m_pending.find(kind);
    if (it == m_pending.end()) {
        it = m_pending.emplace(std::string(kind), Kind()).first;
    }
    ++it->second.count;
    // Past 1000 distinct addresses a new address is still counted but not stored, and the line
    // shows "1000+ addresses".
    if (it->second.addresses.size() < kMaxAddresses) {
        it->second.addresses.emplace(address);
    }
    return takeLine(now);
}

std::optional<std::string> RefusalDigest::flush(int64_t now) {
    std::lock_guard lock(m_mutex);
    return takeLine(now);
}

std::optional<std::string> RefusalDigest::takeLine(int64_t now) {
    // Example: with the last line at 100, a refusal at 130 is held back, and a flush at 160 writes
    // it.
    if (m_pending.empty() || (m_lastLine && now - *m_lastLine < kPeriodSeconds)) {
        return std::nullopt;
    }
    std::string line = m_subject + ": refused";
    bool first = true;
    for (const auto& [kind, k] : m_pending) {
        line += (first ? " " : ", ") + kind + " " + std::to_string(k.count) + " from " +
                std::to_string(k.addresses.size()) +
                (k.addresses.size() >= kMaxAddresses ? "+" : "") +
                (k.addresses.size() == 1 ? " address" : " addresses");
        first = false;
    }
    // The span is left out when every pending refusal came in the same second as the line.
    if (now > m_since) {
        line += " in " + std::to_string(now - m_since) + " s";
    }
    m_pending.clear();
    m_lastLine = now;
    return line;
}

}  // namespace pentad::server

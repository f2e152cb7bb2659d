// SPDX-License-Identifier: GPL-3.0-or-later
// How many connections the server holds open, in all and per client
// address. A connection is let in only while both stay under their caps, so
// one address (or a crowd of idle connections) cannot take every place;
// the addresses of trusted reverse proxies count only towards the total.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pentad::server {

class ConnectionGate {
public:
    ConnectionGate(size_t maxTotal, size_t maxPerAddress)
        : m_maxTotal(maxTotal), m_maxPerAddress(maxPerAddress) {}

    // A place held for one connection; given back when the last copy goes.
    using Ticket = std::shared_ptr<void>;

    // A ticket for a new connection from `address`, or null when a cap is
    // reached. `exempt` addresses (trusted proxies) have no cap of their own.
    Ticket enter(const std::string& address, bool exempt);

    size_t open() const;
    size_t openFrom(const std::string& address) const;

private:
    void leave(const std::string& address, bool exempt);

    size_t m_maxTotal;
    size_t m_maxPerAddress;
    mutable std::mutex m_mutex;
    size_t m_total = 0;
    std::unordered_map<std::string, size_t> m_perAddress;
};

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/connection_gate.h"

namespace pentad::server {

// Both cap checks and both increments happen under one lock, so two callers cannot both take the
// last place. The ticket's deleter calls leave() with the same address and flag. It captures this,
// so the gate must outlive every ticket.
ConnectionGate::Ticket ConnectionGate::enter(const std::string& address, bool exempt) {
    {
        std::lock_guard lock(m_mutex);
        if (m_total >= m_maxTotal) {
            return nullptr;
        }
        if (!exempt) {
            size_t& count = m_perAddress[address];
            if (count >= m_maxPerAddress) {
                // operator[] above inserts a zero count for an unknown address. A refusal at zero,
                // which only happens when the per-address cap is 0, removes that entry again so
                // refusals leave nothing behind.
                if (count == 0) {
                    m_perAddress.erase(address);
                }
                return nullptr;
            }
            ++count;
        }
        ++m_total;
    }
    // the ticket holds no object of its own; its deleter gives the place back
    return Ticket(static_cast<void*>(this),
                  [this, address, exempt](void*) { leave(address, exempt); });
}

void ConnectionGate::leave(const std::string& address, bool exempt) {
    std::lock_guard lock(m_mutex);
    --m_total;
    if (!exempt) {
        auto it = m_perAddress.find(address);
        if (it != m_perAddress.end() && --it->second == 0) {
            m_perAddress.erase(it);
        }
    }
}

size_t ConnectionGate::open() const {
    std::lock_guard lock(m_mutex);
    return m_total;
}

size_t ConnectionGate::openFrom(const std::string& address) const {
    std::lock_guard lock(m_mutex);
    auto it = m_perAddress.find(address);
    return it != m_perAddress.end() ? it->second : 0;
}

}  // namespace pentad::server

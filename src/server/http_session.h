// SPDX-License-Identifier: GPL-3.0-or-later
// One client connection of the HTTP front end, from its TLS handshake (if
// any) through its requests to its close, with the deadlines and size
// limits of ConnectionLimits applied at every step.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <vector>

#include "server/catalogue_service.h"
#include "server/connection_gate.h"
#include "server/http_front_end.h"
#include "server/server_log.h"
#include "server/worker_pool.h"

namespace pentad::server {

// What every connection of one front end shares.
struct FrontEndCore {
    CatalogueService& service;
    const FrontEndOptions& options;
    ServerLog& log;
    WorkerPool& pool;
    std::vector<boost::asio::ip::address> trustedProxies;

    bool trusted(const boost::asio::ip::address& address) const;
};

// Serves the connection until it closes; `tls` null for plain HTTP. The
// ticket is held as long as the connection.
void startSession(FrontEndCore& core, boost::asio::ip::tcp::socket socket,
                  ConnectionGate::Ticket ticket, boost::asio::ssl::context* tls);

// The address as the log and the limits know it (IPv4 without the IPv6
// mapping).
std::string addressText(const boost::asio::ip::address& address);

}  // namespace pentad::server

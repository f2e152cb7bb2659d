// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue server on the network: form POSTs to the catalogue paths go
// to CatalogueService, GET "/files/..." serves the files folder, over plain
// HTTP or TLS. One line per request goes to the log: time, client address,
// method, path, status, reply size, handling time and the handler's note -
// never a form value.
//
// The front end is event-driven (Boost.Beast on Asio): a connection costs a
// socket and its buffers, never a thread, so idle and slow clients cannot
// take the server's threads. Every connection is held to deadlines, every
// request to size limits (see ConnectionLimits), and the requests
// themselves run on a separate pool of worker threads.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "online/catalogue_protocol.h"
#include "server/catalogue_service.h"

namespace pentad::server {

struct ConnectionLimits {
    size_t maxHeaderBytes = 16 * 1024;    // request line and header fields together
    size_t maxHeaderFields = 100;
    size_t maxBodyBytes = catalogue::kMaxRequestBytes;   // as received, chunked or not
    // From the connection (or the first byte of the next request on a kept
    // connection) to the end of the header, TLS handshake included.
    std::chrono::milliseconds headerTime{10000};
    // How long a kept connection may wait for its next request.
    std::chrono::milliseconds idleTime{15000};
    // A body and a reply get this long, plus one second per
    // minBytesPerSecond bytes already moved; a client slower than that is
    // cut off.
    std::chrono::milliseconds transferGrace{10000};
    size_t minBytesPerSecond = 4096;
    size_t maxConnectionsPerAddress = 32;
    size_t maxConnections = 4096;
    // Requests waiting for a worker; more are answered "busy" at once.
    size_t maxQueuedRequests = 1024;
};

struct FrontEndOptions {
    std::string bind = "127.0.0.1";
    int port = 8080;          // 0: any free port
    std::string filesDir;     // empty: no "/files/"
    std::string certFile;     // both set: TLS
    std::string keyFile;
    ConnectionLimits limits;
    // Reverse proxies whose X-Real-IP (or last X-Forwarded-For address) is
    // taken as the client's address; they have no connection cap of their own.
    std::vector<std::string> trustedProxies;
    size_t ioThreads = 2;     // threads moving bytes
    size_t workers = 8;       // threads running requests
};

class HttpFrontEnd {
public:
    // `log` may be null (no log).
    HttpFrontEnd(CatalogueService& service, FrontEndOptions options, std::ostream* log);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Binds the listening socket; returns the port. Throws std::runtime_error
    // when the certificate or key cannot be loaded, a trusted proxy is no
    // address, or the address cannot be bound.
    int bind();
    // Serves until stop(); call after bind().
    void run();
    // Ends run() from any thread, also when run() is only about to start.
    void stop();

    bool usesTls() const { return !m_options.certFile.empty(); }
    // Writes a line to the log, between the request lines.
    void writeLog(const std::string& line);
    // Connections open now (for tests and benchmarks).
    size_t openConnections() const;

private:
    struct Impl;
    FrontEndOptions m_options;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace pentad::server

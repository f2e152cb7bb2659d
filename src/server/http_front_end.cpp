// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/http_front_end.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>

#include "server/connection_gate.h"
#include "server/http_session.h"
#include "server/refusal_digest.h"
#include "server/server_log.h"
#include "server/worker_pool.h"

namespace pentad::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Pause before accepting again after an accept error, so a shortage of descriptors does not turn
// into a busy loop.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
constexpr auto kDigestPeriod = std::chrono::seconds(RefusalDigest::kPeriodSeconds);

// Monotonic seconds for the refusal digest, unaffected by changes to the wall clock.
int64_t steadySeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

struct HttpFrontEnd::Impl {
    Impl(CatalogueService& service, const FrontEndOptions& options, std::ostream* out)
        : log(out),
          gate(options.limits.maxConnections, options.limits.maxConnectionsPerAddress),
          pool(options.workers, options.limits.maxQueuedRequests),
          core{service, options, log, pool, {}} {}

    ~Impl() {
        // no worker may post to the connections once they are gone
        pool.stop();
    }

    void accept() {
        // Each accepted socket gets its own strand, so one connection's handlers never run at the
        // same time, even with several io threads.
        acceptor.async_accept(asio::make_strand(ioc), [this](error_code ec, tcp::socket socket) {
            // Once the acceptor has been closed, the loop ends here instead of arming another
            // accept.
            if (!acceptor.is_open()) {
                return;
            }
            if (ec) {
                // out of file descriptors or the like: try again shortly
                retry.expires_after(kAcceptRetry);
                retry.async_wait([this](error_code) { accept(); });
                return;
            }
            admit(std::move(socket));
            accept();
        });
    }

    void admit(tcp::socket socket) {
        error_code ec;
        auto peer = socket.remote_endpoint(ec).address();
        if (ec) {
            return;   // gone already
        }
        std::string address = addressText(peer);
        // Trusted proxies enter as exempt, so only the total cap applies to them.
        ConnectionGate::Ticket ticket = gate.enter(address, core.trusted(peer));
        if (!ticket) {
            // note() may return a line to log now. Otherwise the refusal is left to the periodic
            // flush() in tick().
            if (auto line = refusals.note("over the connection cap", address, steadySeconds())) {
                log.write(*line);
            }
            // No reply is sent, and since the ticket is null no place was taken.
            socket.close(ec);
            return;
        }
        socket.set_option(tcp::no_delay(true), ec);
        // The ticket moves into the session, so the place is given back when the session object is
        // destroyed.
        startSession(core, std::move(socket), std::move(ticket), tls ? &*tls : nullptr);
    }

    // Once a minute: the refusals not logged yet.
    void tick() {
        ticker.expires_after(kDigestPeriod);
        ticker.async_wait([this](error_code ec) {
            // An error means the wait was cancelled; the chain of ticks then ends without
            // re-arming.
            if (ec) {
                return;
            }
            if (auto line = refusals.flush(steadySeconds())) {
                log.write(*line);
            }
            // The service's own log is flushed on the same period.
            core.service.flushLog();
            tick();
        });
    }

    // Each io thread runs this. An exception escaping a handler is logged and run() is entered
    // again, so one failing handler does not end the thread. run() returns normally only once ioc
    // is stopped or out of work.
    void serve() {
        for (;;) {
            try {
                ioc.run();
                return;
            } catch (const std::exception& e) {
                log.write(std::string("internal failure: ") + e.what());
            }
        }
    }

    // Destroyed in reverse: the connections (inside ioc) before what they use.
    ServerLog log;
    ConnectionGate gate;
    WorkerPool pool;
    FrontEndCore core;
    RefusalDigest refusals{"connections"};
    // Engaged by bind() only when TLS is configured; admit() passes null when it is empty.
    std::optional<asio::ssl::context> tls;
    asio::io_context ioc;
    tcp::acceptor acceptor{ioc};
    asio::steady_timer retry{ioc};
    asio::steady_timer ticker{ioc};
    // Set by stop(), so a run() that starts later returns at once.
    std::atomic<bool> stopping{false};
};

HttpFrontEnd::HttpFrontEnd(CatalogueService& service, FrontEndOptions options, std::ostream* log)
    : m_options(std::move(options)), m_impl(std::make_unique<Impl>(service, m_options, log)) {}

HttpFrontEnd::~HttpFrontEnd() = default;

int HttpFrontEnd::bind() {
    // Exactly one of the two set is an error; neither set means plain HTTP.
    if (m_options.certFile.empty() != m_options.keyFile.empty()) {
        throw std::runtime_error("TLS needs both a certificate (--cert) and a key (--key)");
    }
    if (usesTls()) {
        try {
            // Only TLS 1.2 and newer remain: SSLv2, SSLv3, TLS 1.0 and TLS 1.1 are switched off.
            auto& tls = m_impl->tls.emplace(asio::ssl::context::tls_server);
            tls.set_options(asio::ssl::context::default_workarounds |
                            asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                            asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                            asio::ssl::context::single_dh_use);
            tls.use_certificate_chain_file(m_options.certFile);
            tls.use_private_key_file(m_options.keyFile, asio::ssl::context::pem);
        } catch (const std::exception&) {
            // Resetting leaves no half-loaded context behind. The original cause is replaced by a
            // message naming both files.
            m_impl->tls.reset();
            throw std::runtime_error("cannot load the certificate \"" + m_options.certFile +
                                     "\" or the key \"" + m_options.keyFile + "\"");
        }
    }
    // Proxy addresses are parsed once here and compared by FrontEndCore::trusted for every
    // connection. One bad entry stops bind() before anything listens.
    for (const std::string& proxy : m_options.trustedProxies) {
        error_code ec;
        auto address = asio::ip::make_address(proxy, ec);
        if (ec) {
            throw std::runtime_error("\"" + proxy + "\" is no IP address");
        }
        m_impl->core.trustedProxies.push_back(address);
    }
    try {
        tcp::endpoint endpoint(asio::ip::make_address(m_options.bind),
                               static_cast<uint16_t>(m_options.port));
        tcp::acceptor& acceptor = m_impl->acceptor;
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
        // Reading the port back from the socket gives the port actually chosen when options.port
        // is 0.
        return acceptor.local_endpoint().port();
    } catch (const std::exception&) {
        error_code ec;
        m_impl->acceptor.close(ec);
        throw std::runtime_error("cannot listen on " + m_options.bind + ":" +
                                 std::to_string(m_options.port));
    }
}

void HttpFrontEnd::run() {
    Impl& impl = *m_impl;
    // Does nothing without a bound acceptor or after stop().
    if (!impl.acceptor.is_open() || impl.stopping) {
        return;
    }
    impl.accept();
    impl.tick();
    std::vector<std::thread> more;
    // The calling thread is the first io thread, so ioThreads 2 starts one extra thread, and 0 or
    // 1 serve on the caller alone.
    for (size_t i = 1; i < m_options.ioThreads; ++i) {
        more.emplace_back([&impl] { impl.serve(); });
    }
    impl.serve();
    // Joins once the caller's own serve() has returned, which happens when ioc is stopped.
    for (std::thread& t : more) {
        t.join();
    }
}

void HttpFrontEnd::stop() {
    m_impl->stopping = true;
    // a run() about to start returns at once; a running one ends
    m_impl->ioc.stop();
}

void HttpFrontEnd::writeLog(const std::string& line) { m_impl->log.write(line); }

size_t HttpFrontEnd::openConnections() const { return m_impl->gate.open(); }

}  // namespace pentad::server

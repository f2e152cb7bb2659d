// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/http_session.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <type_traits>

#include "online/catalogue_reply.h"
#include "server/server_texts.h"
#include "server/static_files.h"

namespace pentad::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;
using boost::system::error_code;

namespace {

// Replies are never compressed by the server: a catalogue list is large but
// cheap to send on a local network, and compressing every list would cost
// more processor time than the lists themselves (a reverse proxy in front
// can compress when the link is slow).
constexpr const char* kReplyType = "application/octet-stream";
// Size of each read; the buffer's cap is the header limit plus one such chunk.
constexpr size_t kReadChunk = 4096;
// After a refusal the rest of the client's request is read and dropped for
// a moment, so that the client sees the reply instead of a reset connection.
constexpr auto kDrainTime = std::chrono::seconds(2);
// Draining also ends after this many bytes, even before kDrainTime has passed.
constexpr size_t kDrainBytes = 4 * catalogue::kMaxRequestBytes;

// Used only for the log: control bytes become spaces, so a client-chosen method or path cannot
// split one log line into several.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 32 || c == 0x7F) {
            c = ' ';
        }
    }
    return out;
}

// Compares case-insensitively after trimming blanks and tabs, so " Chunked" matches "chunked",
// while a list such as "gzip, chunked" does not match a single word.
bool sameWord(std::string_view a, std::string_view b) {
    while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) {
        a.remove_prefix(1);
    }
    while (!a.empty() && (a.back() == ' ' || a.back() == '\t')) {
        a.remove_suffix(1);
    }
    return beast::iequals(a, b);
}

// A body the server would have to decode before it could count it:
// compressed, or in a transfer coding other than plain chunks.
bool encodedBody(const http::request<http::string_body>& req) {
    // Any Content-Encoding other than identity, for example gzip, counts as encoded.
    auto encoding = req.find(http::field::content_encoding);
    if (encoding != req.end() && !sameWord(encoding->value(), "identity")) {
        return true;
    }
    auto transfer = req.find(http::field::transfer_encoding);
    // Only a Transfer-Encoding of exactly chunked is accepted, since Beast's parser removes
    // chunking itself. Anything else is refused.
    return transfer != req.end() && !sameWord(transfer->value(), "chunked");
}

std::string_view pathOf(std::string_view target) {
    // Without a '?' find returns npos, and substr keeps the whole target.
    return target.substr(0, target.find('?'));
}

// "%xx" sequences of a "/files/" address decoded; nullopt for a broken or
// NUL escape.
std::optional<std::string> decodedPath(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out += path[i];
            continue;
        }
        auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        // Two hex digits must follow '%'. For "a%4", i is 1 and i + 2 equals the size 3, so the
        // path is refused.
        if (i + 2 >= path.size()) {
            return std::nullopt;
        }
        int high = hex(path[i + 1]);
        int low = hex(path[i + 2]);
        // %00 is refused so a decoded name never holds a NUL byte.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        // For example, "%2F" gives high 2 and low 15, which is byte 47, '/'. The decoded text is
        // then handed to resolveServedFile.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// One connection's life: an optional TLS handshake, the header read, the body read under a growing
// deadline, the work handed to the pool, the reply, and then the next request, a drain or a close.
// Every async step captures shared_from_this, so the session and its gate ticket live while an
// operation is pending.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    // Any stream other than a plain tcp_stream is taken to be the TLS stream.
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    // The parameter pack is empty for plain TCP and holds one SSL context for TLS; it is forwarded
    // to the stream's constructor.
    template <class... TlsContext>
    Session(FrontEndCore& core, tcp::socket&& socket, ConnectionGate::Ticket ticket,
            TlsContext&... tls)
        : m_core(core),
          m_limits(core.options.limits),
          m_ticket(std::move(ticket)),
          m_stream(std::move(socket), tls...),
          m_buffer(m_limits.maxHeaderBytes + kReadChunk) {
        error_code ec;
        auto peer = lowest().socket().remote_endpoint(ec).address();
        // Without a remote endpoint the peer is logged as "?" and is never trusted.
        m_peer = ec ? std::string("?") : addressText(peer);
        m_peerTrusted = !ec && core.trusted(peer);
    }

    void start() {
        if constexpr (kTls) {
            // The TLS handshake counts against the header deadline.
            lowest().expires_after(m_limits.headerTime);
            m_stream.async_handshake(asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](error_code ec) {
                                         if (ec) {
                                             return self->close();
                                         }
                                         self->readHeader();
                                     });
        } else {
            readHeader();
        }
    }

private:
    beast::tcp_stream& lowest() { return beast::get_lowest_layer(m_stream); }

    // A kept connection waits for the first byte of its next request.
    void awaitNext() {
        // Bytes of a pipelined next request may already sit in the buffer. They go straight to the
        // header read, because waiting for new data would stall on bytes that have already
        // arrived.
        if (m_buffer.size() > 0) {
            return readHeader();
        }
        lowest().expires_after(m_limits.idleTime);
        m_stream.async_read_some(m_buffer.prepare(kReadChunk),
                                 [self = this->shared_from_this()](error_code ec, size_t n) {
                                     if (ec) {
                                         return self->close();
                                     }
                                     self->m_buffer.commit(n);
                                     self->readHeader();
                                 });
    }

    void readHeader() {
        // A fresh parser for each request, since a Beast parser parses only one message.
        m_parser.emplace();
        m_parser->header_limit(static_cast<uint32_t>(m_limits.maxHeaderBytes));
        m_parser->body_limit(m_limits.maxBodyBytes);
        // Placeholders, so a refusal before the header is parsed still logs a complete line.
        m_method = "-";
        m_path = "-";
        m_caller = m_peer;
        // HTTP/1.1 is assumed until a parsed header gives the real version.
        m_version = 11;
        lowest().expires_after(m_limits.headerTime);
        http::async_read_header(
            m_stream, m_buffer, *m_parser,
            [self = this->shared_from_this()](error_code ec, size_t) { self->onHeader(ec); });
    }

    void onHeader(error_code ec) {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            return refuse(http::status::request_header_fields_too_large, "", "header too large");
        }
        if (ec == http::error::body_limit) {
            return refuse(http::status::payload_too_large,
                          catalogue::ReplyWriter::error(texts::kTooLarge), "body too large");
        }
        // Timeouts and a peer that has gone away close quietly, with no reply and no log line.
        if (ec == beast::error::timeout || ec == http::error::end_of_stream ||
            ec == http::error::partial_message || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
            return close();
        }
        if (ec) {
            return refuse(http::status::bad_request, "", "malformed request");
        }
        auto& req = m_parser->get();
        m_version = req.version();
        m_keepAlive = req.keep_alive();
        m_method = std::string(req.method_string());
        m_path = std::string(pathOf(req.target()));
        m_caller = callerOf(req);
        // The field count is checked after parsing, because the byte limit alone still allows many
        // short fields.
        if (static_cast<size_t>(std::distance(req.begin(), req.end())) >
            m_limits.maxHeaderFields) {
            return refuse(http::status::request_header_fields_too_large, "", "too many fields");
        }
        if (req.method() == http::verb::post) {
            if (encodedBody(req)) {
                return refuse(http::status::unsupported_media_type,
                              catalogue::ReplyWriter::error(texts::kEncodedBody),
                              "refused: encoded body");
            }
            auto expect = req.find(http::field::expect);
            if (expect != req.end() && sameWord(expect->value(), "100-continue")) {
                // A client that sent Expect: 100-continue waits for the interim reply before
                // sending its body, so that reply must go out first.
                return sendContinue();
            }
            return readBody();
        }
        if (req.method() == http::verb::get && !m_parser->is_done()) {
            m_keepAlive = false;   // a body nobody will read
        }
        // rfind with position 0 is a prefix test: it is true only when the path starts with
        // kFilesPath.
        if (req.method() == http::verb::get && !m_core.options.filesDir.empty() &&
            m_path.rfind(catalogue::kFilesPath, 0) == 0) {
            return serveFile();
        }
        if (req.method() == http::verb::get || req.method() == http::verb::head) {
            // A GET or HEAD whose body was not read is answered with drain set, so the connection
            // is not kept and the unread body is read and dropped.
            return reply(http::status::not_found, "", "no such file", std::nullopt,
                         !m_parser->is_done());
        }
        // Anything other than POST, GET and HEAD ends here.
        return refuse(http::status::method_not_allowed, "", "method not allowed");
    }

    std::string callerOf(const http::request<http::string_body>& req) const {
        if (!m_peerTrusted) {
            return m_peer;
        }
        std::string_view forwarded;
        if (auto real = req.find("X-Real-IP"); real != req.end()) {
            forwarded = real->value();
        } else if (auto chain = req.find("X-Forwarded-For"); chain != req.end()) {
            forwarded = chain->value();
            size_t comma = forwarded.rfind(',');
            if (comma != std::string_view::npos) {
                forwarded.remove_prefix(comma + 1);
            }
        }
        while (!forwarded.empty() && forwarded.front() == ' ') {
            forwarded.remove_prefix(1);
        }
        while (!forwarded.empty() && forwarded.back() == ' ') {
            forwarded.remove_suffix(1);
        }
        error_code ec;
        auto address = asio::ip::make_address(std::string(forwarded), ec);
        return ec ? m_peer : addressText(address);
    }

    void sendContinue() {
        auto res = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                      m_version);
        // The interim reply is held to the transfer grace as its deadline.
        lowest().expires_after(m_limits.transferGrace);
        http::async_write(m_stream, *res,
                          [self = this->shared_from_this(), res](error_code ec, size_t) {
                              if (ec) {
                                  return self->close();
                              }
                              self->readBody();
                          });
    }

    // The start time and byte count are reset for each request, because allowance() measures from
    // this moment.
    void readBody() {
        m_bodyStart = SteadyClock::now();
        m_bodyBytes = 0;
        continueBody();
    }

    // The body in pieces, each with a deadline that grows with the bytes
    // already received: a client that stops, or trickles, is cut off.
    void continueBody() {
        if (m_parser->is_done()) {
            return dispatch();
        }
        // The deadline is absolute from the body start. It grows with the bytes received instead
        // of being reset on every read.
        lowest().expires_at(m_bodyStart + allowance(m_bodyBytes));
        http::async_read_some(m_stream, m_buffer, *m_parser,
                              [self = this->shared_from_this()](error_code ec, size_t n) {
                                  self->m_bodyBytes += n;
                                  self->onBody(ec);
                              });
    }

    void onBody(error_code ec) {
        if (ec == http::error::body_limit) {
            return refuse(http::status::payload_too_large,
                          catalogue::ReplyWriter::error(texts::kTooLarge), "body too large");
        }
        if (ec == beast::error::timeout) {
            // The 408 appears only in the log; the connection is closed without sending it.
            log(http::status::request_timeout, 0, "body too slow", std::nullopt);
            return close();
        }
        if (ec) {
            return close();
        }
        continueBody();
    }

    // With the defaults (10 s grace, 4096 B/s), 40960 bytes already moved give 10 s + 10 s = 20 s.
    // A rate of 0 is raised to 1 so the division cannot be by zero.
    SteadyClock::duration allowance(size_t bytes) const {
        size_t rate = std::max<size_t>(m_limits.minBytesPerSecond, 1);
        return m_limits.transferGrace + std::chrono::milliseconds(bytes * 1000 / rate);
    }

    void dispatch() {
        // The socket has no deadline while a worker handles the request, so handling time is not
        // limited here.
        lowest().expires_never();
        auto self = this->shared_from_this();
        // The body moves into the job, so the worker owns it. Holding self keeps the session alive
        // until the reply is posted back.
        auto work = [self, body = std::move(m_parser->get().body())]() {
            auto start = SteadyClock::now();
            ServiceReply answer = self->m_core.service.handle(self->m_path, body,
                                                             Caller{self->m_caller});
            double millis =
                std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
            // The reply is posted to the connection's strand, so the stream is touched only from
            // its own executor and never from the worker thread.
            asio::post(self->m_stream.get_executor(),
                       [self, answer = std::move(answer), millis]() mutable {
                           self->reply(static_cast<http::status>(answer.status),
                                       std::move(answer.body), std::move(answer.note), millis);
                       });
        };
        // A full queue is refused at once with 503 rather than waiting for a worker.
        if (!m_core.pool.submit(std::move(work))) {
            refuse(http::status::service_unavailable, catalogue::ReplyWriter::error(texts::kBusy),
                   "refused: busy");
        }
    }

    void serveFile() {
        // The "/files/" prefix is cut off before decoding. A broken escape gives nullopt, which
        // ends in a 404.
        std::optional<std::string> relative =
            decodedPath(std::string_view(m_path).substr(catalogue::kFilesPath.size()));
        auto file = relative ? resolveServedFile(m_core.options.filesDir, *relative)
                             : std::nullopt;
        auto res = std::make_shared<http::response<http::file_body>>(http::status::ok, m_version);
        error_code ec;
        if (file) {
            // scan mode opens the file for sequential reading; a failed open also ends in a 404.
            res->body().open(file->c_str(), beast::file_mode::scan, ec);
        }
        if (!file || ec) {
            return reply(http::status::not_found, "", "no such file", std::nullopt);
        }
        res->set(http::field::content_type, kReplyType);
        res->keep_alive(m_keepAlive);
        res->prepare_payload();
        size_t size = static_cast<size_t>(res->body().size());
        log(http::status::ok, size, "file", std::nullopt);
        // The write deadline grows with the file size by the same formula as the body.
        lowest().expires_after(allowance(size));
        http::async_write(m_stream, *res,
                          [self = this->shared_from_this(), res](error_code ec, size_t) {
                              self->afterReply(ec, res->keep_alive(), false);
                          });
    }

    // A refusal closes the connection once the reply is out.
    void refuse(http::status status, std::string body, std::string note) {
        // With drain set, the rest of the request is read and dropped after the reply, and then
        // the connection closes.
        m_keepAlive = false;
        reply(status, std::move(body), std::move(note), std::nullopt, true);
    }

    // `millis`: how long the catalogue took, for the log.
    void reply(http::status status, std::string body, std::string note,
               std::optional<double> millis, bool drain = false) {
        auto res = std::make_shared<http::response<http::string_body>>(status, m_version);
        if (!body.empty()) {
            res->set(http::field::content_type, kReplyType);
        }
        res->body() = std::move(body);
        // Connection: close is sent whenever the session will drain, so the client expects no
        // further reply on this connection.
        res->keep_alive(m_keepAlive && !drain);
        // prepare_payload sets Content-Length from the body, including 0 when the body is empty.
        res->prepare_payload();
        size_t size = res->body().size();
        // logged before a byte goes out, so the log holds every answered request
        log(status, size, note, millis);
        // The reply's deadline scales with its size by the same formula as the body.
        lowest().expires_after(allowance(size));
        http::async_write(m_stream, *res,
                          [self = this->shared_from_this(), res, drain](error_code ec, size_t) {
                              self->afterReply(ec, res->keep_alive(), drain);
                          });
    }

    // Keep-alive is checked first: a kept connection never drains, and only a closing reply with
    // drain set does.
    void afterReply(error_code ec, bool keepAlive, bool drain) {
        if (ec) {
            return close();
        }
        if (keepAlive) {
            return awaitNext();
        }
        if (drain) {
            return startDrain();
        }
        close();
    }

    // Reads and drops what the client still sends, for a moment, then closes.
    void startDrain() {
        error_code ec;
        // Half-close: the reply is already out and the client sees the end of the stream, while
        // reading goes on so its remaining bytes can be dropped.
        lowest().socket().shutdown(tcp::socket::shutdown_send, ec);
        // The buffer is emptied before each read so draining never grows it.
        m_buffer.clear();
        m_drained = 0;
        lowest().expires_after(kDrainTime);
        drain();
    }
    void drain() {
        m_stream.async_read_some(m_buffer.prepare(kReadChunk),
                                 [self = this->shared_from_this()](error_code ec, size_t n) {
                                     self->m_drained += n;
                                     // Stops on any error, including the client closing, or once
                                     // more than four times the request cap has been read. The
                                     // deadline set in startDrain also ends it.
                                     if (ec || self->m_drained > kDrainBytes) {
                                         return self->close();
                                     }
                                     self->m_buffer.clear();
                                     self->drain();
                                 });
    }

    void close() {
        error_code ec;
        lowest().socket().shutdown(tcp::socket::shutdown_both, ec);
        // Closing cancels pending operations. The session itself goes when the last handler
        // holding it returns, and that gives its gate ticket back.
        lowest().close();
    }

    void log(http::status status, size_t bytes, const std::string& note,
             std::optional<double> millis) {
        if (!m_core.log.enabled()) {
            return;
        }
        // "-" fills the time column when no catalogue handling was timed.
        char time[32] = "-";
        if (millis) {
            std::snprintf(time, sizeof time, "%.1fms", *millis);
        }
        // UTC time, caller, method, path, status, size with a "B" suffix and handling time. The
        // method and path are made printable, and the caller is an address text or "?".
        std::string line = catalogue::formatUtc(static_cast<int64_t>(std::time(nullptr))) + " " +
                           m_caller + " " + printable(m_method) + " " + printable(m_path) + " " +
                           std::to_string(static_cast<unsigned>(status)) + " " +
                           std::to_string(bytes) + "B " + time;
        if (!note.empty()) {
            line += " " + printable(note);
        }
        m_core.log.write(line);
    }

    FrontEndCore& m_core;
    const ConnectionLimits& m_limits;
    // Holding the ticket ties the connection count to the session's lifetime.
    ConnectionGate::Ticket m_ticket;
    Stream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_peer;
    bool m_peerTrusted = false;
    std::string m_caller;
    std::string m_method;
    std::string m_path;
    unsigned m_version = 11;
    bool m_keepAlive = false;
    SteadyClock::time_point m_bodyStart;
    size_t m_bodyBytes = 0;
    size_t m_drained = 0;
};

}  // namespace

// An IPv4 client on a dual-stack socket arrives as ::ffff:a.b.c.d. It is unmapped first so it
// matches a proxy configured in IPv4 form, and the proxy list is then scanned in order.
bool FrontEndCore::trusted(const asio::ip::address& address) const {
    asio::ip::address plain = address;
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        plain = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    for (const auto& proxy : trustedProxies) {
        if (proxy == plain) {
            return true;
        }
    }
    return false;
}

// The same unmapping as trusted(), so logs and per-address caps see a single form for each IPv4
// client.
std::string addressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

// Picks the stream type at run time: a TLS context gives an SSL session, null a plain one. Nothing
// keeps the new session alive except the handlers that start() arms.
void startSession(FrontEndCore& core, tcp::socket socket, ConnectionGate::Ticket ticket,
                  asio::ssl::context* tls) {
    if (tls != nullptr) {
        std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
            core, std::move(socket), std::move(ticket), *tls)
            ->start();
    } else {
        std::make_shared<Session<beast::tcp_stream>>(core, std::move(socket), std::move(ticket))
            ->start();
    }
}

}  // namespace pentad::server

// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP front end serving on a free loopback port for the life of the
// object, and raw client sockets for the tests that speak to it byte by byte
// (from any address of the loopback range, so that a test can play many
// client addresses).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "server/http_front_end.h"

namespace pentad::server::test {

class RunningServer {
public:
    RunningServer(CatalogueService& service, FrontEndOptions options, std::ostream* log)
        : m_front(service, std::move(options), log) {
        m_port = m_front.bind();
        m_thread = std::thread([this] { m_front.run(); });
    }
    ~RunningServer() {
        m_front.stop();
        m_thread.join();
    }
    int port() const { return m_port; }
    HttpFrontEnd& front() { return m_front; }

private:
    HttpFrontEnd m_front;
    int m_port = 0;
    std::thread m_thread;
};

inline FrontEndOptions loopback() {
    FrontEndOptions options;
    options.port = 0;
    return options;
}

// A connection to 127.0.0.1:`port` from `source` (an address of
// 127.0.0.0/8); -1 when it cannot be made.
inline int connectFrom(const char* source, int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    return fd;
}

// Sends all bytes; false when the connection refused them.
inline bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// What arrives until the server closes the connection or `wait` passes
// without a byte.
inline std::string readUntilClosed(int fd, std::chrono::milliseconds wait) {
    std::string out;
    char buf[8192];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) {
            return out;
        }
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            return out;
        }
        out.append(buf, static_cast<size_t>(n));
    }
}

// True when the server closes the connection (or resets it) within `wait`,
// whatever it sends before.
inline bool closedByServer(int fd, std::chrono::milliseconds wait) {
    auto until = std::chrono::steady_clock::now() + wait;
    char buf[8192];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        until - std::chrono::steady_clock::now())
                                        .count());
        if (poll(&p, 1, left > 0 ? left : 0) <= 0) {
            return false;
        }
        if (recv(fd, buf, sizeof buf, 0) <= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace pentad::server::test

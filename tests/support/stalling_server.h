// SPDX-License-Identifier: GPL-3.0-or-later
// A server on 127.0.0.1 that takes requests and never finishes them: it
// stays silent, trickles its reply a byte at a time, or stops half-way
// through it. It holds every connection until it is destroyed, so a client
// without deadlines would wait for as long as the test lasts.
#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pentad::test {

class StallingServer {
public:
    enum class Mode {
        Silent,   // reads the request, answers nothing
        Trickle,  // the status line and headers, then one body byte per `tricklePeriod`
        HalfWay,  // half of a 2000-byte body, then nothing
    };

    explicit StallingServer(Mode mode,
                            std::chrono::milliseconds tricklePeriod = std::chrono::seconds(2))
        : m_mode(mode), m_period(tricklePeriod) {
        if (::pipe(m_stop) != 0) {
            return;
        }
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(m_listen, 16) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
            m_port = ntohs(addr.sin_port);
        }
        m_accepter = std::thread([this] { acceptLoop(); });
    }

    ~StallingServer() {
        if (::write(m_stop[1], "x", 1) != 1) {
            return;  // cannot happen with a fresh pipe; the threads would stay
        }
        m_accepter.join();
        for (std::thread& t : m_connections) {
            t.join();
        }
        ::close(m_listen);
        ::close(m_stop[0]);
        ::close(m_stop[1]);
    }
    StallingServer(const StallingServer&) = delete;
    StallingServer& operator=(const StallingServer&) = delete;

    int port() const { return m_port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // "127.0.0.1:PORT", as the program names the server in its messages.
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    // Waits for the socket to be ready or for the end; false at the end.
    bool wait(int fd, short events, std::chrono::milliseconds timeout) {
        pollfd fds[2] = {{m_stop[0], POLLIN, 0}, {fd, events, 0}};
        ::poll(fds, fd < 0 ? 1 : 2, static_cast<int>(timeout.count()));
        return (fds[0].revents & POLLIN) == 0;
    }

    void acceptLoop() {
        while (wait(m_listen, POLLIN, std::chrono::milliseconds(-1))) {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0) {
                m_connections.emplace_back([this, fd] {
                    serve(fd);
                    ::close(fd);
                });
            }
        }
    }

    void send(int fd, const std::string& bytes) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    void serve(int fd) {
        // The request's head (a form body may follow; it is not needed).
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos &&
               wait(fd, POLLIN, std::chrono::milliseconds(-1))) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
            "Content-Length: 2000\r\n\r\n";
        if (m_mode == Mode::HalfWay) {
            send(fd, head + std::string(1000, 'h'));
        } else if (m_mode == Mode::Trickle) {
            send(fd, head);
            while (wait(-1, 0, m_period)) {
                send(fd, "t");
            }
        }
        wait(-1, 0, std::chrono::milliseconds(-1));
    }

    Mode m_mode;
    std::chrono::milliseconds m_period;
    int m_stop[2] = {-1, -1};
    int m_listen = -1;
    int m_port = 0;
    std::thread m_accepter;
    std::vector<std::thread> m_connections;  // touched by the accepting thread only
};

}  // namespace pentad::test

// A raw TCP connection to a service on 127.0.0.1, for the tests of clients that misbehave: a
// request cut off half-way, a body announced larger than it is sent. Every wait is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud_service_test {

class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }

    // Sends all of `text`; false once the other side has closed the connection.
    bool send(std::string_view text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // What arrives within `budget`, up to the other side's close. `closed` tells whether it closed.
    std::string receive(std::chrono::milliseconds budget, bool* closed = nullptr) {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + budget;
        bool ended = false;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ended = true;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
        if (closed) *closed = ended;
        return out;
    }

    // The status of an HTTP reply's first line ("HTTP/1.1 413 ..."); 0 when there is none.
    static int statusOf(const std::string& reply) {
        if (reply.compare(0, 5, "HTTP/") != 0) return 0;
        const std::size_t space = reply.find(' ');
        if (space == std::string::npos || space + 4 > reply.size()) return 0;
        return std::stoi(reply.substr(space + 1, 3));
    }
    // The body of a whole reply (after the blank line).
    static std::string bodyOf(const std::string& reply) {
        const std::size_t end = reply.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : reply.substr(end + 4);
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// The head of a POST to `path` of the service on `port`, announcing a body of `length` bytes
// (none: no Content-Length at all), with `extra` header lines ("Name: value\r\n").
inline std::string postHead(int port, const std::string& path, std::optional<std::size_t> length,
                            const std::string& extra = {}) {
    std::string head = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                       "\r\nContent-Type: application/json\r\n";
    if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
    return head + extra + "\r\n";
}

}  // namespace cloud_service_test

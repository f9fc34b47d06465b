/*
 * Listens on a port of its own and serves from one background thread, which reads a request,
 * records it, sends the fixed reply and closes the connection. Connections are handled one after
 * another, so in silent mode a held connection keeps later ones waiting. The test's thread and the
 * serving thread share the recorded requests under a mutex and the stop flag as an atomic. Waits
 * on sockets last at most 20 ms at a time, so the destructor's stop is noticed soon.
 */
#pragma once
// A loopback TCP server that answers every connection with the same bytes, for tests of what a
// client does with replies a real server would never send. It records each request it read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fv::test {

class CannedHttpServer {
public:
    /// `reply` is sent as it stands (status line, headers, body). With `silent` nothing is sent and
    /// the connection is held until the client gives up.
    explicit CannedHttpServer(std::string reply, bool silent = false) : reply_(std::move(reply)), silent_(silent) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port stays zero, so the system picks a free one and parallel tests do not collide;
        // getsockname below tells which it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~CannedHttpServer() {
        // The thread has to end before the listening socket is closed, or it could go on polling a
        // descriptor number that by then belongs to something else.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static std::string Reply(int status, const std::string& type, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request = ReadRequest(c);
            {
                // Recorded before the reply goes out, so a client that has its answer will find
                // its request in requests().
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            if (silent_) {
                while (!stop_) {
                    pollfd q{c, POLLIN, 0};
                    if (::poll(&q, 1, 20) > 0) {
                        // What arrives here is thrown away; reading is just how the client's
                        // closing is noticed, as recv then gives zero or less.
                        char b[256];
                        if (::recv(c, b, sizeof b, 0) <= 0) break;
                    }
                }
            } else {
                ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            ::close(c);
        }
    }

    std::string ReadRequest(int c) {
        std::string in;
        std::size_t need = std::string::npos;
        // Bounds the wait for a request that never becomes complete; whatever has arrived after
        // two seconds is returned and recorded.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            std::size_t head = in.find("\r\n\r\n");
            if (head != std::string::npos && need == std::string::npos) {
                std::size_t length = 0;
                std::size_t at = in.find("Content-Length: ");
                // Skips the 16 characters of the header's name, colon and space. With the blank
                // line found at 60 and a length of 5, `need` becomes 60 + 4 + 5 = 69 bytes. A
                // match beyond `head` lies in the body and does not count.
                if (at != std::string::npos && at < head) length = std::stoul(in.substr(at + 16));
                need = head + 4 + length;
            }
            if (need != std::string::npos && in.size() >= need) break;
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 20) <= 0) continue;
            char b[4096];
            ssize_t n = ::recv(c, b, sizeof b, 0);
            if (n <= 0) break;
            in.append(b, static_cast<std::size_t>(n));
        }
        return in;
    }

    std::string reply_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace fv::test

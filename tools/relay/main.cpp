// frontveil-relay --to HOST:PORT [--port N] [--delay MS] [--loss PERCENT] [--seconds N] [--seed N]
//
// A bad network on loopback, between clients and frontveil-server: every datagram of the room
// traffic, either way, waits `--delay` milliseconds and is lost with the chance `--loss`; the web
// services' TCP connections on the same port number pass through whole. It listens on 127.0.0.1
// only, serves at most 64 clients, prints `relaying on ADDRESS:PORT` once ready and stops by itself
// after `--seconds`, or on SIGTERM.
#include <CLI/CLI.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxClients = 64;
constexpr size_t kMaxQueued = 20000;  // datagrams in flight, either way

// Atomic because a signal handler writes it while Run reads it. The handler does nothing but set
// the flag; Run sees it at the top of its next round.
std::atomic<bool> stopping{false};
void Stop(int) {
    stopping = true;
}

// Port and address go in network byte order. Port 0 is valid for a bind and lets the system
// choose.
sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Compares the fields as stored, in network byte order, so the order is not numeric; the map only
// needs it to be consistent. The port counts too, since clients on one machine share the address.
struct AddressOrder {
    bool operator()(const sockaddr_in& a, const sockaddr_in& b) const {
        if (a.sin_addr.s_addr != b.sin_addr.s_addr) return a.sin_addr.s_addr < b.sin_addr.s_addr;
        return a.sin_port < b.sin_port;
    }
};

// Reads the flags first so that the others stay set. The read loops below end only when a call
// fails for want of data, so a blocking socket would stall the whole relay.
void NonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

/// A datagram held back: sent from `from` to `to` once its time comes.
struct Held {
    Clock::time_point due;
    // A borrowed descriptor: the client's upstream socket on the way to the server, udp_ on the
    // way back.
    int from;
    sockaddr_in to;
    std::vector<char> bytes;
};

/// One TCP connection passed through: bytes read on one side wait in the other's buffer.
struct Pipe {
    // There is no destructor, so the vector can move a Pipe about without closing anything; Pass
    // closes both ends when it drops the pipe.
    int client = -1, server = -1;
    std::string toServer, toClient;
    bool clientOpen = true, serverOpen = true;
};

class Relay {
public:
    // The loss is a fraction from 0 to 1, not a percentage.
    Relay(sockaddr_in server, std::chrono::milliseconds delay, double loss, uint64_t seed)
        : server_(server), delay_(delay), loss_(loss), random_(seed) {}

    /// Binds UDP and TCP on one free port number (or the one asked for). Returns the port, or 0.
    int Listen(int port) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            udp_ = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in at = Loopback(port);
            // With port 0 the system picks the UDP port here, and getsockname below writes it into
            // `at`, so that TCP tries the same number. If TCP finds it taken, both sockets are
            // closed and the next attempt gets a new pick.
            if (bind(udp_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return Close(udp_), 0;
            socklen_t length = sizeof at;
            getsockname(udp_, reinterpret_cast<sockaddr*>(&at), &length);
            tcp_ = socket(AF_INET, SOCK_STREAM, 0);
            int yes = 1;
            // Lets the port be bound again while connections of an earlier run still linger in
            // TIME_WAIT.
            setsockopt(tcp_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (bind(tcp_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(tcp_, 16) == 0) {
                NonBlocking(udp_);
                NonBlocking(tcp_);
                return ntohs(at.sin_port);
            }
            Close(tcp_);
            Close(udp_);
            if (port != 0) return 0;  // the asked-for port is taken
        }
        return 0;
    }

    void Run(Clock::time_point until) {
        while (!stopping && Clock::now() < until) {
            // Rebuilt each round, as clients and pipes come and go. The two listening sockets stay
            // first because their results are read by index.
            std::vector<pollfd> fds{{udp_, POLLIN, 0}, {tcp_, POLLIN, 0}};
            for (auto& [address, fd] : upstream_) fds.push_back({fd, POLLIN, 0});
            for (auto& p : pipes_) {
                // POLLOUT is asked for only while bytes wait for that side: an idle socket is
                // nearly always writable, and poll would return at once every time.
                fds.push_back({p.client,
                               static_cast<short>((p.clientOpen ? POLLIN : 0) | (p.toClient.empty() ? 0 : POLLOUT)),
                               0});
                fds.push_back({p.server,
                               static_cast<short>((p.serverOpen ? POLLIN : 0) | (p.toServer.empty() ? 0 : POLLOUT)),
                               0});
            }
            poll(fds.data(), fds.size(), WaitMilliseconds());
            if (fds[0].revents & POLLIN) FromClients();
            if (fds[1].revents & POLLIN) Accept();
            // Tries every upstream socket without looking at its poll result, since FromClients
            // may just have added some that are not in fds. One with nothing to read returns at
            // once.
            for (auto& [address, fd] : upstream_) FromServer(fd, address);
            Pass();
            SendDue();
        }
        std::printf("relay: %zu datagrams passed, %zu lost\n", passed_, lost_);
    }

private:
    static void Close(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    // Never above 50 ms, so the stop flag and the end time are noticed soon, and never below 0,
    // which poll would take as no time limit. With 200 ms to go it gives 50; for an overdue
    // datagram it gives 0.
    int WaitMilliseconds() const {
        if (held_.empty()) return 50;
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(held_.front().due - Clock::now()).count();
        return static_cast<int>(std::clamp<long long>(wait, 0, 50));
    }

    void Hold(int from, const sockaddr_in& to, const char* bytes, ssize_t size) {
        // The draw lies in [0, 1), so a loss of 0 drops nothing by chance and 1 drops everything.
        // It comes before the queue check, so each datagram uses up one draw even when the queue
        // is full; a full queue counts as loss.
        if (std::uniform_real_distribution<double>(0, 1)(random_) < loss_ || held_.size() >= kMaxQueued) {
            ++lost_;
            return;
        }
        // Counted on entering the queue, so datagrams still held when the run ends are included.
        ++passed_;
        held_.push_back({Clock::now() + delay_, from, to, std::vector<char>(bytes, bytes + size)});
    }

    void FromClients() {
        char buffer[65536];
        for (;;) {
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            ssize_t n = recvfrom(udp_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length);
            // Nothing left to read. An empty datagram gives 0 and is passed on like any other.
            if (n < 0) return;
            auto it = upstream_.find(sender);
            if (it == upstream_.end()) {
                // Entries stay for the whole run, so the limit counts distinct sender addresses.
                // Datagrams from further senders are read and dropped without entering the loss
                // count.
                if (upstream_.size() >= kMaxClients) continue;
                // A socket of its own gives each client a different port in the server's eyes, and
                // tells FromServer whose reply it is reading.
                int fd = socket(AF_INET, SOCK_DGRAM, 0);
                sockaddr_in any = Loopback(0);
                if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
                    if (fd >= 0) close(fd);
                    continue;
                }
                NonBlocking(fd);
                it = upstream_.emplace(sender, fd).first;
            }
            Hold(it->second, server_, buffer, n);
        }
    }

    void FromServer(int fd, const sockaddr_in& client) {
        char buffer[65536];
        for (;;) {
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n < 0) return;
            Hold(udp_, client, buffer, n);
        }
    }

    void SendDue() {
        auto now = Clock::now();
        // Looking at the front is enough, as nothing behind it is due earlier. The reference `h`
        // ends with pop_front, so the send comes first.
        while (!held_.empty() && held_.front().due <= now) {
            const Held& h = held_.front();
            sendto(h.from, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to), sizeof h.to);
            held_.pop_front();
        }
    }

    void Accept() {
        int client = accept(tcp_, nullptr, nullptr);
        if (client < 0) return;
        int server = socket(AF_INET, SOCK_STREAM, 0);
        // At 256 pipes the connect is skipped and the newcomer is closed.
        if (pipes_.size() >= static_cast<size_t>(kMaxClients) * 4 ||
            connect(server, reinterpret_cast<const sockaddr*>(&server_), sizeof server_) != 0) {
            close(client);
            close(server);
            return;
        }
        // Only after connect: on a non-blocking socket it would return before the connection was
        // made and be taken for a failure.
        NonBlocking(client);
        NonBlocking(server);
        pipes_.push_back({client, server});
    }

    /// Moves what each side can give and take; drops a connection once both sides are done.
    void Pass() {
        for (auto& p : pipes_) {
            // Reading comes before flushing, so bytes that have just arrived can leave in the same
            // round.
            Move(p.client, p.clientOpen, p.toServer);
            Move(p.server, p.serverOpen, p.toClient);
            Flush(p.server, p.toServer);
            Flush(p.client, p.toClient);
            // Passes on the end of a stream only once its buffered bytes are out, as nothing can
            // be sent after the shutdown.
            if (!p.clientOpen && p.toServer.empty()) shutdown(p.server, SHUT_WR);
            if (!p.serverOpen && p.toClient.empty()) shutdown(p.client, SHUT_WR);
        }
        std::erase_if(pipes_, [](Pipe& p) {
            // A client that has finished sending does not end the pipe by itself, because the
            // server's answer may still be coming.
            bool done = (!p.serverOpen && p.toClient.empty()) || (!p.clientOpen && !p.serverOpen);
            if (done) Close(p.client), Close(p.server);
            return done;
        });
    }

    static void Move(int from, bool& open, std::string& into) {
        char buffer[16384];
        // Stops reading once 4 MiB wait, so a slow receiver holds the sender back through TCP
        // instead of filling memory. The check precedes the read, so the buffer can pass the mark
        // by less than 16 KiB.
        while (open && into.size() < (1u << 22)) {
            ssize_t n = recv(from, buffer, sizeof buffer, 0);
            if (n > 0) {
                into.append(buffer, static_cast<size_t>(n));
            } else {
                // Zero is an orderly end and an error other than "nothing yet" a broken
                // connection; both stop further reading.
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) open = false;
                return;
            }
        }
    }

    static void Flush(int to, std::string& from) {
        while (!from.empty()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
            // that would kill the relay. A send may take only part, and the rest waits for a later
            // round.
            ssize_t n = send(to, from.data(), from.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            from.erase(0, static_cast<size_t>(n));
        }
    }

    sockaddr_in server_;
    std::chrono::milliseconds delay_;
    double loss_;
    std::mt19937_64 random_;
    int udp_ = -1, tcp_ = -1;
    std::map<sockaddr_in, int, AddressOrder> upstream_;  // each client's own socket toward the server
    std::deque<Held> held_;                              // in order of their due time: the delay is the same for all
    std::vector<Pipe> pipes_;
    size_t passed_ = 0, lost_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string to;
    int port = 0, delay = 200, seconds = 600;
    double loss = 10;
    uint64_t seed = 1;
    CLI::App app{"A delaying, losing relay on loopback, between game clients and frontveil-server"};
    app.add_option("--to", to, "the server, 127.0.0.1:PORT")->required();
    app.add_option("--port", port, "UDP and TCP port to listen on; 0 picks a free one");
    app.add_option("--delay", delay, "milliseconds each datagram waits, either way")->check(CLI::Range(0, 5000));
    app.add_option("--loss", loss, "percent of datagrams lost, either way")->check(CLI::Range(0.0, 100.0));
    app.add_option("--seconds", seconds, "stops by itself after this long")->check(CLI::Range(1, 3600));
    app.add_option("--seed", seed, "seeds which datagrams are lost");
    CLI11_PARSE(app, argc, argv);

    auto colon = to.rfind(':');
    if (colon == std::string::npos || to.substr(0, colon) != "127.0.0.1") {
        std::fprintf(stderr, "frontveil-relay: --to must be 127.0.0.1:PORT\n");
        return 2;
    }
    // Text that is no number gives 0, which the range check refuses.
    int serverPort = std::atoi(to.c_str() + colon + 1);
    if (serverPort < 1 || serverPort > 65535) {
        std::fprintf(stderr, "frontveil-relay: --to needs a port from 1 to 65535\n");
        return 2;
    }

    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    // Percent becomes a fraction: 10 turns into 0.1.
    Relay relay(Loopback(serverPort), std::chrono::milliseconds(delay), loss / 100, seed);
    int listening = relay.Listen(port);
    if (listening == 0) {
        std::fprintf(stderr, "frontveil-relay: could not listen: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("relaying on 127.0.0.1:%d\n", listening);
    // Output to a pipe is buffered, so a script waiting for this line would not see it in time
    // without the flush.
    std::fflush(stdout);
    relay.Run(Clock::now() + std::chrono::seconds(seconds));
    return 0;
}

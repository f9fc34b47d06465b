/*
 * Checks the options, opens the UDP link, and then drives the room server from one loop on the
 * calling thread until `stop` is set. The room server gets its clock and its log sink from the two
 * helpers here, so it needs neither of its own.
 */
#include "server/host/server_host.h"

#include "net/enet/enet_link.h"
#include "server/rooms/room_server.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace fv::server {

namespace {

double Seconds() {
    // Set on the first call, so times count from there; a steady clock does not jump when the
    // calendar is changed.
    static auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Line(const char* level, const std::string& text) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    std::fprintf(stderr, "%s %s [Rooms] %s\n", stamp, level, text.c_str());
}

}  // namespace

int RunHost(const HostOptions& options, const std::atomic<bool>& stop,
            const std::function<void(const std::string& address, int port)>& ready) {
    if (options.cert.empty() != options.key.empty()) {
        std::fprintf(stderr, "frontveil-server: --cert and --key go together\n");
        return 1;
    }
    if (options.port < 0 || options.port > 65535) {
        std::fprintf(stderr, "frontveil-server: --port %d is not a port\n", options.port);
        return 1;
    }
    std::string error;
    auto link = net::EnetServer::Listen(options.listen, static_cast<uint16_t>(options.port), 4000, error);
    if (!link) {
        std::fprintf(stderr, "frontveil-server: %s\n", error.c_str());
        return 1;
    }
    // Declared after `link` and so destroyed before it, since it keeps a reference to the link.
    rooms::RoomServer rooms(*link, Seconds, {}, [](rooms::RoomServer::LogLevel level, const std::string& text) {
        Line(level == rooms::RoomServer::LogLevel::Warn ? "warn" : "info", text);
    });
    // The web services (accounts, time) answer on TCP at the same port number once they are wired in
    // here; until then this program serves rooms alone.
    ready(options.listen, link->port());
    // Flush comes after Pump, so the answers of this turn are pushed out before the next wait.
    while (!stop) {
        link->Wait(2);
        rooms.Pump();
        link->Flush();
    }
    Line("info", "stopping");
    return 0;
}

}  // namespace fv::server

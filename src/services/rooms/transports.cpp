// The ways a room client reaches its server: ENet to a named one, or memory to one in this process.
#include "services/rooms/transports.h"

#include "engine/base/log.h"
#include "net/enet/enet_link.h"
#include "net/memory_link.h"
#include "server/rooms/room_server.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

namespace fv::rooms {

namespace {

void LogServer(RoomServer::LogLevel level, const std::string& line) {
    if (level == RoomServer::LogLevel::Warn)
        log::Warn("[RoomServer] {}", line);
    else
        log::Debug("[RoomServer] {}", line);
}

/// A room server in memory; the transport's copies share it, so it lives as long as the last of them.
struct InMemoryServer {
    explicit InMemoryServer(const std::function<double()>& now)
        : network(now), server(network.server(), now, {}, LogServer) {}
    // Declared before the server, which is built on it and, as members die in reverse order,
    // destroyed before it.
    net::MemoryNetwork network;
    RoomServer server;
};

Transport MemoryTransport(const std::shared_ptr<InMemoryServer>& server) {
    Transport t;
    // Both lambdas hold the shared pointer, so the server lasts as long as a copy of either.
    t.connect = [server](std::string&) { return server->network.Connect(); };
    t.pump = [server] { server->server.Pump(); };
    return t;
}

}  // namespace

Transport EnetTransport(const std::string& server) {
    Transport t;
    t.serviceInBackground = true;
    t.connect = [server](std::string& error) -> std::unique_ptr<net::ClientLink> {
        // Splits at the last colon, so a host may contain colons itself: "localhost:5055" gives
        // "localhost" and 5055.
        auto colon = server.rfind(':');
        if (colon == std::string::npos) {
            error = "the server address \"" + server + "\" has no port";
            return nullptr;
        }
        int port = std::atoi(server.c_str() + colon + 1);
        // atoi gives 0 for text without leading digits, so this refuses that as well as numbers
        // too large for the uint16_t below.
        if (port <= 0 || port > 65535) {
            error = "the server address \"" + server + "\" has no usable port";
            return nullptr;
        }
        return net::ConnectEnet(server.substr(0, colon), static_cast<uint16_t>(port), error);
    };
    return t;
}

Transport OfflineTransport(const std::function<double()>& now) {
    return MemoryTransport(std::make_shared<InMemoryServer>(now));
}

// Unlike OfflineTransport, calls share one server, made by the first and kept until the program
// ends. The first call also fixes the clock; a now passed later is not used.
Transport EmbeddedTransport(std::function<double()> now) {
    static std::shared_ptr<InMemoryServer> embedded;
    if (!embedded) {
        if (!now) {
            // The start is captured once, so the server's time begins near zero and does not jump
            // when the system clock is changed.
            now = [start = std::chrono::steady_clock::now()] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            };
        }
        embedded = std::make_shared<InMemoryServer>(now);
    }
    return MemoryTransport(embedded);
}

}  // namespace fv::rooms

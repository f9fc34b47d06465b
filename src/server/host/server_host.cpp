#include "server/host/server_host.h"

#include "net/enet/enet_link.h"
#include "server/accounts/account_server.h"
#include "server/rooms/room_server.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fv::server {

namespace {

double Seconds() {
    static auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Line(const char* level, const std::string& text) {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    std::fprintf(stderr, "%s %s [Rooms] %s\n", stamp, level, text.c_str());
}

/// Where the accounts live unless told: the XDG data folder, as the game's own files do.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = xdg && *xdg ? xdg : home && *home ? std::filesystem::path(home) / ".local/share" : ".";
    return (base / "frontveil-server").string();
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
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    if (made) {
        std::fprintf(stderr, "frontveil-server: cannot make the data folder %s: %s\n", dataDir.c_str(),
                     made.message().c_str());
        return 1;
    }

    // Rooms on UDP and the web services on TCP share one port number. With --port 0 the UDP port is
    // picked first; should its TCP twin be taken, another pair is tried.
    std::unique_ptr<net::EnetServer> link;
    std::unique_ptr<accounts::AccountServer> web;
    std::string error;
    for (int attempt = 0; attempt < (options.port == 0 ? 10 : 1) && !web; ++attempt) {
        link = net::EnetServer::Listen(options.listen, static_cast<uint16_t>(options.port), 4000, error);
        if (!link) break;
        try {
            accounts::AccountServerOptions accountOptions;
            accountOptions.dataDir = dataDir;
            accountOptions.listen = options.listen;
            accountOptions.port = link->port();
            accountOptions.certFile = options.cert;
            accountOptions.keyFile = options.key;
            auto server = std::make_unique<accounts::AccountServer>(accountOptions);
            server->Start();
            web = std::move(server);
        } catch (const std::exception& e) {
            error = e.what();
            link.reset();
        }
    }
    if (!link || !web) {
        std::fprintf(stderr, "frontveil-server: %s\n", error.c_str());
        return 1;
    }
    rooms::RoomServer rooms(*link, Seconds, {}, [](rooms::RoomServer::LogLevel level, const std::string& text) {
        Line(level == rooms::RoomServer::LogLevel::Warn ? "warn" : "info", text);
    });
    ready(options.listen, link->port());
    while (!stop) {
        link->Wait(2);
        rooms.Pump();
        link->Flush();
    }
    Line("info", "stopping");
    web->Stop();
    return 0;
}

}  // namespace fv::server

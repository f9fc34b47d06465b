#include "server/host/server_host.h"

#include "net/enet/enet_link.h"
#include "server/accounts/account_server.h"
#include "server/rooms/room_server.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fv::server {

namespace {

double Seconds() {
    static auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Line(const char* level, const std::string& text, const char* tag = "Rooms") {
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&t));
    std::fprintf(stderr, "%s %s [%s] %s\n", stamp, level, tag, text.c_str());
}

/// --data-dir, else the XDG data folder, so a first start needs no set-up.
std::string DataDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "frontveil-server").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local/share/frontveil-server").string();
    }
    return "frontveil-server-data";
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
    // The web services (accounts, time) answer on TCP at the same port number as the rooms on UDP.
    std::unique_ptr<accounts::AccountServer> web;
    try {
        accounts::AccountServerOptions webOptions;
        webOptions.dataDir = DataDir(options.dataDir);
        webOptions.listen = options.listen;
        webOptions.certFile = options.cert;
        webOptions.keyFile = options.key;
        webOptions.store.log = [](std::string_view line) { Line("info", std::string(line), "Accounts"); };
        web = std::make_unique<accounts::AccountServer>(std::move(webOptions));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frontveil-server: %s\n", e.what());
        return 1;
    }
    std::string error;
    std::unique_ptr<net::EnetServer> link;
    // With --port 0 the UDP port is free but its TCP twin may not be: then try another.
    for (int attempt = 1;; ++attempt) {
        link = net::EnetServer::Listen(options.listen, static_cast<uint16_t>(options.port), 4000, error);
        if (!link) {
            std::fprintf(stderr, "frontveil-server: %s\n", error.c_str());
            return 1;
        }
        try {
            web->Start(link->port());
            break;
        } catch (const std::exception& e) {
            if (options.port != 0 || attempt == 20) {
                std::fprintf(stderr, "frontveil-server: %s\n", e.what());
                return 1;
            }
            link.reset();
        }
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

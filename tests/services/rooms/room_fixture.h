/*
 * Gives the room tests a whole network in one object: a server, its clients and a memory link
 * between them, all reading one simulated clock. Time moves only in Step, which advances the
 * clock, pumps the server and then dispatches every client, so waiting costs no real time. Add and
 * AddInRoom return clients that are already connected or in a room. Recorder can be registered
 * with a client to note the calls that reach it.
 */
#pragma once
// Several room clients and one room server on a memory network, under simulated time.
#include "net/memory_link.h"
#include "server/rooms/room_server.h"
#include "services/rooms/room_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fv::rooms::test {

// The clock lambdas, the log callback and the transport capture this, so the object has to stay
// where it was built. Member order matters too: network is declared before server because the
// server is constructed from network.server().
class RoomNet {
public:
    explicit RoomNet(net::Conditions conditions = {}, uint32_t seed = 7, ServerLimits limits = {})
        : network([this] { return time; }, conditions, seed),
          server(
              network.server(), [this] { return time; }, limits,
              [this](RoomServer::LogLevel, const std::string& line) { serverLog.push_back(line); }) {}

    double time = 0;
    net::MemoryNetwork network;
    RoomServer server;
    std::vector<std::string> serverLog;
    std::vector<std::unique_ptr<RoomClient>> clients;

    /// A client that has connected and is ready.
    RoomClient& Add(const std::string& nickname, const std::string& region = "eu",
                    const std::string& version = "1.45") {
        auto client = std::make_unique<RoomClient>([this] { return time; });
        Transport transport;
        transport.connect = [this](std::string&) { return network.Connect(); };
        client->SetTransport(transport);
        client->SetAppVersion(version);
        client->SetFixedRegion(region);
        client->SetNickname(nickname);
        EXPECT_TRUE(client->Connect());
        // The reference is taken before the pointer moves into clients. It stays valid as that
        // vector grows, because the client itself does not move.
        RoomClient& c = *client;
        // The client has to be in the list before the wait below, since Step dispatches only
        // listed clients and it would otherwise never become ready.
        clients.push_back(std::move(client));
        EXPECT_TRUE(RunUntil([&] { return c.IsConnectedAndReady(); }));
        return c;
    }

    /// A client in the room `name` (made if there is none).
    RoomClient& AddInRoom(const std::string& nickname, const std::string& name = "Arena") {
        RoomClient& c = Add(nickname);
        RoomOptions options;
        options.maxPlayers = 8;
        options.props = {{"MapName", "Ice Town"}, {"GameMode", "TDM"}};
        options.listed = {"MapName", "GameMode"};
        EXPECT_TRUE(c.JoinOrCreateRoom(name, options));
        EXPECT_TRUE(RunUntil([&] { return c.InRoom(); }));
        return c;
    }

    void Step(double dt = 1.0 / 60) {
        time += dt;
        server.Pump();
        for (auto& c : clients) c->Dispatch();
    }

    // Tests the condition before each step and once more at the end, so a condition met by the
    // very last step still counts. The limit is in simulated seconds: 20 is about 1200 steps.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        for (double end = time + seconds; time < end; Step())
            if (done()) return true;
        return done();
    }

    void Settle(double seconds = 3) {
        for (double end = time + seconds; time < end;) Step();
    }
};

/// A networked object that writes down every call it hears, in order.
class Recorder : public ViewReceiver {
public:
    struct Heard {
        std::string name;
        int sender;
        bool senderWasMaster;
        int value;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    CallTable table;

    Recorder() {
        table.On<int>("Hit", [this](const CallInfo& info, int v) {
            heard.push_back({"Hit", info.sender, info.senderWasMaster, v});
        });
        table.On<int, int>("Info", [this](const CallInfo& info, int id, int team) {
            // Packs two arguments into the one value field: id 3 and team 2 are recorded as 32.
            // This stays readable while team is a single digit.
            heard.push_back({"Info", info.sender, info.senderWasMaster, id * 10 + team});
        });
    }
    CallTable::Outcome ReceiveCall(const std::string& name, const net::Array& args, const CallInfo& info) override {
        return table.Run(name, args, info);
    }
};

}  // namespace fv::rooms::test

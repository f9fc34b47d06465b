// The game client's handling of what a server sends, whatever it is. The client is in a room, with a
// view and spawn handlers, before the input starts.
#include "engine/base/log.h"
#include "net/memory_link.h"
#include "server/rooms/room_server.h"
#include "services/rooms/room_client.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace fv;

struct Sink : rooms::ViewReceiver {
    rooms::CallTable table;
    Sink() {
        table.On<int, std::vector<int>, glm::vec3>("Hit",
                                                   [](const rooms::CallInfo&, int, std::vector<int>, glm::vec3) {});
    }
    rooms::CallTable::Outcome ReceiveCall(const std::string& n, const net::Array& a,
                                          const rooms::CallInfo& i) override {
        return table.Run(n, a, i);
    }
    void ReadStream(net::Reader& in, const rooms::StreamInfo&) override {
        in.Vec();
        in.Rot();
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    log::SetLevel(log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double now = 0;
    net::MemoryNetwork network([&] { return now; });
    rooms::RoomServer server(
        network.server(), [&] { return now; }, {}, [](rooms::RoomServer::LogLevel, const std::string&) {});
    rooms::RoomClient client([&] { return now; });
    rooms::Transport transport;
    transport.connect = [&](std::string&) { return network.Connect(); };
    transport.pump = [&] { server.Pump(); };
    client.SetTransport(transport);
    client.Connect();
    for (int i = 0; i < 5 && !client.IsConnectedAndReady(); ++i) client.Dispatch();
    client.JoinOrCreateRoom("Arena", {});
    for (int i = 0; i < 5 && !client.InRoom(); ++i) client.Dispatch();
    Sink sink;
    client.Register(100, &sink);
    client.Register(1001, &sink);
    int made = 0;
    client.SetSpawnHandlers([&](const rooms::SpawnInfo&) { ++made; }, [&](uint32_t) { --made; });

    // Each chunk: a byte whose bit 0 picks the unreliable channel, a byte of length, the message.
    size_t at = 0;
    while (at + 2 <= size) {
        size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        client.HandleMessage(data[at] & 1 ? net::Channel::Unreliable : net::Channel::Reliable,
                             net::Bytes(data + at + 2, data + at + 2 + length));
        at += 2 + length;
    }
    client.Dispatch();
    return 0;
}

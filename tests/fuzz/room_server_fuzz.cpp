// The room server's message handling, fed whatever a client might send. Two peers are in a room
// before the input starts, so the fuzzer reaches properties, calls, objects and streams.
#include "net/messages.h"
#include "server/rooms/room_server.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace fv;

struct NullLink : net::ServerLink {
    size_t sent = 0;
    void Send(net::PeerId, net::Channel, net::Bytes data) override { sent += data.size(); }
    void Disconnect(net::PeerId) override {}
    bool Poll(net::LinkEvent&) override { return false; }
};

net::Bytes Message(net::NameEncoder& names, const std::function<void(net::Writer&)>& fill) {
    net::Writer w(&names);
    fill(w);
    return w.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double now = 0;
    NullLink link;
    rooms::RoomServer server(link, [&] { return now; }, {}, [](rooms::RoomServer::LogLevel, const std::string&) {});
    net::NameEncoder names[2];
    for (net::PeerId peer : {1u, 2u}) {
        server.Handle({net::LinkEvent::Connected, peer});
        auto& n = names[peer - 1];
        server.Handle({net::LinkEvent::Received, peer, net::Channel::Reliable, Message(n, [&](net::Writer& w) {
                           w.U8(static_cast<uint8_t>(net::Msg::Hello));
                           w.U8(net::kProtocol);
                           w.Text("1.45");
                           w.Text("eu");
                           w.Text("fuzz");
                       })});
        server.Handle({net::LinkEvent::Received, peer, net::Channel::Reliable, Message(n, [&](net::Writer& w) {
                           w.U8(static_cast<uint8_t>(net::Msg::EnterRoom));
                           w.U8(static_cast<uint8_t>(net::Enter::JoinOrCreate));
                           w.Text("Arena");
                           net::RoomOptions o;
                           o.listed = {"MapName"};
                           o.Write(w);
                       })});
    }
    // Each chunk: a byte of where it goes (bit 0: the unreliable channel, bit 1: the second peer,
    // bit 2: a disconnect, bit 3: let time pass), a byte of length, then the message.
    size_t at = 0;
    while (at + 2 <= size) {
        uint8_t how = data[at];
        size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        net::PeerId peer = how & 2 ? 2 : 1;
        if (how & 8) now += 0.3;
        if (how & 4) {
            server.Handle({net::LinkEvent::Disconnected, peer});
        } else {
            server.Handle({net::LinkEvent::Received, peer, how & 1 ? net::Channel::Unreliable : net::Channel::Reliable,
                           net::Bytes(data + at + 2, data + at + 2 + length)});
        }
        server.Tick();
        at += 2 + length;
    }
    return 0;
}

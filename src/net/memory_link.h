#pragma once
// Connections through memory, for offline play, the embedded server and tests. The network can
// delay, lose and duplicate packets. The reliable channel behaves as ENet's does: a lost packet comes
// late (it is resent) and a duplicate is dropped, so the receiver sees each message once and in order.
// The unreliable channel loses, duplicates and reorders for real.
#include "net/link.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace fv::net {

struct Conditions {
    double delay = 0;      // seconds, one way
    double jitter = 0;     // up to this much more, drawn per packet
    double loss = 0;       // chance that one sending of a packet is lost
    double duplicate = 0;  // chance that a packet arrives twice
    double resend = 0.1;   // how long a lost reliable packet takes to be sent again
};

class MemoryNetwork {
public:
    /// `now` gives the time in seconds; the network delivers a packet once it has passed.
    explicit MemoryNetwork(std::function<double()> now, Conditions conditions = {}, uint32_t seed = 1);
    ~MemoryNetwork();
    MemoryNetwork(const MemoryNetwork&) = delete;
    MemoryNetwork& operator=(const MemoryNetwork&) = delete;

    ServerLink& server();
    /// A new connection to the server; it reports Connected once the handshake has crossed.
    std::unique_ptr<ClientLink> Connect();

private:
    class Server;
    class Client;
    struct Flight {
        double arrival;
        uint64_t serial;
        PeerId conn;
        bool toServer;
        uint64_t seq;  // reliable order; 0 for unreliable
        LinkEvent event;
    };
    struct Direction {
        uint64_t nextSend = 1;
        uint64_t nextDeliver = 1;
        std::map<uint64_t, LinkEvent> held;
        bool closed = false;  // no more deliveries after a disconnect
    };
    struct Conn {
        Direction up, down;  // up: to the server
        std::deque<LinkEvent> clientInbox;
        bool clientGone = false;
        bool serverGone = false;
    };

    void Post(PeerId conn, bool toServer, Channel channel, LinkEvent event);
    void Deliver();
    void Arrive(Flight& f);
    double Delay();
    bool Chance(double p);

    std::function<double()> now_;
    Conditions conditions_;
    std::mt19937 random_;
    std::unique_ptr<Server> server_;
    std::map<PeerId, Conn> conns_;
    std::deque<LinkEvent> serverInbox_;
    std::vector<Flight> flights_;
    uint64_t serial_ = 0;
    PeerId nextConn_ = 1;
};

}  // namespace fv::net

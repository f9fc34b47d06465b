/*
 * Imitates a network inside one process, with delay, loss and duplicates drawn from a seeded
 * generator. A send on either end becomes a flight with an arrival time, and a Poll on either end
 * first delivers every flight that is due, in both directions, into the inboxes. Time comes from
 * the caller's clock, so nothing arrives until that clock moves far enough and somebody polls.
 * Reliable events carry sequence numbers and are put back in order on arrival.
 */
#include "net/memory_link.h"

#include <algorithm>

namespace fv::net {

class MemoryNetwork::Server : public ServerLink {
public:
    explicit Server(MemoryNetwork& net) : net_(net) {}
    void Send(PeerId peer, Channel channel, Bytes data) override {
        auto it = net_.conns_.find(peer);
        if (it == net_.conns_.end() || it->second.serverGone) return;
        net_.Post(peer, false, channel, LinkEvent{LinkEvent::Received, peer, channel, std::move(data)});
    }
    void Disconnect(PeerId peer) override {
        auto it = net_.conns_.find(peer);
        if (it == net_.conns_.end() || it->second.serverGone) return;
        // Stops later sends only. The notice takes the next reliable number, so reliable data sent
        // earlier still reaches the client first. The server's own Disconnected event comes when
        // the client closes its end.
        it->second.serverGone = true;
        net_.Post(peer, false, Channel::Reliable, LinkEvent{LinkEvent::Disconnected, peer});
    }
    bool Poll(LinkEvent& event) override {
        net_.Deliver();
        if (net_.serverInbox_.empty()) return false;
        event = std::move(net_.serverInbox_.front());
        net_.serverInbox_.pop_front();
        return true;
    }

private:
    MemoryNetwork& net_;
};

class MemoryNetwork::Client : public ClientLink {
public:
    Client(MemoryNetwork& net, PeerId id) : net_(net), id_(id) {}
    // Reaches into the network through a reference, so the MemoryNetwork must outlive its clients.
    ~Client() override { Close(); }
    void Send(Channel channel, Bytes data) override {
        auto it = net_.conns_.find(id_);
        if (it == net_.conns_.end() || it->second.clientGone) return;
        net_.Post(id_, true, channel, LinkEvent{LinkEvent::Received, id_, channel, std::move(data)});
    }
    bool Poll(LinkEvent& event) override {
        net_.Deliver();
        auto it = net_.conns_.find(id_);
        if (it == net_.conns_.end() || it->second.clientInbox.empty()) return false;
        event = std::move(it->second.clientInbox.front());
        it->second.clientInbox.pop_front();
        return true;
    }
    void Close() override {
        auto it = net_.conns_.find(id_);
        if (it == net_.conns_.end() || it->second.clientGone) return;
        // From here on arrivals for the client are discarded, but what its inbox already holds can
        // still be polled.
        it->second.clientGone = true;
        net_.Post(id_, true, Channel::Reliable, LinkEvent{LinkEvent::Disconnected, id_});
        // The closing end learns of it at once, as ENet's does after its own disconnect.
        it->second.clientInbox.push_back(LinkEvent{LinkEvent::Disconnected, id_});
    }

private:
    MemoryNetwork& net_;
    PeerId id_;
};

MemoryNetwork::MemoryNetwork(std::function<double()> now, Conditions conditions, uint32_t seed)
    : now_(std::move(now)), conditions_(conditions), random_(seed), server_(std::make_unique<Server>(*this)) {}

MemoryNetwork::~MemoryNetwork() = default;

ServerLink& MemoryNetwork::server() {
    return *server_;
}

// Both Connected events go through Post, so each end learns of the connection only after the
// simulated delay, and ahead of any reliable data.
std::unique_ptr<ClientLink> MemoryNetwork::Connect() {
    PeerId id = nextConn_++;
    conns_[id];
    Post(id, true, Channel::Reliable, LinkEvent{LinkEvent::Connected, id});
    Post(id, false, Channel::Reliable, LinkEvent{LinkEvent::Connected, id});
    return std::make_unique<Client>(*this, id);
}

double MemoryNetwork::Delay() {
    double d = conditions_.delay;
    if (conditions_.jitter > 0) d += std::uniform_real_distribution<double>(0, conditions_.jitter)(random_);
    return d;
}

// A chance of 0 draws no number, so switching a condition off also changes the random sequence the
// others see.
bool MemoryNetwork::Chance(double p) {
    return p > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

void MemoryNetwork::Post(PeerId conn, bool toServer, Channel channel, LinkEvent event) {
    Conn& c = conns_[conn];
    Direction& dir = toServer ? c.up : c.down;
    double arrival = now_() + Delay();
    uint64_t seq = 0;
    if (channel == Channel::Reliable) {
        seq = dir.nextSend++;
        // Each lost sending costs one resend interval; the packet always gets through in the end.
        while (Chance(conditions_.loss)) arrival += conditions_.resend;
    } else if (Chance(conditions_.loss)) {
        // A lost unreliable packet has taken no sequence number, so it leaves no gap to wait for.
        return;
    }
    if (Chance(conditions_.duplicate)) {
        // Copies the event, so this must come before the move below. The copy keeps the sequence
        // number, by which Arrive discards the second of a reliable pair; an unreliable one is
        // handed out twice.
        flights_.push_back({arrival + Delay(), serial_++, conn, toServer, seq, event});
    }
    flights_.push_back({arrival, serial_++, conn, toServer, seq, std::move(event)});
}

void MemoryNetwork::Deliver() {
    double now = now_();
    std::vector<Flight> due;
    // Flights still under way go to the front and stay; one arriving exactly now is due. The
    // partition does not keep the order, hence the sort, where the serial settles equal times by
    // order of posting.
    auto split = std::partition(flights_.begin(), flights_.end(), [&](const Flight& f) { return f.arrival > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(flights_.end()));
    flights_.erase(split, flights_.end());
    std::sort(due.begin(), due.end(), [](const Flight& a, const Flight& b) {
        return a.arrival != b.arrival ? a.arrival < b.arrival : a.serial < b.serial;
    });
    for (Flight& f : due) Arrive(f);
}

void MemoryNetwork::Arrive(Flight& f) {
    auto it = conns_.find(f.conn);
    if (it == conns_.end()) return;
    Conn& c = it->second;
    Direction& dir = f.toServer ? c.up : c.down;
    // Once a Disconnected event has been handed over, nothing more follows in that direction, not
    // even late unreliable packets.
    if (dir.closed) return;
    auto hand = [&](LinkEvent&& e) {
        if (e.type == LinkEvent::Disconnected) dir.closed = true;
        if (f.toServer) {
            serverInbox_.push_back(std::move(e));
        } else if (!c.clientGone) {
            c.clientInbox.push_back(std::move(e));
        }
    };
    // Number 0 marks an unreliable event, handed over as it arrives with no ordering.
    if (f.seq == 0) {
        hand(std::move(f.event));
        return;
    }
    if (f.seq < dir.nextDeliver || dir.held.count(f.seq)) return;  // a duplicate
    // If 3 is next and 4 arrives, 4 is held; when 3 comes, both are handed over in order and 5 is
    // next. Another 4 is then dropped as below 5.
    dir.held.emplace(f.seq, std::move(f.event));
    while (!dir.closed) {
        auto next = dir.held.find(dir.nextDeliver);
        if (next == dir.held.end()) break;
        LinkEvent e = std::move(next->second);
        dir.held.erase(next);
        ++dir.nextDeliver;
        hand(std::move(e));
    }
    // The record stays while the client still has events to read. This must come last, since `c`
    // and `dir` refer into the erased entry.
    if (c.up.closed && c.down.closed && c.clientInbox.empty()) conns_.erase(it);
}

}  // namespace fv::net

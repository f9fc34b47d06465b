/*
 * Turns ENet's events into LinkEvents, which wait in queues until Poll hands them out one at a
 * time. The server keeps a single queue and names its peers by number; on the client side each
 * connection has an inbox of its own, inside state shared by the connections of one socket. Both
 * sides also note when a peer was last heard, end a connection that has gone silent, and make its
 * Disconnected event themselves. The server takes no lock, while the client side guards its shared
 * state with one mutex.
 */
#include "net/enet/enet_link.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace fv::net {

namespace {

// Servers, single clients and pools all come through here, so the library starts once however many
// there are, and stops only at process exit, not when one host closes.
void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        enet_initialize();
        std::atexit(enet_deinitialize);
    });
}

ENetPacket* MakePacket(Channel channel, const Bytes& data) {
    return enet_packet_create(data.data(), data.size(), channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

// The inverse of the channel numbers used in both Send methods; the two must change together.
Channel ChannelOf(uint8_t id) {
    return id == 0 ? Channel::Reliable : Channel::Unreliable;
}

/// A peer is given up when nothing at all has come from it for this long: no message, no stream
/// and no acknowledgement. ENet's own rule (a reliable message sent six times unanswered) drops a
/// player now and then on a link that loses one datagram in ten, since each resend waits twice as
/// long as the one before; while one waits, the streams and the other side's acknowledgements
/// still come, so ten silent seconds mean a peer that is gone.
constexpr enet_uint32 kSilentMs = 10000;

// The limits are four times kSilentMs, so for a connected peer Silent decides first. A connection
// still being opened or closed is not judged by Silent, and there these 40 seconds are what ends
// it.
void Tolerate(ENetPeer* peer) {
    enet_peer_timeout(peer, 1024, 40000, 40000);  // ENet's own rule only as a last resort
}

/// `heard`: when the last message or stream came from the peer (0: not yet connected).
bool Silent(const ENetPeer* peer, enet_uint32 heard) {
    if (peer->state != ENET_PEER_STATE_CONNECTED || heard == 0) return false;
    // Acknowledgements raise no event and show only in lastReceiveTime, so a quiet peer that still
    // answers pings is kept. With heard at 5000 and lastReceiveTime at 12000, the peer is kept at
    // 22000 and given up at 22001.
    enet_uint32 last = std::max(heard, peer->lastReceiveTime);
    return ENET_TIME_DIFFERENCE(enet_time_get(), last) > kSilentMs;
}

}  // namespace

// The keys of `peers` and `heard` are the same set: both gain an id on connect and lose it
// together. An event may still wait in `queue` after its peer has left the maps.
struct EnetServer::Impl {
    ENetHost* host = nullptr;
    std::unordered_map<PeerId, ENetPeer*> peers;
    std::unordered_map<PeerId, enet_uint32> heard;
    std::deque<LinkEvent> queue;
    // Ids start at 1 because 0, read back from a null data pointer, means a peer without an id.
    PeerId next = 1;

    void Take(const ENetEvent& e) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                PeerId id = next++;
                // ENet keeps one pointer of ours per peer; the id rides in it as a number.
                e.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                peers[id] = e.peer;
                // The clock can read 0 just after the start, and 0 is Silent's mark for not yet
                // connected, so the time is raised to at least 1.
                heard[id] = std::max<enet_uint32>(1, enet_time_get());
                Tolerate(e.peer);
                queue.push_back({LinkEvent::Connected, id});
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(e.peer->data));
                if (id) {
                    heard[id] = std::max<enet_uint32>(1, enet_time_get());
                    queue.push_back({LinkEvent::Received, id, ChannelOf(e.channelID),
                                     Bytes(e.packet->data, e.packet->data + e.packet->dataLength)});
                }
                // A received packet belongs to the receiver, so it is destroyed whether or not an
                // id was found; the event above holds its own copy of the bytes.
                enet_packet_destroy(e.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(e.peer->data));
                if (id) {
                    // The id goes at once, before Poll hands out the event, so a Send in between
                    // finds nobody and is dropped.
                    peers.erase(id);
                    heard.erase(id);
                    queue.push_back({LinkEvent::Disconnected, id});
                }
                // ENet reuses its peer slots, so the old id must not stay behind for the next
                // connection.
                e.peer->data = nullptr;
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    // A reset tells the other side nothing and raises no ENet event, so the Disconnected event has
    // to be queued here.
    void DropSilent() {
        for (auto it = peers.begin(); it != peers.end();) {
            if (!Silent(it->second, heard[it->first])) {
                ++it;
                continue;
            }
            it->second->data = nullptr;
            enet_peer_reset(it->second);
            // The queue entry and the erase from `heard` both read the id through `it`, so they
            // must come before the erase from `peers`.
            queue.push_back({LinkEvent::Disconnected, it->first});
            heard.erase(it->first);
            it = peers.erase(it);
        }
    }
};

EnetServer::EnetServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

EnetServer::~EnetServer() {
    if (impl_->host) {
        // Sends the notice at once without waiting for an answer, so clients need not sit out the
        // ten silent seconds unless the notice is lost.
        for (auto& [id, peer] : impl_->peers) enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(impl_->host);
    }
}

std::unique_ptr<EnetServer> EnetServer::Listen(const std::string& host, uint16_t port, int maxPeers,
                                               std::string& error) {
    InitialiseOnce();
    ENetAddress address{};
    // A numeric address is tried first, and a name lookup happens only when that fails; both calls
    // return 0 on success.
    if (enet_address_set_host_ip(&address, host.c_str()) != 0 && enet_address_set_host(&address, host.c_str()) != 0) {
        error = "cannot read the address " + host;
        return nullptr;
    }
    address.port = port;
    // ENet would quietly share a port that is in use; an address that is taken must fail instead.
    ENetSocket probe = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (probe == ENET_SOCKET_NULL || enet_socket_bind(probe, &address) != 0) {
        if (probe != ENET_SOCKET_NULL) enet_socket_destroy(probe);
        error = "UDP " + host + ":" + std::to_string(port) + " is in use or not ours to bind";
        return nullptr;
    }
    // The probe only tests the address and must release it before the host binds. With port 0 the
    // probe and the host each get a free port of their own, and port() reports the host's.
    enet_socket_destroy(probe);
    auto impl = std::make_unique<Impl>();
    // Two channels, with no bandwidth limit either way. ENet allows at most 4095 peers on a host,
    // so a larger maxPeers ends in the error below.
    impl->host = enet_host_create(&address, static_cast<size_t>(maxPeers), 2, 0, 0);
    if (!impl->host) {
        error = "cannot listen on UDP " + host + ":" + std::to_string(port);
        return nullptr;
    }
    return std::unique_ptr<EnetServer>(new EnetServer(std::move(impl)));
}

uint16_t EnetServer::port() const {
    ENetAddress bound{};
    enet_socket_get_address(impl_->host->socket, &bound);
    return bound.port;
}

void EnetServer::Send(PeerId peer, Channel channel, Bytes data) {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return;
    enet_peer_send(it->second, channel == Channel::Reliable ? 0 : 1, MakePacket(channel, data));
}

// The peer stays in the maps until ENet reports the end, and that report is what queues the
// Disconnected event.
void EnetServer::Disconnect(PeerId peer) {
    auto it = impl_->peers.find(peer);
    if (it == impl_->peers.end()) return;
    enet_peer_disconnect_later(it->second, 0);
}

// Queued events go out before ENet is asked for more, and asking stops at the first event that
// fills the queue. Silence is judged only when ENet has nothing left to report, so messages that
// piled up while the caller was busy count as heard first.
bool EnetServer::Poll(LinkEvent& event) {
    if (impl_->queue.empty()) {
        ENetEvent e;
        while (impl_->queue.empty() && enet_host_service(impl_->host, &e, 0) > 0) impl_->Take(e);
    }
    if (impl_->queue.empty()) impl_->DropSilent();
    if (impl_->queue.empty()) return false;
    event = std::move(impl_->queue.front());
    impl_->queue.pop_front();
    return true;
}

// Takes at most one event, leaving the rest to Poll. Events already in the queue do not shorten
// the wait, so empty it with Poll beforehand.
void EnetServer::Wait(int milliseconds) {
    ENetEvent e;
    if (enet_host_service(impl_->host, &e, static_cast<enet_uint32>(milliseconds)) > 0) impl_->Take(e);
}

// Send only queues a packet; this puts it on the wire without waiting for the next Poll or Wait.
void EnetServer::Flush() {
    enet_host_flush(impl_->host);
}

// ---- Clients ----

struct EnetClientPool::Impl {
    ENetHost* host = nullptr;
    std::mutex mutex;  // a paused game keeps its connection alive from another thread
    // An entry lives as long as its EnetClient; events for a peer without one are dropped.
    std::unordered_map<ENetPeer*, std::deque<LinkEvent>> inboxes;
    std::unordered_map<ENetPeer*, enet_uint32> heard;

    // Runs when the last holder lets go, be it the pool or a connection, so the host outlives
    // every EnetClient that uses it.
    ~Impl() {
        if (host) {
            enet_host_flush(host);
            enet_host_destroy(host);
        }
    }
    // The caller must hold the mutex. Only the first call to ENet may wait; once something has
    // come, the rest is drained without waiting.
    void Service(int milliseconds) {
        ENetEvent e;
        int waited = 0;
        while (enet_host_service(host, &e, static_cast<enet_uint32>(waited ? 0 : milliseconds)) > 0) {
            waited = 1;
            auto it = inboxes.find(e.peer);
            if (e.type != ENET_EVENT_TYPE_DISCONNECT) heard[e.peer] = std::max<enet_uint32>(1, enet_time_get());
            if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                if (it != inboxes.end()) {
                    it->second.push_back({LinkEvent::Received, 0, ChannelOf(e.channelID),
                                          Bytes(e.packet->data, e.packet->data + e.packet->dataLength)});
                }
                enet_packet_destroy(e.packet);
            } else if (it != inboxes.end()) {
                it->second.push_back(
                    {e.type == ENET_EVENT_TYPE_CONNECT ? LinkEvent::Connected : LinkEvent::Disconnected, 0});
            }
        }
        for (auto& [peer, inbox] : inboxes) {
            if (!Silent(peer, heard[peer])) continue;
            // The reset peer is no longer in the connected state, so the next pass does not report
            // it again.
            enet_peer_reset(peer);
            heard.erase(peer);
            inbox.push_back({LinkEvent::Disconnected, 0});
        }
    }
};

namespace {

class EnetClient : public ClientLink {
public:
    EnetClient(std::shared_ptr<EnetClientPool::Impl> pool, ENetPeer* peer, bool ownsHost)
        : pool_(std::move(pool)), peer_(peer), ownsHost_(ownsHost) {
        // Takes no lock, because EnetClientPool::Connect builds the client while already holding
        // this non-recursive mutex.
        pool_->inboxes[peer_];
    }
    ~EnetClient() override {
        // Close locks the mutex itself, so it must finish before the lock below is taken, or the
        // thread would deadlock.
        Close();
        std::lock_guard lock(pool_->mutex);
        pool_->inboxes.erase(peer_);
        pool_->heard.erase(peer_);
    }
    void Send(Channel channel, Bytes data) override {
        std::lock_guard lock(pool_->mutex);
        if (closed_) return;
        enet_peer_send(peer_, channel == Channel::Reliable ? 0 : 1, MakePacket(channel, data));
    }
    bool Poll(LinkEvent& event) override {
        std::lock_guard lock(pool_->mutex);
        // A pooled connection only reads its inbox here; EnetClientPool::Service has to be called
        // to fill it.
        if (ownsHost_) pool_->Service(0);
        auto& inbox = pool_->inboxes[peer_];
        if (inbox.empty()) return false;
        event = std::move(inbox.front());
        inbox.pop_front();
        return true;
    }
    void Service() override {
        // A pooled connection moves when its pool does: flushing here would touch every peer.
        if (!ownsHost_) return;
        std::lock_guard lock(pool_->mutex);
        pool_->Service(0);
    }
    void Close() override {
        std::lock_guard lock(pool_->mutex);
        if (closed_) return;
        closed_ = true;
        enet_peer_disconnect_later(peer_, 0);
        enet_host_flush(pool_->host);
        // Poll reports the end without waiting for the other side, after whatever the inbox
        // already held.
        pool_->inboxes[peer_].push_back({LinkEvent::Disconnected, 0});
    }

private:
    std::shared_ptr<EnetClientPool::Impl> pool_;
    ENetPeer* peer_;
    bool ownsHost_;
    bool closed_ = false;
};

// Only starts the handshake: a returned peer is not connected until its Connected event comes.
// Null means an unknown host or no free slot.
ENetPeer* ConnectPeer(ENetHost* host, const std::string& name, uint16_t port, std::string& error) {
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, name.c_str()) != 0 && enet_address_set_host(&address, name.c_str()) != 0) {
        error = "cannot find the host " + name;
        return nullptr;
    }
    address.port = port;
    ENetPeer* peer = enet_host_connect(host, &address, 2, 0);
    if (!peer)
        error = "no free connection slot";
    else
        Tolerate(peer);
    return peer;
}

}  // namespace

std::unique_ptr<ClientLink> ConnectEnet(const std::string& host, uint16_t port, std::string& error) {
    InitialiseOnce();
    auto pool = std::make_shared<EnetClientPool::Impl>();
    pool->host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!pool->host) {
        error = "cannot open a UDP socket";
        return nullptr;
    }
    ENetPeer* peer = ConnectPeer(pool->host, host, port, error);
    if (!peer) return nullptr;
    return std::make_unique<EnetClient>(pool, peer, true);
}

// A failure to open the socket is not reported here; it shows as null from each Connect.
EnetClientPool::EnetClientPool(int connections) : impl_(std::make_shared<Impl>()) {
    InitialiseOnce();
    impl_->host = enet_host_create(nullptr, static_cast<size_t>(connections), 2, 0, 0);
}

EnetClientPool::~EnetClientPool() = default;

std::unique_ptr<ClientLink> EnetClientPool::Connect(const std::string& host, uint16_t port) {
    std::string error;
    std::lock_guard lock(impl_->mutex);
    ENetPeer* peer = impl_->host ? ConnectPeer(impl_->host, host, port, error) : nullptr;
    if (!peer) return nullptr;
    return std::make_unique<EnetClient>(impl_, peer, false);
}

void EnetClientPool::Service(int milliseconds) {
    // Held through the whole wait, so a Send or Poll from another thread can block for up to
    // `milliseconds`.
    std::lock_guard lock(impl_->mutex);
    impl_->Service(milliseconds);
}

}  // namespace fv::net

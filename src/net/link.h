#pragma once
// The two ends of a rooms connection, whatever carries it: ENet over UDP, or memory inside one
// process. Both ends are polled from one thread; nothing here calls back.
#include "net/wire.h"

#include <cstdint>
#include <memory>

namespace fv::net {

enum class Channel : uint8_t { Reliable, Unreliable };
using PeerId = uint32_t;

struct LinkEvent {
    enum Type { Connected, Received, Disconnected } type = Received;
    PeerId peer = 0;
    Channel channel = Channel::Reliable;
    Bytes data;
};

/// A client's end of one connection.
class ClientLink {
public:
    virtual ~ClientLink() = default;
    virtual void Send(Channel channel, Bytes data) = 0;
    virtual bool Poll(LinkEvent& event) = 0;
    /// Keeps the connection alive and moves packets without handing any out; safe to call often.
    virtual void Service() {}
    /// Closes after what was sent; a Disconnected event follows.
    virtual void Close() = 0;
};

/// A server's end: many peers.
class ServerLink {
public:
    virtual ~ServerLink() = default;
    virtual void Send(PeerId peer, Channel channel, Bytes data) = 0;
    /// Closes the peer's connection after what was already sent to it.
    virtual void Disconnect(PeerId peer) = 0;
    virtual bool Poll(LinkEvent& event) = 0;
};

}  // namespace fv::net

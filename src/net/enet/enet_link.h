#pragma once
// Rooms connections over ENet (UDP, IPv4, unencrypted: no secret travels on them). Channel 0 is
// reliable and ordered, channel 1 unreliable and sequenced, so an old state never overtakes a new one.
#include "net/link.h"

#include <memory>
#include <string>

namespace fv::net {

class EnetServer : public ServerLink {
public:
    /// Binds `host:port` (port 0 picks a free one); null with `error` set when it cannot.
    static std::unique_ptr<EnetServer> Listen(const std::string& host, uint16_t port, int maxPeers, std::string& error);
    ~EnetServer() override;

    uint16_t port() const;
    void Send(PeerId peer, Channel channel, Bytes data) override;
    void Disconnect(PeerId peer) override;
    bool Poll(LinkEvent& event) override;
    /// Waits up to `milliseconds` for traffic; what arrives is handed out by Poll.
    void Wait(int milliseconds);
    void Flush();

    struct Impl;

private:
    explicit EnetServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Starts a connection to `host:port`; null with `error` set when the address is unusable.
std::unique_ptr<ClientLink> ConnectEnet(const std::string& host, uint16_t port, std::string& error);

/// Several client connections on one socket, for load tests that need thousands.
class EnetClientPool {
public:
    explicit EnetClientPool(int connections);
    ~EnetClientPool();
    std::unique_ptr<ClientLink> Connect(const std::string& host, uint16_t port);
    /// Moves packets for every connection of the pool, waiting up to `milliseconds`.
    void Service(int milliseconds);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace fv::net

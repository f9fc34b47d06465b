#pragma once
// The room logic: lobbies, rooms, members, properties, remote calls, objects, streams and the
// master, free of sockets. It reads events from a ServerLink and answers through it, all on the
// thread that calls Pump. frontveil-server runs it over ENet; the game's offline mode, its embedded
// server and the tests run it over memory.
//
// Rooms are separate per region and version. Every client is held to the bounds in `ServerLimits`;
// one that sends a malformed, oversized or out-of-state message, or floods, is refused with a log line
// and dropped, and nobody else notices.
#include "net/link.h"
#include "net/messages.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace fv::rooms {

struct ServerLimits {
    int peers = 4000;
    int rooms = 2000;
    int playersPerRoom = 32;  // a room's own limit can only be lower
    int objectsPerPlayer = 64;
    int roomObjects = 256;
    size_t roomKeys = 512;
    size_t playerKeys = 128;
    size_t bufferedCalls = 1024;
    double messagesPerSecond = 600;  // reliable, averaged over a burst of twice that
    double datagramsPerSecond = 60;  // streams, averaged over a burst of twice that
    double lobbyInterval = 0.5;      // seconds between two room lists to one lobby
    size_t roomListRows = 1000;
};

/// A room's clock: seconds since the room was made, plus this, so it starts well above 1 and a
/// float still holds tenths after weeks.
inline constexpr double kRoomClockStart = 100.0;

class RoomServer {
public:
    enum class LogLevel { Info, Warn };
    using LogSink = std::function<void(LogLevel, const std::string&)>;

    RoomServer(net::ServerLink& link, std::function<double()> now, ServerLimits limits = {}, LogSink log = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Handles every waiting event, then sends the lobby lists that are due.
    void Pump();
    /// Handles one event (also the fuzz targets' way in).
    void Handle(const net::LinkEvent& event);
    void Tick();

private:
    struct Peer;
    struct Room;
    struct Member {
        int actor;
        net::PeerId peer;
        std::string nickname;
        net::Properties props;
    };
    struct Object {
        uint32_t view;
        int owner;  // 0: the room's
        int creator;
        std::string templateName;
        glm::vec3 position;
        glm::quat rotation;
        net::Array data;
    };
    struct Call {
        int sender;
        bool wasMaster;
        net::Target target;
        uint32_t view;
        std::string name;
        net::Array args;
    };
    struct Lobby {
        std::set<net::PeerId> members;
        bool dirty = true;
        double lastSent = -1e9;
    };

    void Received(Peer& peer, net::Channel channel, const net::Bytes& data);
    void OnHello(Peer& peer, net::Reader& r);
    void OnEnter(Peer& peer, net::Reader& r);
    void OnRoomProps(Peer& peer, net::Reader& r);
    void OnPlayerProps(Peer& peer, net::Reader& r);
    void OnCall(Peer& peer, net::Reader& r);
    void OnSpawn(Peer& peer, net::Reader& r);
    void OnDestroy(Peer& peer, net::Reader& r);
    void OnSetMaster(Peer& peer, net::Reader& r);
    void OnStream(Peer& peer, net::Reader& r);

    void Join(Peer& peer, Room& room);
    void Leave(Peer& peer);
    void Refuse(Peer& peer, net::Refusal code, const std::string& why);
    void SendEnterFailed(Peer& peer, net::Enter how, net::Refusal code);
    void SendRoomList(Peer& peer, const std::string& lobbyKey);
    static void WriteSpawned(net::Writer& w, const Object& o);

    template <typename F>
    void Send(Peer& peer, F&& fill);
    template <typename F>
    void SendToRoom(Room& room, int except, F&& fill);

    Member* FindMember(Room& room, int actor);
    Object* FindObject(Room& room, uint32_t view);
    bool ViewExists(Room& room, uint32_t view);
    bool IsOwner(Room& room, int actor, uint32_t view);
    double RoomTime(const Room& room) const;
    void Log(LogLevel level, const std::string& line);

    net::ServerLink& link_;
    std::function<double()> now_;
    ServerLimits limits_;
    LogSink log_;
    std::unordered_map<net::PeerId, std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;  // by lobby key and name
    std::map<std::string, Lobby> lobbies_;
    int roomNumber_ = 0;
};

}  // namespace fv::rooms

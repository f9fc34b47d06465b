#pragma once
// The game's client of the room service. One RoomClient talks to one server (or, offline, to a room
// server of its own in memory) and hands everything it hears to the game on the main thread, from
// Dispatch, which the engine runs at the start of every frame.
//
// Properties: a write shows in this client at once; the change callback comes when the server's echo
// arrives, at a later dispatch, for the writer as for everyone. Until its echo, a client's own write
// stays on top of whatever older values the server sends, so an older echo never rolls it back; in
// the end every client holds what the server holds.
//
// Calls: a call to all is sent, then run here at once on a copy of its arguments; calls and property
// writes share one reliable order. A networked object (a view) receives calls and streams through a
// ViewReceiver registered under its view number.
//
// The message queue can be paused: what arrives meanwhile waits, in order, and the connection stays
// alive. While the application is in the background the connection is kept for a set time.
//
// One file per concern: room_client.cpp (connecting, the background, the frame's dispatch),
// room_membership.cpp (the lobby, rooms, players, properties and master), room_objects.cpp (calls,
// networked objects and their streams), room_messages.cpp (what the server sends, read and applied)
// and transports.cpp (how the link to a server is opened).
#include "net/link.h"
#include "net/messages.h"
#include "services/rooms/remote_call.h"

#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace fv::rooms {

using net::PlayerId;
using net::Properties;
using net::RoomInfo;
using net::RoomOptions;
using net::Target;
using net::Value;

enum class ClientState { Disconnected, Connecting, ConnectedToMaster, InLobby, Joining, InRoom, Leaving };

struct Player {
    int actor = 0;
    std::string nickname;
    Properties props;  // what this client sees: the server's values with its own unanswered writes on top
    bool isLocal = false;

    Properties confirmed;            // the server's values as last heard
    std::deque<Properties> pending;  // own writes not yet echoed
};

struct RoomState {
    std::string name;
    RoomOptions options;  // options.props are the room's properties as this client sees them
    Properties confirmed;
    std::deque<Properties> pending;
};

struct SpawnInfo {
    uint32_t view = 0;
    int owner = 0;  // 0: the room's, run by the master
    int creator = 0;
    std::string templateName;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    net::Array data;
};

struct StreamInfo {
    int sender = 0;
    double sendTime = 0;  // room clock when it was sent
};

/// A networked object on this client.
class ViewReceiver {
public:
    virtual ~ViewReceiver() = default;
    virtual CallTable::Outcome ReceiveCall(const std::string& name, const net::Array& args, const CallInfo& info) = 0;
    /// Appends this object's state to `out`; false when it has none to send.
    virtual bool WriteStream(net::Writer& out) { return false; }
    virtual void ReadStream(net::Reader& in, const StreamInfo& info) {}
};

/// The room service's callbacks; register with RoomClient::AddCallbacks.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {}
    virtual void OnJoinedRoom() {}
    virtual void OnCreateRoomFailed(int code, const std::string& message) {}
    virtual void OnJoinRoomFailed(int code, const std::string& message) {}
    virtual void OnLeftRoom() {}
    virtual void OnDisconnected(const std::string& cause) {}
    virtual void OnPlayerEnteredRoom(const Player& player) {}
    virtual void OnPlayerLeftRoom(const Player& player) {}
    virtual void OnRoomPropertiesUpdate(const Properties& changed) {}
    virtual void OnPlayerPropertiesUpdate(const Player& player, const Properties& changed) {}
    virtual void OnMasterClientSwitched(const Player& newMaster) {}
};

/// How a client reaches its server: a way to open a link and, for a server in this process, a way to
/// let it run.
struct Transport {
    std::function<std::unique_ptr<net::ClientLink>(std::string& error)> connect;
    std::function<void()> pump;        // runs before each dispatch; empty for a remote server
    bool serviceInBackground = false;  // the link may be serviced from another thread
};

struct ClientSettings {
    std::string server;  // "HOST:PORT"; empty: the server inside this process
    std::string region = "eu";
    std::string version;
};

class RoomClient {
public:
    /// `now` is real time in seconds.
    explicit RoomClient(std::function<double()> now);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // ---- Connection ----
    ClientSettings& settings() { return settings_; }
    void SetAppVersion(std::string version) { settings_.version = std::move(version); }
    void SetFixedRegion(std::string region) { settings_.region = std::move(region); }
    /// Replaces the way the settings pick a server (tests, and the embedded default).
    void SetTransport(Transport transport) { custom_ = std::move(transport); }
    /// Starts connecting with the settings; false when a connection is already there or cannot start.
    bool Connect();
    void Disconnect();
    /// Offline, rooms live in this client alone; switching leaves any connection.
    void SetOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }
    void SetNickname(std::string nickname);
    const std::string& nickname() const { return nickname_; }

    ClientState state() const { return state_; }
    bool IsConnected() const { return state_ != ClientState::Disconnected && state_ != ClientState::Connecting; }
    bool IsConnectedAndReady() const {
        return state_ == ClientState::ConnectedToMaster || state_ == ClientState::InLobby ||
               state_ == ClientState::InRoom;
    }
    bool OnMasterServer() const { return state_ == ClientState::ConnectedToMaster || state_ == ClientState::InLobby; }
    bool InLobby() const { return state_ == ClientState::InLobby; }
    bool InRoom() const { return state_ == ClientState::InRoom; }
    const std::string& region() const { return region_; }  // of the current connection; empty when none
    int roundTripTime() const { return static_cast<int>(std::lround(rtt_ * 1000)); }  // milliseconds
    void SetKeepAliveInBackground(float seconds) { keepAlive_ = seconds; }
    /// The application went to or came back from the background.
    void SetInBackground(bool background);

    // ---- Lobby ----
    bool JoinLobby();
    bool LeaveLobby();
    const std::vector<RoomInfo>& roomList() const { return roomList_; }

    // ---- Rooms ----
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options);
    bool LeaveRoom();
    const RoomState* room() const { return InRoom() ? &room_ : nullptr; }
    const Properties& roomProperties() const { return room_.options.props; }
    /// Writes several keys at once; every client sees them change together.
    bool SetRoomProperties(const Properties& props);

    const Player* localPlayer() const;
    const Player* FindPlayer(int actor) const;
    std::vector<const Player*> players() const;  // in the one cyclic order every client shares
    const Player* NextPlayer(int actor) const;   // the one after it in that order
    bool SetPlayerProperties(int actor, const Properties& props);

    int masterActor() const { return InRoom() ? master_ : 0; }
    bool isMasterClient() const { return InRoom() && master_ == actor_; }
    bool SetMasterClient(int actor);
    /// Seconds since anything last came from that member of the room: a stream, a call or a
    /// property change. Unreliable streams get through while a lost reliable message is being
    /// sent again, so this tells a slow link from a silent player. Infinite when nothing came.
    double SilenceOf(int actor) const;

    /// The room's clock in seconds, the same on every client of the room; 0 outside a room.
    double roomTime() const;

    // ---- Calls and objects ----
    bool Call(uint32_t view, const std::string& name, Target target, net::Array args);
    void Register(uint32_t view, ViewReceiver* receiver);
    void Unregister(uint32_t view, ViewReceiver* receiver);

    /// Makes an object from a named template here at once and on every other client; 0 when it cannot.
    uint32_t Spawn(const std::string& templateName, glm::vec3 position, glm::quat rotation, bool roomOwned,
                   net::Array data = {});
    bool Destroy(uint32_t view);
    bool IsMine(uint32_t view) const;
    const SpawnInfo* FindObject(uint32_t view) const;
    void SetSpawnHandlers(std::function<void(const SpawnInfo&)> spawned, std::function<void(uint32_t)> destroyed);

    // ---- Dispatch ----
    void SetQueuePaused(bool paused) { queuePaused_ = paused; }
    bool queuePaused() const { return queuePaused_; }
    /// Reads the link, handles what waits (unless paused), sends pings and the states that are due.
    void Dispatch();
    void AddCallbacks(RoomCallbacks* callbacks);
    void RemoveCallbacks(RoomCallbacks* callbacks);

    static constexpr double kStreamInterval = 0.1;  // ten states a second
    /// Handles one message from the server, as Dispatch does (the fuzz target's way in).
    void HandleMessage(net::Channel channel, const net::Bytes& data);

private:
    void SendReliable(const std::function<void(net::Writer&)>& fill);
    bool Enter(net::Enter how, const std::string& name, const RoomOptions* options);
    void HandleLinkEvent(net::LinkEvent& event);
    void HandleReliable(net::Reader& r);
    void HandleStream(net::Reader& r);
    void OnJoined(net::Reader& r);
    void ApplyEcho(Properties& confirmed, std::deque<Properties>& pending, Properties& visible,
                   const Properties& changed, bool own);
    void ClearRoom();
    void StopKeeper();
    void Closed(const std::string& cause, bool notifyNow = true);
    void SendStreams();
    void RunCall(uint32_t view, const std::string& name, const net::Array& args, const CallInfo& info);
    Player* MutablePlayer(int actor);
    void Notify(const std::function<void(RoomCallbacks&)>& f);

    std::function<double()> now_;
    std::unordered_map<int, double> heard_;  // actor: the local clock when it was last heard from
    ClientSettings settings_;
    Transport transport_;  // of the current connection
    Transport custom_;
    std::unique_ptr<net::ClientLink> link_;
    bool offline_ = false;
    Transport offlineServer_;  // offline: a room server of this client's own

    ClientState state_ = ClientState::Disconnected;
    std::string region_;
    std::string nickname_;
    net::NameEncoder namesOut_;
    net::NameDecoder namesIn_;
    double connectStarted_ = 0;
    std::string closeCause_;

    double rtt_ = 0;
    bool rttMeasured_ = false;
    double nextPing_ = 0;
    double roomClockOffset_ = 0;  // room time = now + offset
    double nextStream_ = 0;

    std::vector<RoomInfo> roomList_;
    RoomState room_;
    int actor_ = 0;
    int master_ = 0;
    std::map<int, Player> players_;
    std::map<uint32_t, SpawnInfo> objects_;
    uint32_t nextView_ = 1;
    std::unordered_map<uint32_t, ViewReceiver*> receivers_;
    std::function<void(const SpawnInfo&)> spawned_;
    std::function<void(uint32_t)> destroyed_;

    std::deque<net::LinkEvent> inbox_;
    bool queuePaused_ = false;
    std::vector<RoomCallbacks*> callbacks_;
    std::vector<std::function<void()>> deferred_;

    // The background keeps the link alive from a thread of its own, for a while.
    float keepAlive_ = 0;
    std::thread keeper_;
    std::atomic<bool> keeperStop_{false};
    std::atomic<bool> keepExpired_{false};
    bool background_ = false;
    double backgroundSince_ = 0;
};

/// The room server that a game with no server named runs in its own process, and its transport. The
/// first call makes it, on `now` (a steady clock when empty); later calls share it.
Transport EmbeddedTransport(std::function<double()> now);

}  // namespace fv::rooms

#include "services/rooms/room_client.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "net/enet/enet_link.h"
#include "net/memory_link.h"
#include "server/rooms/room_server.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace fv::rooms {

using net::Msg;
using net::Reader;
using net::Writer;

namespace {

constexpr double kPingInterval = 1.0;
constexpr double kConnectTimeout = 10.0;
constexpr size_t kMaxObjects = 4096;

Transport EnetTransport(const std::string& server) {
    Transport t;
    t.serviceInBackground = true;
    t.connect = [server](std::string& error) -> std::unique_ptr<net::ClientLink> {
        auto colon = server.rfind(':');
        if (colon == std::string::npos) {
            error = "the server address \"" + server + "\" has no port";
            return nullptr;
        }
        int port = std::atoi(server.c_str() + colon + 1);
        if (port <= 0 || port > 65535) {
            error = "the server address \"" + server + "\" has no usable port";
            return nullptr;
        }
        return net::ConnectEnet(server.substr(0, colon), static_cast<uint16_t>(port), error);
    };
    return t;
}

void LogServer(RoomServer::LogLevel level, const std::string& line) {
    if (level == RoomServer::LogLevel::Warn)
        log::Warn("[RoomServer] {}", line);
    else
        log::Debug("[RoomServer] {}", line);
}

}  // namespace

/// A room server in memory, for this client alone.
struct RoomClient::Offline {
    explicit Offline(const std::function<double()>& now) : network(now), server(network.server(), now, {}, LogServer) {}
    net::MemoryNetwork network;
    RoomServer server;
};

Transport EmbeddedTransport(std::function<double()> now) {
    struct Embedded {
        explicit Embedded(const std::function<double()>& now)
            : network(now), server(network.server(), now, {}, LogServer) {}
        net::MemoryNetwork network;
        RoomServer server;
    };
    static std::shared_ptr<Embedded> embedded;
    if (!embedded) {
        if (!now) {
            now = [start = std::chrono::steady_clock::now()] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            };
        }
        embedded = std::make_shared<Embedded>(std::move(now));
    }
    Transport t;
    t.connect = [e = embedded](std::string&) { return e->network.Connect(); };
    t.pump = [e = embedded] { e->server.Pump(); };
    return t;
}

RoomClient::RoomClient(std::function<double()> now) : now_(std::move(now)) {}

RoomClient::~RoomClient() {
    StopKeeper();
    if (link_) link_->Close();
    link_.reset();
}

template <typename F>
void RoomClient::Notify(F&& f) {
    auto listeners = callbacks_;
    for (RoomCallbacks* c : listeners) {
        if (std::find(callbacks_.begin(), callbacks_.end(), c) == callbacks_.end()) continue;
        Guard("[Rooms] callback", [&] { f(*c); });
    }
}

void RoomClient::AddCallbacks(RoomCallbacks* callbacks) {
    if (std::find(callbacks_.begin(), callbacks_.end(), callbacks) == callbacks_.end()) callbacks_.push_back(callbacks);
}

void RoomClient::RemoveCallbacks(RoomCallbacks* callbacks) {
    std::erase(callbacks_, callbacks);
}

// ---- Connection ----

bool RoomClient::Connect() {
    if (state_ != ClientState::Disconnected) return false;
    if (offline_) {
        Offline* server = offlineServer_.get();
        transport_.connect = [server](std::string&) { return server->network.Connect(); };
        transport_.pump = [server] { server->server.Pump(); };
    } else if (custom_.connect) {
        transport_ = custom_;
    } else {
        transport_ = settings_.server.empty() ? EmbeddedTransport(now_) : EnetTransport(settings_.server);
    }
    std::string error;
    link_ = transport_.connect(error);
    if (!link_) {
        log::Warn("[Rooms] cannot connect: {}", error);
        return false;
    }
    namesOut_.Clear();
    namesIn_.Clear();
    inbox_.clear();
    closeCause_.clear();
    state_ = ClientState::Connecting;
    connectStarted_ = now_();
    rttMeasured_ = false;
    // A new connection measures its trip and the room clock at once, whatever an earlier one did.
    nextPing_ = 0;
    return true;
}

void RoomClient::Disconnect() {
    if (!link_) return;
    SetInBackground(false);
    link_->Close();
    link_.reset();
    // The callback comes at the next dispatch, as every other one does.
    Closed("disconnected by the client", false);
}

void RoomClient::StopKeeper() {
    if (!keeper_.joinable()) return;
    keeperStop_ = true;
    keeper_.join();
}

void RoomClient::Closed(const std::string& cause, bool notifyNow) {
    StopKeeper();
    if (link_) {
        link_->Close();
        link_.reset();
    }
    inbox_.clear();
    bool wasConnected = state_ != ClientState::Disconnected;
    ClearRoom();
    roomList_.clear();
    region_.clear();
    state_ = ClientState::Disconnected;
    if (!wasConnected) return;
    log::Info("[Rooms] disconnected: {}", cause);
    if (notifyNow)
        Notify([&](RoomCallbacks& c) { c.OnDisconnected(cause); });
    else
        deferred_.push_back([this, cause] { Notify([&](RoomCallbacks& c) { c.OnDisconnected(cause); }); });
}

void RoomClient::SetOfflineMode(bool offline) {
    if (offline == offline_) return;
    if (link_) {
        // Switching is not a failure, so nobody hears of a disconnect.
        StopKeeper();
        link_->Close();
        link_.reset();
        inbox_.clear();
        ClearRoom();
        state_ = ClientState::Disconnected;
    }
    offline_ = offline;
    transport_ = {};
    offlineServer_.reset();
    if (!offline) return;
    offlineServer_ = std::make_unique<Offline>(now_);
    Connect();
    // The memory link has no delay: a few turns see the handshake through, so offline is ready at once.
    for (int i = 0; i < 4 && state_ == ClientState::Connecting; ++i) Dispatch();
}

void RoomClient::SetNickname(std::string nickname) {
    nickname_ = std::move(nickname);
    if (IsConnectedAndReady()) {
        SendReliable([&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Nickname));
            w.Text(nickname_);
        });
    }
    if (Player* me = MutablePlayer(actor_)) me->nickname = nickname_;
}

void RoomClient::SetInBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) {
        backgroundSince_ = now_();
        keepExpired_ = false;
        if (link_ && transport_.serviceInBackground && keepAlive_ > 0) {
            keeperStop_ = false;
            net::ClientLink* link = link_.get();
            double until = backgroundSince_ + keepAlive_;
            keeper_ = std::thread([this, link, until] {
                while (!keeperStop_) {
                    if (now_() > until) {
                        keepExpired_ = true;
                        return;
                    }
                    link->Service();
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        }
        return;
    }
    StopKeeper();
    if (keepExpired_.exchange(false) && link_) Closed("too long in the background");
}

// ---- Lobby and rooms ----

bool RoomClient::JoinLobby() {
    if (state_ != ClientState::ConnectedToMaster) return false;
    SendReliable([](Writer& w) { w.U8(static_cast<uint8_t>(Msg::JoinLobby)); });
    state_ = ClientState::InLobby;
    Notify([](RoomCallbacks& c) { c.OnJoinedLobby(); });
    return true;
}

bool RoomClient::LeaveLobby() {
    if (state_ != ClientState::InLobby) return false;
    SendReliable([](Writer& w) { w.U8(static_cast<uint8_t>(Msg::LeaveLobby)); });
    state_ = ClientState::ConnectedToMaster;
    roomList_.clear();
    Notify([](RoomCallbacks& c) { c.OnLeftLobby(); });
    return true;
}

bool RoomClient::Enter(net::Enter how, const std::string& name, const RoomOptions* options) {
    if (!OnMasterServer()) return false;
    if (name.size() > net::Limits::text) return false;
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::EnterRoom));
        w.U8(static_cast<uint8_t>(how));
        w.Text(name);
        if (options) options->Write(w);
    });
    state_ = ClientState::Joining;
    roomList_.clear();
    return true;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    return Enter(net::Enter::Create, name, &options);
}

bool RoomClient::JoinRoom(const std::string& name) {
    return Enter(net::Enter::Join, name, nullptr);
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    return Enter(net::Enter::JoinOrCreate, name, &options);
}

bool RoomClient::LeaveRoom() {
    if (!InRoom()) return false;
    SendReliable([](Writer& w) { w.U8(static_cast<uint8_t>(Msg::LeaveRoom)); });
    ClearRoom();
    state_ = ClientState::Leaving;
    return true;
}

void RoomClient::ClearRoom() {
    if (destroyed_) {
        std::vector<uint32_t> views;
        views.reserve(objects_.size());
        for (const auto& [view, info] : objects_) views.push_back(view);
        for (uint32_t view : views) Guard("[Rooms] destroy", [&] { destroyed_(view); });
    }
    objects_.clear();
    players_.clear();
    heard_.clear();
    room_ = {};
    actor_ = 0;
    master_ = 0;
    nextView_ = 1;
}

const Player* RoomClient::localPlayer() const {
    return FindPlayer(actor_);
}

const Player* RoomClient::FindPlayer(int actor) const {
    auto it = players_.find(actor);
    return it == players_.end() ? nullptr : &it->second;
}

Player* RoomClient::MutablePlayer(int actor) {
    auto it = players_.find(actor);
    return it == players_.end() ? nullptr : &it->second;
}

std::vector<const Player*> RoomClient::players() const {
    std::vector<const Player*> out;
    out.reserve(players_.size());
    for (const auto& [actor, p] : players_) out.push_back(&p);
    return out;
}

const Player* RoomClient::NextPlayer(int actor) const {
    if (players_.empty()) return nullptr;
    auto it = players_.upper_bound(actor);
    return it == players_.end() ? &players_.begin()->second : &it->second;
}

bool RoomClient::SetRoomProperties(const Properties& props) {
    if (!InRoom() || props.empty() || props.size() > net::Limits::props) return false;
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::RoomProps));
        w.Props(props);
    });
    room_.pending.push_back(props);
    room_.options.props.Merge(props);
    return true;
}

bool RoomClient::SetPlayerProperties(int actor, const Properties& props) {
    Player* p = MutablePlayer(actor);
    if (!InRoom() || !p || props.empty() || props.size() > net::Limits::props) return false;
    if (actor != actor_ && master_ != actor_) {
        log::Warn("[Rooms] only a player or the master writes a player's properties (actor {})", actor);
        return false;
    }
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::PlayerProps));
        w.Int(actor);
        w.Props(props);
    });
    p->pending.push_back(props);
    p->props.Merge(props);
    return true;
}

bool RoomClient::SetMasterClient(int actor) {
    if (!InRoom() || !FindPlayer(actor)) return false;
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::SetMaster));
        w.Int(actor);
    });
    return true;
}

double RoomClient::roomTime() const {
    return InRoom() ? now_() + roomClockOffset_ : 0;
}

double RoomClient::SilenceOf(int actor) const {
    auto it = heard_.find(actor);
    return it == heard_.end() ? std::numeric_limits<double>::infinity() : now_() - it->second;
}

// ---- Calls and objects ----

bool RoomClient::Call(uint32_t view, const std::string& name, Target target, net::Array args) {
    if (!InRoom()) return false;
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Call));
        w.U8(static_cast<uint8_t>(target));
        w.Uint(view);
        w.Name(name);
        w.Args(args);
    });
    if (target == Target::All || target == Target::AllBuffered)
        RunCall(view, name, args, CallInfo{actor_, isMasterClient(), view});
    return true;
}

void RoomClient::RunCall(uint32_t view, const std::string& name, const net::Array& args, const CallInfo& info) {
    auto it = receivers_.find(view);
    if (it == receivers_.end()) {
        log::Warn("[Rooms] call \"{}\" for view {}, which is not here; dropped", name, view);
        return;
    }
    auto outcome = CallTable::Outcome::Ran;
    Guard("[Rooms] call " + name, [&] { outcome = it->second->ReceiveCall(name, args, info); });
    if (outcome == CallTable::Outcome::UnknownName)
        log::Warn("[Rooms] view {} has no call \"{}\"; dropped", view, name);
    else if (outcome == CallTable::Outcome::WrongShape)
        log::Warn("[Rooms] call \"{}\" for view {} has the wrong arguments; dropped", name, view);
}

void RoomClient::Register(uint32_t view, ViewReceiver* receiver) {
    if (view) receivers_[view] = receiver;
}

void RoomClient::Unregister(uint32_t view, ViewReceiver* receiver) {
    auto it = receivers_.find(view);
    if (it != receivers_.end() && it->second == receiver) receivers_.erase(it);
}

uint32_t RoomClient::Spawn(const std::string& templateName, glm::vec3 position, glm::quat rotation, bool roomOwned,
                           net::Array data) {
    if (!InRoom()) return 0;
    if (roomOwned && !isMasterClient()) {
        log::Warn("[Rooms] only the master makes room objects (\"{}\")", templateName);
        return 0;
    }
    uint32_t view = 0;
    for (uint32_t tries = 1; tries < net::kViewsPerActor && !view; ++tries) {
        uint32_t candidate = static_cast<uint32_t>(actor_) * net::kViewsPerActor + nextView_;
        nextView_ = nextView_ % (net::kViewsPerActor - 1) + 1;
        if (!objects_.count(candidate)) view = candidate;
    }
    if (!view) return 0;
    SpawnInfo info{view, roomOwned ? 0 : actor_, actor_, templateName, position, rotation, std::move(data)};
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Spawn));
        w.Uint(view);
        w.Name(templateName);
        w.U8(roomOwned ? 1 : 0);
        w.Vec(position);
        w.Rot(rotation);
        w.Args(info.data);
    });
    objects_[view] = info;
    if (spawned_) Guard("[Rooms] spawn " + templateName, [&] { spawned_(info); });
    return view;
}

bool RoomClient::Destroy(uint32_t view) {
    if (!InRoom() || !objects_.count(view)) return false;
    if (!IsMine(view)) {
        log::Warn("[Rooms] only the owner destroys view {}", view);
        return false;
    }
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::Destroy));
        w.Uint(view);
    });
    objects_.erase(view);
    if (destroyed_) Guard("[Rooms] destroy", [&] { destroyed_(view); });
    return true;
}

bool RoomClient::IsMine(uint32_t view) const {
    if (!InRoom()) return false;
    if (view > 0 && view < net::kViewsPerActor) return isMasterClient();
    auto it = objects_.find(view);
    if (it == objects_.end()) return false;
    return it->second.owner == actor_ || (it->second.owner == 0 && isMasterClient());
}

const SpawnInfo* RoomClient::FindObject(uint32_t view) const {
    auto it = objects_.find(view);
    return it == objects_.end() ? nullptr : &it->second;
}

void RoomClient::SetSpawnHandlers(std::function<void(const SpawnInfo&)> spawned,
                                  std::function<void(uint32_t)> destroyed) {
    spawned_ = std::move(spawned);
    destroyed_ = std::move(destroyed);
}

// ---- Dispatch ----

void RoomClient::SendReliable(const std::function<void(Writer&)>& fill) {
    if (!link_) return;
    Writer w(&namesOut_);
    fill(w);
    link_->Send(net::Channel::Reliable, w.Take());
}

void RoomClient::Dispatch() {
    if (transport_.pump) transport_.pump();
    if (keepExpired_ && link_) {
        StopKeeper();
        keepExpired_ = false;
        Closed("too long in the background");
    }
    if (background_ && !keeper_.joinable() && keepAlive_ > 0 && link_ && now_() - backgroundSince_ > keepAlive_)
        Closed("too long in the background");
    if (link_ && !keeper_.joinable()) {
        net::LinkEvent event;
        while (link_ && link_->Poll(event)) {
            // States that would wait behind a paused queue are stale by the time it runs.
            if (queuePaused_ && event.type == net::LinkEvent::Received && event.channel == net::Channel::Unreliable)
                continue;
            inbox_.push_back(std::move(event));
        }
    }
    for (auto deferred = std::exchange(deferred_, {}); auto& run : deferred) run();
    while (!inbox_.empty() && !queuePaused_) {
        net::LinkEvent event = std::move(inbox_.front());
        inbox_.pop_front();
        HandleLinkEvent(event);
    }
    double now = now_();
    if (state_ == ClientState::Connecting && now - connectStarted_ > kConnectTimeout) {
        Closed("no answer from the server");
    }
    if (link_ && IsConnected() && now >= nextPing_) {
        nextPing_ = now + kPingInterval;
        SendReliable([&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Ping));
            w.F64(now);
        });
    }
    if (InRoom() && now >= nextStream_) {
        nextStream_ = std::max(nextStream_ + kStreamInterval, now - kStreamInterval);
        SendStreams();
    }
    if (link_ && !keeper_.joinable()) link_->Service();
    if (transport_.pump) transport_.pump();
}

void RoomClient::SendStreams() {
    if (!link_) return;
    std::vector<std::pair<uint32_t, net::Bytes>> states;
    for (const auto& [view, receiver] : receivers_) {
        if (!IsMine(view)) continue;
        Writer entry;
        bool wrote = false;
        Guard("[Rooms] stream", [&] { wrote = receiver->WriteStream(entry); });
        if (wrote && entry.size() > 0 && entry.size() < net::Limits::datagram - 32)
            states.emplace_back(view, entry.Take());
    }
    double sent = roomTime();
    size_t i = 0;
    while (i < states.size()) {
        // Batch as many as fit one datagram.
        size_t end = i, bytes = 1 + 8 + 2;
        while (end < states.size() && bytes + states[end].second.size() + 8 <= net::Limits::datagram)
            bytes += states[end++].second.size() + 8;
        Writer w;
        w.U8(static_cast<uint8_t>(Msg::Stream));
        w.F64(sent);
        w.Uint(end - i);
        for (; i < end; ++i) {
            w.Uint(states[i].first);
            w.Uint(states[i].second.size());
            w.Raw(states[i].second);
        }
        link_->Send(net::Channel::Unreliable, w.Take());
    }
}

void RoomClient::HandleLinkEvent(net::LinkEvent& event) {
    switch (event.type) {
        case net::LinkEvent::Connected:
            SendReliable([&](Writer& w) {
                w.U8(static_cast<uint8_t>(Msg::Hello));
                w.U8(net::kProtocol);
                w.Text(settings_.version);
                w.Text(settings_.region);
                w.Text(nickname_);
            });
            break;
        case net::LinkEvent::Received: HandleMessage(event.channel, event.data); break;
        case net::LinkEvent::Disconnected:
            link_.reset();
            Closed(closeCause_.empty() ? "the connection was lost" : closeCause_);
            break;
    }
}

void RoomClient::HandleMessage(net::Channel channel, const net::Bytes& data) {
    if (channel == net::Channel::Unreliable) {
        Reader r(data);
        if (static_cast<Msg>(r.U8()) == Msg::StreamFrom && InRoom()) HandleStream(r);
        return;
    }
    Reader r(data, &namesIn_);
    HandleReliable(r);
    if (!r.done()) {
        // Past a bad message the name tables may differ, so nothing after it can be trusted.
        log::Warn("[Rooms] a malformed message from the server ({}); disconnecting", r.ok() ? "too long" : r.error());
        closeCause_ = "a malformed message from the server";
        if (link_) link_->Close();
        link_.reset();
        Closed(closeCause_);
    }
}

void RoomClient::HandleStream(Reader& r) {
    StreamInfo info;
    info.sender = r.Int32();
    info.sendTime = r.F64();
    heard_[info.sender] = now_();
    size_t n = r.Count(net::Limits::datagram / 2, 2);
    for (size_t i = 0; i < n && r.ok(); ++i) {
        uint32_t view = r.Uint32();
        size_t size = r.Count(net::Limits::datagram);
        auto bytes = r.Raw(size);
        if (!r.ok()) return;
        auto it = receivers_.find(view);
        if (it == receivers_.end() || IsMine(view)) continue;
        Reader state(bytes);
        Guard("[Rooms] stream", [&] { it->second->ReadStream(state, info); });
    }
}

void RoomClient::ApplyEcho(Properties& confirmed, std::deque<Properties>& pending, Properties& visible,
                           const Properties& changed, bool own) {
    if (own && !pending.empty()) pending.pop_front();
    confirmed.Merge(changed);
    visible = confirmed;
    for (const auto& p : pending) visible.Merge(p);
}

void RoomClient::OnJoined(Reader& r) {
    int actor = r.Int32();
    std::string name = r.Text();
    RoomOptions options = RoomOptions::Read(r);
    double time = r.F64();
    size_t n = r.Count(256, 3);
    std::map<int, Player> players;
    for (size_t i = 0; i < n && r.ok(); ++i) {
        Player p;
        p.actor = r.Int32();
        p.nickname = r.Text();
        p.confirmed = r.Props();
        p.props = p.confirmed;
        p.isLocal = p.actor == actor;
        players[p.actor] = std::move(p);
    }
    int master = r.Int32();
    if (!r.done()) return;
    if (state_ != ClientState::Joining || !players.count(actor)) {
        r.Fail("joined out of turn");
        return;
    }
    room_ = {};
    room_.name = std::move(name);
    room_.options = std::move(options);
    room_.confirmed = room_.options.props;
    players_ = std::move(players);
    actor_ = actor;
    master_ = master;
    objects_.clear();
    nextView_ = 1;
    roomClockOffset_ = time + rtt_ / 2 - now_();
    state_ = ClientState::InRoom;
    log::Info("[Rooms] joined \"{}\" as actor {}", room_.name, actor_);
    Notify([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

void RoomClient::HandleReliable(Reader& r) {
    auto type = static_cast<Msg>(r.U8());
    if (!r.ok()) return;
    bool inRoom = InRoom();
    auto needRoom = [&] {
        if (!inRoom && r.ok() && state_ != ClientState::Leaving) r.Fail("room message outside a room");
        return inRoom;
    };
    switch (type) {
        case Msg::Welcome: {
            std::string region = r.Text();
            r.F64();
            if (!r.done()) return;
            if (state_ != ClientState::Connecting) return r.Fail("welcome out of turn");
            region_ = region;
            state_ = ClientState::ConnectedToMaster;
            Notify([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
            return;
        }
        case Msg::Refused: {
            r.U8();
            std::string reason = r.Text();
            if (!r.done()) return;
            log::Warn("[Rooms] the server refused this client: {}", reason);
            closeCause_ = "refused by the server: " + reason;
            return;
        }
        case Msg::RoomList: {
            size_t n = r.Count(10000, 4);
            std::vector<RoomInfo> rooms;
            rooms.reserve(n);
            for (size_t i = 0; i < n && r.ok(); ++i) {
                RoomInfo info;
                info.name = r.Text();
                info.players = r.U8();
                info.maxPlayers = r.U8();
                info.open = r.U8() & net::RoomFlags::open;
                info.props = r.Props();
                rooms.push_back(std::move(info));
            }
            if (!r.done() || state_ != ClientState::InLobby) return;
            roomList_ = std::move(rooms);
            Notify([&](RoomCallbacks& c) { c.OnRoomListUpdate(roomList_); });
            return;
        }
        case Msg::Joined: OnJoined(r); return;
        case Msg::EnterFailed: {
            auto how = static_cast<net::Enter>(r.U8());
            int code = r.U8();
            std::string reason = r.Text();
            if (!r.done() || state_ != ClientState::Joining) return;
            state_ = ClientState::ConnectedToMaster;
            log::Info("[Rooms] could not enter the room: {}", reason);
            if (how == net::Enter::Create)
                Notify([&](RoomCallbacks& c) { c.OnCreateRoomFailed(code, reason); });
            else
                Notify([&](RoomCallbacks& c) { c.OnJoinRoomFailed(code, reason); });
            return;
        }
        case Msg::Entered: {
            Player p;
            p.actor = r.Int32();
            p.nickname = r.Text();
            p.confirmed = r.Props();
            p.props = p.confirmed;
            if (!r.done() || !needRoom()) return;
            auto& slot = players_[p.actor] = std::move(p);
            Notify([&](RoomCallbacks& c) { c.OnPlayerEnteredRoom(slot); });
            return;
        }
        case Msg::Left: {
            int actor = r.Int32();
            if (!r.done() || !needRoom()) return;
            auto it = players_.find(actor);
            if (it == players_.end()) return;
            Player gone = std::move(it->second);
            players_.erase(it);
            Notify([&](RoomCallbacks& c) { c.OnPlayerLeftRoom(gone); });
            return;
        }
        case Msg::RoomPropsChanged: {
            int writer = r.Int32();
            Properties changed = r.Props();
            if (!r.done() || !needRoom()) return;
            ApplyEcho(room_.confirmed, room_.pending, room_.options.props, changed, writer == actor_);
            Notify([&](RoomCallbacks& c) { c.OnRoomPropertiesUpdate(changed); });
            return;
        }
        case Msg::PlayerPropsChanged: {
            int writer = r.Int32();
            int actor = r.Int32();
            Properties changed = r.Props();
            if (!r.done() || !needRoom()) return;
            Player* p = MutablePlayer(actor);
            if (!p) return;
            ApplyEcho(p->confirmed, p->pending, p->props, changed, writer == actor_);
            if (changed.empty()) return;
            Notify([&](RoomCallbacks& c) { c.OnPlayerPropertiesUpdate(*p, changed); });
            return;
        }
        case Msg::CallFrom: {
            CallInfo info;
            info.sender = r.Int32();
            info.senderWasMaster = r.U8() != 0;
            info.view = r.Uint32();
            std::string name = r.Name();
            net::Array args = r.Args();
            if (!r.done() || !needRoom()) return;
            heard_[info.sender] = now_();
            RunCall(info.view, name, args, info);
            return;
        }
        case Msg::Spawned: {
            SpawnInfo info;
            info.view = r.Uint32();
            info.owner = r.Int32();
            info.creator = r.Int32();
            info.templateName = r.Name();
            info.position = r.Vec();
            info.rotation = r.Rot();
            info.data = r.Args();
            if (!r.done() || !needRoom()) return;
            if (objects_.count(info.view)) return;
            if (objects_.size() >= kMaxObjects) {
                log::Warn("[Rooms] too many objects in the room; \"{}\" not made", info.templateName);
                return;
            }
            auto& slot = objects_[info.view] = std::move(info);
            if (spawned_) Guard("[Rooms] spawn " + slot.templateName, [&] { spawned_(slot); });
            return;
        }
        case Msg::Destroyed: {
            uint32_t view = r.Uint32();
            if (!r.done() || !needRoom()) return;
            if (!objects_.erase(view)) return;
            if (destroyed_) Guard("[Rooms] destroy", [&] { destroyed_(view); });
            return;
        }
        case Msg::Master: {
            int actor = r.Int32();
            if (!r.done() || !needRoom()) return;
            master_ = actor;
            if (const Player* p = FindPlayer(actor)) {
                Player copy = *p;
                Notify([&](RoomCallbacks& c) { c.OnMasterClientSwitched(copy); });
            }
            return;
        }
        case Msg::Pong: {
            double sent = r.F64();
            double time = r.F64();
            if (!r.done()) return;
            double now = now_();
            double sample = std::clamp(now - sent, 0.0, 10.0);
            rtt_ = rttMeasured_ ? rtt_ * 0.8 + sample * 0.2 : sample;
            rttMeasured_ = true;
            if (InRoom() && time > 0) {
                double offset = time + sample / 2 - now;
                // Samples with a short trip are the honest ones; a slow one only nudges the clock.
                roomClockOffset_ += (offset - roomClockOffset_) * (sample <= rtt_ ? 0.5 : 0.1);
            }
            return;
        }
        case Msg::LeftRoom: {
            if (!r.done()) return;
            if (state_ != ClientState::Leaving) return;
            state_ = ClientState::ConnectedToMaster;
            Notify([](RoomCallbacks& c) { c.OnLeftRoom(); });
            Notify([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
            return;
        }
        case Msg::NicknameOf: {
            int actor = r.Int32();
            std::string nick = r.Text();
            if (!r.done() || !needRoom()) return;
            if (Player* p = MutablePlayer(actor)) p->nickname = nick;
            return;
        }
        default: r.Fail("unknown message type"); return;
    }
}

}  // namespace fv::rooms

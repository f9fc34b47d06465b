// What the server sends a client, read and applied: the reliable messages in order, each checked
// for its shape and its turn before anything changes.
#include "services/rooms/room_client.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace fv::rooms {

using net::Msg;
using net::Reader;

namespace {

// Limits objects_ for spawns that come from the server: one past the limit is dropped with a
// warning and the link stays up, unlike after a malformed message.
constexpr size_t kMaxObjects = 4096;

}  // namespace

// The handlers rely on one rule: r.done() holds once a message was read to its end without a
// failure. A handler therefore reads its whole message before deciding to ignore it, and calls
// r.Fail when the link has to go down.
void RoomClient::HandleMessage(net::Channel channel, const net::Bytes& data) {
    if (channel == net::Channel::Unreliable) {
        // Streams are read without the name table, so a bad or late one can be ignored here while
        // the link stays up.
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
        // The link is gone before Closed runs, so nothing reached from there can send on it.
        link_.reset();
        Closed(closeCause_);
    }
}

// Keeps the player's own unconfirmed writes visible over what the server has confirmed. With
// confirmed {a:1} and pending [{a:2}, {b:5}], the echo {a:2} of our own write drops the first
// pending entry and leaves a:2, b:5 visible. Had another client's {a:9} come first, confirmed
// would hold 9 while a:2 stayed visible until our echo. This needs echoes to arrive in the order
// of the writes, since the oldest entry is the one dropped.
void RoomClient::ApplyEcho(Properties& confirmed, std::deque<Properties>& pending, Properties& visible,
                           const Properties& changed, bool own) {
    if (own && !pending.empty()) pending.pop_front();
    confirmed.Merge(changed);
    visible = confirmed;
    for (const auto& p : pending) visible.Merge(p);
}

// Reads into locals first, so a message that ends early or comes out of turn leaves the room, the
// players and the clock as they were.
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
    // The player list must include this client, since its own actor number is looked up among the
    // players from here on.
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
    // The server's time is about half a round trip old on arrival. With time 100, a trip of 0.2
    // and a local clock at 40, the offset is 60.1.
    roomClockOffset_ = time + rtt_ / 2 - now_();
    state_ = ClientState::InRoom;
    log::Info("[Rooms] joined \"{}\" as actor {}", room_.name, actor_);
    Notify([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

void RoomClient::HandleReliable(Reader& r) {
    auto type = static_cast<Msg>(r.U8());
    if (!r.ok()) return;
    bool inRoom = InRoom();
    // While leaving, room messages already on their way are skipped without an error; in the other
    // states outside a room they fail the reader, which ends the connection.
    auto needRoom = [&] {
        if (!inRoom && r.ok() && state_ != ClientState::Leaving) r.Fail("room message outside a room");
        return inRoom;
    };
    switch (type) {
        case Msg::Welcome: {
            std::string region = r.Text();
            // Read so that the message counts as finished; the value is not used.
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
            // The state stays as it is; the reason is kept for when the connection closes.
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
            // A list that arrives after the client left the lobby is merely late, so it is dropped
            // without failing the reader.
            if (!r.done() || state_ != ClientState::InLobby) return;
            roomList_ = std::move(rooms);
            // These lambdas capture locals and members by reference, so Notify has to run them
            // before it returns.
            Notify([&](RoomCallbacks& c) { c.OnRoomListUpdate(roomList_); });
            return;
        }
        case Msg::Joined: OnJoined(r); return;
        case Msg::EnterFailed: {
            auto how = static_cast<net::Enter>(r.U8());
            int code = r.U8();
            std::string reason = r.Text();
            if (!r.done() || state_ != ClientState::Joining) return;
            // The state changes before the callbacks, so they see a client that is out of the room
            // and connected.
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
            // Taken out of the map first: the callback still gets the player's details, but a
            // lookup no longer finds the player.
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
            // Checked after ApplyEcho, because even an empty echo of our own has to retire its
            // pending entry.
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
            // A view already known keeps its first object, and the spawn handler does not run for
            // it twice.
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
            // Zero erased means the object is already gone, as after our own Destroy, so the
            // handler is not called again.
            if (!objects_.erase(view)) return;
            if (destroyed_) Guard("[Rooms] destroy", [&] { destroyed_(view); });
            return;
        }
        case Msg::Master: {
            int actor = r.Int32();
            if (!r.done() || !needRoom()) return;
            master_ = actor;
            if (const Player* p = FindPlayer(actor)) {
                // A copy, so the callback holds no reference into the player table while it runs.
                // master_ is set even when the actor is not in that table.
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
            // The clamp keeps a clock that stepped back or a very long stall from spoiling the
            // average.
            double sample = std::clamp(now - sent, 0.0, 10.0);
            // The first sample is taken whole, later ones count for a fifth: a trip of 0.10 and a
            // sample of 0.20 give 0.12.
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
            // Outside Leaving the message has no effect and is no error.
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

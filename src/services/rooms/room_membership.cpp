// The lobby, entering and leaving rooms, and what a room holds: its players, properties and master.
#include "services/rooms/room_client.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"

#include <limits>
#include <vector>

namespace fv::rooms {

using net::Msg;
using net::Writer;

// Does not wait for an answer: the state changes and OnJoinedLobby runs inside this call.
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

// True means only that the request went out. Joining is not a master-server state, so a second
// request is refused until the state changes again. Without options, as in JoinRoom, the message
// ends after the name.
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
    // Runs while the state is still InRoom, so the destroy handlers still see themselves in the
    // room. OnLeftRoom is not called here.
    ClearRoom();
    state_ = ClientState::Leaving;
    return true;
}

void RoomClient::ClearRoom() {
    if (destroyed_) {
        // The view numbers are copied first, because a handler may call back into the client and
        // change objects_ during the walk. The entries themselves stay until every handler has
        // run.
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
    // After ClearRoom actor_ is 0 and the players are gone, so this gives null.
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
    // The map is sorted by actor number, which gives the shared order. The pointers hold only
    // until that player is removed or the room is cleared.
    for (const auto& [actor, p] : players_) out.push_back(&p);
    return out;
}

const Player* RoomClient::NextPlayer(int actor) const {
    if (players_.empty()) return nullptr;
    // The actor need not be present. With actors 1, 3 and 7, the one after 3 or 5 is 7, and the
    // one after 7 wraps to 1; a player alone in the room is followed by itself.
    auto it = players_.upper_bound(actor);
    return it == players_.end() ? &players_.begin()->second : &it->second;
}

bool RoomClient::SetRoomProperties(const Properties& props) {
    if (!InRoom() || props.empty() || props.size() > net::Limits::props) return false;
    SendReliable([&](Writer& w) {
        w.U8(static_cast<uint8_t>(Msg::RoomProps));
        w.Props(props);
    });
    // One entry per message, in the order sent, holds the write until its echo. The merge below is
    // what makes it show here at once.
    room_.pending.push_back(props);
    room_.options.props.Merge(props);
    return true;
}

bool RoomClient::SetPlayerProperties(int actor, const Properties& props) {
    Player* p = MutablePlayer(actor);
    if (!InRoom() || !p || props.empty() || props.size() > net::Limits::props) return false;
    // Refused before anything is sent or merged, so a refused write leaves no trace in the local
    // view.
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

// Only asks the server: master_ is not changed here, so isMasterClient keeps its old answer when
// this returns.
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
    // Infinity exceeds any finite time limit, so a member not yet heard from compares as silent.
    // ClearRoom empties these times, so they never carry over to another room.
    return it == heard_.end() ? std::numeric_limits<double>::infinity() : now_() - it->second;
}

}  // namespace fv::rooms

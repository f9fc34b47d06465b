#pragma once
// The names of the bots' remote calls, and the one way their components send them: through the
// bot's NetView while in a room, or straight to the local handler for a bot that has no room (a
// ghost-mode bot, or a bot outside any room), where this client is the master.
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

namespace fv::RilvexAI {

namespace calls {
inline constexpr const char* kApplyDamageRemote = "ApplyDamageRemote";
inline constexpr const char* kKillRPC = "Kill_RPC";
inline constexpr const char* kRemoteEnemyReset = "RemoteEnemyReset";
inline constexpr const char* kRemoteSetColliderTags = "RemoteSetColliderTags";
inline constexpr const char* kRemoteSendInfoToOthers = "Remote_SendInfoToOthers";
inline constexpr const char* kRemoteAttackGraphics = "RemoteAttackGraphics";
inline constexpr const char* kOnEnemyAttackRemote = "OnEnemyAttackRemote";
}  // namespace calls

/// Whether the bot's calls go through the room.
inline bool InRoom(const Ref<rooms::NetView>& view) {
    return view && view->viewId != 0 && rooms::Rooms::client().InRoom();
}

/// Whether this client takes the bot's decisions: the master in a room, or anyone without one.
inline bool IsMaster(const Ref<rooms::NetView>& view) {
    return !InRoom(view) || rooms::Rooms::client().isMasterClient();
}

/// Sends a call to all clients, buffered or not; without a room it runs here at once as the master's.
template <typename... A>
void SendToAll(const Ref<rooms::NetView>& view, const char* name, bool buffered, A&&... args) {
    if (!view) return;
    if (InRoom(view)) {
        view->RPC(name, buffered ? net::Target::AllBuffered : net::Target::All, std::forward<A>(args)...);
        return;
    }
    auto* me = rooms::Rooms::client().localPlayer();
    rooms::CallInfo info{me ? me->actor : 0, true, 0};
    view->ReceiveCall(name, rooms::Args(std::forward<A>(args)...), info);
}

}  // namespace fv::RilvexAI

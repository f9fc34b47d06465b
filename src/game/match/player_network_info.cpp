/*
 * Copies a player's room properties into the record on its soldier, and finds the name to show for
 * an actor number. The copy is a snapshot: later property changes reach the record only when
 * `FollowPlayer` is called again.
 */
#include "game/match/player_network_info.h"

#include "game/core/save_manager.h"
#include "game/lobby/room_rules.h"
#include "game/match/room/room_rules.h"
#include "game/player/network/player_network.h"
#include "services/rooms/rooms.h"

namespace fv {

void PlayerNetworkInfo::FollowPlayer(int actor) {
    playerID = actor;
    const rooms::Player* p = rooms::Rooms::client().FindPlayer(actor);
    // For an actor the room does not know, only `playerID` changes; the name and counts keep their
    // former values.
    if (!p) return;
    playerName = p->nickname;
    teamID = p->props.Get<int>(match::player::kTeam).Or(0);
    killCount = p->props.Get<int>(match::player::kKills).Or(0);
    deathCount = p->props.Get<int>(match::player::kDeaths).Or(0);
    strike = p->props.Get<int>(match::player::kStrike).Or(0);
    countryID = p->props.Get<int>(lobby::kUlkeInt).Or(0);
}

std::string PlayerFeedName(int actor) {
    const rooms::Player* player = rooms::Rooms::client().FindPlayer(actor);
    std::string name = player ? player->nickname : std::string();
    // An empty nickname is treated like a missing player, so both go on to the soldier's record.
    if (name.empty())
        if (Ref<PlayerNetwork> soldier = PlayerNetwork::FindByActor(actor))
            if (auto record = soldier->Get<PlayerNetworkInfo>()) name = record->playerName;
    if (name.empty() && player && player == rooms::Rooms::client().localPlayer()) name = SM::profileName();
    return name;
}

}  // namespace fv

// What bots and other non-player sources do to a soldier: their hits go to every client as
// "DamageRemoteFromAI", which only the master applies, and a player's kill of a bot is credited
// on the master, which owns every player's score.
#include "engine/base/log.h"
#include "game/core/game_settings.h"
#include "game/player/network/player_network.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

#include <cmath>

namespace fv {

namespace {

int Whole(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(
        std::clamp(v, static_cast<float>(-kMaxMessageDamage), static_cast<float>(kMaxMessageDamage)));
}

}  // namespace

void PlayerNetwork::DamageAI(const std::array<float, 3>& values, int killerID, Vec3 source) {
    if (playerKilled || currentHP < 1) return;
    int damage = Whole(values[0]);
    int side = Whole(values[2]);
    if (side < 1 || side > 4) side = -1;
    // A bot's hit counts as a torso hit of its damage; the side only shows where it came from.
    std::vector<int> slots{damage, 1, side, 1};
    if (view_ && rooms::Rooms::client().InRoom())
        view_->RPC(calls::kDamageRemoteFromAI, net::Target::All, slots, killerID, source);
    else
        OnDamage(LocalActor(), slots, killerID, source, true);
}

void PlayerNetwork::DamageGhost(const std::array<float, 3>& values, Vec3 source) {
    if (playerKilled || currentHP < 1) return;
    if (playerTeam == GameSettings::ourTeam && !isMine() && GameSettings::currentGameMode != "FFA") return;
    log::Debug("{}", "DamageGhost");
    DamageAI(values, kKillerTrap, source);
}

void PlayerNetwork::AddKillAI(int killerID, int bodyPart) {
    auto& client = rooms::Rooms::client();
    const rooms::Player* owner = client.FindPlayer(killerID);
    if (!owner || !client.isMasterClient()) return;
    int kills = owner->props.Get<int>("Kills").Or(0) + 1;
    int strike = owner->props.Get<int>(keys::kStrike).Or(0) + 1;
    client.SetPlayerProperties(killerID, {{"Kills", kills}, {keys::kStrike, strike}});
    botKills.Raise(bodyPart);
}

}  // namespace fv

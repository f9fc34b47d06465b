/*
 * Searches the player-tagged objects for the one whose PlayerNetwork says it is owned here; both
 * functions give an empty Ref when none is found.
 */
#include "game/player/network/local_soldier.h"

#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"

namespace fv {

Ref<PlayerNetwork> LocalSoldier() {
    for (auto& o : Object::FindAllWithTag(tags::kPlayer))
        if (auto soldier = o->Get<PlayerNetwork>(); soldier && soldier->isMine()) return soldier;
    return {};
}

Ref<Object> LocalSoldierObject() {
    auto soldier = LocalSoldier();
    return soldier ? Ref<Object>(&soldier->gameObject()) : Ref<Object>();
}

}  // namespace fv

/*
 * A remote soldier's published skin list is compared with what its weapons wear now, and only the
 * differences are applied. Start covers properties that were already there,
 * OnPlayerPropertiesUpdate covers later changes, and both end in PutOn.
 */
#include "game/player/network/worn_skins.h"

#include "engine/base/log.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_looks.h"
#include "game/player/weapon_table.h"
#include "services/rooms/rooms.h"

namespace fv {

void WornSkins::Start() {
    if (const rooms::Player* owner = rooms::Rooms::client().FindPlayer(ownerActor)) PutOn(owner->props);
}

void WornSkins::OnPlayerPropertiesUpdate(const rooms::Player& player, const net::Properties& changed) {
    if (player.actor == ownerActor && changed.Has(keys::kWeaponSkins)) PutOn(player.props);
}

void WornSkins::PutOn(const net::Properties& props) {
    if (!playerWeapons || !props.Has(keys::kWeaponSkins)) return;
    auto read = props.Get<std::vector<int>>(keys::kWeaponSkins);
    // Starts as "no skin" for every weapon, so a list that can't be read or has the wrong length
    // undresses the weapons instead of keeping the old skins.
    std::vector<int> skins(WeaponTable::kWeapons, -1);
    if (read && read.value.size() == skins.size())
        skins = read.value;
    else
        log::Warn("player {} sent weapon skins that are no list of {} numbers", ownerActor, skins.size());
    if (worn_.size() != skins.size()) worn_.assign(skins.size(), -1);
    for (auto& set : playerWeapons->totalWeapons) {
        int g = set->gunID;
        // gunID indexes both lists, so it is bounded first; a set without a third-person copy has
        // nothing to dress.
        if (g < 0 || g >= static_cast<int>(skins.size()) || !set->thirdPersonWeapon) continue;
        auto& now = worn_[static_cast<size_t>(g)];
        int skin = SkinTexture(skins[static_cast<size_t>(g)]) ? skins[static_cast<size_t>(g)] : -1;
        if (skin == now) continue;
        WeaponLooks::DressWorn(set->thirdPersonWeapon->gameObject(), g, skin);
        now = skin;
    }
}

}  // namespace fv

#pragma once
// What the profile holds of the primary weapons, as the screens between lives list them: a primary
// is held when it is owned (bought, or free from the start) or rented.
#include "engine/ui/controls.h"
#include "game/core/save_manager.h"
#include "game/match/rules/save_keys.h"
#include "game/player/weapon_table.h"

#include <string>
#include <vector>

namespace fv::match {

/// Owned once bought, and from the start when it costs nothing.
inline bool PrimaryOwned(int primaryIndex) {
    int number = primaryIndex + WeaponTable::kPistols;
    if (SaveManager::GetInt(keys::kSilahAlindi + std::to_string(number), 0) != 0) return true;
    const WeaponTable& table = Weapons();
    return number >= 0 && number < static_cast<int>(table.weapons.size()) &&
           table.weapons[static_cast<size_t>(number)].price == 0;
}

/// Rented while matches of its rental are left.
inline bool PrimaryRented(int primaryIndex) {
    return SaveManager::GetInt(keys::kSilahKiralandi + std::to_string(primaryIndex), 0) != 0;
}

/// The primary the list shows chosen: the equipped one while it is held, else the one kept for good.
inline int EquippedPrimary() {
    int p = SaveManager::GetInt(keys::kAnaSilah, 0);
    if (!PrimaryOwned(p) && !PrimaryRented(p)) p = SaveManager::GetInt(keys::kAnaSilahSonsuz, 0);
    return p;
}

/// Turns the list's toggle of `chosen` on and every other off, quietly (no change is reported).
inline void ChooseOnly(const std::vector<Ref<ui::Toggle>>& toggles, int chosen) {
    for (const auto& t : toggles)
        if (t) t->SetOn(false, false);
    if (chosen >= 0 && chosen < static_cast<int>(toggles.size()) && toggles[static_cast<size_t>(chosen)])
        toggles[static_cast<size_t>(chosen)]->SetOn(true, false);
}

}  // namespace fv::match

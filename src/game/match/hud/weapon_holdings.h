#pragma once
// What the profile holds of the primary weapons, as the screens between lives list them: a primary
// is held when it is owned (bought, or free from the start) or rented.
#include "game/core/save_manager.h"
#include "game/match/rules/save_keys.h"
#include "game/player/weapon_table.h"

#include <string>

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

}  // namespace fv::match

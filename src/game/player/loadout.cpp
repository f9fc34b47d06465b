/*
 * Works out which weapons the save store still grants and keeps the stored primary in line with
 * that. EquippedLoadout checks each choice with CanCarry, which takes weapon numbers, so a primary
 * p is passed as p + kPistols.
 */
#include "game/player/loadout.h"

#include "game/core/save_manager.h"
#include "game/player/weapon_keys.h"
#include "game/player/weapon_table.h"

namespace fv {

namespace wk = weapon_keys;

namespace {

constexpr int kPrimaries = WeaponTable::kWeapons - WeaponTable::kPistols;

int Within(int value, int count, int fallback) {
    return value >= 0 && value < count ? value : fallback;
}

int RentalLeft(int weaponNumber) {
    if (weaponNumber < WeaponTable::kPistols)
        return SaveManager::GetInt(wk::Indexed(wk::kSilahKiraliPistol, weaponNumber), 0);
    return SaveManager::GetInt(wk::Indexed(wk::kSilahKiralandi, weaponNumber - WeaponTable::kPistols), 0);
}

void LowerRental(const std::string& key) {
    int left = SaveManager::GetInt(key, 0);
    if (left > 0)
        SaveManager::SetInt(key, left - 1);
    else if (left < 0)
        SaveManager::SetInt(key, 0);  // a broken count ends the rental
}

}  // namespace

bool CanCarry(int g) {
    if (g < 0 || g >= WeaponTable::kWeapons) return false;
    // The first pistol and the first primary need no purchase, so falling back to 0 gives a weapon
    // that may be carried.
    if (g == 0 || g == WeaponTable::kPistols) return true;
    return SaveManager::GetInt(wk::Indexed(wk::kSilahAlindi, g), 0) != 0 || RentalLeft(g) > 0;
}

Loadout EquippedLoadout() {
    Loadout l;
    int p = Within(SaveManager::GetInt(wk::kAnaSilah, 0), kPrimaries, 0);
    if (!CanCarry(p + WeaponTable::kPistols)) {
        p = Within(SaveManager::GetInt(wk::kAnaSilahSonsuz, 0), kPrimaries, 0);
        if (!CanCarry(p + WeaponTable::kPistols)) p = 0;
        SaveManager::SetInt(wk::kAnaSilah, p);
    }
    l.primary = p;
    int s = Within(SaveManager::GetInt(wk::kEquipSecondary, 0), WeaponTable::kPistols, 0);
    // Unlike the primary, a pistol fallback is not written back, so the saved choice counts again
    // once it may be carried.
    l.secondary = CanCarry(s) ? s : 0;
    l.armor = std::max(0, SaveManager::GetInt(wk::kArmorValue, 150));
    return l;
}

void CountDownRentals() {
    // The index is read before EquippedLoadout can rewrite it, so the count lowered belongs to the
    // primary that was equipped.
    int p = Within(SaveManager::GetInt(wk::kAnaSilah, 0), kPrimaries, 0);
    LowerRental(wk::Indexed(wk::kSilahKiralandi, p));
    int s = Within(SaveManager::GetInt(wk::kEquipSecondary, 0), WeaponTable::kPistols, 0);
    LowerRental(wk::Indexed(wk::kSilahKiraliPistol, s));
    EquippedLoadout();  // an expired primary falls back at once
}

}  // namespace fv

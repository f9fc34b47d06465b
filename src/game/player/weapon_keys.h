#pragma once
// The saved values of the player's weapons, named once: ownership, equipment, upgrade levels,
// rentals, skins and the equipped primary's skills. The weapon screen writes them; the match reads
// them to arm the soldier and counts the equipped primary's rental down. A key that ends in an
// index is the prefix followed by the decimal digits of a weapon number g (0 to 20) or, where
// it says so, of a primary number p = g - 5 (0 to 15).
#include <string>

namespace fv::weapon_keys {

inline constexpr const char* kSilahAlindi = "SilahAlindi";              // + g: 1 = bought
inline constexpr const char* kEquipPrimary = "EquipPrimary";            // g of the equipped primary (5)
inline constexpr const char* kAnaSilah = "AnaSilah";                    // p of the primary the match arms
inline constexpr const char* kAnaSilahSonsuz = "AnaSilahSonsuz";        // p of the last bought primary equipped
inline constexpr const char* kEquipSecondary = "EquipSecondary";        // g of the equipped pistol (0)
inline constexpr const char* kYedekSilah = "YedekSilah";                // class position of the last pistol chosen
inline constexpr const char* kSilahSeviye = "SilahSeviye";              // + g: upgrade level 0..50
inline constexpr const char* kSilahKiraliPistol = "SilahKiraliPistol";  // + g: games left on a pistol rental
inline constexpr const char* kSilahKiralandi = "SilahKiralandi";        // + p: games left on a primary rental
inline constexpr const char* kArmorSeviye = "ArmorSeviye";              // armor level 0..50
inline constexpr const char* kArmorValue = "ArmorValue";                // armor points at spawn (150)
inline constexpr const char* kIncreaseChance = "IncreaseChance";        // + 0..2: a chance boost held
inline constexpr const char* kGunSkin = "GunSkin";                      // + g: skin index, -1 none
inline constexpr const char* kGunSkinAlindi = "GunSkinAlindi";          // + skin index: 1 = owned
inline constexpr const char* kPlayerLVL = "PlayerLVL";
inline constexpr const char* kTotalCoin = "TotalCoin";
inline constexpr const char* kTotalGold = "TotalGold";

/// The equipped primary's skill flags, one key per flag, named like the flag.
inline constexpr const char* kSkillKeys[] = {
    "vampireHitSkill",     "healthRegenerationSkill", "criticalStrikeChanceSkill",
    "criticalBulletSkill", "armorHitSkill",           "armorRegenenerationSkill",
    "zoomSkill",           "headHunterSkill",         "speedMoveSkill",
    "chargeShotSkill",     "extraHeathKitSkill"};

inline std::string Indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

}  // namespace fv::weapon_keys

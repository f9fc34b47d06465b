#pragma once
// The weapon screen's rules as plain functions: which saved numbers are trusted, what an upgrade
// costs and in which money, whether a roll succeeds, what the armor gives, which skin a case
// grants, and how the card writes its numbers. The screen around them only reads, calls and shows.
#include "engine/base/math.h"
#include "game/player/weapon_table.h"

#include <string>
#include <vector>

namespace fv::armory {

inline constexpr int kMaxUpgrade = 50;
inline constexpr int kGoldFromLevel = 30;  // upgrades from this level on are paid in gold
inline constexpr int kBaseArmor = 150;
inline constexpr int kBoostPoints = 10;
inline constexpr int kBoosts = 3;

/// The class bases in weapon numbers, and each class's size.
struct WeaponClassRange {
    int base, count;
};
inline constexpr WeaponClassRange kPistols{0, 5}, kSmgs{5, 5}, kRifles{10, 7}, kSnipers{17, 4};

/// A saved upgrade level held to 0..50.
int ClampLevel(int level);
/// A weapon number in 0..20, else `fallback`.
int WeaponOr(int weaponNumber, int fallback);
/// A primary number in 0..15, else `fallback`.
int PrimaryOr(int primaryNumber, int fallback);
/// A skin index of a table of `skins`, else -1 (none).
int SkinOr(int skin, int skins);

enum class Money { Cash, Gold };
Money UpgradeMoney(int level);
/// The price of the attempt from `level`; 0 at the cap, where there is no attempt.
int UpgradePrice(const WeaponStats& record, int level);
int UpgradeChance(const WeaponStats& record, int level);
/// A roll of 0..99 succeeds when it is at most the chance with its boosts.
bool UpgradeSucceeds(int roll, int chance, int boost);

/// The armor's record, read from data/armory.json: `upgradeDamage` holds the points per level,
/// `upgradeChance[0]` the chance it loses per level.
struct ArmoryData {
    WeaponStats armor;
    int casePrice = 50;
    int boostPrice = 50;
};
ArmoryData ParseArmoryData(const std::string& text, const std::string& file, int levels = kMaxUpgrade);
const ArmoryData& Armory();
int ArmorChance(const WeaponStats& armor, int level);
/// 150 and each level's whole points below `level`.
int ArmorValueAt(const WeaponStats& armor, int level);

/// Games one rental grants: the record's count, at least 1.
int RentGames(int rentCount);

/// The skin a case grants: a draw among the skins not owned, or among all when every one is.
/// `draw(n)` gives a whole number in 0..n-1.
template <typename Draw>
int CaseSkin(const std::vector<bool>& owned, Draw&& draw) {
    std::vector<int> unowned;
    for (int s = 0; s < static_cast<int>(owned.size()); ++s)
        if (!owned[static_cast<size_t>(s)]) unowned.push_back(s);
    if (unowned.empty()) return owned.empty() ? -1 : draw(static_cast<int>(owned.size()));
    return unowned[static_cast<size_t>(draw(static_cast<int>(unowned.size())))];
}

/// Grouped thousands, nothing for 0: 12500 is "12,500".
std::string Grouped(int amount);

/// The card's damage and mobility at an upgrade level.
struct CardStats {
    float damage = 0, damageGain = 0, maxDamage = 0;
    float mobility = 0;
    bool atCap = false;
};
CardStats StatsAt(const WeaponStats& record, int level);
/// Mobility points of a running speed in metres a second.
float MobilityOf(float moveSpeed);
float MobilityBar(float mobility);
float DamageBar(float damage);
float FireRateBar(float secondsBetweenShots);

/// The rim light of a weapon model by its level; `change` false leaves the material's own rim.
struct Rim {
    Color colour{1, 1, 1, 0};
    bool pulse = false;
    bool change = false;
};
Rim RimFor(int level);

}  // namespace fv::armory

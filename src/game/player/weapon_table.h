#pragma once
// The armoury: every weapon's feel, price and upgrade tables, read from data/weapons.json. The
// firearms come in weapon-number order (five pistols, then the sixteen primaries, so primary p is
// weapon p + 5); the knife follows as the special weapon. A designer writes a few numbers per
// weapon; the 50-level upgrade tables are expanded from them here. A faulty file is refused with a
// content::ContentError that names the file, the place and the rule.
#include <array>
#include <string>
#include <vector>

namespace fv {

/// How a weapon fires. Only a machine gun keeps firing while the trigger is held; a shotgun fires
/// seven pellets; a knife reaches three units and uses no rounds.
enum class FireType { MachineGun = 0, Pistol = 1, Shotgun = 2, SniperRifle = 3, Knife = 4 };

/// How a weapon aims: not at all (no aim button), by zooming the camera, or by zooming with the
/// weapon model kept in view.
enum class AimType { None = 0, CameraOnly = 1, CameraAndIronsights = 2 };

enum class WeaponClass { Pistol, Smg, Rifle, Sniper, Knife };

/// The skills a weapon can carry; the equipped primary's switch the match skills on.
struct WeaponSkills {
    bool vampireHitSkill = false;
    bool healthRegenerationSkill = false;
    bool criticalStrikeChanceSkill = false;
    bool criticalBulletSkill = false;
    bool armorHitSkill = false;
    bool armorRegenenerationSkill = false;
    bool zoomSkill = false;
    bool headHunterSkill = false;
    bool speedMoveSkill = false;
    bool chargeShotSkill = false;
    bool extraHeathKitSkill = false;
};

/// One weapon as the firing model, the inventory, the weapon screen and the buy menu see it.
struct WeaponStats {
    std::string name;
    std::string sound;  // the shot in the sound library; the class's own when the table names none
    WeaponClass weaponClass = WeaponClass::Pistol;
    FireType fireType = FireType::Pistol;
    AimType aimType = AimType::None;
    float damage = 0;                  // per hit on the torso, before upgrades
    float fireRate = 0;                // seconds between shots
    int capacity = 0;                  // rounds in a clip
    int maxCapacity = 0;               // rounds in the reserve
    float reloadTime = 0;              // seconds
    float deployTime = 0;              // seconds to draw
    float spread = 0;                  // the widest a burst opens up (a shotgun's pellet spread)
    float aimFOV = 60;                 // the camera's field of view while aimed
    float moveSpeed = 9;               // running speed while carried
    int price = 0;                     // cash; 0 for the weapons everyone owns
    int level = 1;                     // player level needed to buy it
    int rentCount = 0;                 // matches one rental grants
    bool sniper = false;               // the automatic trigger charges before it fires
    std::vector<int> upgradeCost;      // price of each upgrade level, 1..levels
    std::vector<int> upgradeChance;    // success chance of each level in percent
    std::vector<float> upgradeDamage;  // damage each level adds
    WeaponSkills skills;
};

/// Damage at an upgrade level: the base plus each of the first `level` upgrade steps, each
/// truncated to a whole number, as the firing model counts it.
int DamageAtLevel(const WeaponStats& weapon, int level);

struct WeaponTable {
    static constexpr int kPistols = 5;
    static constexpr int kWeapons = 21;
    std::vector<WeaponStats> weapons;  // by weapon number, 0..20
    WeaponStats knife;

    /// The weapon with this number; a bad number throws std::out_of_range.
    const WeaponStats& At(int weaponNumber) const;
    /// Primary p is weapon p + 5.
    const WeaponStats& Primary(int primaryIndex) const { return At(primaryIndex + kPistols); }
    /// The weapon of that name, or null.
    const WeaponStats* Find(const std::string& name) const;
};

/// Reads a table from JSON text; `file` names it in errors.
WeaponTable ParseWeaponTable(const std::string& text, const std::string& file);
WeaponTable LoadWeaponTable(const std::string& path);

/// The table that ships with the game (weapons.json in the data root), read on first use.
const WeaponTable& Weapons();

}  // namespace fv

/*
 * Turns the JSON armoury into WeaponStats and stops at the first rule the text breaks.
 * ParseWeaponTable reads the level count, hands each entry to ReadWeapon, and appends a firearm
 * only once its place, class and name have passed; the knife is read last and kept apart.
 * ReadWeapon looks words up in small name lists and spreads a few upgrade numbers over one entry
 * per level, which DamageAtLevel later adds up. The checks lean on Node::Fail not returning, since
 * the code after them uses the value just tested.
 */
#include "game/player/weapon_table.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"

#include <cmath>
#include <stdexcept>

namespace fv {

namespace {

// Takes the first exact match, so case counts: "smg" gives WeaponClass::Smg, "SMG" fails. The
// error text is built from the same list and so names each word allowed. No return follows Fail,
// which must therefore not come back.
template <typename E, size_t N>
E Choice(const content::Node& node, const std::array<std::pair<const char*, E>, N>& names) {
    std::string text = node.Text();
    for (auto& [name, value] : names)
        if (text == name) return value;
    std::string rule = "must be one of";
    for (auto& [name, value] : names) rule += std::string(" \"") + name + "\"";
    node.Fail(rule);
}

constexpr std::array<std::pair<const char*, WeaponClass>, 5> kClasses{{{"pistol", WeaponClass::Pistol},
                                                                       {"smg", WeaponClass::Smg},
                                                                       {"rifle", WeaponClass::Rifle},
                                                                       {"sniper", WeaponClass::Sniper},
                                                                       {"knife", WeaponClass::Knife}}};
const char* ClassShotSound(WeaponClass c) {
    switch (c) {
        case WeaponClass::Pistol: return "shot_pistol";
        case WeaponClass::Smg: return "shot_smg";
        case WeaponClass::Rifle: return "shot_rifle";
        case WeaponClass::Sniper: return "shot_sniper";
        case WeaponClass::Knife: return "knife_swing";
    }
    return "shot_rifle";
}

// The words differ from the enum's names: "auto" is MachineGun and "single" is Pistol, whatever
// the weapon's class, so a rifle may be "single".
constexpr std::array<std::pair<const char*, FireType>, 5> kFireTypes{{{"auto", FireType::MachineGun},
                                                                      {"single", FireType::Pistol},
                                                                      {"shotgun", FireType::Shotgun},
                                                                      {"sniper", FireType::SniperRifle},
                                                                      {"knife", FireType::Knife}}};
constexpr std::array<std::pair<const char*, AimType>, 3> kAimTypes{
    {{"none", AimType::None}, {"camera", AimType::CameraOnly}, {"ironsights", AimType::CameraAndIronsights}}};

// The result points into s, so it holds only while that object stays in place; the list is rebuilt
// on each call for the same reason. The strings are the spelling the table file has to use.
bool* SkillFlag(WeaponSkills& s, const std::string& name) {
    const std::pair<const char*, bool*> flags[] = {
        {"vampireHitSkill", &s.vampireHitSkill},
        {"healthRegenerationSkill", &s.healthRegenerationSkill},
        {"criticalStrikeChanceSkill", &s.criticalStrikeChanceSkill},
        {"criticalBulletSkill", &s.criticalBulletSkill},
        {"armorHitSkill", &s.armorHitSkill},
        {"armorRegenenerationSkill", &s.armorRegenenerationSkill},
        {"zoomSkill", &s.zoomSkill},
        {"headHunterSkill", &s.headHunterSkill},
        {"speedMoveSkill", &s.speedMoveSkill},
        {"chargeShotSkill", &s.chargeShotSkill},
        {"extraHeathKitSkill", &s.extraHeathKitSkill},
    };
    for (auto& [n, flag] : flags)
        if (name == n) return flag;
    return nullptr;
}

WeaponStats ReadWeapon(const content::Node& w, int levels) {
    w.ExpectObject();
    w.Only({"name", "sound", "kind", "fire", "damage", "rate", "clip", "reserve", "reload", "deploy", "spread", "aim",
            "aimFov", "move", "price", "level", "rent", "upgrade", "skills"});
    WeaponStats s;
    s.name = w["name"].Text();
    s.weaponClass = Choice(w["kind"], kClasses);
    // The class must be read before this, as it picks the default sound.
    s.sound = w.Has("sound") ? w["sound"].Text() : ClassShotSound(s.weaponClass);
    s.fireType = Choice(w["fire"], kFireTypes);
    s.aimType = Choice(w["aim"], kAimTypes);
    s.damage = w["damage"].Positive();
    s.fireRate = w["rate"].Positive();
    s.capacity = w["clip"].Integer(1, 1000);
    s.maxCapacity = w["reserve"].Integer(0, 10000);
    s.reloadTime = w["reload"].Positive();
    s.deployTime = w["deploy"].Positive();
    s.spread = w["spread"].AtLeast(0);
    s.aimFOV = w["aimFov"].Integer(5, 90);
    s.moveSpeed = w["move"].Positive();
    s.price = w["price"].Integer(0, 10'000'000);
    s.level = w["level"].Integer(1, 1000);
    s.rentCount = w["rent"].Integer(0, 1000);
    s.sniper = s.weaponClass == WeaponClass::Sniper;

    auto up = w["upgrade"];
    up.ExpectObject();
    up.Only({"damage", "cost", "growth", "chance"});
    float step = up["damage"].AtLeast(0);
    float cost = up["cost"].AtLeast(0);
    float growth = up["growth"].AtLeast(1);
    auto chance = up["chance"];
    chance.ExpectArray();
    if (chance.size() != 2) chance.Fail("must be [first level's chance, last level's chance]");
    int first = chance.At(0).Integer(0, 100), last = chance.At(1).Integer(0, 100);
    if (last > first) chance.Fail("an upgrade must not grow likelier with its level");
    // Entry i belongs to upgrade level i + 1. With cost 100 and growth 1.5 the prices run 100,
    // 150, 225; with 6 levels and chance [90, 40], t runs 0, 0.2 up to 1 and the chances 90, 80,
    // 70, 60, 50, 40. A single level would divide by zero, so t is 0 there and the first chance is
    // used.
    for (int i = 0; i < levels; ++i) {
        float t = levels > 1 ? static_cast<float>(i) / static_cast<float>(levels - 1) : 0;
        s.upgradeDamage.push_back(step);
        s.upgradeCost.push_back(static_cast<int>(std::lround(cost * std::pow(growth, static_cast<float>(i)))));
        s.upgradeChance.push_back(
            static_cast<int>(std::lround(static_cast<float>(first) + t * static_cast<float>(last - first))));
    }
    if (w.Has("skills")) {
        auto skills = w["skills"];
        skills.ExpectArray();
        for (size_t i = 0; i < skills.size(); ++i) {
            auto node = skills.At(i);
            bool* flag = SkillFlag(s.skills, node.Text());
            if (!flag) node.Fail("is not a weapon skill");
            *flag = true;
        }
    }
    // A knife spends nothing, but the firing model still wants a clip above 0 before it strikes.
    if (s.fireType == FireType::Knife && s.weaponClass != WeaponClass::Knife) w["fire"].Fail("only a knife strikes");
    return s;
}

}  // namespace

// Truncates before adding: base 30.9 with steps of 2.6 gives 30 + 2 + 2 = 34 at level 2, not 36. A
// negative level counts as 0, and one past the table as the last.
int DamageAtLevel(const WeaponStats& weapon, int level) {
    int damage = static_cast<int>(weapon.damage);
    int steps = std::min(std::max(level, 0), static_cast<int>(weapon.upgradeDamage.size()));
    for (int i = 0; i < steps; ++i) damage += static_cast<int>(weapon.upgradeDamage[static_cast<size_t>(i)]);
    return damage;
}

// The knife is not in the list, so no number reaches it. Primary goes through here too:
// Primary(15) is weapon 20, Primary(16) throws.
const WeaponStats& WeaponTable::At(int weaponNumber) const {
    if (weaponNumber < 0 || weaponNumber >= static_cast<int>(weapons.size()))
        throw std::out_of_range("no weapon number " + std::to_string(weaponNumber));
    return weapons[static_cast<size_t>(weaponNumber)];
}

// The pointer leads into this table, so it is void once weapons grows or the table goes.
const WeaponStats* WeaponTable::Find(const std::string& name) const {
    for (auto& w : weapons)
        if (w.name == name) return &w;
    return knife.name == name ? &knife : nullptr;
}

WeaponTable ParseWeaponTable(const std::string& text, const std::string& file) {
    auto json = content::ParseJson(text, file);
    content::Node root(json, "", file);
    root.ExpectObject();
    root.Only({"comment", "levels", "weapons", "special"});
    int levels = root["levels"].Integer(1, 100);
    WeaponTable table;
    auto list = root["weapons"];
    list.ExpectArray();
    if (list.size() != WeaponTable::kWeapons)
        list.Fail("must list " + std::to_string(WeaponTable::kWeapons) + " weapons, five pistols first");
    for (size_t i = 0; i < list.size(); ++i) {
        auto node = list.At(i);
        WeaponStats w = ReadWeapon(node, levels);
        bool pistol = w.weaponClass == WeaponClass::Pistol;
        // Tests both directions at once: entry 4 must be a pistol, entry 5 must not.
        if (pistol != (static_cast<int>(i) < WeaponTable::kPistols))
            node["kind"].Fail("the first five weapons are the pistols, and only they");
        if (w.weaponClass == WeaponClass::Knife) node["kind"].Fail("the knife is a special weapon");
        // Compares with the entries already added, so the error falls on the later of two equal
        // names, and this has to come before the push_back.
        if (table.Find(w.name)) node["name"].Fail("is already taken");
        table.weapons.push_back(std::move(w));
    }
    auto special = root["special"];
    special.ExpectArray();
    if (special.size() != 1) special.Fail("must hold the knife alone");
    table.knife = ReadWeapon(special.At(0), levels);
    // Testing the fire word is enough: ReadWeapon refuses "knife" fire for another kind, so the
    // class is then Knife as well.
    if (table.knife.fireType != FireType::Knife) special.At(0)["fire"].Fail("the special weapon must be a knife");
    return table;
}

WeaponTable LoadWeaponTable(const std::string& path) {
    return ParseWeaponTable(content::ReadFile(path), path);
}

const WeaponTable& Weapons() {
    // Built by the first caller, even with several threads asking. If loading throws, nothing is
    // kept and the next call tries again; after a success, a changed file goes unseen until the
    // program restarts.
    static const WeaponTable table = LoadWeaponTable(DataRoot::File("weapons.json"));
    return table;
}

}  // namespace fv

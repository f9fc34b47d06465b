#pragma once
// The campaign's 28 monster kinds and the seven families their bodies come from, read from
// data/campaign/monsters.json. A kind's number is its pool's place in the level's pools and its
// `EnemyType` value; the table must list them in that order, and is checked on load.
#include "engine/base/math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

namespace RilvexAI {
/// The kinds a proximity spawner can ask for, in pool order.
enum class EnemyType {
    Skeleton_0,
    Skeleton_1,
    Skeleton_2,
    Skeleton_Archer_0,
    Skeleton_Archer_1,
    Skeleton_Archer_Boss,
    Minotaur_0,
    Minotaur_1,
    Minotaur_2,
    Minotaur_Boss,
    MagicTortoise_0,
    MagicTortoise_1,
    MagicTortoise_Boss,
    Wolf_0,
    Wolf_1,
    Wolf_Boss,
    Cobra_0,
    Cobra_1,
    Cobra_2,
    Cobra_Boss,
    Manticore_0,
    Manticore_1,
    Bat_0,
    Bat_1,
    Bat_2,
    Bat_Boss,
    BatMelee_0,
    CobraRanger_0
};
}  // namespace RilvexAI

inline constexpr int kEnemyKinds = 28;

struct MonsterHitBoxDef {
    std::string bone;
    int bodyPart = 1;  // head 0 (the weak spot), torso 1, limbs 2
    Vec3 size{0.3f};
    Vec3 centre{0};
};

struct MonsterFamily {
    std::string name;
    std::string model;       // under data/models, without ".json"
    std::string controller;  // an animation controller, "ghoul/ghoul"
    std::string sounds;      // prefix of its "_growl", "_hit", "_attack" and "_death" sounds
    float walkSpeed = 1.5f, runSpeed = 3.5f;
    float radius = 0.4f, height = 1.8f;
    float animSpeed = 1;
    bool flies = false;  // hovers above the nav mesh
    std::vector<MonsterHitBoxDef> hitBoxes;
    /// Parts that fly off at a death and snap back for the next life: pieces of the body by name,
    /// and gear ("Gear_Helmet"), which comes off only a kind that wears it.
    std::vector<std::string> loose;
};

struct MonsterKind {
    int type = 0;
    std::string name;  // "Skeleton_0"
    std::string pool;  // the pool's field name, "skeleton0"
    std::string family;
    std::string variant;  // a colouring of the family's model; empty for its own
    float scale = 1;
    std::vector<std::string> gear;  // the family's "Gear_*" parts this kind wears
    int health = 100;               // at difficulty 0
    int damage = 10;                // one hit, at difficulty 0
    bool ranged = false;
    float range = 2;     // how near it must be to attack
    float interval = 1;  // seconds between attacks
    bool boss = false;
    int poolSize = 4;  // the most a level keeps ready
};

class MonsterKinds {
public:
    std::vector<MonsterKind> kinds;
    std::map<std::string, MonsterFamily, std::less<>> families;

    /// The table of the data folder, loaded once. Throws ContentError on a fault.
    static const MonsterKinds& Get();
    /// Parses and checks a table; `source` names it in errors.
    static MonsterKinds Parse(std::string_view json, std::string_view source);

    const MonsterKind& At(int type) const;  // throws std::out_of_range for a bad number
    const MonsterKind* Find(std::string_view name) const;
    const MonsterFamily& FamilyOf(const MonsterKind& kind) const;
};

/// Weapon damage after the body part: the weak spot takes more, limbs less.
float DamageOnPart(float damage, int bodyPart);

}  // namespace fv

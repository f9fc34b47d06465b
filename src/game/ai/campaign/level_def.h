#pragma once
// A level scene as data/campaign/single<N>.json describes it: its map, its checkpoints in order,
// the monster pools, the proximity spawners and their chains, doors, traps, water and pick-ups.
// Checked on load: an error names the file, the place and the rule broken.
#include "engine/base/math.h"
#include "game/ai/monsters/monster_kinds.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

struct LevelCheckpoint {
    Vec3 at{0};
    float turn = 0;
    bool end = false;  // the scene's end point
};

struct LevelSpawner {
    std::string id;
    Vec3 at{0};
    float proximity = 10;
    std::vector<int> enemy;  // kinds, in spawn order
    int numberToSpawn = 0;
    int repeatTime = 1;
    float minDelay = 0.5f, maxDelay = 1;
    float nextActiveDelay = 5;
    std::vector<Vec3> spawnPoints;
    std::string next;  // the next spawner of the chain, or empty
    int door = -1;     // the door it arms at the chain's end, or -1
};

struct LevelBox {
    Vec3 at{0};
    Vec3 size{1};
    int amount = 0;  // a trap's damage
};

struct LevelPickup {
    std::string kind;  // health, armor, ammo, money
    Vec3 at{0};
    int count = 0;
};

struct LevelDef {
    std::string name;   // the scene's name, "Single0"
    std::string title;  // shown to the player
    std::string map;    // under data/
    std::string music;  // the fight music's sound, faded in while a wave runs; empty: none
    std::array<int, kEnemyKinds> pools{};
    int dropAmmo = 0, dropHealth = 0, dropArmor = 0, dropMoney = 0;
    std::vector<LevelCheckpoint> checkpoints;
    std::vector<LevelSpawner> spawners;
    std::vector<std::string> chains;  // the first spawner of each checkpoint's chain
    std::vector<LevelCheckpoint> doors;
    std::vector<LevelBox> traps;
    std::vector<LevelBox> water;
    std::vector<LevelPickup> pickups;
    std::optional<Vec3> tutorBox;
    std::optional<std::pair<int, Vec3>> hunter;  // the stand-alone monster: its body's kind, where it starts

    const LevelSpawner* FindSpawner(std::string_view id) const;
};

LevelDef ParseLevel(std::string_view json, std::string_view source);
/// data/campaign/single<scene>.json; throws ContentError when missing or faulty.
LevelDef LoadLevel(int scene);

}  // namespace fv

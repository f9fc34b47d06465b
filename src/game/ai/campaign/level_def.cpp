/*
 * Turns a level scene's JSON text into a LevelDef, or fails at the first broken rule it meets, so
 * a caller gets a complete level or none. LoadLevel reads the file and ParseLevel walks it section
 * by section, with small readers for kinds, places, spawners and boxes. Order matters where
 * sections refer to each other: doors come before the spawners that arm them, and links to
 * spawners are checked once the whole spawner list is read.
 */
#include "game/ai/campaign/level_def.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"

namespace fv {

namespace {

using content::Node;

int Kind(const Node& node) {
    const MonsterKind* kind = MonsterKinds::Get().Find(node.Text());
    // Fail must not return here, as the null `kind` would be dereferenced on the next line.
    if (!kind) node.Fail("names no monster kind");
    return kind->type;
}

LevelCheckpoint ReadPlace(const Node& node) {
    node.Only({"at", "turn", "end"});
    return {node["at"].Vector3(), node.Number("turn", 0), node.Bool("end", false)};
}

LevelSpawner ReadSpawner(const Node& node) {
    node.Only({"id", "at", "proximity", "enemy", "numberToSpawn", "repeatTime", "minDelay", "maxDelay",
               "nextActiveDelay", "spawnPoints", "next", "door"});
    LevelSpawner s;
    s.id = node["id"].Text();
    s.at = node["at"].Vector3();
    s.proximity = node["proximity"].Positive();
    Node enemy = node["enemy"];
    enemy.ExpectArray();
    for (size_t i = 0; i < enemy.size(); ++i) s.enemy.push_back(Kind(enemy.At(i)));
    // The list bounds the count, so `enemy` has to be read first: with three kinds listed, 0 to 3
    // are accepted.
    s.numberToSpawn = node["numberToSpawn"].Integer(0, static_cast<int>(s.enemy.size()));
    s.repeatTime = node["repeatTime"].Integer(0, 20);
    s.minDelay = node["minDelay"].AtLeast(0);
    // The lower bound is the delay just read, so the range cannot be inverted: after a minDelay of
    // 2, a maxDelay of 1.5 is refused.
    s.maxDelay = node["maxDelay"].AtLeast(s.minDelay);
    s.nextActiveDelay = node["nextActiveDelay"].AtLeast(0);
    Node points = node["spawnPoints"];
    points.ExpectArray();
    if (points.size() == 0) points.Fail("a spawner needs spawn points");
    for (size_t i = 0; i < points.size(); ++i) s.spawnPoints.push_back(points.At(i).Vector3());
    if (node.Has("next")) s.next = node["next"].Text();
    if (node.Has("door")) s.door = node["door"].Integer(0, 64);
    // The two sides are equal when both or neither are given. With `next` set and `door` at -1 it
    // compares false with true and passes; with neither it compares true with true and fails.
    if (s.next.empty() == (s.door < 0))
        node.Fail("a spawner hands over to a next spawner or arms a door, one of the two");
    return s;
}

// `size` is the caller's default for a box that gives none. A missing `damage` becomes 0, which
// traps refuse and water keeps.
LevelBox ReadBox(const Node& node, Vec3 size) {
    node.Only({"at", "size", "damage"});
    return {node["at"].Vector3(), node.Has("size") ? node["size"].Size3() : size,
            node.Has("damage") ? node["damage"].Integer(1, 100000) : 0};
}

}  // namespace

// The first match wins if an id occurs twice. The pointer aims into `spawners`, so adding to that
// vector can invalidate it.
const LevelSpawner* LevelDef::FindSpawner(std::string_view id) const {
    for (const auto& s : spawners)
        if (s.id == id) return &s;
    return nullptr;
}

LevelDef ParseLevel(std::string_view json, std::string_view source) {
    std::string file(source);
    nlohmann::json doc = content::ParseJson(std::string(json), file);
    Node root(doc, "", file);
    root.Only({"name", "title", "map", "music", "pools", "drops", "checkpoints", "spawners", "chains", "doors", "traps",
               "water", "pickups", "tutorBox", "hunter"});
    LevelDef level;
    level.name = root["name"].Text();
    level.title = root["title"].Text();
    level.map = root["map"].Text();
    if (root.Has("music")) level.music = root["music"].Text();
    Node pools = root["pools"];
    pools.ExpectObject();
    for (const std::string& name : pools.Keys()) {
        const MonsterKind* kind = MonsterKinds::Get().Find(name);
        if (!kind) pools[name].Fail("names no monster kind");
        level.pools[static_cast<size_t>(kind->type)] = pools[name].Integer(0, 64);
    }
    Node drops = root["drops"];
    drops.Only({"ammo", "health", "armor", "money"});
    level.dropAmmo = drops["ammo"].Integer(0, 32);
    level.dropHealth = drops["health"].Integer(0, 32);
    level.dropArmor = drops["armor"].Integer(0, 32);
    level.dropMoney = drops["money"].Integer(0, 32);
    Node checkpoints = root["checkpoints"];
    checkpoints.ExpectArray();
    // Levels start at checkpoint level % 3, so indexes 0 to 2 must exist: level 5 is played in
    // scene 1 from checkpoint 2.
    if (checkpoints.size() < 3) checkpoints.Fail("a level scene has a checkpoint for each of its three levels");
    for (size_t i = 0; i < checkpoints.size(); ++i) level.checkpoints.push_back(ReadPlace(checkpoints.At(i)));
    Node doors = root["doors"];
    doors.ExpectArray();
    for (size_t i = 0; i < doors.size(); ++i) level.doors.push_back(ReadPlace(doors.At(i)));
    Node spawners = root["spawners"];
    spawners.ExpectArray();
    for (size_t i = 0; i < spawners.size(); ++i) {
        LevelSpawner s = ReadSpawner(spawners.At(i));
        // ReadSpawner knows only the fixed limit of 64; the real door count is checked here. With
        // two doors, 0 and 1 pass and 2 fails, while a spawner without a door holds -1 and passes.
        if (s.door >= static_cast<int>(level.doors.size())) spawners.At(i)["door"].Fail("names no door");
        level.spawners.push_back(std::move(s));
    }
    // A second pass, since `next` may name a spawner further down the list. Both lists share one
    // order, so the index also leads back to the JSON node for the error.
    for (size_t i = 0; i < level.spawners.size(); ++i) {
        const auto& s = level.spawners[i];
        if (!s.next.empty() && !level.FindSpawner(s.next)) spawners.At(i)["next"].Fail("names no spawner");
    }
    Node chains = root["chains"];
    chains.ExpectArray();
    for (size_t i = 0; i < chains.size(); ++i) {
        std::string id = chains.At(i).Text();
        if (!level.FindSpawner(id)) chains.At(i).Fail("names no spawner");
        level.chains.push_back(id);
    }
    if (level.chains.size() < 3) chains.Fail("each of the three levels starts a chain");
    Node traps = root["traps"];
    traps.ExpectArray();
    for (size_t i = 0; i < traps.size(); ++i) {
        LevelBox trap = ReadBox(traps.At(i), {1.6f, 0.6f, 1.6f});
        if (trap.amount <= 0) traps.At(i).Fail("a trap needs its damage");
        level.traps.push_back(trap);
    }
    Node water = root["water"];
    water.ExpectArray();
    for (size_t i = 0; i < water.size(); ++i) level.water.push_back(ReadBox(water.At(i), {4, 0.5f, 4}));
    Node pickups = root["pickups"];
    pickups.ExpectArray();
    for (size_t i = 0; i < pickups.size(); ++i) {
        Node p = pickups.At(i);
        p.Only({"kind", "at", "count"});
        LevelPickup pickup{p["kind"].Text(), p["at"].Vector3(), p["count"].Integer(0, 100000)};
        if (pickup.kind != "health" && pickup.kind != "armor" && pickup.kind != "ammo" && pickup.kind != "money")
            p["kind"].Fail("must be health, armor, ammo or money");
        level.pickups.push_back(pickup);
    }
    if (root.Has("tutorBox")) {
        Node box = root["tutorBox"];
        box.Only({"at"});
        level.tutorBox = box["at"].Vector3();
    }
    if (root.Has("hunter")) {
        Node hunter = root["hunter"];
        hunter.Only({"kind", "at"});
        level.hunter = std::pair<int, Vec3>{Kind(hunter["kind"]), hunter["at"].Vector3()};
    }
    return level;
}

LevelDef LoadLevel(int scene) {
    // The path doubles as the source name, so errors point at the file.
    std::string path = DataRoot::File("campaign/single" + std::to_string(scene) + ".json");
    return ParseLevel(content::ReadFile(path), path);
}

}  // namespace fv

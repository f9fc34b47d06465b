/*
 * Turns the monster data into a table that is checked as a whole before anyone sees it, then
 * answers lookups in it. `Get` loads the file on first use and passes its text to `Parse`, which
 * reads the families before the kinds, since a kind is refused when its family is not in the table
 * yet. The readers turn away unknown keys and bad values through the node they came from, so a
 * fault ends the load instead of leaving a half-filled table. A kind's place in the list, its
 * `type` and its place in `kKindNames` are one number, and `At` depends on that.
 */
#include "game/ai/monsters/monster_kinds.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"

#include <memory>
#include <stdexcept>

namespace fv {

namespace {

using content::Node;

/// The kinds' names in pool order: the table must agree with the spawners' numbers.
constexpr const char* kKindNames[kEnemyKinds] = {"Skeleton_0",
                                                 "Skeleton_1",
                                                 "Skeleton_2",
                                                 "Skeleton_Archer_0",
                                                 "Skeleton_Archer_1",
                                                 "Skeleton_Archer_Boss",
                                                 "Minotaur_0",
                                                 "Minotaur_1",
                                                 "Minotaur_2",
                                                 "Minotaur_Boss",
                                                 "MagicTortoise_0",
                                                 "MagicTortoise_1",
                                                 "MagicTortoise_Boss",
                                                 "Wolf_0",
                                                 "Wolf_1",
                                                 "Wolf_Boss",
                                                 "Cobra_0",
                                                 "Cobra_1",
                                                 "Cobra_2",
                                                 "Cobra_Boss",
                                                 "Manticore_0",
                                                 "Manticore_1",
                                                 "Bat_0",
                                                 "Bat_1",
                                                 "Bat_2",
                                                 "Bat_Boss",
                                                 "BatMelee_0",
                                                 "CobraRanger_0"};

// The numbers are the ones `DamageOnPart` switches on. `Fail` throws, so no value is needed after
// it.
int BodyPart(const Node& node) {
    std::string part = node.Text();
    if (part == "head") return 0;
    if (part == "torso") return 1;
    if (part == "limbs") return 2;
    node.Fail("must be head, torso or limbs");
}

// An empty list is accepted, which is how a kind without gear is written.
std::vector<std::string> Texts(const Node& node) {
    node.ExpectArray();
    std::vector<std::string> out;
    out.reserve(out.size() + node.size());
    for (size_t i = 0; i < node.size(); ++i) out.push_back(node.At(i).Text());
    return out;
}

MonsterFamily ReadFamily(const Node& node, const std::string& name) {
    // A misspelt optional key would otherwise go unnoticed and leave its default in force.
    node.Only({"model", "controller", "sounds", "walk", "run", "radius", "height", "hover", "animSpeed", "flies",
               "hitBoxes", "loose"});
    MonsterFamily f;
    f.name = name;
    f.model = node["model"].Text();
    f.controller = node["controller"].Text();
    f.sounds = node["sounds"].Text();
    f.walkSpeed = node["walk"].Positive();
    f.runSpeed = node["run"].Positive();
    f.radius = node["radius"].Positive();
    f.height = node["height"].Positive();
    // Like `flies` and `loose`, this may be left out; the animation then runs at its normal speed.
    f.animSpeed = node.Has("animSpeed") ? node["animSpeed"].Positive() : 1.0f;
    f.flies = node.Bool("flies", false);
    Node boxes = node["hitBoxes"];
    boxes.ExpectArray();
    // Weapons reach a monster through its hit boxes, so a family without them could not be hurt.
    if (boxes.size() == 0) boxes.Fail("a family needs hit boxes");
    bool weakSpot = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
        Node box = boxes.At(i);
        box.ExpectArray();
        // The four entries are read by position, so the count is checked before any of them is
        // touched.
        if (box.size() != 4) box.Fail("must be [bone, head|torso|limbs, [size], [centre]]");
        MonsterHitBoxDef def{box.At(0).Text(), BodyPart(box.At(1)), box.At(2).Size3(), box.At(3).Vector3()};
        // One head box is enough to set this, and further ones do no harm.
        weakSpot = weakSpot || def.bodyPart == 0;
        f.hitBoxes.push_back(def);
    }
    if (!weakSpot) boxes.Fail("one hit box must be the head, the weak spot");
    if (node.Has("loose")) f.loose = Texts(node["loose"]);
    return f;
}

// `type` must be below `kEnemyKinds`, as it indexes `kKindNames` unchecked, and the families of
// `table` must already be filled in.
MonsterKind ReadKind(const Node& node, int type, const MonsterKinds& table) {
    node.Only({"name", "pool", "family", "variant", "scale", "gear", "health", "damage", "attack", "range", "interval",
               "boss", "poolSize"});
    MonsterKind k;
    k.type = type;
    k.name = node["name"].Text();
    // Catches a list that is complete but out of order: entry 3 has to be "Skeleton_Archer_0", or
    // a spawner asking for an archer would get another monster.
    if (k.name != kKindNames[type])
        node["name"].Fail(std::string("kind ") + std::to_string(type) + " must be " + kKindNames[type]);
    k.pool = node["pool"].Text();
    k.family = node["family"].Text();
    if (!table.families.contains(k.family)) node["family"].Fail("names no family");
    // Taken from the raw JSON with just a type test, so that an empty text gets through.
    const nlohmann::json& variant = node["variant"].json();
    if (!variant.is_string()) node["variant"].Fail("must be a text (empty for the family's own colours)");
    k.variant = variant.get<std::string>();
    k.scale = node["scale"].Positive();
    k.gear = Texts(node["gear"]);
    // The upper limit also keeps the difficulty scaling within an int: 1000000 * 170 is 170
    // million.
    k.health = node["health"].Integer(1, 1000000);
    k.damage = node["damage"].Integer(1, 10000);
    std::string attack = node["attack"].Text();
    // Both words are tested, so a typing error is reported rather than quietly read as melee.
    if (attack != "melee" && attack != "ranged") node["attack"].Fail("must be melee or ranged");
    k.ranged = attack == "ranged";
    k.range = node["range"].Positive();
    k.interval = node["interval"].Positive();
    k.boss = node["boss"].Bool();
    // At least one, so no kind is left with an empty pool.
    k.poolSize = node["poolSize"].Integer(1, 64);
    return k;
}

}  // namespace

// `source` is not opened here; it goes into the nodes so that their errors can name the file.
MonsterKinds MonsterKinds::Parse(std::string_view json, std::string_view source) {
    std::string file(source);
    nlohmann::json doc = content::ParseJson(std::string(json), file);
    Node root(doc, "", file);
    root.Only({"about", "families", "kinds"});
    MonsterKinds table;
    Node families = root["families"];
    families.ExpectObject();
    // Must come before the kinds, which look their family up in this map.
    for (const std::string& name : families.Keys()) table.families[name] = ReadFamily(families[name], name);
    Node kinds = root["kinds"];
    kinds.ExpectArray();
    // The exact count keeps every index below inside both the list and `kKindNames`.
    if (kinds.size() != kEnemyKinds) kinds.Fail("must list the 28 kinds in pool order");
    for (int i = 0; i < kEnemyKinds; ++i) table.kinds.push_back(ReadKind(kinds.At(static_cast<size_t>(i)), i, table));
    return table;
}

// If the load throws, `table` stays empty and the next call tries again. Once loaded, the table is
// never replaced, so pointers and references to its kinds stay good until the program ends.
const MonsterKinds& MonsterKinds::Get() {
    static std::unique_ptr<MonsterKinds> table;
    if (!table) {
        std::string path = DataRoot::File("campaign/monsters.json");
        table = std::make_unique<MonsterKinds>(Parse(content::ReadFile(path), path));
    }
    return *table;
}

const MonsterKind& MonsterKinds::At(int type) const {
    // The negative test comes first, because a cast to an unsigned size would turn -1 into a huge
    // index.
    if (type < 0 || type >= static_cast<int>(kinds.size()))
        throw std::out_of_range("no monster kind " + std::to_string(type));
    return kinds[static_cast<size_t>(type)];
}

// The name must match exactly. The result points into `kinds`, so it lasts only as long as that
// vector is left unchanged.
const MonsterKind* MonsterKinds::Find(std::string_view name) const {
    for (const auto& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

const MonsterFamily& MonsterKinds::FamilyOf(const MonsterKind& kind) const {
    auto it = families.find(kind.family);
    // Cannot happen for a kind read into this same table, as `ReadKind` checked its family; it
    // catches a kind made by hand or taken from another table.
    if (it == families.end()) throw std::out_of_range("no monster family " + kind.family);
    return it->second;
}

// A hit of 20 becomes 50 on the head, 20 on the torso and 12 on the limbs. An unknown part counts
// as torso.
float DamageOnPart(float damage, int bodyPart) {
    switch (bodyPart) {
        case 0: return damage * 2.5f;
        case 2: return damage * 0.6f;
        default: return damage;
    }
}

}  // namespace fv

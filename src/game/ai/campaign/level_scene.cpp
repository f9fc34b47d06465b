/*
 * Turns a level definition and its map into a playable scene. BuildLevelScene calls the builders
 * in turn: the map and its nav mesh, the sound and match counters, then checkpoints, pools, doors,
 * spawners, hazards, the hunter, the screens and the object that opens the offline room. The
 * builders share the model cache behind Model and the trigger boxes made by Trigger, and the
 * spawners find their doors by index. Pooled monsters, pooled pick-ups and spawners are created
 * inactive and wait to be switched on, while the small components at the top work once the scene
 * runs.
 */
#include "game/ai/campaign/level_scene.h"

#include "engine/animation/animator.h"
#include "engine/animation/library.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/base/log.h"
#include "engine/content/map.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/templates.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/checkpoints.h"
#include "game/ai/campaign/enemy_pooling.h"
#include "game/ai/campaign/level_def.h"
#include "game/ai/campaign/level_hud.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/level_screens.h"
#include "game/ai/campaign/pickups.h"
#include "game/ai/campaign/spawner_proximity.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/monsters/monster_template.h"
#include "game/ai/monsters/stand_alone_monster.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/room_rules.h"
#include "game/match/room/room_controller.h"
#include "game/match/session/combo_manager.h"
#include "game/match/templates/room_controller_template.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/room_ui.h"
#include "services/rooms/rooms.h"

#include <map>

namespace fv {

namespace {

/// Where the pools keep their monsters and pick-ups while they wait: far below the level.
constexpr Vec3 kStore{0, -50, 0};

/// Pick-ups turn slowly and bob, so they read as things to take.
class PickupSpin : public Component {
public:
    // The child that carries the figure. The trigger sphere sits on the parent, so the bobbing
    // never moves the area in which the pick-up is taken.
    Ref<Transform> model;
    void Update() override {
        if (!model) return;
        float t = Time::time();
        // The height swings between 0.07 and 0.23, once in about 2.5 seconds (2π / 2.5). Position
        // and turn come straight from the clock, not from the last frame, so nothing drifts and
        // the pick-ups move in step.
        model->SetLocalPosition({0, 0.15f + 0.08f * std::sin(t * 2.5f), 0});
        model->SetLocalRotation(Euler({0, t * 70, 0}));
    }
};

/// A spike trap's spikes: they slam up every few seconds, with their sound.
class SpikeCycle : public Component {
public:
    // Only this child moves. The trigger box stays where BuildHazards put it, so the cycle changes
    // look and sound and not the trap's area.
    Ref<Transform> spikes;
    void Start() override { StartRoutine(Cycle(), "Cycle"); }
    Routine Cycle() {
        for (;;) {
            // One round takes 2.4 seconds: 1.6 lowered, then 0.8 raised. The wait comes first, so
            // a trap starts with its spikes down.
            co_await Seconds(1.6f);
            if (spikes) spikes->SetLocalPosition({0, 0.18f, 0});
            // Sent by name to the whole object, where BuildHazards also puts the TrapSound; the
            // message name has to match its method.
            gameObject().SendMessage("PlayTrapSound");
            co_await Seconds(0.8f);
            if (spikes) spikes->SetLocalPosition({0, 0, 0});
        }
    }
};

/// A level always runs under the match controller of its offline room, which brings the soldier
/// in. The menu's join makes both; a level loaded on its own (the driver's `load scene`, one level
/// straight after another) opens that room itself and makes the controller, a frame in, once the
/// menu's own object has gone.
class LevelRoom : public Component {
public:
    // Filled in by BuildLevelScene. It names the map in the room's properties and ends the room's
    // name, as in "OdaSingle0".
    std::string sceneName;
    void Start() override { StartRoutine(Open(), "Open"); }

private:
    Routine Open() {
        co_await NextFrame{};
        // Checked only after the frame's wait, so a controller that came with the menu's join is
        // seen and no second one is made. Without the registered template there is nothing to
        // make.
        if (RoomController::Static || !Templates::Has(kRoomControllerTemplate)) co_return;
        auto& client = rooms::Rooms::client();
        if (!client.InRoom()) {
            // An online connection has to be dropped before the client can go offline, and it gets
            // a frame to do so.
            if (client.IsConnected() && !client.offlineMode()) {
                client.Disconnect();
                co_await NextFrame{};
            }
            // Offline mode may still be set from an earlier level with no connection behind it. It
            // is switched off first, so that the next line switches it on afresh.
            if (client.offlineMode() && !client.IsConnected()) client.SetOfflineMode(false);
            client.SetOfflineMode(true);
            net::RoomOptions options;
            options.props.Set(lobby::kMapName, sceneName);
            options.props.Set(lobby::kGameMode, std::string("Offline"));
            options.props.Set(lobby::kRoundDuration, 60000.0f);
            client.CreateRoom("Oda" + sceneName, options);
            // The room may take some frames to open, so this polls for at most 60 of them and goes
            // on as soon as the client is in. After that it gives up with an error, and the level
            // gets no controller.
            for (int frame = 0; frame < 60 && !client.InRoom(); ++frame) co_await NextFrame{};
            if (!client.InRoom()) {
                log::Error("[Campaign] {} could not open its offline room", sceneName);
                co_return;
            }
        }
        // Reached with a room open in either case: the one the client was already in, or the one
        // just created.
        Object::Instantiate(kRoomControllerTemplate, Vec3(0), Quat(1, 0, 0, 0));
    }
};

}  // namespace

// Every collider box adds 8 corners and 12 triangles, whatever it stands for, so walls and props
// go into the mesh's input as well as floors. The result is false when no mesh came of it; the
// caller logs that and still builds the level.
bool BuildLevelNavMesh(const content::LoadedMap& map) {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    // Each face wound so that its normal points out of the box.
    constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const content::MapCollider& c : map.colliders) {
        // The face table counts corners from 0 within one box, so each box's indices are shifted
        // by the vertices already there: the third box starts at 16.
        int base = static_cast<int>(vertices.size());
        Vec3 h = c.size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the sides: 4 for x, 2 for y, 1 for z. Corner 5 is +x, -y, +z, and
            // the face {2, 3, 7, 6}, whose corners all have bit 2, is the top. The corner is
            // turned about the box's centre before it is moved there, so the order of the terms
            // matters for rotated boxes.
            Vec3 corner((i & 4) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 1) ? h.z : -h.z);
            vertices.push_back(c.centre + c.rotation * corner);
        }
        for (const auto& f : kFaces) {
            // Splits the quad along the diagonal from its first to its third corner, keeping the
            // winding in both halves: the top becomes 2, 3, 7 and 2, 7, 6.
            for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(base + t);
        }
    }
    return NavMesh::BuildFromTriangles(vertices, indices);
}

namespace {

content::ModelLibrary& Library() {
    // Made on first use and kept for the whole run, so the data folder is asked for only when a
    // level needs it, and later levels reuse the same library.
    static content::ModelLibrary library(DataRoot::File("models"));
    return library;
}

Ref<Object> Model(const std::string& path, Transform* parent, const std::string& variant = {}) {
    // Built models outlive the scene; a second crate or monster of the same look only spawns from
    // the entry. A map keeps its entries in place as it grows.
    static std::map<std::string, content::BuiltModel> built;
    // The variant is part of the key because it changes the palette:
    // "campaign/checkpoint_pad@finish" and "campaign/checkpoint_pad@" are two separate builds of
    // one model.
    std::string key = path + "@" + variant;
    auto it = built.find(key);
    if (it == built.end()) {
        const content::Model& model = Library().Get(path);
        it = built
                 .emplace(key, content::BuildModel(model, variant.empty() ? content::Palette{}
                                                                          : content::VariantPalette(model, variant)))
                 .first;
    }
    return content::SpawnModel(it->second, parent);
}

ClipRef Sound(const char* name) {
    // A clip that doesn't exist gives null, so Find is not asked for it; callers that put clips in
    // a list test for null first.
    return AudioClip::Exists(name) ? AudioClip::Find(name) : nullptr;
}

/// A trigger on the layer rays skip, so a soldier's shots pass through it.
Ref<Object> Trigger(const std::string& name, Vec3 at, Vec3 size, Vec3 centre) {
    auto o = Object::Create(name);
    o->transform().SetPosition(at);
    o->SetLayer(layers::kIgnoreRaycast);
    o->AddWith<BoxCollider>([&](BoxCollider& b) {
        b.SetSize(size);
        // Size and centre are in the object's own space. A box 3 high centred at 1.5 stands on the
        // object's position instead of being half sunk in the ground, and it turns with the
        // object.
        b.SetCenter(centre);
        b.SetTrigger(true);
    });
    return o;
}

struct PickupLook {
    const char* model;
    float radius;
};

PickupLook LookOf(const std::string& kind) {
    if (kind == "health") return {"campaign/health_box", 0.6f};
    if (kind == "armor") return {"campaign/armor_box", 0.6f};
    if (kind == "ammo") return {"campaign/ammo_box", 0.6f};
    if (kind == "money") return {"campaign/money_box", 0.6f};
    if (kind == "moneyBag") return {"campaign/money_bag", 0.8f};
    // The fallback: "healthKit" ends here, as does any kind not named above.
    return {"campaign/health_kit", 0.8f};
}

/// A pick-up of `kind`; `active` false keeps it in its pool.
Ref<Object> Pickup(const std::string& kind, Vec3 at, int count, bool active) {
    auto o = Object::Create("Pickup " + kind);
    // Switched off before any component is added, so a pooled pick-up does not start working while
    // it is being put together.
    if (!active) o->SetActive(false);
    o->transform().SetPosition(at);
    o->SetLayer(layers::kIgnoreRaycast);
    PickupLook look = LookOf(kind);
    // A holder of its own under the root, because PickupSpin overwrites the local position and
    // rotation of what it moves; the root keeps the place in the level.
    auto holder = Object::Create("Model", &o->transform());
    Model(look.model, &holder->transform());
    o->AddWith<SphereCollider>([&](SphereCollider& s) {
        s.SetRadius(look.radius);
        s.SetCenter({0, 0.4f, 0});
        s.SetTrigger(true);
    });
    o->AddWith<PickupSpin>([&](PickupSpin& p) { p.model = Ref<Transform>(&holder->transform()); });
    o->AddWith<CollectAmmo>([&](CollectAmmo& c) {
        // The kind's text becomes one flag out of six. The strings have to match those in the
        // level data and in BuildPools letter for letter, since a kind that matches none sets no
        // flag.
        c.health = kind == "health";
        c.armor = kind == "armor";
        c.ammo = kind == "ammo";
        c.money = kind == "money";
        c.healthKitVideo = kind == "healthKit";
        c.moneyBagVideo = kind == "moneyBag";
        c.count = count;
        c.parent = o;
    });
    return o;
}

void BuildPools(const LevelDef& level) {
    auto& pooling = Object::Create("Enemy_Pooling")->Add<Enemy_Pooling>();
    const MonsterKinds& kinds = MonsterKinds::Get();
    for (int k = 0; k < kEnemyKinds; ++k) {
        const MonsterKind& kind = kinds.At(k);
        // Pool k holds monsters of kind k, so the order of the level's pool sizes, the kinds and
        // pooling.pools must agree. A size of 0 leaves that pool empty.
        for (int i = 0; i < level.pools[static_cast<size_t>(k)]; ++i) {
            auto monster = Object::Create(kind.name);
            monster->SetActive(false);  // it wakes when its pool first lets it out
            monster->transform().SetPosition(kStore);
            BuildMonster(*monster, kind);
            pooling.pools[static_cast<size_t>(k)].push_back(monster);
        }
    }
    auto& drops = Object::Create("ProbsPoolManager")->Add<ProbsPoolManager>();
    // `n` is how many to make and `count` what each one gives: dropHealth boxes of 150 health, for
    // example.
    auto fill = [](std::vector<Ref<Object>>& pool, const char* kind, int n, int count) {
        for (int i = 0; i < n; ++i) pool.push_back(Pickup(kind, kStore, count, false));
    };
    fill(drops.ammoBoxs, "ammo", level.dropAmmo, 0);
    fill(drops.healtBoxs, "health", level.dropHealth, 150);
    fill(drops.armorBoxs, "armor", level.dropArmor, 50);
    fill(drops.moneyBoxs, "money", level.dropMoney, 25);
    // These two exist once per level, so each drop uses the same object again instead of taking
    // one from a list.
    drops.moneyBags = Pickup("moneyBag", kStore, 0, false);
    drops.healthKit = Pickup("healthKit", kStore, 0, false);
}

// The returned list keeps the order of level.doors, because a spawner names its door by its index
// there.
std::vector<Ref<DoorManager>> BuildDoors(const LevelDef& level) {
    std::vector<Ref<DoorManager>> doors;
    for (size_t i = 0; i < level.doors.size(); ++i) {
        const LevelCheckpoint& place = level.doors[i];
        // The trigger reaches from the doorway 3 units back along the door's local -z and spans
        // its full width of 4, so it lies on one side only.
        auto door = Trigger("Door" + std::to_string(i), place.at, {4, 3, 3}, {0, 1.5f, -1.5f});
        door->transform().SetRotation(Euler({0, place.turn, 0}));
        // The leaf hangs on the left post and swings away from the player.
        auto leaf = Object::Create("Leaf", &door->transform());
        // The leaf's origin is the hinge. Placed at x = -2 with its box centred at x = 2, the
        // closed leaf covers -2 to 2, and turning it swings it about the post.
        leaf->transform().SetLocalPosition({-2, 0, 0});
        Model("campaign/gate_leaf", &leaf->transform());
        leaf->SetTag(tags::kWood);
        leaf->AddWith<BoxCollider>([](BoxCollider& b) {
            b.SetSize({4, 4.1f, 0.25f});
            b.SetCenter({2, 2.05f, 0});
        });
        auto& audio = door->AddWith<AudioSource>([](AudioSource& a) {
            a.clip = Sound("door_open");
            a.spatialBlend = 1;
            a.minDistance = 6;
        });
        auto& manager = door->AddWith<DoorManager>([&](DoorManager& d) {
            d.leaf = Ref<Transform>(&leaf->transform());
            d.audio = Ref<AudioSource>(&audio);
            // The door's own trigger box, not the solid box on the leaf.
            d.collider = door->Get<Collider>();
        });
        // Called once the leaf is handed over, so that the door begins shut.
        manager.Close();
        doors.push_back(Ref<DoorManager>(&manager));
    }
    return doors;
}

void BuildSpawners(const LevelDef& level, const std::vector<Ref<DoorManager>>& doors) {
    auto& manager = Object::Create("MonsterSpawnerManager")->Add<MonsterSpawnerManager>();
    auto pointsRoot = Object::Create("SpawnPoints");
    // Finds a spawner by its id for the links made below, so ids must be unique within a level: a
    // repeated one would replace the earlier entry.
    std::map<std::string, std::pair<Ref<Object>, RilvexAI::SpawnerProximity*>> made;
    for (const LevelSpawner& def : level.spawners) {
        auto o = Object::Create("Spawner " + def.id);
        // Spawners sleep from the start, before they get their component; the manager and the
        // `nextToActive` links give the means to wake them in order.
        o->SetActive(false);
        o->transform().SetPosition(def.at);
        auto& spawner = o->AddWith<RilvexAI::SpawnerProximity>([&](RilvexAI::SpawnerProximity& s) {
            // The level data holds plain numbers, which must follow the order of EnemyType.
            for (int k : def.enemy) s.enemy.push_back(static_cast<RilvexAI::EnemyType>(k));
            s.numberToSpawn = def.numberToSpawn;
            s.repeatTime = def.repeatTime;
            s.proximity = def.proximity;
            s.minDelay = def.minDelay;
            s.maxDelay = def.maxDelay;
            s.nextActiveDelay = def.nextActiveDelay;
            s.isDoor = def.door >= 0;
            // A negative door means none. Any other value must be a valid index into the list
            // BuildDoors returned, as it is not checked here.
            if (s.isDoor) s.doorScript = doors[static_cast<size_t>(def.door)];
        });
        for (size_t i = 0; i < def.spawnPoints.size(); ++i) {
            // The points hang under a root of their own and not under the spawner, which is
            // inactive at first and would take its children with it.
            auto point = Object::Create(def.id + " point " + std::to_string(i), &pointsRoot->transform());
            point->transform().SetPosition(def.spawnPoints[i]);
            spawner.spawnPoints.push_back(Ref<Transform>(&point->transform()));
        }
        made[def.id] = {o, &spawner};
        manager.allSpawners.push_back(o);
    }
    // A second pass, because a spawner may name one that comes later in the list: if "a" leads to
    // "b", "b" must already have been made.
    for (const LevelSpawner& def : level.spawners)
        if (!def.next.empty()) made[def.id].second->nextToActive = made[def.next].first;
    // Only the spawners listed in `chains` go here, while allSpawners above holds every one.
    for (const std::string& id : level.chains) manager.spawners.push_back(made[id].first);
    manager.doors = doors;
}

void BuildCheckpoints(const LevelDef& level) {
    auto& manager = Object::Create("CheckpointManager")->Add<CheckpointManager>();
    for (size_t i = 0; i < level.checkpoints.size(); ++i) {
        const LevelCheckpoint& place = level.checkpoints[i];
        auto o = Trigger("Checkpoint" + std::to_string(i), place.at, {3, 3, 3}, {0, 1.5f, 0});
        o->transform().SetRotation(Euler({0, place.turn, 0}));
        // The first child is the marker, which goes when the checkpoint is the one in use.
        auto marker = Object::Create("Marker", &o->transform());
        Model("campaign/checkpoint_pad", &marker->transform(), place.end ? "finish" : "");
        o->AddWith<Checkpoint>([&](Checkpoint& c) {
            // The id is the index in level.checkpoints and, since each is pushed in the same turn,
            // also the index in manager.checkpoints. Keep the two in step.
            c.checkpointID = static_cast<int>(i);
            c.endGamePoint = place.end;
        });
        manager.checkpoints.push_back(Ref<Transform>(&o->transform()));
    }
}

void BuildHazards(const LevelDef& level) {
    for (const LevelBox& trap : level.traps) {
        auto o = Trigger("Trap", trap.at, trap.size, {0, trap.size.y / 2, 0});
        o->AddWith<Trap>([&](Trap& t) { t.trapDamage = trap.amount; });
        // Only a trap of at most 2 by 2 gets the spike model, its sound and its cycle. A 6 by 2
        // strip stays a bare trigger that shows nothing of its own.
        if (trap.size.x <= 2 && trap.size.z <= 2) {
            auto spikes = Object::Create("Spikes", &o->transform());
            Model("campaign/spike_trap", &spikes->transform());
            auto& audio = o->AddWith<AudioSource>([](AudioSource& a) {
                a.clip = Sound("trap_slam");
                a.spatialBlend = 1;
                a.minDistance = 2;
                a.priority = 160;
            });
            o->AddWith<TrapSound>([&](TrapSound& s) { s.audioSource = Ref<AudioSource>(&audio); });
            o->AddWith<SpikeCycle>([&](SpikeCycle& c) { c.spikes = Ref<Transform>(&spikes->transform()); });
        }
    }
    for (const LevelBox& water : level.water)
        Trigger("Water", water.at, water.size, {0, water.size.y / 2, 0})->Add<Water>();
    for (const LevelPickup& p : level.pickups) Pickup(p.kind, p.at, p.count, true);
    // The tutorial box appears only while the saved level is 0, which is also what a save without
    // that entry yields.
    if (level.tutorBox && SaveManager::GetInt(campaign::keys::kSingleLevelCurrent, 0) == 0) {
        auto box = Trigger("TutorBox", *level.tutorBox, {5, 3, 2}, {0, 1.5f, 0});
        box->AddWith<TutorBox>([&](TutorBox& t) { t.boxColider = box->Get<Collider>(); });
    }
}

/// A hunter's motions follow its own speed (the animator's "velocity"): the family's "hunter"
/// controller, or its usual one where its motions have none.
ControllerPtr HunterController(const MonsterFamily& family) {
    // Keeps the family's part before the slash: "walker/base" becomes "walker/hunter". A name
    // without a slash is kept whole, as find's npos takes the full string.
    std::string hunter = family.controller.substr(0, family.controller.find('/')) + "/hunter";
    try {
        return AnimationLibrary::GetController(hunter);
    } catch (const std::out_of_range&) {
        return AnimationLibrary::GetController(family.controller);
    }
}

/// The stand-alone hunter: a body of one kind with the chasing brain of its own, no pool. It
/// learns of the player when the soldier comes in.
void BuildHunter(const LevelDef& level) {
    if (!level.hunter) return;
    const MonsterKind& kind = MonsterKinds::Get().At(level.hunter->first);
    const MonsterFamily& family = MonsterKinds::Get().FamilyOf(kind);
    auto root = Object::Create("Hunter");
    root->transform().SetPosition(level.hunter->second);
    auto figure = Model(family.model, &root->transform(), kind.variant);
    for (auto& t : figure->GetAllInChildren<Transform>(true))
        if (t->gameObject().name().rfind("Gear_", 0) == 0) t->gameObject().SetActive(false);
    // The eyes sit at 85 percent of the family's height and slightly forward, at 1.7 for a body 2
    // high. Their body is kinematic and without gravity, so it follows the root instead of
    // falling.
    auto eyes = Object::Create("eyes", &root->transform());
    eyes->transform().SetLocalPosition({0, family.height * 0.85f, 0.3f});
    eyes->SetLayer(layers::kIgnoreRaycast);
    eyes->AddWith<SphereCollider>([](SphereCollider& s) {
        s.SetRadius(0.2f);
        s.SetTrigger(true);
    });
    eyes->AddWith<Rigidbody>([](Rigidbody& b) {
        b.SetIsKinematic(true);
        b.SetUseGravity(false);
    });
    root->AddWith<NavMeshAgent>([&](NavMeshAgent& a) {
        a.radius = family.radius;
        a.height = family.height;
        a.stoppingDistance = 1.5f;
    });
    root->AddWith<Animator>([&](Animator& a) { a.controller = HunterController(family); });
    auto& growl = root->AddWith<AudioSource>([&](AudioSource& a) {
        a.clip = Sound((family.sounds + "_growl").c_str());
        a.spatialBlend = 1;
        a.minDistance = 4;
    });
    // Added last, when the agent, the animator, the eyes and the growl it works with are in place.
    root->AddWith<Monster>([&](Monster& m) {
        m.eyes = Ref<Transform>(&eyes->transform());
        m.growl = Ref<AudioSource>(&growl);
        m.regularSpeed = family.walkSpeed;
        m.runSpeed = family.runSpeed;
        m.maxNavDistance = 25;
        m.alertless = 20;
        for (const char* step : {"step_concrete", "step_concrete"})
            if (auto clip = Sound(step)) m.footSounds.push_back(clip);
    });
}

}  // namespace

void BuildLevelScene(SceneBuild&, int scene) {
    LevelDef level = LoadLevel(scene);
    auto map = content::LoadMap(DataRoot::File(level.map), Library());
    auto loaded = content::BuildMap(map, Library());
    if (!BuildLevelNavMesh(loaded)) log::Error("[Campaign] {} has no walkable ground", level.name);

    // These settings are static and survive a change of scene, so each level sets them again; a
    // menu left open or another mode would otherwise carry over.
    GameSettings::menuOpened = false;
    GameSettings::switchWeaponIndex = 1;
    GameSettings::currentGameMode = "Offline";
    SoundController& sound = SoundController::Furnish(*Object::Create("SoundController"));
    if (!level.music.empty()) {
        // The fight music runs silent from the start; the waves fade it in and their doors out.
        sound.backgroundGameEnd->clip = AudioClip::Find(level.music);
        sound.backgroundGameEnd->volume = 0;
        sound.backgroundGameEnd->Play();
    }
    // The match's counters: the level's cash, experience and deaths, and the round's kills.
    Object::Create("MatchSession")->Add<MatchSession>();
    Object::Create("RewardSystem")->Add<RewardSystem>();

    BuildCheckpoints(level);
    // A static too: it would still refer to the last level's object, so it is given a new one
    // before the pools build their monsters.
    RilvexAI::Enemy_Dismemberment::looseParts = Ref<Transform>(&Object::Create("Loose parts")->transform());
    BuildPools(level);
    // Doors come before spawners, which take references to them.
    auto doors = BuildDoors(level);
    BuildSpawners(level, doors);
    BuildHazards(level);

    Object::Create("RoomUI")->Add<RoomUI>();
    BuildHunter(level);
    int current = SaveManager::GetInt(campaign::keys::kSingleLevelCurrent, 0);

    BuildSingleLevelHud("campaign.scene" + std::to_string(scene), current);
    Object::Create("LevelRoom")->AddWith<LevelRoom>([&](LevelRoom& r) {
        // Turns the scene's number into that of its first level: with three levels to a scene,
        // scene 2 starts at level 6.
        r.sceneName = campaign::LevelSceneName(scene * campaign::LEVELS_PER_SCENE);
    });
}

void RegisterLevelScenes() {
    RegisterMonsterTemplates();
    // The scenes take indices in a row, 40 to 48 for nine scenes, and the bestiary the next one.
    // The builder runs after this loop has ended, so it captures `s` by value.
    for (int s = 0; s < campaign::TOTAL_SCENES; ++s)
        Scenes::Register(kFirstLevelSceneIndex + s, campaign::LevelSceneName(s * campaign::LEVELS_PER_SCENE),
                         [s](SceneBuild& build) { BuildLevelScene(build, s); });
    RegisterBestiaryScene(kFirstLevelSceneIndex + campaign::TOTAL_SCENES);
}

}  // namespace fv

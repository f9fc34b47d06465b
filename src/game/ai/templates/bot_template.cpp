/*
 * Assembles a complete bot soldier in code and registers it as two templates, one for each side.
 * The root carries the logic, health and navigation, while its Body child holds the figure,
 * animator, ragdoll and hit boxes, with the weapons hanging from the hand. Parts are linked by
 * references as they are added, so each has to exist before the one that points to it. Bones are
 * found by name, and most uses of them tolerate a figure that lacks one.
 */
#include "game/ai/templates/bot_template.h"

#include "engine/animation/animator.h"
#include "engine/animation/library.h"
#include "engine/animation/ragdoll.h"
#include "engine/audio/source.h"
#include "engine/content/model.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/os/folders.h"
#include "engine/particles/effect.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/ragdoll_bodies.h"
#include "engine/render/label.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "game/ai/bot_ids.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_detection.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_navigation.h"
#include "game/ai/enemy_presentation.h"
#include "game/ai/enemy_reset.h"
#include "game/ai/mob.h"
#include "game/match/player_network_info.h"
#include "game/player/hit_box.h"
#include "game/player/templates/figure_parts.h"
#include "game/player/templates/soldier_dress.h"
#include "game/player/weapon_table.h"
#include "services/rooms/net_view.h"

namespace fv {

using namespace RilvexAI;

namespace {

/// The primary weapons' models, by the bots' weapon index (the weapon number less 5).
constexpr const char* kPrimaryModels[] = {"mac10", "tmp",   "mp5", "ump",  "p90",   "famas", "galil", "ak47",
                                          "m4a1",  "sg552", "aug", "m249", "scout", "g3",    "sg550", "awp"};

using figure::Find;
using figure::ShotSound;
using figure::Sound;

/// A flat card of `w` by `h` facing +z, its picture the right way round to an eye in front of it.
std::shared_ptr<Mesh> Card(float w, float h) {
    // Two triangles with six unshared corners, centred on the origin: 0.3 by 0.2 spans -0.15 to
    // 0.15 and -0.1 to 0.1. The first texture coordinate falls from 1 to 0 as x rises and the
    // second is 0 at the top edge; turning either round would flip the picture.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "card";
    Vec3 n{0, 0, 1};
    MeshVertex a{{-w / 2, -h / 2, 0}, n, {1, 1}}, b{{w / 2, -h / 2, 0}, n, {0, 1}};
    MeshVertex c{{w / 2, h / 2, 0}, n, {0, 0}}, d{{-w / 2, h / 2, 0}, n, {1, 0}};
    mesh->vertices = {a, b, c, a, c, d};
    mesh->indices = {0, 1, 2, 3, 4, 5};
    return mesh;
}

/// The country's flag over a bot's name, on a dark edge; its picture is set with the bot's country.
Ref<MeshRenderer> AddFlagCard(Transform& label) {
    // The meshes are shared by all bots, but each card gets a material of its own, so setting one
    // bot's flag leaves the others alone. The edge is 0.04 larger both ways, which leaves a rim of
    // 0.02 on each side.
    static const auto flagMesh = Card(0.3f, 0.2f), edgeMesh = Card(0.34f, 0.24f);
    auto card = [](Object& o, const std::shared_ptr<Mesh>& mesh, Color colour) -> MeshRenderer& {
        auto material = std::make_shared<Material>(o.name());
        material->unlit = true;
        material->doubleSided = true;
        material->SetColor(colour);
        return o.AddWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = mesh;
            r.materials = {material};
            r.castShadows = false;
        });
    };
    auto flag = Object::Create("Flag", &label);
    flag->transform().SetLocalPosition({0, 0.3f, 0});
    auto edge = Object::Create("FlagEdge", &flag->transform());
    // Set slightly behind the flag, since two cards in the same plane would flicker through each
    // other.
    edge->transform().SetLocalPosition({0, 0, -0.01f});
    card(*edge, edgeMesh, {0.05f, 0.05f, 0.07f, 1});
    return Ref<MeshRenderer>(&card(*flag, flagMesh, {1, 1, 1, 1}));
}

// The box hangs on a child of the bone, so it follows the animation and has its own tag; size and
// centre are in the bone's space. Without the bone an empty reference comes back, which BuildBot's
// `keep` drops.
Ref<Collider> AddHitBox(Transform* bone, int multiplier, Vec3 size, Vec3 center) {
    if (!bone) return {};
    auto box = Object::Create(bone->gameObject().name() + " hit", bone);
    box->SetTag(tags::kHitBox);
    auto& c = box->AddWith<BoxCollider>([&](BoxCollider& b) {
        b.SetSize(size);
        b.SetCenter(center);
    });
    box->AddWith<Enemy_TakeDamage>([&](Enemy_TakeDamage& t) { t.damageMultiplier = multiplier; });
    return Ref<Collider>(&c);
}

// Order matters here: the figure is spawned before its bones are looked up, and the weapons, boxes
// and glow exist before the components that receive them.
void BuildBot(Object& root, int team) {
    root.SetTag(tags::kPlayer);
    root.SetLayer(layers::kIgnoreRaycast);  // rays pass the capsule and find the hit boxes
    auto& view = root.Add<rooms::NetView>();
    root.AddWith<CapsuleCollider>([](CapsuleCollider& c) {
        c.SetCenter({0, 0.9f, 0});
        c.SetHeight(1.8f);
        c.SetRadius(0.35f);
    });
    auto& agent = root.AddWith<NavMeshAgent>([](NavMeshAgent& a) {
        a.radius = 0.4f;
        a.height = 1.8f;
        a.speed = 4;
        a.acceleration = 12;
        a.angularSpeed = 360;
        a.obstacleAvoidanceType = ObstacleAvoidanceType::MediumQuality;
    });
    // The agent starts disabled, as do detection and the four navigation components further down,
    // so a new bot does not move or look around until they are enabled.
    agent.SetEnabled(false);
    root.AddWith<Enemy_Master>([&](Enemy_Master& m) {
        m.networked = true;
        m.pv = Ref<rooms::NetView>(&view);
    });
    root.AddWith<PlayerNetworkInfo>([&](PlayerNetworkInfo& i) { i.teamID = team; });

    auto body = Object::Create("Body", &root.transform());
    auto& sound = body->AddWith<AudioSource>([](AudioSource& a) { a.spatialBlend = 1; });
    // Team 1 gets the soldier's figure; any other team gets the rebel's.
    auto figure = content::SpawnModel(BuiltModelFile(team == 1 ? "figures/soldier.json" : "figures/soldier_rebel.json"),
                                      &body->transform(), "figure");
    auto& animator =
        body->AddWith<Animator>([](Animator& a) { a.controller = AnimationLibrary::GetController("soldier/bot"); });
    Transform& f = body->transform();
    std::vector<Ref<Collider>> boxes;
    auto keep = [&](const Ref<Collider>& c) {
        if (c) boxes.push_back(c);
    };
    // The head doubles the damage and the other boxes count it once. A complete figure yields ten
    // boxes.
    keep(AddHitBox(Find(f, "Chest"), 1, {0.5f, 0.55f, 0.3f}, {0, 0.25f, 0}));
    keep(AddHitBox(Find(f, "Head"), 2, {0.28f, 0.3f, 0.3f}, {0, 0.12f, 0}));
    // The offsets run down the limb from its joint: a leg box 0.45 high centred at -0.2 reaches
    // from 0.025 above the joint to 0.425 below it.
    for (const char* limb : {"RightUpperLeg", "LeftUpperLeg", "RightLowerLeg", "LeftLowerLeg"})
        keep(AddHitBox(Find(f, limb), 1, {0.18f, 0.45f, 0.18f}, {0, -0.2f, 0}));
    for (const char* limb : {"RightUpperArm", "LeftUpperArm", "RightLowerArm", "LeftLowerArm"})
        keep(AddHitBox(Find(f, limb), 1, {0.12f, 0.3f, 0.12f}, {0, -0.13f, 0}));
    // The limbs' bodies share the capsule's layer, so rays that skip that layer do not stop at
    // them before reaching a hit box.
    auto limbs = MakeRagdollLimbs(*body, HumanoidRagdoll(), layers::kIgnoreRaycast);
    auto& ragdoll = body->AddWith<Ragdoll>([&](Ragdoll& r) { r.limbs = limbs; });
    body->AddWith<Enemy_Animation>([&](Enemy_Animation& a) {
        a.myAnimator = Ref<Animator>(&animator);
        a.isRagdollActive = true;
    });
    body->AddWith<Enemy_RagdollActivation>([&](Enemy_RagdollActivation& r) { r.ragdoll = Ref<Ragdoll>(&ragdoll); });

    // The weapons in the hand, each with its muzzle and its shot; the chosen one is shown.
    Transform* hand = Find(f, "grip_r");
    // Without a grip the weapons hang from the hand bone, and without that from the body itself,
    // so `hand` is never null below.
    if (!hand) hand = Find(f, "RightHand");
    if (!hand) hand = &f;
    // One emitter serves all the weapons, which is why it hangs on the hand and not on any of
    // them.
    auto emitter = Object::Create("Muzzle", hand);
    emitter->transform().SetLocalPosition({0, 0.05f, 0.6f});
    const WeaponTable& table = Weapons();
    std::vector<Ref<Object>> weapons;
    for (int i = 0; i < static_cast<int>(std::size(kPrimaryModels)); ++i) {
        // Bot index 0 is weapon number 5 and index 15 is number 20. The table therefore has to
        // hold those numbers in the same order as kPrimaryModels, or stats and model would belong
        // to different weapons.
        const WeaponStats& stats = table.At(i + 5);
        auto w = Object::Create(stats.name, hand);
        std::string model = std::string("weapons/") + kPrimaryModels[i] + ".json";
        auto flash = Object::Create("Flash", &w->transform());
        flash->transform().SetLocalPosition({0, 0.05f, 0.65f});
        figure::AddMuzzleLight(*flash);
        flash->SetActive(false);
        w->AddWith<Enemy_Weapon>([&](Enemy_Weapon& e) {
            // The model is loaded only when furnish is called, which spares each bot the fifteen
            // it does not hold at first. The path is captured by value because the loop's string
            // is gone by then.
            e.furnish = [model](Object& holder) { content::SpawnModel(BuiltModelFile(model), &holder.transform()); };
            e.muzzleFlash = flash;
            e.fireSound = ShotSound(stats);
            e.damage = BotWeaponDamage(stats);
            // A capacity of 100 becomes a clip of 30, while one of 10 stays as it is.
            e.bulletClip = std::min(stats.capacity, 30);
            e.attackRate = BotAttackRate(stats);
        });
        w->SetActive(false);
        // Position in this list is the bot's weapon index, so every weapon is added, hidden or
        // not.
        weapons.push_back(w);
    }
    // The rifle a bot holds before its own is chosen.
    weapons[7]->SetActive(true);
    // Furnished at once because this weapon is visible from the start. Its furnish is then
    // cleared, since calling it again would hang a second model on the holder; code that calls
    // furnish has to test it first.
    weapons[7]->Get<Enemy_Weapon>()->furnish(*weapons[7]);
    weapons[7]->Get<Enemy_Weapon>()->furnish = nullptr;

    auto label = Object::Create("NameLabel", &root.transform());
    label->transform().SetLocalPosition({0, 2.25f, 0});
    auto& text = label->AddWith<WorldLabel>([](WorldLabel& l) {
        l.height = 0.22f;
        l.color = {0, 1, 0, 1};
    });
    auto flag = AddFlagCard(label->transform());
    // Hides the flag as well, which is a child of the label.
    label->SetActive(false);

    // Current and maximum health are set together, so the bot starts at full health.
    root.AddWith<Enemy_Health>([](Enemy_Health& h) { h.maxHealth = h.enemyHealth = 1000; });
    // Heavy, fast bodies that strike it hurt it.
    auto field = Object::Create("ImpactField", &root.transform());
    field->SetLayer(layers::kIgnoreRaycast);
    field->AddWith<CapsuleCollider>([](CapsuleCollider& c) {
        c.SetCenter({0, 0.9f, 0});
        c.SetHeight(1.8f);
        // Wider than the body's capsule by 0.1, so a flying body enters this trigger before the
        // solid capsule stops it.
        c.SetRadius(0.45f);
        c.SetTrigger(true);
    });
    field->Add<Enemy_CollisionField>();
    // The glow of a fresh life, at the feet.
    auto glow = Object::Create("SpawnEffect", &root.transform());
    auto& glowSystem =
        glow->AddWith<ParticleSystem>([](ParticleSystem& p) { p.effect = ParticleEffects::Find("spawn_glow"); });
    // Inactive from the start; Enemy_Reset receives both the object and its particle system below.
    glow->SetActive(false);
    root.AddWith<Enemy_Reset>([&](Enemy_Reset& r) {
        r.hitBox = boxes;
        r.characterMesh = figure;
        r.spawnEffectGO = glow;
        r.spawnEffectParticle = Ref<ParticleSystem>(&glowSystem);
    });
    // A figure without a head leaves the reference empty instead of stopping the build; the chest
    // is treated the same way below.
    Transform* head = Find(f, "Head");
    auto& detection = root.AddWith<Enemy_Detection>([&](Enemy_Detection& d) {
        if (head) d.head = Ref<Transform>(head);
    });
    detection.SetEnabled(false);
    // The list adds all four components first, and the loop then disables each of them.
    for (Component* c : std::initializer_list<Component*>{
             &root.AddWith<Enemy_NavPursue>([](Enemy_NavPursue& p) {
                 p.originSpeed = 4.5f;
                 p.pursueSpeed = p.regularSpeed = 4.5f;
             }),
             &root.Add<Enemy_NavWander>(), &root.Add<Enemy_DestinationReached>(), &root.Add<Enemy_NavPause>()})
        c->SetEnabled(false);
    Transform* chest = Find(f, "Chest");
    root.AddWith<Enemy_Attack>([&](Enemy_Attack& a) {
        a.rangerClass = true;
        // The random range of 35 to 55 lies evenly around this 45.
        a.attackRegularRange = 45;
        a.randomRange = true;
        a.minRandomRange = 35;
        a.maxRandomRange = 55;
        a.bulletEmitter = Ref<Transform>(&emitter->transform());
        a.AttackDamage = 60;
        a.attackRate = 0.2f;
        if (chest) a.chest = Ref<Transform>(chest);
    });
    root.AddWith<Enemy_Sounds>([&](Enemy_Sounds& s) {
        s._audioSource = Ref<AudioSource>(&sound);
        s.spawn = Sound("spawn_in");
        s.hit = Sound("player_hurt");
        s.death = Sound("soldier_death");
        // Taken from the weapon shown at the start, so the first shots sound like the weapon in
        // the hand.
        s.attack = weapons[7]->Get<Enemy_Weapon>()->fireSound;
    });
    root.Add<Enemy_Dismemberment>();
    root.AddWith<Mob>([&](Mob& m) {
        m.nameLabelTransform = label;
        m.nameLabel = Ref<WorldLabel>(&text);
        m.playerFlagMeshRenderer = flag;
        m.weapons = weapons;
    });
    root.AddWith<Enemy_Serialize>([&](Enemy_Serialize& s) {
        s.playerAnimator = Ref<Animator>(&animator);
        s.agent = Ref<NavMeshAgent>(&agent);
        if (chest) s.chest = Ref<Transform>(chest);
    });
}

}  // namespace

// The fraction is cut off and 10 is the least: 36.7 gives 36 and 7.5 gives 10.
int BotWeaponDamage(const WeaponStats& stats) {
    // A bot fires slower than the weapon can, so each of its bullets carries a little more.
    return std::max(10, static_cast<int>(stats.damage));
}

// The value is a time between shots, so a larger one means slower fire. 0.1 becomes 0.18, while
// 0.05 would become 0.09 and is raised to 0.14, and 1.5 would become 2.7 and is held at 1.2.
float BotAttackRate(const WeaponStats& stats) {
    return std::clamp(stats.fireRate * 1.8f, 0.14f, 1.2f);
}

// Has to run before a bot is instantiated by template name. The team is fixed by the template, and
// CreateMod picks the template by the same rule, 1 for A and otherwise B.
void RegisterBotTemplates() {
    Templates::Register(kSoldierATemplate, [](Object& root) { BuildBot(root, 1); });
    Templates::Register(kSoldierBTemplate, [](Object& root) { BuildBot(root, 2); });
}

}  // namespace fv

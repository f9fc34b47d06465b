#include "game/ai/monsters/monster_template.h"

#include "engine/animation/animator.h"
#include "engine/animation/library.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/content/model.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_detection.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_info.h"
#include "game/ai/enemy_navigation.h"
#include "game/ai/enemy_presentation.h"
#include "game/ai/enemy_reset.h"
#include "game/match/player_network_info.h"
#include "game/player/hit_box.h"

#include <map>

namespace fv {

namespace {

/// Monsters belong to neither side of a room.
constexpr int kMonsterTeam = 0;

const content::BuiltModel& Built(const std::string& model, const std::string& variant) {
    static std::map<std::string, content::BuiltModel> cache;
    std::string key = model + "@" + variant;
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto loaded = content::LoadModel(DataRoot::File("models/" + model + ".json"));
        content::Palette palette = variant.empty() ? content::Palette{} : content::VariantPalette(loaded, variant);
        it = cache.emplace(key, content::BuildModel(loaded, palette)).first;
    }
    return it->second;
}

Transform* Find(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = Find(root.GetChild(i), name)) return t;
    return nullptr;
}

/// Gear the kind does not wear is taken off the figure.
void Dress(Transform& figure, const MonsterKind& kind) {
    std::vector<Transform*> gear;
    std::function<void(Transform&)> collect = [&](Transform& t) {
        const std::string& name = t.gameObject().name();
        if (name.rfind("Gear_", 0) == 0) gear.push_back(&t);
        for (int i = 0; i < t.childCount(); ++i) collect(t.GetChild(i));
    };
    collect(figure);
    for (Transform* t : gear) {
        std::string item = t->gameObject().name().substr(5);
        bool worn = std::find(kind.gear.begin(), kind.gear.end(), item) != kind.gear.end();
        if (!worn) t->gameObject().SetActive(false);
    }
}

/// The box around a part's meshes, in the part's own space.
Bounds PartBox(Transform& part) {
    Bounds box;
    for (auto& renderer : part.gameObject().GetAllInChildren<MeshRenderer>(true)) {
        if (!renderer->mesh) continue;
        Bounds b = renderer->mesh->bounds();
        for (int i = 0; i < 8; ++i) {
            Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
            box.Add(part.InverseTransformPoint(renderer->transform().TransformPoint(corner)));
        }
    }
    return box;
}

/// The family's loose parts that this figure shows (gear the kind does not wear is off) become
/// bodies of their own: a box around their meshes and a rigid body, both at rest while attached.
/// They are on the layer rays skip, so a loose helmet never stops a shot.
void Loosen(Object& root, Transform& figure, const MonsterFamily& family) {
    auto& parts = root.Add<RilvexAI::Enemy_Dismemberment>();
    for (const std::string& name : family.loose) {
        Transform* part = Find(figure, name);
        if (!part || !part->gameObject().activeSelf() || !part->parent()) continue;
        Bounds box = PartBox(*part);
        if (box.empty()) continue;
        Object& o = part->gameObject();
        o.SetLayer(layers::kIgnoreRaycast);
        auto& collider = o.AddWith<BoxCollider>([&](BoxCollider& b) {
            b.SetSize(glm::max(box.max - box.min, Vec3(0.05f)));
            b.SetCenter(box.center());
        });
        collider.SetEnabled(false);
        auto& body = o.AddWith<Rigidbody>([](Rigidbody& b) {
            b.SetMass(4);
            b.SetIsKinematic(true);
            b.SetUseGravity(false);
        });
        parts.objectToDismember.push_back(Ref<Object>(&o));
        parts.parentTransform.push_back(part->parent());
        parts.collider.push_back(Ref<Collider>(&collider));
        parts._rigidbody.push_back(Ref<Rigidbody>(&body));
    }
    parts.dismembermentActive = !parts.objectToDismember.empty();
}

/// One of the family's sounds, "skeleton" + "_growl"; none when the data has no such sound.
ClipRef FamilySound(const MonsterFamily& family, const char* what) {
    std::string name = family.sounds + what;
    return AudioClip::Exists(name) ? AudioClip::Find(name) : ClipRef();
}

/// The shot a ranged kind fires: arrows for skeletons, spit, spells, spikes or screams for others.
std::pair<std::string, std::string> ShotModel(const MonsterKind& kind) {
    if (kind.family == "skeleton") return {"figures/monsters/shot_arrow", ""};
    if (kind.family == "cobra") return {"figures/monsters/shot_orb", ""};
    if (kind.family == "tortoise") return {"figures/monsters/shot_orb", "spell"};
    if (kind.family == "manticore") return {"figures/monsters/shot_orb", "spike"};
    return {"figures/monsters/shot_orb", "sonic"};
}

}  // namespace

std::string MonsterTemplateName(const MonsterKind& kind) {
    return "Monster_" + kind.name;
}

void BuildMonster(Object& root, const MonsterKind& kind) {
    using namespace RilvexAI;
    const MonsterKinds& table = MonsterKinds::Get();
    const MonsterFamily& family = table.FamilyOf(kind);

    auto figure = content::SpawnModel(Built(family.model, kind.variant), &root.transform(), family.name);
    figure->transform().SetLocalScale(Vec3(kind.scale));
    Dress(figure->transform(), kind);
    Transform* head = Find(figure->transform(), "Head");

    root.AddWith<Enemy_Master>([](Enemy_Master& m) { m.networked = false; });
    root.AddWith<PlayerNetworkInfo>([&](PlayerNetworkInfo& i) {
        i.teamID = kMonsterTeam;
        i.playerName = kind.name;
    });
    root.AddWith<Enemy_Info>([&](Enemy_Info& i) { i.enemyName = kind.name; });
    root.AddWith<NavMeshAgent>([&](NavMeshAgent& a) {
        a.speed = family.runSpeed;
        a.radius = family.radius * kind.scale;
        a.height = family.height * kind.scale;
        a.angularSpeed = 360;
        a.acceleration = 14;
    });
    auto& animator = root.AddWith<Animator>([&](Animator& a) {
        a.controller = AnimationLibrary::GetController(family.controller);
        a.speed = family.animSpeed / std::sqrt(kind.scale);  // big bodies move with a heavier gait
    });
    auto& voice = root.AddWith<AudioSource>([&](AudioSource& a) {
        a.spatialBlend = 1;
        a.minDistance = kind.boss ? 8.0f : 3.0f;
        a.priority = kind.boss ? 40 : 96;
    });

    std::vector<Ref<Collider>> boxes;
    for (const MonsterHitBoxDef& def : family.hitBoxes) {
        Transform* bone = Find(figure->transform(), def.bone);
        if (!bone) throw std::runtime_error(family.model + " has no bone " + def.bone + " for a hit box");
        auto box = Object::Create(def.bone + " hit", bone);
        box->SetTag(tags::kHitBox);
        auto& collider = box->AddWith<BoxCollider>([&](BoxCollider& b) {
            b.SetSize(def.size);
            b.SetCenter(def.centre);
        });
        box->AddWith<Enemy_TakeDamage>([&](Enemy_TakeDamage& t) {
            t.damageMultiplier = def.bodyPart == HitBox::Head ? 2 : 1;
            // The weapon has already multiplied the hit by the part's factor.
            t.partFactor = DamageOnPart(1, def.bodyPart) / static_cast<float>(t.damageMultiplier);
            t.shouldRemoveCollider = true;  // a fallen monster stops no shot
        });
        boxes.push_back(Ref<Collider>(&collider));
    }

    root.AddWith<Enemy_Health>([&](Enemy_Health& h) {
        h.maxHealth = h.enemyHealth = kind.health;
        h.prize = kind.boss ? 500 : 10 + kind.health / 100;
        h.unitXp = kind.boss ? 250 : 10 + kind.health / 60;
        h.dropRandom = !kind.boss;  // a boss always leaves a money box
        h.dropChance = 24;
    });
    root.AddWith<Enemy_Reset>([&](Enemy_Reset& r) {
        r.hitBox = boxes;
        r.characterMesh = figure;
    });
    root.AddWith<Enemy_Detection>([&](Enemy_Detection& d) {
        if (head) d.head = Ref<Transform>(head);
    });
    root.AddWith<Enemy_NavPursue>([&](Enemy_NavPursue& p) {
        p.pursueSpeed = p.originSpeed = family.runSpeed;
        p.regularSpeed = family.walkSpeed;
        p.runningAbove = (family.walkSpeed + family.runSpeed) / 2;
    });
    root.Add<Enemy_NavWander>();
    root.Add<Enemy_DestinationReached>();
    // A hit holds its legs a moment; a boss barely breaks stride.
    root.AddWith<Enemy_NavPause>([&](Enemy_NavPause& p) { p.pauseTime = kind.boss ? 0.02f : 0.1f; });

    // Where its shots and throws leave from: a point on its head, turned to the aim, not the head.
    Ref<Object> emitter = Object::Create("Emitter", head ? head : &root.transform());
    if (!head) emitter->transform().SetLocalPosition({0, family.height * kind.scale * 0.8f, 0});
    auto& attack = root.AddWith<Enemy_Attack>([&](Enemy_Attack& a) {
        // Three quarters of the attack's damage land, and the kinds' table gives what lands at
        // difficulty 0 as seven tenths of a kind's hit.
        a.AttackDamage = kind.damage * 14 / 15;
        a.rangerClass = kind.ranged;
        a.attackRegularRange = kind.range;
        if (!kind.ranged) a.stopShort = kind.range * 0.15f;
        a.attackRate = kind.interval;
        a.bulletEmitter = Ref<Transform>(&emitter->transform());
    });
    root.AddWith<Enemy_Animation>([&](Enemy_Animation& a) {
        a.myAnimator = Ref<Animator>(&animator);
        a.struckEvery = kind.boss ? 8 : 3;  // a flinch now and then, never a stun lock
    });
    root.AddWith<Enemy_Sounds>([&](Enemy_Sounds& s) {
        s._audioSource = Ref<AudioSource>(&voice);
        s.spawn = FamilySound(family, "_growl");
        s.hit = FamilySound(family, "_hit");
        s.attack = FamilySound(family, "_attack");
        s.death = FamilySound(family, "_death");
    });

    // Heavy, fast bodies that strike it hurt it.
    auto field = Object::Create("ImpactField", &root.transform());
    field->SetLayer(layers::kIgnoreRaycast);
    field->AddWith<CapsuleCollider>([&](CapsuleCollider& c) {
        c.SetCenter({0, family.height * kind.scale / 2, 0});
        c.SetHeight(family.height * kind.scale);
        c.SetRadius(family.radius * kind.scale * 1.2f);
        c.SetTrigger(true);
    });
    field->Add<Enemy_CollisionField>();

    Loosen(root, figure->transform(), family);
    if (kind.ranged) {
        auto [model, variant] = ShotModel(kind);
        for (int i = 0; i < 3; ++i) {
            // Shots fly free of the monster, so they live at the scene's root.
            auto shot = Object::Create(kind.name + " shot");
            shot->SetActive(false);
            content::SpawnModel(Built(model, variant), &shot->transform());
            shot->transform().SetLocalScale(Vec3(kind.boss ? 1.8f : 1.0f));
            shot->AddWith<SphereCollider>([](SphereCollider& s) {
                s.SetRadius(0.25f);
                s.SetTrigger(true);
            });
            shot->SetLayer(layers::kIgnoreRaycast);
            auto& bullet = shot->AddWith<BulletScript>([&](BulletScript& b) {
                b.bulletDamage = kind.damage;
                b.speed = kind.boss ? 18.0f : 13.0f;
                b.range = kind.range * 2 + 10;
            });
            attack.bullet.push_back(Ref<BulletScript>(&bullet));
        }
    }
}

void RegisterMonsterTemplates() {
    for (const MonsterKind& kind : MonsterKinds::Get().kinds)
        Templates::Register(MonsterTemplateName(kind), [&kind](Object& root) { BuildMonster(root, kind); });
}

}  // namespace fv

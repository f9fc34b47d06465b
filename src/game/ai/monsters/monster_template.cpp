#include "game/ai/monsters/monster_template.h"

#include "engine/animation/animator.h"
#include "engine/animation/library.h"
#include "engine/audio/source.h"
#include "engine/content/model.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/os/folders.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/monsters/monster_enemy.h"
#include "game/player/hit_box.h"

#include <map>

namespace fv {

namespace {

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
void Loosen(Object& root, Transform& figure, const MonsterFamily& family, MonsterEnemy& monster) {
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
    monster.dismemberment = Ref<RilvexAI::Enemy_Dismemberment>(&parts);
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
    const MonsterKinds& table = MonsterKinds::Get();
    const MonsterFamily& family = table.FamilyOf(kind);

    auto figure = content::SpawnModel(Built(family.model, kind.variant), &root.transform(), family.name);
    figure->transform().SetLocalScale(Vec3(kind.scale));
    Dress(figure->transform(), kind);

    auto& agent = root.AddWith<NavMeshAgent>([&](NavMeshAgent& a) {
        a.speed = family.runSpeed;
        a.radius = family.radius * kind.scale;
        a.height = family.height * kind.scale;
        a.stoppingDistance = kind.ranged ? 1.0f : 0.6f;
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
    auto& monster = root.AddWith<MonsterEnemy>([&](MonsterEnemy& m) {
        m.kind = &kind;
        m.family = &family;
        m.agent = Ref<NavMeshAgent>(&agent);
        m.animator = Ref<Animator>(&animator);
        m.voice = Ref<AudioSource>(&voice);
        m.prize = kind.boss ? 500 : 10 + kind.health / 100;
        m.unitXp = kind.boss ? 250 : 10 + kind.health / 60;
        // A boss always leaves a money box.
        m.dropRandom = !kind.boss;
        if (Transform* head = Find(figure->transform(), "Head")) m.eyes = Ref<Transform>(head);
    });
    for (const MonsterHitBoxDef& def : family.hitBoxes) {
        Transform* bone = Find(figure->transform(), def.bone);
        if (!bone) throw std::runtime_error(family.model + " has no bone " + def.bone + " for a hit box");
        auto box = Object::Create(def.bone + " hit", bone);
        box->SetTag(tags::kHitBox);
        auto& collider = box->AddWith<BoxCollider>([&](BoxCollider& b) {
            b.SetSize(def.size);
            b.SetCenter(def.centre);
        });
        box->AddWith<MonsterHitBox>([&](MonsterHitBox& h) {
            h.bodyPart = def.bodyPart;
            h.owner = Ref<MonsterEnemy>(&monster);
        });
        monster.hitBoxes.push_back(Ref<Collider>(&collider));
    }
    Loosen(root, figure->transform(), family, monster);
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
            monster.shots.push_back(Ref<BulletScript>(&bullet));
        }
    }
}

void RegisterMonsterTemplates() {
    for (const MonsterKind& kind : MonsterKinds::Get().kinds)
        Templates::Register(MonsterTemplateName(kind), [&kind](Object& root) { BuildMonster(root, kind); });
}

}  // namespace fv

/*
 * Builds the soldier's object tree in code and registers that builder as a template. BuildSoldier
 * makes the root, the camera with its first-person view, then the body through BuildSoldierBody,
 * and hangs copies of each listed weapon in the arms at the camera and in the body's hand. Parts
 * are made before the component that points to them, so PlayerWeapons follows the weapon loop and
 * PlayerNetwork comes last. Bones and mounts are found by name, with a fallback or a skip when one
 * is missing. The tracer's mesh and material are made once and shared by the flashes.
 */
#include "game/player/templates/soldier_template.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/library.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/content/model.h"
#include "engine/os/folders.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/ragdoll_bodies.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/first_person_arms.h"
#include "game/player/fps_controller.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "game/player/soldier_animation.h"
#include "game/player/templates/figure_parts.h"
#include "game/player/templates/soldier_dress.h"
#include "game/player/weapon_looks.h"
#include "services/rooms/net_view.h"

#include <map>

namespace fv {

namespace {

const content::BuiltModel& Built(const std::string& file) {
    return BuiltModelFile(file);
}

using figure::Find;
using figure::Sound;

/// The tracer of a shot: two crossed strips along +y, bright at the muzzle and fading out ahead.
std::shared_ptr<Mesh> TracerMesh() {
    // The static keeps one mesh for all flashes, so a change to it would show on every tracer.
    static std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        constexpr float kFrom = 0.25f, kTo = 7, kHalf = 0.008f;
        uint32_t near = PackRgba({1, 0.93f, 0.7f, 0.9f}), far = PackRgba({1, 0.8f, 0.45f, 0});
        for (Vec3 side : {Vec3(kHalf, 0, 0), Vec3(0, 0, kHalf)}) {
            // Shifts the six indices to this strip's own corners: the second strip starts at
            // vertex 4, so 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
            auto base = static_cast<uint32_t>(m->vertices.size());
            Vec3 normal = side.x != 0 ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
            m->vertices.push_back({Vec3(0, kFrom, 0) - side, normal, {0, 0}, near});
            m->vertices.push_back({Vec3(0, kFrom, 0) + side, normal, {1, 0}, near});
            m->vertices.push_back({Vec3(0, kTo, 0) + side, normal, {1, 1}, far});
            m->vertices.push_back({Vec3(0, kTo, 0) - side, normal, {0, 1}, far});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
        }
        return m;
    }();
    return mesh;
}

// Transparency lets the far end's zero alpha show as a fade, and drawing both sides keeps the flat
// strips visible from either face.
std::shared_ptr<Material> TracerMaterial() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("BulletLine");
        m->transparent = true;
        m->doubleSided = true;
        m->unlit = true;
        return m;
    }();
    return material;
}

/// The flash at a weapon model's muzzle: a warm light and the tracer. Its up axis is the barrel's,
/// so the weapon's random turn of the flash about it rolls the tracer in place.
Ref<Object> MuzzleFlash(Transform& model) {
    // A model without a "muzzle" part carries the flash on its own transform, at a fixed spot 0.6
    // ahead and slightly up.
    Transform* muzzle = Find(model, "muzzle");
    auto flash = Object::Create("MuzzleFlash", muzzle ? muzzle : &model);
    if (!muzzle) flash->transform().SetLocalPosition({0, 0.05f, 0.6f});
    // A quarter turn about x lays +y, the way the tracer is built, onto the parent's +z.
    flash->transform().SetLocalEulerAngles({90, 0, 0});
    figure::AddMuzzleLight(*flash);
    auto line = Object::Create("BulletLine", &flash->transform());
    line->AddWith<MeshRenderer>([](MeshRenderer& r) {
        r.mesh = TracerMesh();
        r.materials = {TracerMaterial()};
        r.castShadows = false;
    });
    // Left inactive, so neither the light nor the tracer shows until the flash is switched on.
    flash->SetActive(false);
    return flash;
}

// Hangs a box on a bone as a child object, so it follows the animation; size and centre are in the
// bone's own space. A null bone is skipped, which lets callers pass the result of Find unchecked.
void AddHitBox(Transform* bone, HitBox::BodyPart part, Vec3 size, Vec3 center) {
    if (!bone) return;
    auto box = Object::Create(bone->gameObject().name() + " hit", bone);
    box->SetTag(tags::kBody);
    box->AddWith<BoxCollider>([&](BoxCollider& b) {
        b.SetSize(size);
        b.SetCenter(center);
    });
    box->AddWith<HitBox>([&](HitBox& h) { h.bodyPart = part; });
}

void BuildSoldier(Object& root) {
    root.Add<rooms::NetView>();
    root.AddWith<CharacterController>([](CharacterController& c) {
        // The root's origin is at the feet: a capsule 1.8 high centred at 0.9 reaches from 0 to
        // 1.8. Change the height and the centre must stay half of it.
        c.SetCenter({0, 0.9f, 0});
        c.SetHeight(1.8f);
        c.SetRadius(0.4f);
        c.stepOffset = 0.4f;
    });

    auto camera = Object::Create("Camera", &root.transform());
    camera->transform().SetLocalPosition({0, 1.6f, 0});
    camera->AddWith<Camera>([](Camera& c) { c.fieldOfView = 60; });
    // The camera takes the pitch alone. The root gets its own FPSMouseLook further down, so
    // looking up or down does not tilt the capsule or the body.
    camera->AddWith<FPSMouseLook>([](FPSMouseLook& l) { l.axes = FPSMouseLook::RotationAxes::MouseY; });
    auto view = Object::Create("FirstPersonView", &camera->transform());

    auto& ownSound = view->Add<AudioSource>();  // the owner hears its own weapons flat
    // Two gloved hands hold every first-person weapon; the team's sleeves are dressed at set-up.
    auto arms = content::SpawnModel(TeamArms(1), &view->transform(), "Arms");
    // One ClipPlayer serves all first-person weapons. Clips are registered under the short name
    // but fetched by path, so "idle" comes from "fp_arms/idle".
    auto& armsClips = arms->AddWith<ClipPlayer>([](ClipPlayer& p) {
        p.playAutomatically = false;
        for (const char* clip : {"idle", "fire", "reload", "deploy"})
            p.clips.emplace_back(clip, AnimationLibrary::GetClip(std::string("fp_arms/") + clip));
    });
    arms->AddWith<FirstPersonArms>([&](FirstPersonArms& a) { a.audio = Ref<AudioSource>(&ownSound); });
    // Weapons ride on the arms' "weapon" part and so move with the arm clips; without that part
    // they hang on the arms' root.
    Transform* mount = Find(arms->transform(), "weapon");
    if (!mount) mount = &arms->transform();
    auto body = BuildSoldierBody(root.transform());
    // BuildSoldierBody leaves aimView unset, since a body alone has no camera, so it is linked
    // here.
    body->Get<SoldierAnimation>()->aimView = Ref<Transform>(&camera->transform());
    auto& bodySound = *body->Get<AudioSource>();
    Transform& figure = body->transform();
    // The weapon is held at the hand's grip point, which the figure turns so that it points ahead.
    Transform* hand = Find(figure, "grip_r");
    // With neither bone present, hand stays null and the loop below makes no third-person weapons.
    if (!hand) hand = Find(figure, "RightHand");

    const WeaponTable& table = Weapons();
    WeaponLists lists = SetsFor(table);
    // Fills each set in place with its sounds and its weapon objects, before PlayerWeapons is
    // handed the lists.
    for (auto* list : {&lists.secondary, &lists.primary, &lists.special}) {
        for (auto& set : *list) {
            // Numbers below kWeapons (21) index the table; the knife's lies past it. For gunID 21
            // the stats come from table.knife, and WeaponModelFile likewise falls through to the
            // knife's model.
            const WeaponStats& stats = set->gunID < WeaponTable::kWeapons ? table.At(set->gunID) : table.knife;
            const std::string& name = stats.name;
            set->fireSound = figure::ShotSound(stats);
            set->reloadSound = Sound("reload_mag_in");
            set->takeInSound = Sound("weapon_draw");
            // A blade gets no muzzle flash in either copy, so its muzzleFlash is left as it was.
            bool blade = stats.fireType == FireType::Knife;
            auto fp = Object::Create(name, mount);
            auto fpModel = content::SpawnModel(Built(WeaponModelFile(set->gunID)), &fp->transform());
            WeaponLooks::Dress(*fp, set->gunID);  // only the owner sees the first-person copy, in its own skin
            // The flash is made after the skin is put on, so Dress does not walk into it and the
            // tracer keeps its shared material.
            set->firstPersonWeapon = Ref<FPSWeapon>(&fp->AddWith<FPSWeapon>([&](FPSWeapon& w) {
                w.firstPerson = true;
                w.animationController = Ref<ClipPlayer>(&armsClips);
                if (!blade) w.muzzleFlash = MuzzleFlash(fpModel->transform());
            }));
            if (hand) {
                auto tp = Object::Create(name, hand);
                auto tpModel = content::SpawnModel(Built(WeaponModelFile(set->gunID)), &tp->transform());
                set->thirdPersonWeapon = Ref<FPSWeapon>(&tp->AddWith<FPSWeapon>([&](FPSWeapon& w) {
                    if (!blade) w.muzzleFlash = MuzzleFlash(tpModel->transform());
                }));
            }
        }
    }

    // Both views' sounds meet here: ownSound sits on the first-person view, bodySound is the
    // body's positional source.
    auto& weapons = root.AddWith<PlayerWeapons>([&](PlayerWeapons& w) {
        w.playerCamera = Ref<Transform>(&camera->transform());
        w.primaryWeapons = lists.primary;
        w.secondaryWeapons = lists.secondary;
        w.specialWeapons = lists.special;
        w.weapons = &table;
        w.firstPersonWeapons = Ref<Transform>(&view->transform());
        w.sightArms = Ref<Transform>(&arms->transform());
        w.gunView = view;
        w.firstPersonAudioSource = Ref<AudioSource>(&ownSound);
        w.thirdPersonAudioSource = Ref<AudioSource>(&bodySound);
    });
    root.AddWith<FPSController>([&](FPSController& f) {
        f.playerCamera = Ref<Transform>(&camera->transform());
        f.firstPersonView = Ref<Transform>(&view->transform());
    });
    root.Add<FPSMouseLook>();
    auto label = Object::Create("NameLabel", &root.transform());
    label->transform().SetLocalPosition({0, 2.1f, 0});
    auto& nameLabel = label->AddWith<WorldLabel>([](WorldLabel& l) { l.height = 0.2f; });
    // A bare point 1.2 above the feet; no collider is added to it here.
    auto aiTarget = Object::Create("HitBoxForAI", &root.transform());
    aiTarget->transform().SetLocalPosition({0, 1.2f, 0});
    // Footsteps have a source of their own on the root, fully positional with a maximum distance
    // of 40.
    auto& steps = root.AddWith<AudioSource>([](AudioSource& a) {
        a.spatialBlend = 1;
        a.maxDistance = 40;
    });
    auto hurt = Object::Create("HitAudio", &root.transform());
    auto& hurtSound = hurt->Add<AudioSource>();  // flat: only the soldier's owner hears it
    // Added last because it refers to the weapons, label, body and sources made above.
    root.AddWith<PlayerNetwork>([&](PlayerNetwork& n) {
        n.playerWeapons = Ref<PlayerWeapons>(&weapons);
        n.firstPersonView = view;
        n.soldierBody = body;
        n.nameLabel = Ref<WorldLabel>(&nameLabel);
        n.hitBoxForAI = aiTarget;
        n.walkingAudio = Ref<AudioSource>(&steps);
        n.playerAudio = Ref<AudioSource>(&hurtSound);
        // Pairs each sound list with its clip name. A clip that is not found is left out, so the
        // list stays without it rather than holding a null.
        for (auto [list, clip] : {std::pair{&n.walkingSounds, "step_concrete"},
                                  {&n.walkingSoundsWater, "step_water"},
                                  {&n.ladderSounds, "step_ladder"},
                                  {&n.hitSound, "player_hurt"}})
            if (auto c = Sound(clip)) list->push_back(c);
    });
}

}  // namespace

// The figure is spawned before anything that looks up its bones: the limbs and hit boxes find
// nothing on an empty body. SoldierAnimation follows the animator and ragdoll because it takes
// references to both.
Ref<Object> BuildSoldierBody(Transform& parent) {
    auto body = Object::Create("Body", &parent);
    body->AddWith<AudioSource>([](AudioSource& a) { a.spatialBlend = 1; });
    content::SpawnModel(Built("figures/soldier.json"), &body->transform(), "soldier");
    Transform& figure = body->transform();
    body->AddWith<Animator>([](Animator& a) { a.controller = AnimationLibrary::GetController("soldier/soldier"); });
    // The ragdoll's capsules collide only once it falls: alive, the hit boxes on the same bones
    // are what a ray should meet. They sit on the layer rays skip, so a body lying there lets
    // shots pass to what is behind it.
    auto limbs = MakeRagdollLimbs(*body, HumanoidRagdoll(), layers::kIgnoreRaycast);
    // Taken by reference, since the wrapped callbacks must be in `limbs` before the list is copied
    // into the Ragdoll below.
    for (auto& limb : limbs) {
        Ref<Collider> capsule = limb.bone->gameObject().Get<CapsuleCollider>();
        if (capsule) capsule->SetEnabled(false);
        // Wraps the limb's own callback: the capsule is switched first, then the earlier behaviour
        // runs. The old function is copied into `inner`; calling limb.simulate from inside would
        // call this wrapper again without end.
        limb.simulate = [inner = limb.simulate, capsule](bool simulated) {
            if (capsule) capsule->SetEnabled(simulated);
            if (inner) inner(simulated);
        };
    }
    auto& ragdoll = body->AddWith<Ragdoll>([&](Ragdoll& r) { r.limbs = limbs; });
    body->AddWith<SoldierAnimation>([&](SoldierAnimation& s) {
        s.animator = body->Get<Animator>();
        s.ragdoll = Ref<Ragdoll>(&ragdoll);
    });
    // The box is centred 0.12 above the head bone and 0.3 high, so it reaches from 0.03 below the
    // bone to 0.27 above it.
    AddHitBox(Find(figure, "Head"), HitBox::Head, {0.28f, 0.3f, 0.3f}, {0, 0.12f, 0});
    AddHitBox(Find(figure, "Chest"), HitBox::Torso, {0.5f, 0.55f, 0.3f}, {0, 0.25f, 0});
    // Limb boxes extend down the bone's -y: 0.45 long and centred at -0.2, a leg box runs from
    // 0.025 to -0.425.
    for (const char* limb : {"RightUpperLeg", "LeftUpperLeg", "RightLowerLeg", "LeftLowerLeg"})
        AddHitBox(Find(figure, limb), HitBox::Limbs, {0.18f, 0.45f, 0.18f}, {0, -0.2f, 0});
    // Arms follow the same scheme with thinner, shorter boxes, from 0.02 to -0.28.
    for (const char* limb : {"RightUpperArm", "LeftUpperArm", "RightLowerArm", "LeftLowerArm"})
        AddHitBox(Find(figure, limb), HitBox::Limbs, {0.12f, 0.3f, 0.12f}, {0, -0.13f, 0});
    return body;
}

// Hands over the builder function, not a finished soldier; the weapon table and clips are read
// when BuildSoldier runs.
void RegisterSoldierTemplate() {
    Templates::Register(kSoldierTemplate, BuildSoldier);
}

}  // namespace fv

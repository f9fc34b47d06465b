/*
 * Turns a figure's skeleton into physics by walking a table of bones once. Each bone found gets a
 * capsule and a kinematic body, plus a joint if its parent's body was already made in the same
 * walk. The bodies are kept by name during that walk, so a table must list parents before
 * children. What comes back is one limb per furnished bone, whose callback later flips that body
 * between animated and simulated.
 */
#include "engine/physics/ragdoll_bodies.h"

#include "engine/base/log.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"

#include <functional>

namespace fv {

namespace {

// Searches depth first, starting with `root` itself, and returns the first match, so of two
// objects with one name the earlier branch wins. Null when nothing matches.
Transform* FindBone(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

std::vector<RagdollBone> HumanoidRagdoll() {
    return {
        {"Hips", "", 0.16f, 0.30f, 0, {0, 0, 0}, 12},
        {"Chest", "Hips", 0.18f, 0.36f, 0, {0, 0.18f, 0}, 14, 20, 15},
        {"Head", "Chest", 0.13f, 0.26f, 1, {0, 0.12f, 0}, 5, 35, 40},
        {"LeftUpperArm", "Chest", 0.06f, 0.30f, 1, {0, -0.15f, 0}, 2.5f, 70, 40},
        {"LeftLowerArm", "LeftUpperArm", 0.05f, 0.28f, 1, {0, -0.14f, 0}, 1.8f, 60, 20},
        {"RightUpperArm", "Chest", 0.06f, 0.30f, 1, {0, -0.15f, 0}, 2.5f, 70, 40},
        {"RightLowerArm", "RightUpperArm", 0.05f, 0.28f, 1, {0, -0.14f, 0}, 1.8f, 60, 20},
        {"LeftUpperLeg", "Hips", 0.08f, 0.42f, 1, {0, -0.21f, 0}, 7, 50, 20},
        {"LeftLowerLeg", "LeftUpperLeg", 0.065f, 0.42f, 1, {0, -0.21f, 0}, 4, 60, 10},
        {"RightUpperLeg", "Hips", 0.08f, 0.42f, 1, {0, -0.21f, 0}, 7, 50, 20},
        {"RightLowerLeg", "RightUpperLeg", 0.065f, 0.42f, 1, {0, -0.21f, 0}, 4, 60, 10},
    };
}

std::vector<Ragdoll::Limb> MakeRagdollLimbs(Object& figure, const std::vector<RagdollBone>& bones, int layer) {
    std::vector<Ragdoll::Limb> limbs;
    std::vector<std::pair<std::string, Ref<Rigidbody>>> bodies;
    // An empty or unknown name gives an empty Ref, and so does a parent that was skipped.
    auto bodyOf = [&](const std::string& name) -> Ref<Rigidbody> {
        for (auto& [bone, body] : bodies) {
            if (bone == name) return body;
        }
        return {};
    };
    for (const RagdollBone& def : bones) {
        Transform* bone = FindBone(figure.transform(), def.name);
        if (!bone) {
            log::Warn("[Ragdoll] {} has no bone {}", figure.name(), def.name);
            continue;
        }
        Object& object = bone->gameObject();
        if (layer >= 0) object.SetLayer(layer);
        object.AddWith<CapsuleCollider>([&](CapsuleCollider& c) {
            c.SetRadius(def.radius);
            // A capsule is at least as tall as its two caps: the hips, with radius 0.16 and length
            // 0.30, get a height of 0.32.
            c.SetHeight(std::max(def.length, 2 * def.radius));
            c.SetDirection(def.axis);
            c.SetCenter(def.offset);
        });
        Ref<Rigidbody> body = object.AddWith<Rigidbody>([&](Rigidbody& r) {
            r.SetMass(def.mass);
            r.SetIsKinematic(true);
            r.SetUseGravity(false);
            r.SetAngularDrag(0.3f);
        });
        // Without a parent body the bone stays unjointed and moves as a root of its own.
        if (Ref<Rigidbody> parent = bodyOf(def.parent)) {
            object.AddWith<CharacterJoint>([&](CharacterJoint& j) {
                j.connectedBody = parent;
                j.axis = def.axis == 0 ? Vec3(1, 0, 0) : def.axis == 1 ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
                j.swing1Limit = j.swing2Limit = def.swing;
                j.lowTwistLimit = -def.twist;
                j.highTwistLimit = def.twist;
            });
        }
        bodies.emplace_back(def.name, body);
        // The callback holds its own Ref to the body and tests it on each call, as the body may be
        // gone by then.
        limbs.push_back({Ref<Transform>(*bone), [body](bool simulated) {
                             if (!body) return;
                             body->SetIsKinematic(!simulated);
                             body->SetUseGravity(simulated);
                             // Waking comes last because WakeUp does nothing while the body is
                             // still kinematic.
                             if (simulated) body->WakeUp();
                         }});
    }
    return limbs;
}

}  // namespace fv

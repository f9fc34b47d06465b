#pragma once
// The physics side of a ragdoll: a body, a capsule and a joint on each named bone of a figure, and
// for each a limb that switches it between animated (kinematic, no gravity: the bone moves the
// body) and falling (dynamic, with gravity: the body moves the bone). Hand the limbs to a Ragdoll
// before it wakes:
//
//   auto limbs = MakeRagdollLimbs(figure, HumanoidRagdoll());
//   figure.AddWith<Ragdoll>([&](Ragdoll& r) { r.limbs = limbs; });
#include "engine/animation/ragdoll.h"
#include "engine/scene/object.h"

#include <string>
#include <vector>

namespace fv {

struct RagdollBone {
    std::string name;    // the bone's object name under the figure
    std::string parent;  // the bone it is jointed to; empty for the root of the ragdoll
    float radius;        // of the capsule, metres
    float length;        // of the capsule along the bone's axis, metres
    int axis;            // 0 x, 1 y, 2 z: which way the bone runs in its own space
    Vec3 offset;         // the capsule's centre from the bone's origin, in the bone's space
    float mass;          // kilograms
    float swing = 40;    // the joint's cone, degrees
    float twist = 30;
};

/// A soldier-sized figure on the bone names of the game's rigs.
std::vector<RagdollBone> HumanoidRagdoll();

/// Furnishes the bones found under `figure` and returns their limbs; a bone that is missing is
/// skipped with a warning, so a simpler figure still falls.
std::vector<Ragdoll::Limb> MakeRagdollLimbs(Object& figure, const std::vector<RagdollBone>& bones, int layer = -1);

}  // namespace fv

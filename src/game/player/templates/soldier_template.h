#pragma once
// The soldier, registered with fv::Templates under kSoldierTemplate: the networked root with its
// capsule, movement and yaw look; the camera with its pitch look and the first-person weapons; the
// third-person body with its animator, hit boxes on its bones and the weapon in its hand.

#include "engine/scene/scene.h"

namespace fv {

inline constexpr const char* kSoldierTemplate = "Soldier";

/// The third-person body alone, as a bot or a range target wears it: the figure under an object
/// named "Body" with its audio source, animator, ragdoll, SoldierAnimation and hit boxes.
Ref<Object> BuildSoldierBody(Transform& parent);

/// Registers the template; the weapon table and the animation library must be loadable by then.
void RegisterSoldierTemplate();

}  // namespace fv

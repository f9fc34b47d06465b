#pragma once
// This client's own soldier. Soldiers and bots both carry the tag "Player", so the tag alone does
// not say which one is ours.
#include "engine/scene/scene.h"

namespace fv {

class PlayerNetwork;

/// The active soldier that this client drives, or none.
Ref<PlayerNetwork> LocalSoldier();
/// Its object, or none.
Ref<Object> LocalSoldierObject();

}  // namespace fv

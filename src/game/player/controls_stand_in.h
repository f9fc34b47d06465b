#pragma once
// The desktop's stand-in over the soldier's touch controls: the move stick on the left, the look
// on the right half, and the fire, aim, reload, weapon and jump buttons where they are drawn.
#include "engine/input/stand_in.h"
#include "engine/scene/scene.h"

namespace fv {

/// The layout for the controls under `root`, as they stand on the screen now.
StandInLayout ControlsStandIn(const Object& root);

}  // namespace fv

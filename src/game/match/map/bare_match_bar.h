#pragma once
// The strip a map scene shows while it has no match HUD: the round clock, both scores, who is in
// the room, and ways to the buy menu, the options window and out of the room. It steps aside as
// soon as a MatchHud is in the scene.
#include "engine/scene/scene.h"

namespace fv {

/// Builds the strip; returns its screen object.
Ref<Object> BuildBareMatchBar();

}  // namespace fv

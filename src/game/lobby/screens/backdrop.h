#pragma once
// The lit 3D scene behind the menu's screens: a map seen from its preview camera, with the
// mascot soldier standing in front of it, the player's flag further on, and the effects that only
// the high graphics level shows.
#include "engine/scene/object.h"

namespace fv {
class SceneBuild;
namespace lobby {

/// The effects of the high graphics level, each a child of this object; absent without a backdrop.
Ref<Object> HighLevelEffects();

/// Adds the backdrop's steps to the menu scene's build. A map that cannot be read is logged and
/// leaves the backdrop empty: the menu works without it.
void BuildMenuBackdrop(SceneBuild& build);

}  // namespace lobby
}  // namespace fv

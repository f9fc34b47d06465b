#pragma once
// The practice range: the street map, the own soldier at a team A spawn, a row of targets and the
// touch controls. No room is needed; it is where the soldier is tried out, by hand and by journeys.
#include "engine/scene/scenes.h"

namespace fv {

inline constexpr int kRangeSceneIndex = 9;
inline constexpr const char* kRangeSceneName = "Range";

void BuildRangeScene(SceneBuild& build);

}  // namespace fv

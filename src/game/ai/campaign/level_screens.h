#pragma once
// The level's screens, assembled once when the level scene is built.
#include "engine/scene/scene.h"

#include <string>

namespace fv {

class SingleLevelHud;

/// Builds the HUD and the level's panels on a fresh object.
SingleLevelHud& BuildSingleLevelHud(const std::string& titleKey, int level);

}  // namespace fv

#pragma once
// The tutorial map's scene: the training yard, the own soldier at its spawn, three targets behind
// the firing line, the HUD and the tutorial's steps. The menu's tutorial start makes an offline room
// whose "MapName" is this scene's name; leaving the room at the end goes back to the menu.
#include "engine/scene/scenes.h"

namespace fv {

inline constexpr int kTutorialSceneIndex = 10;
inline constexpr const char* kTutorialSceneName = "Tutor";

void BuildTutorialScene(SceneBuild& build);

}  // namespace fv

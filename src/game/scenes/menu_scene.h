#pragma once
// Scene 1, the main menu.
namespace fv {
class SceneBuild;
void BuildMenuScene(SceneBuild& build);
}  // namespace fv

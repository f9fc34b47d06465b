#pragma once
// Scene 0, the start-up scene: the title, the privacy consent, the login panel and the loading bar,
// with the save store, the dialog layer, the screen fader and the sound player that the rest of the
// game relies on.
namespace fv {
class SceneBuild;
void BuildStartupScene(SceneBuild& build);
}  // namespace fv

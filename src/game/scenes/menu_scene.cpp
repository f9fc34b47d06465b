#include "game/scenes/menu_scene.h"

#include "game/core/sound_controller.h"
#include "game/lobby/screens/menu_screens.h"

namespace fv {

void BuildMenuScene(SceneBuild&) {
    SoundController::Furnish(*Object::Create("SoundController"));
    lobby::BuildMenuScreens();
}

}  // namespace fv

#include "game/scenes/menu_scene.h"

#include "engine/scene/scenes.h"
#include "game/core/sound_controller.h"
#include "game/lobby/screens/backdrop.h"
#include "game/lobby/screens/menu_screens.h"
#include "game/lobby/screens/waiting_room.h"

namespace fv {

void BuildMenuScene(SceneBuild& build) {
    SoundController::Furnish(*Object::Create("SoundController"));
    lobby::RegisterWaitingRooms();
    lobby::BuildMenuBackdrop(build);
    build.Then([] { lobby::BuildMenuScreens(); });
}

}  // namespace fv

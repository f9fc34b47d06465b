/*
 * Registers the bot templates and adds both spawners to the room controller template, once per
 * process: a second call returns early, so the part is not added twice.
 */
#include "game/ai/bots_setup.h"

#include "engine/scene/templates.h"
#include "game/ai/ghost_spawner.h"
#include "game/ai/networked_spawner.h"
#include "game/ai/templates/bot_template.h"
#include "game/match/templates/room_controller_template.h"

namespace fv {

void RegisterBots() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterBotTemplates();
    AddRoomControllerPart([](Object& root) {
        root.Add<RilvexAI::Networked_Spawner>();
        root.Add<RilvexAI::Spawner>();
    });
}

}  // namespace fv

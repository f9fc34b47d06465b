// The game layer replaces this file with its own definitions (see game_entry.h).
#include "apps/game_entry.h"

#include "engine/base/log.h"

namespace fv {

void SetupGame(const Launch&) {
    log::Info("[Boot] no game is linked in: the scene registry stays empty");
}

void AddGameCommands(drive::Driver&) {}

}  // namespace fv

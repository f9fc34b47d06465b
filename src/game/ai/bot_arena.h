#pragma once
// An arena with bots on both sides and no one else: the map, its nav mesh, a local match on its
// spawn markers and the six bots. Ghost-mode rounds start from it, and it shows the bots at work.
#include "game/ai/local_bot_match.h"

#include <string>

namespace fv::RilvexAI {
class Networked_Spawner;
}

namespace fv {

struct BotArena {
    Ref<LocalBotMatch> match;
    Ref<RilvexAI::Networked_Spawner> spawner;
};

/// Loads `arena` (a file name under maps/, without ".json") into the current scene, builds its nav
/// mesh and sets up the match; with `spawnNow` the six bots are made at once.
BotArena BuildBotArena(const std::string& arena, bool spawnNow);

}  // namespace fv

#pragma once
// The driver's view of the bots: `get bots KEY` and `watch bot N` (a camera that follows bot N of
// the scene from behind its shoulder, over whatever else is drawn; `watch off` removes it).
namespace fv::drive {
class Driver;
}

namespace fv {

void AddBotDriveCommands(drive::Driver& driver);

}  // namespace fv

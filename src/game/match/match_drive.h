#pragma once
// The driver's view of a match: the room's and the local player's properties, the master flag,
// the controller's state, and `autoplay`, which plays by touches as a person would.
namespace fv::drive {
class Driver;
}

namespace fv {

void AddMatchDriveCommands(drive::Driver& driver);

}  // namespace fv

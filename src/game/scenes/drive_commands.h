#pragma once
// The driver's commands and values that know the game: the saved values, and the UI's taps,
// texts and waits.
namespace fv::drive {
class Driver;
}

namespace fv {
void AddDriveCommands(drive::Driver& driver);
}

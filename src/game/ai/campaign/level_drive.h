#pragma once
// What the driver knows of a campaign level: `get level KEY` and `autoplay SECONDS`, which plays
// the level as a person would, by touches only.
namespace fv {
namespace drive {
class Driver;
}

void AddLevelDriveCommands(drive::Driver& driver);

}  // namespace fv

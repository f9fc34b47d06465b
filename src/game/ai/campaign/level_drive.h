#pragma once
// What the driver knows of a campaign level: `get level KEY`, `set level hurt N`, and the level's
// side of `autoplay SECONDS`, which plays the level as a person would, by touches only.
namespace fv {
namespace drive {
class Driver;
struct Reply;
}  // namespace drive

void AddLevelDriveCommands(drive::Driver& driver);
/// Whether a campaign level is the scene being played.
bool LevelIsLoaded();
/// Plays the loaded level by touches for up to `seconds`, or until it is finished.
drive::Reply AutoplayLevel(drive::Driver& driver, double seconds);

}  // namespace fv

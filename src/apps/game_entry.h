#pragma once
// Where the programs meet the game. The game layer defines these two functions: SetupGame registers
// its scenes (build index 0 is the start-up scene, which the programs load first) and anything else
// a run needs; AddGameCommands gives frontveil-drive the commands and value sources that know the
// game ("get save", "tap", ...). Until the game layer has them, game_entry.cpp holds versions that
// register nothing, and the programs run an empty scene registry.
namespace fv {
struct Launch;
namespace drive {
class Driver;
}

void SetupGame(const Launch& launch);
void AddGameCommands(drive::Driver& driver);

}  // namespace fv

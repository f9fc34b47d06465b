#pragma once
// The two ways the game runs: in a window on the real clock, or driven by a script on a simulated
// one. Both return the program's exit status.
#include "apps/boot.h"

namespace fv::apps {

int RunGame(const Launch& launch);
int RunDriven(const Parsed& parsed);

}  // namespace fv::apps

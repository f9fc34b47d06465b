#pragma once
// The desktop of a driven run: nothing is launched or put on the clipboard, and the network counts
// as reachable, so a script runs the same on any machine. What the game asked for is logged.
#include "engine/os/platform.h"

#include <memory>

namespace fv::drive {

std::unique_ptr<Platform::Desktop> QuietDesktop();

}  // namespace fv::drive

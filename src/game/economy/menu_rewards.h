#pragma once
// The menu's rewards corner: the level bar and the tiles of the quests, the daily gift, the spin
// wheel, the prize box, the rank cash and the profile, each with its screen. It also keeps the
// counters that live across scenes (quests, rank cash, the free-spin countdown).
#include "engine/scene/transform.h"

namespace fv {

/// Builds the corner under the menu's entry panel `entry`, and the screens beside it under `screen`.
void BuildRewardsCorner(Transform& entry, Transform& screen);

}  // namespace fv

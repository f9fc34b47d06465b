#pragma once
// The markers of the menu's hints: an amber arrow beside the button of each feature, pointing at
// it, with a word of what to do. They are made hidden; UI_Tutorial shows the one that applies.
#include "engine/scene/object.h"

namespace fv::lobby {

/// Makes the hints' component and a marker beside each feature's button that the screen holds.
void BuildMenuHints(Transform& screen);

}  // namespace fv::lobby

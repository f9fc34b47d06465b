/*
 * Builds a snapshot of control positions from the current screen size and the drawn buttons, so it
 * has to be built again when either changes.
 */
#include "game/player/controls_stand_in.h"

#include "engine/input/input.h"
#include "engine/ui/widget.h"

namespace fv {

StandInLayout ControlsStandIn(const Object& root) {
    auto centre = [&root](const char* name) { return ui::TouchCentreOf(root, name); };
    Vec2 size = Input::screenSize();
    StandInLayout layout;
    // Both offsets use the height, which keeps them equal on any aspect ratio: 216 each at 1080.
    layout.stick = {size.y * 0.2f, size.y * 0.2f};
    layout.lookAnchor = {size.x * 0.7f, size.y * 0.6f};
    layout.buttons = {{"Fire", centre("Fire"), {}, 0},
                      {"Aim", centre("Aim"), {}, 1},
                      {"Reload", centre("Reload"), {"r"}, -1},
                      {"Weapon", centre("Weapon"), {"q"}, -1},
                      {"Jump", centre("Jump"), {"space"}, -1}};
    return layout;
}

}  // namespace fv

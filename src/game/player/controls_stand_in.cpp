#include "game/player/controls_stand_in.h"

#include "engine/input/input.h"
#include "engine/ui/widget.h"

namespace fv {

StandInLayout ControlsStandIn(const Object& root) {
    auto centre = [&root](const char* name) {
        for (auto& w : root.GetAllInChildren<ui::Widget>(true))
            if (w->name() == name) {
                Vec2 c = w->ScreenCentre();  // from the top left; touches count from the bottom
                return Vec2(c.x, Input::screenSize().y - c.y);
            }
        return Vec2(0);
    };
    Vec2 size = Input::screenSize();
    StandInLayout layout;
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

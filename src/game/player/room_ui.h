#pragma once
// The match's touch layer: turns the screen's touches into the shared move and look inputs. A
// finger that comes down in the stick's rectangle (lower left) holds the move stick; one that comes
// down right of the screen's middle drags the look; a tap near the top middle asks for ammunition
// at an ammo spot. Each is held by its finger until that finger lifts. The look is a per-frame
// step: a resting finger turns nothing, and a finger that lands turns nothing until it moves, so
// the view never jumps when a thumb comes down.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace fv {

class RoomUI : public Component {
public:
    struct TouchMovements {
        Vec2 areaCorner{5, 5};  // the stick's rectangle, pixels from the lower left
        Vec2 areaSize{0};       // 0: two fifths of the screen's height, square
        Vec2 touchOffset{0};
        Vec2 currentTouchPos{0};
        Vec2 knob{0};  // the knob's corner, where it is drawn
        int touchID = -1;
        bool isActive = false;
    };
    TouchMovements moveTouch, fpsLookTouch;
    int refillAmmoTapID = -1;

    void Update() override;
    /// Claims a touch that began, for the stick, the look drag or the refill tap.
    void MobileButtonsCheck(Vec2 touchPos, int touchID);
    void MobileButtonStop(int touchID);
};

}  // namespace fv

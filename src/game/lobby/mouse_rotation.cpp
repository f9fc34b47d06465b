/*
 * Follows one finger at a time: a touch that begins off the widgets claims finger_, and other
 * touches are passed over until it ends or is cancelled.
 */
#include "game/lobby/mouse_rotation.h"

#include "engine/input/input.h"
#include "engine/ui/widget.h"

namespace fv {

// With middleYaw 0 and width 1000, x = 250 gives 90 + 180 - 360 = -90. The width check avoids a
// division by zero.
float MouseRotationScript::YawFor(float x, float width, float middleYaw) {
    if (width <= 0) return middleYaw;
    return middleYaw + x / width * 360.f + 180.f - 360.f;
}

void MouseRotationScript::Update() {
    Vec2 screen = Input::screenSize();
    for (const Touch& touch : Input::touches()) {
        // Claiming happens at Began alone, so a touch that starts on a widget and slides off it
        // still turns nothing.
        if (finger_ < 0 && touch.phase == TouchPhase::Began) {
            // Touches come from the bottom left, widgets are found from the top left.
            if (!ui::Ui::HitTest({touch.position.x, screen.y - touch.position.y})) finger_ = touch.fingerId;
        }
        if (touch.fingerId != finger_) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            finger_ = -1;
            continue;
        }
        Vec3 angles = transform().localEulerAngles();
        angles.y = YawFor(touch.position.x, screen.x, middleYaw);
        transform().SetLocalEulerAngles(angles);
    }
}

}  // namespace fv

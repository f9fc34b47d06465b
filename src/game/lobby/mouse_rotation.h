#pragma once
// Turns a model of the menu (the mascot soldier) with the player's finger. While a finger that came
// down on the 3D view, on no widget, is held, the model's yaw follows it across the screen: a whole
// turn from the left edge to the right one, so the middle of the screen gives `middleYaw`. Pitch and
// roll stay as they are. A touch that begins on a button or a panel turns nothing.
#include "engine/scene/component.h"

namespace fv {

class MouseRotationScript : public Component {
public:
    /// The model's yaw, in degrees, while the finger is at the middle of the screen.
    float middleYaw = 0;

    void Update() override;
    void OnDisable() override { finger_ = -1; }

    /// The yaw for a finger at `x` on a screen `width` wide: middleYaw - 180 at the left edge,
    /// middleYaw + 180 at the right one.
    static float YawFor(float x, float width, float middleYaw);

private:
    int finger_ = -1;
};

}  // namespace fv

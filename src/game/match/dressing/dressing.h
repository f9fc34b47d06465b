#pragma once
// Small components that dress the match scene: flickering lamps, turning props, the frame-rate
// label and the pointer's visibility.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

#include <string>

namespace fv {

namespace ui {
class Label;
}

/// A lamp's intensity at time `t` for a lamp standing at (x, y): two out-of-phase waves, between
/// 1.5 and 1.85, so lamps at different places never flicker together.
float FlickerIntensity(float x, float y, float t);

class LightFlicker : public Component {
public:
    void Update() override;
};

class Rotate : public Component {
public:
    Vec3 axis{0, 1, 0};
    float rate = 30;  // degrees a second
    void Update() override;
};

/// The whole frames a second over the last second, as "N fps".
class FPSDisplay : public Component {
public:
    Ref<ui::Label> fpsLabel;
    std::string shown;
    void Update() override;

private:
    int frames_ = 0;
    float elapsed_ = 0;
};

/// Hides the pointer while no menu is open.
class MouseLock : public Component {
public:
    void Update() override;
};

}  // namespace fv

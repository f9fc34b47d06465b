#pragma once
// Small components that dress the match scene: flickering lamps, turning props, scrolling
// textures, an info panel that pages through itself, the frame-rate label and the pointer's
// visibility.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>

namespace fv {

class Material;
namespace ui {
class Label;
class ScrollView;
}  // namespace ui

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

/// Runs a material's main texture along its length, `scrollSpeed` lengths a second: water that
/// flows, a belt that moves. The material is shared, so every surface drawn with it moves.
class TextureOffset : public Component {
public:
    std::shared_ptr<Material> _material;
    float scrollSpeed = 0.5f;

    void Start() override;

private:
    Routine Scroll();
};

/// The offset of the scrolling texture at time `t`: along v only, kept within one length.
Vec2 ScrolledOffset(float t, float scrollSpeed);

/// Pages a scroll view through what it holds, by itself, for as long as it is shown: to the end,
/// back to the middle, to the start, holding two seconds at each.
class InfoPanel : public Component {
public:
    Ref<ui::ScrollView> UIScrollBar;  // the view it pages
    float sayac = 1;                  // the bar: 1 at the start of the content, 0 at its end

    void OnEnable() override;

private:
    Routine Pages();
    void SetBar();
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

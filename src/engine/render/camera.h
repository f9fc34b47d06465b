#pragma once
// A camera draws the layers in its culling mask from its transform, looking along its forward (+z),
// into the window or into its target texture. Cameras draw in the order of their depth, lowest
// first. A first-person view is a second camera of higher depth that clears only the depth and
// draws only layers::kFirstPerson, so the held weapon never enters a wall.
#include "engine/render/layers.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace fv {

enum class ClearFlags { Sky, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClip = 0.1f;
    float farClip = 400;
    float depth = 0;
    uint32_t cullingMask = layers::kEverything;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor{0.2f, 0.25f, 0.3f, 1};
    Vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height as fractions of the target, from the bottom left
    std::shared_ptr<RenderTexture> targetTexture;  // null: the window
    bool drawUi = true;                            // a window camera of highest depth draws the UI after it
    // A window camera that draws after the UI, over the screens (their effects, on a layer of their
    // own); it should clear only the depth. Never the main camera.
    bool overUi = false;

    void OnEnable() override;
    void OnDisable() override;

    /// The enabled cameras, in no order.
    static const std::vector<Camera*>& All();
    /// The enabled camera tagged "MainCamera", else the enabled window camera of lowest depth.
    static Camera* Main();

    /// Pixel size of what this camera draws into (its share of the target).
    Vec2 PixelSize() const;
    float aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    /// Screen pixels from the bottom left of the target, and the distance in front (negative: behind).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 pixel) const;
};

}  // namespace fv

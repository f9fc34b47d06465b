#pragma once
// The weapon screen's 3D stage: the shown weapon turning slowly under its own light, drawn by a
// camera of its own into a texture that the screen shows as a picture. It sits far below the menu's
// world, on a layer no other camera draws. Each weapon model is made once, dressed in its weapon's
// materials (so the skin and the level's rim show), and carries the rim pulse.
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <map>
#include <memory>
#include <vector>

namespace fv {

class WeaponStage : public Component {
public:
    static constexpr int kStageLayer = 12;
    std::vector<Ref<ui::Sprite>> pictures;  // show the stage's texture
    float turnSpeed = 28;                   // degrees a second
    int width = 960, height = 480;

    void Awake() override;
    void Update() override;

    void ShowWeapon(int weaponNumber);
    void ShowArmor();
    void SetVisible(bool visible);
    bool visible() const { return root_ && root_->activeSelf(); }
    /// The model shakes while an upgrade is hammered on.
    void Hammer(bool on) { hammering_ = on; }
    /// Sparks fly off the model: one blow of the hammer.
    void Spark();
    /// Shows the model again, so that what acts when it is enabled (the rim) runs afresh.
    void Replay();
    int shown() const { return shown_; }
    const std::shared_ptr<RenderTexture>& texture() const { return texture_; }

private:
    Ref<Object> ModelFor(int key);
    void FitTexture();
    /// A finger that comes down on the picture turns the weapon with it; the swing waits meanwhile.
    bool TurnByFinger();
    std::shared_ptr<RenderTexture> texture_;
    Ref<Object> root_, turntable_, camera_;
    Ref<ParticleSystem> sparks_;
    std::map<int, Ref<Object>> models_;  // weapon number, or kArmor
    int shown_ = -1;
    float angle_ = 0;
    float fingerYaw_ = 0;  // what fingers have turned it by, in degrees
    int finger_ = -1;
    bool hammering_ = false;
    float hammerTime_ = 0;
    int blows_ = 0;
};

/// Lends the weapon screen's stage to a picture elsewhere in the menu (an offer that names a
/// weapon) while the picture is shown; when it hides, the stage goes back to what it showed. With
/// no weapon screen in the scene the picture stays empty and `fallback` (an icon) stands in.
class StagePicture : public Component {
public:
    int weapon = 0;
    Ref<Object> fallback;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<WeaponStage> lent_;
    int previous_ = -1;
    bool wasVisible_ = false;
};

/// The rim of an upgraded weapon: a colour by its level and, from level 4, a pulse of its strength
/// that runs every 4 s while the model is shown. The material is the weapon's own, so every copy
/// of that weapon shows the same rim.
class UpgradeMaterialEffect : public Component {
public:
    int weaponIndex = 0;
    std::string propertyName = "_RimBoost";
    float value = 0;
    int silahLevel = 0;

    void OnEnable() override;

private:
    Routine Pulse();
};

}  // namespace fv

#pragma once
// Turns a transform from the shared look step (GameSettings::lookDirection). On the soldier's body
// it yaws, on its camera it pitches and takes the weapons' recoil, and on the match camera it
// orbits a target for the spectator and kill views. A narrower field of view turns slower in
// proportion, so aiming stays as steady as the view is close.
#include "engine/scene/scene.h"

namespace fv {

class FPSMouseLook : public Component {
public:
    enum class RotationAxes { MouseX = 0, MouseY = 1, MouseOrbit = 2 };
    RotationAxes axes = RotationAxes::MouseX;
    Ref<Transform> target;

    float currentSensitivityX = 1.5f, currentSensitivityY = 1.5f;
    float sensitivityX = 1.5f, sensitivityY = 1.5f;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float rotationX = 0, rotationY = 0;
    bool useSmoothing = true;
    float smoothTime = 0.04f;
    float smoothCurrentX = 0, smoothCurrentY = 0;
    float smoothVelocityX = 0, smoothVelocityY = 0;
    Quat originalRotation{1, 0, 0, 0};
    bool doingRecoil = false;
    float recoilAmount = 0.15f;
    float tempRecoil = 0;
    float distance = 5;
    bool reachedTarget = true;

    void Start() override;
    void LateUpdate() override;
    /// One kick upward; shots during a kick or the short pause after it add none.
    void Recoil();
    /// The transform's present turn becomes the one the look starts from: a soldier placed at a
    /// spawn point faces the way the point faces, not the way it faced when it was made.
    void TakeHeading();
    /// Points the orbit camera at `t` (or, with none, levels it where it is).
    void AssignTarget(const Ref<Transform>& t);

    /// The orbit's place `wanted`, pulled in toward the target short of the first wall or body in
    /// the way that is not the target's own, so the spectator and kill views never look out from
    /// inside either.
    Vec3 ClearOrbitPlace(Vec3 wanted) const;

    /// Wraps once into -360..360, then clamps.
    static float ClampAngle(float angle, float min, float max);

private:
    Routine SmoothRecoil();
    Routine MoveToTarget();
    float Follow(float current, float target, float& velocity) const;
    float recoilCooldownUntil_ = 0;
};

}  // namespace fv

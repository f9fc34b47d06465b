#pragma once
// The third-person body of a soldier owned by another client: its animator follows the streamed
// movement and weapon, and replays shots, reloads, flinches and the death.
#include "engine/scene/scene.h"

namespace fv {

class Animator;
class PlayerWeapons;
class Ragdoll;

/// How far the chest leans to aim along `localAim`, the aim in the body's own frame: degrees about
/// the body's right axis (positive leans down), at most 60 either way, 0 for no direction.
float AimPitch(Vec3 localAim);

/// The body's blend from its displacement over one sample, in its own frame: forward and strafe
/// are 0.61 of the way travelled along each axis, and a strafe of more than 0.3 with little forward
/// travel plays as forward, so a sidestep still walks.
Vec2 BlendSpeeds(Vec3 localDisplacement);

class SoldierAnimation : public Component {
public:
    Ref<Animator> animator;
    Ref<Ragdoll> ragdoll;    // the body falls with it at death
    Ref<Transform> aimView;  // the soldier's view: the chest leans up or down to aim along it
    Vec3 offsetAim{0};       // degrees, turned after aiming, about the body's right, up and ahead
    int movementState = 0;   // from the stream
    bool isMoving = false;
    bool isKilled = false;
    float forwardSpeed = 0, strafeSpeed = 0;
    Vec2 hitPosition{0}, currentHitPosition{0};  // the twitch of a hit, degrees

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    /// The weapon class the upper body holds: "Rifle", "Pistol" or "Knife".
    void HoldWeapon(const char* kind);
    void PlayFireAnimation();
    void PlayReloadAnimation(float seconds);
    void DoHitMovement();
    /// The body falls as a ragdoll.
    void PlayKillAnimation();
    /// Back to the animator, at a respawn.
    void AnimationReset();

private:
    void AimChest();
    void SettlePose();
    Routine SampleSpeed();
    Routine HitTwitch();
    Vec3 lastPosition_{0};
    bool started_ = false;
    bool aiming_ = false;  // from 0.15 s after the start, once the first pose has settled
    bool posed_ = false;   // the animator has posed the body since it was last shown
    Ref<Transform> spine2_;
};

}  // namespace fv

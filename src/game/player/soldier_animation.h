#pragma once
// The third-person body of a soldier owned by another client: its animator follows the streamed
// movement and weapon, and replays shots, reloads, flinches and the death.
#include "engine/scene/scene.h"

namespace fv {

class Animator;
class PlayerWeapons;
class Ragdoll;

class SoldierAnimation : public Component {
public:
    Ref<Animator> animator;
    Ref<Ragdoll> ragdoll;   // the body falls with it at death
    int movementState = 0;  // from the stream
    bool isMoving = false;
    bool isKilled = false;

    void Update() override;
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
    Vec3 lastPosition_{0};
    bool started_ = false;
};

}  // namespace fv

#pragma once
// Moves the soldier this client owns: the move stick (GameSettings::moveDirection) drives the
// character controller with smoothed input, a slower walk for the forward diagonals, jumping,
// gravity, sliding down slopes steeper than the controller allows, fall damage, a kill zone far
// below the map and climbing on ladders. Damage it causes is only requested: the master decides.
#include "engine/physics/character_controller.h"
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "game/player/damage_rule.h"

namespace fv {

class FPSController : public Component {
public:
    Ref<Transform> firstPersonView;  // carries the landing jolt
    Ref<Transform> playerCamera;     // its pitch decides the way up or down a ladder

    float walkSpeed = 9;
    float runSpeed = 11;
    float jumpSpeed = 8;
    float ladderSpeed = 6.5f;
    float gravity = 20;
    float fallingDamageThreshold = 10;
    float killZoneHeight = -200;
    bool slideWhenOverSlopeLimit = true;
    float slideSpeed = 12;
    bool airControl = false;
    float antiBumpFactor = 0.75f;
    bool limitDiagonalSpeed = true;
    float climbDownThreshold = -0.4f;

    int movementState = 0;  // 0 walking, 1 slow walking, 3 airborne, 4 on a ladder
    bool isMoving = false;
    bool isGrounded = false;
    bool isSprintingSlowly = false;
    float speed = 0;
    bool killed = false;  // set by the networked soldier at death
    float fallSlowDown = 1;
    Vec3 firstPersonViewRotation{0};
    Vec3 moveDirection{0};
    float fallStartLevel = 0;
    bool falling = false;
    float slideLimit = 0;
    float rayDistance = 0;
    bool sliding = false;
    float inputX = 0, inputY = 0;
    float inputXSet = 0, inputYSet = 0;
    float inputModifyFactor = 1;
    Ref<Transform> currentLadder;
    Vec3 climbingDirection{0, 1, 0};
    float ladderAngle = 0;
    Vec3 slidingDirection{0};
    float slidingSpeedTmp = 0;
    float slopeAngle = 0;

    /// A fall or the kill zone asks for damage with this message at this place.
    Event<const DamageMessage&, Vec3> damageRequested;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void AssignLadder(const Ref<Transform>& ladder);
    void RemoveLadder(const Transform& ladder);
    /// At set-up and each respawn: the kill zone may fire again, after a second's grace.
    void ResetKillZone();
    void FallingDamageAlert(float fallDistance);

private:
    Ref<CharacterController> controller_;
    Vec3 slidingNormal_{0, 1, 0};  // the last ground probe's normal
    bool killZoneTriggered_ = false;
    float killZoneGraceEndTime_ = 0;
};

/// A ladder's trigger volume: the soldier that enters climbs it until it leaves.
class LadderScript : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<FPSController> fc_;
};

}  // namespace fv

/*
 * Turns the stick into one movement vector per frame and hands it to the character controller.
 * Update picks a branch for a dead, climbing, grounded or airborne soldier, then moves and records
 * whether the feet touched something. That contact steers the next frame and lets the fixed step
 * probe the slope that decides about sliding. Falls and the kill zone raise a damage request and
 * leave health alone.
 */
#include "game/player/fps_controller.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "game/core/game_settings.h"
#include "game/player/hit_box.h"

#include <cmath>

namespace fv {

namespace {
float AngleBetween(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
}  // namespace

void FPSController::Start() {
    controller_ = Get<CharacterController>();
    speed = walkSpeed;
    if (controller_) {
        // Half the height reaches the feet and the radius goes beyond: a height of 2 and a radius
        // of 0.5 give a ray of 1.5.
        rayDistance = controller_->height() * 0.5f + controller_->radius();
        slideLimit = controller_->slopeLimit - 0.1f;
    }
    isMoving = false;
    firstPersonViewRotation = Vec3(0);
}

void FPSController::ResetKillZone() {
    killZoneTriggered_ = false;
    falling = false;
    // The grace second gives a respawned soldier time to be out of the zone before the check
    // resumes.
    killZoneGraceEndTime_ = Time::time() + 1;
}

void FPSController::AssignLadder(const Ref<Transform>& ladder) {
    currentLadder = ladder;
    if (ladder) climbingDirection = ladder->up();
}

void FPSController::RemoveLadder(const Transform& ladder) {
    // Where two ladders overlap, leaving the first must not drop the soldier from the second, so
    // only the current one is released.
    if (currentLadder.Get() == &ladder) currentLadder = {};
}

void FPSController::FallingDamageAlert(float fallDistance) {
    log::Info("Fell {} units!", fallDistance);
    fallSlowDown = 0.35f;
    firstPersonViewRotation.z = 7;
    // The distance is cut to whole units and the negative sign marks a fixed amount: a fall of
    // 12.7 sends -120, which the damage rule turns into 120.
    DamageMessage m{-10 * static_cast<int>(fallDistance), -35, -1, 1};
    damageRequested.Raise(m, transform().position());
}

void FPSController::FixedUpdate() {
    if (!isGrounded) return;
    RaycastHit hit;
    // Down from the capsule's middle, so the probe reaches past its feet.
    Vec3 from = transform().position() + (controller_ ? controller_->center() : Vec3(0));
    if (Physics::Raycast(from, -axis::up, hit, rayDistance)) {
        slopeAngle = AngleBetween(hit.normal, axis::up);
        sliding = slopeAngle > slideLimit;
        slidingNormal_ = hit.normal;
    } else {
        sliding = false;
    }
}

void FPSController::Update() {
    if (!controller_ || !controller_->enabled() || !gameObject().activeInHierarchy()) return;
    float dt = Time::deltaTime();
    Transform& me = transform();

    // The trigger flag limits this to one request until the next reset; otherwise each frame below
    // the height would send another.
    if (!killed && !killZoneTriggered_ && Time::time() >= killZoneGraceEndTime_ && me.position().y < killZoneHeight) {
        killZoneTriggered_ = true;
        damageRequested.Raise(DamageMessage{9999, 1, -1, 1}, me.position());
        return;
    }

    // A dead soldier ignores input but still moves: on the ground the motion fades out, in the air
    // gravity goes on pulling.
    if (killed) {
        if (controller_->isGrounded())
            moveDirection = Lerp(moveDirection, Vec3(0), dt * 1.5f);
        else
            moveDirection.y -= gravity * dt;
    } else {
        bool menu = GameSettings::menuOpened;
        Vec2 stick = menu ? Vec2(0) : GameSettings::moveDirection;
        // Clamping does not remove NaN, and one such value would stay in the smoothed inputs from
        // then on.
        if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) stick = Vec2(0);
        stick = glm::clamp(stick, Vec2(-1), Vec2(1));
        inputXSet = stick.x;
        inputYSet = stick.y;
        if (!menu) {
            // With the default speeds only the second test can hold, a stick pushed forward and
            // almost fully sideways. It lowers 9 to 6.
            bool slow = (stick.y < 0.5f && runSpeed < walkSpeed) || (std::abs(stick.x) > 0.97f && stick.y > 0.9f);
            speed = slow ? walkSpeed / 3 * 2 : walkSpeed;
            isSprintingSlowly = slow;
            movementState = slow ? 1 : 0;
        }
        inputY = Lerp(inputY, stick.y, dt * 19);
        inputX = Lerp(inputX, inputXSet, dt * 19);
        float diagonal = (inputXSet != 0 && inputYSet != 0 && limitDiagonalSpeed) ? 0.75f : 1.0f;
        inputModifyFactor = Lerp(inputModifyFactor, diagonal, dt * 19);
        fallSlowDown = Lerp(fallSlowDown, 1, dt * 5);
        inputModifyFactor *= fallSlowDown;
        firstPersonViewRotation += (Vec3(0) - firstPersonViewRotation) * 0.08f;
        if (firstPersonView) firstPersonView->SetLocalEulerAngles(firstPersonViewRotation);

        if (currentLadder) {
            falling = true;
            // The fall height is renewed every frame on the ladder, so a later drop is measured
            // from where the soldier let go.
            fallStartLevel = me.position().y;
            if (!menu) {
                float h =
                    (playerCamera ? playerCamera->forward().y : me.forward().y) > climbDownThreshold ? 1.0f : -1.0f;
                Vec3 local(inputX * ladderSpeed / 1.75f * inputModifyFactor,
                           climbingDirection.y * inputY * ladderSpeed * inputModifyFactor * h,
                           inputModifyFactor * ladderSpeed * inputY / 1.75f);
                moveDirection = currentLadder->rotation() * local;
            }
            Vec3 away = me.position() - currentLadder->position();
            away.y = 0;
            ladderAngle = AngleBetween(away, me.forward());
            // Kept because the angle test may clear the current ladder before the jump needs its
            // rotation.
            Ref<Transform> ladder = currentLadder;
            // Below 90 degrees the soldier faces away from the ladder and lets go of it.
            if (ladderAngle < 90) currentLadder = {};
            if (Input::GetKeyDown("space")) {
                moveDirection = ladder->rotation() * Vec3(moveDirection.x, jumpSpeed, -3.5f);
                currentLadder = {};
            }
            movementState = 4;
        } else {
            if (isGrounded) {
                if (falling) {
                    falling = false;
                    // Landing is judged by height lost since the ground was left: with a threshold
                    // of 10, a drop of 9 costs nothing.
                    if (me.position().y < fallStartLevel - fallingDamageThreshold)
                        FallingDamageAlert(fallStartLevel - me.position().y);
                }
                if (sliding && slideWhenOverSlopeLimit) {
                    Vec3 n = slidingNormal_;
                    slidingDirection = Vec3(n.x, -n.y, n.z);
                    // Removing the part along the normal leaves a direction that lies in the slope
                    // and points downhill.
                    Vec3 along = slidingDirection - n * glm::dot(slidingDirection, n);
                    moveDirection = Normalized(along) * slideSpeed;
                    slidingSpeedTmp = Lerp(slidingSpeedTmp, slideSpeed, dt * slopeAngle * 0.015f);
                    moveDirection *= slidingSpeedTmp;
                } else {
                    // The small downward push keeps the capsule in contact with the ground, which
                    // the grounded flag depends on. The last term carries the rest of a slide over
                    // into walking until it fades.
                    moveDirection = me.rotation() *
                                        Vec3(inputX * inputModifyFactor, -antiBumpFactor, inputModifyFactor * inputY) *
                                        speed +
                                    slidingSpeedTmp * slidingDirection;
                    slidingDirection = Lerp(slidingDirection, Vec3(0), dt * 1.5f);
                    slidingSpeedTmp = Lerp(slidingSpeedTmp, 0, dt * 1.5f);
                }
                if (GameSettings::mobileJumping && !menu) moveDirection.y = jumpSpeed;
                // Cleared on the ground even with the menu open, so that press does not jump
                // later. A press made in the air waits here until landing.
                GameSettings::mobileJumping = false;
            } else {
                if (!falling) {
                    falling = true;
                    fallStartLevel = me.position().y;
                }
                if (airControl) {
                    Vec3 local(inputX * speed * inputModifyFactor, 0, speed * inputY * inputModifyFactor);
                    // Steering replaces only the horizontal part; the vertical speed is kept so
                    // that jumps and falls continue.
                    float y = moveDirection.y;
                    moveDirection = me.rotation() * local;
                    moveDirection.y = y;
                }
                movementState = 3;
            }
            // Gravity builds up per frame, so a jump at speed 8 against 20 peaks after about 0.4
            // seconds, 1.6 units up.
            moveDirection.y -= gravity * dt;
        }
    }

    CollisionFlags flags = controller_->Move(moveDirection * dt);
    // Taken from this move's collisions, so the branches above work with the previous frame's
    // contact.
    isGrounded = flags & CollisionFlags::Below;
    isMoving = glm::length(controller_->velocity()) > 0.15f;
}

void LadderScript::Start() {
    if (auto box = Get<BoxCollider>()) box->SetTrigger(true);
}

void LadderScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(tags::kPlayer)) return;
    // The controller is looked up on the first entry and kept for later ones and for the exit.
    if (!fc_) fc_ = other.gameObject().Get<FPSController>();
    if (fc_) fc_->AssignLadder(Ref<Transform>(&transform()));
}

void LadderScript::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(tags::kPlayer)) return;
    if (fc_) fc_->RemoveLadder(transform());
}

}  // namespace fv

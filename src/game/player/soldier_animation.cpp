#include "game/player/soldier_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"

namespace fv {

void SoldierAnimation::Update() {
    if (!animator || isKilled) return;
    Transform& root = transform().root();
    Vec3 at = root.position();
    if (!started_) lastPosition_ = at, started_ = true;
    float dt = Time::deltaTime();
    Vec3 velocity = dt > 0 ? (at - lastPosition_) / dt : Vec3(0);
    lastPosition_ = at;
    // The blend's axes are relative to the body: forward and sideways, 0.7 at a run.
    Vec3 local = root.InverseTransformDirection(velocity);
    float scale = 0.7f / 9.0f;
    animator->SetFloat("Vertical", std::clamp(local.z * scale, -0.7f, 0.7f));
    animator->SetFloat("Horizontal", std::clamp(-local.x * scale, -0.35f, 0.35f));
    animator->SetBool("Crouch", movementState == 2);
}

void SoldierAnimation::HoldWeapon(const char* kind) {
    if (!animator) return;
    for (const char* k : {"Rifle", "Pistol", "Knife"}) animator->SetBool(k, std::string_view(k) == kind);
}

void SoldierAnimation::PlayFireAnimation() {
    if (animator) animator->SetTrigger("Shot");
}

void SoldierAnimation::PlayReloadAnimation(float) {
    if (animator) animator->SetTrigger("Reload");
}

void SoldierAnimation::DoHitMovement() {
    if (animator) animator->SetTrigger("Flinch");
}

void SoldierAnimation::PlayKillAnimation() {
    isKilled = true;
    if (ragdoll) {
        ragdoll->Activate();
    } else if (animator) {
        animator->SetTrigger("Death");
    }
}

void SoldierAnimation::AnimationReset() {
    isKilled = false;
    if (ragdoll && ragdoll->active()) ragdoll->Deactivate(0);
    started_ = false;
}

}  // namespace fv

#include "game/player/soldier_animation.h"

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/base/random.h"

#include <cmath>

namespace fv {

Vec2 BlendSpeeds(Vec3 d) {
    float forward = 0.61f * d.z, strafe = -0.61f * d.x;
    if (std::abs(strafe) > 0.3f && std::abs(forward) < 0.2f) forward = std::abs(strafe);
    return {forward, strafe};
}

float AimPitch(Vec3 aim) {
    float flat = std::hypot(aim.x, aim.z);
    if (!std::isfinite(flat) || !std::isfinite(aim.y) || (flat < 1e-6f && std::abs(aim.y) < 1e-6f)) return 0;
    return std::clamp(-std::atan2(aim.y, flat) * kRadToDeg, -60.0f, 60.0f);
}

void SoldierAnimation::Start() {
    // The figure's chest, wherever the figure's model puts its root.
    auto find = [](auto& self, const Transform& t) -> Ref<Transform> {
        for (int i = 0; i < t.childCount(); ++i) {
            Transform& child = t.GetChild(i);
            if (child.gameObject().name() == "Chest") return Ref<Transform>(&child);
            if (auto found = self(self, child)) return found;
        }
        return {};
    };
    spine2_ = find(find, transform());
    StartRoutine(SampleSpeed(), "SampleSpeed");
}

Routine SoldierAnimation::SampleSpeed() {
    while (true) {
        co_await Seconds{0.15f};
        aiming_ = true;
        Transform& root = transform().root();
        if (!started_) lastPosition_ = root.position(), started_ = true;
        if (isMoving) {
            Vec2 blend = BlendSpeeds(root.InverseTransformDirection(root.position() - lastPosition_));
            forwardSpeed = blend.x;
            strafeSpeed = blend.y;
            lastPosition_ = root.position();
        } else {
            forwardSpeed = strafeSpeed = 0;
        }
    }
}

void SoldierAnimation::Update() {
    if (!animator || isKilled) return;
    animator->SetFloat("Vertical", std::clamp(forwardSpeed, -0.7f, 0.7f));
    animator->SetFloat("Horizontal", std::clamp(strafeSpeed, -0.35f, 0.35f));
    animator->SetBool("Crouch", movementState == 2);
    animator->SetBool("Air", movementState == 3);  // the legs tuck up until it lands
}

void SoldierAnimation::OnDisable() {
    posed_ = false;
}

void SoldierAnimation::LateUpdate() {
    posed_ = true;  // the animation step, just before, posed it
    if (isKilled || !spine2_) return;
    AimChest();
    if (currentHitPosition == Vec2(0)) return;
    spine2_->SetLocalRotation(spine2_->localRotation() * Euler({currentHitPosition.x, currentHitPosition.y, 0}));
}

// The animator has posed the body this frame; the chest, and the arms and weapon under it, lean
// from that pose to where the soldier looks.
void SoldierAnimation::AimChest() {
    if (!aiming_ || !aimView) return;
    const Transform& body = transform();
    float pitch = AimPitch(body.InverseTransformDirection(aimView->forward()));
    Quat lean = AngleAxis(pitch + offsetAim.x, body.right()) * AngleAxis(offsetAim.y, body.up()) *
                AngleAxis(offsetAim.z, body.forward());
    spine2_->SetRotation(lean * spine2_->rotation());
}

Routine SoldierAnimation::HitTwitch() {
    auto ease = [this](Vec2 toward, float rate) {
        currentHitPosition += (toward - currentHitPosition) * Clamp01(Time::deltaTime() * rate);
    };
    while (std::abs(glm::length(hitPosition) - glm::length(currentHitPosition)) > 0.25f) {
        ease(hitPosition, 19);
        co_await NextFrame{};
    }
    hitPosition = Vec2(0);
    while (glm::length(currentHitPosition) > 0.01f) {
        ease(Vec2(0), 7);
        co_await NextFrame{};
    }
    currentHitPosition = Vec2(0);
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
    hitPosition = {static_cast<float>(Random::Range(-15, 15)), static_cast<float>(Random::Range(-15, 15))};
    StopRoutine("HitTwitch");
    StartRoutine(HitTwitch(), "HitTwitch");
}

// A body shown only at the moment it dies (the own soldier's, hidden while alive) has never been
// posed: its bones stand in the model's rest pose. The animator settles it into the stance it holds
// with its weapon, so the ragdoll falls from a soldier's pose and not from a stiff figure.
void SoldierAnimation::SettlePose() {
    if (!animator || posed_) return;
    Update();
    for (int i = 0; i < 6; ++i) animator->Advance(0.1f);
    posed_ = true;
}

void SoldierAnimation::PlayKillAnimation() {
    if (ragdoll) {
        SettlePose();
        ragdoll->Activate();
    } else if (animator) {
        animator->SetTrigger("Death");
    }
    isKilled = true;
}

void SoldierAnimation::AnimationReset() {
    isKilled = false;
    if (ragdoll && ragdoll->active()) ragdoll->Deactivate(0);
    started_ = false;
}

}  // namespace fv

/*
 * While no menu is open, LateUpdate adds the shared look step to a wanted angle pair (rotationX,
 * rotationY), eases a shown pair (smoothCurrentX, smoothCurrentY) after it and writes the shown
 * pair to the transform. Code that jumps the view has to move both pairs, as SmoothRecoil and
 * AssignTarget do, or the easing would drag the jump out. With a target set, MoveToTarget owns the
 * transform until it sets reachedTarget; only then does the orbit case take over.
 */
#include "game/player/fps_mouse_look.h"

#include "game/core/game_settings.h"

namespace fv {

float FPSMouseLook::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void FPSMouseLook::Start() {
    originalRotation = transform().localRotation();
    smoothCurrentX = rotationX;
    smoothCurrentY = rotationY;
}

float FPSMouseLook::Follow(float current, float wanted, float& velocity) const {
    if (!useSmoothing) return wanted;
    // Along the shorter way round, so a wrap at 360 does not spin the view.
    float goal = current + DeltaAngle(current, wanted);
    // From 359 towards 2 the goal is 362, so the eased angle may run past 360. The velocity is
    // carried from frame to frame, which is why each axis passes its own.
    return SmoothDamp(current, goal, velocity, smoothTime, Time::deltaTime());
}

void FPSMouseLook::LateUpdate() {
    if (GameSettings::menuOpened) return;
    if (GameSettings::mouseSensitivity != currentSensitivityX || GameSettings::mouseSensitivity != currentSensitivityY)
        currentSensitivityX = currentSensitivityY = GameSettings::mouseSensitivity;
    // Half the default field of view halves the step. The result goes to separate fields, so the
    // scaling does not build up over frames.
    float ratio = GameSettings::currentFOV / GameSettings::defaultFOV;
    sensitivityX = currentSensitivityX * ratio;
    sensitivityY = ratio * currentSensitivityY;
    Vec2 look = GameSettings::lookDirection;

    auto advance = [](float angle, float step, float lo, float hi) {
        angle += step;
        // With limits of -360 and 360, 359 plus 3 wraps to 2 instead of sticking at the limit.
        if (angle < -360) angle += 360;
        if (angle > 360) angle -= 360;
        return std::clamp(angle, lo, hi);
    };
    // A look given a target orbits it, whatever it turns about otherwise: the spectator camera
    // turns about the vertical over the arena, and orbits the killer after a death.
    switch (target ? RotationAxes::MouseOrbit : axes) {
        case RotationAxes::MouseX:
            rotationX = advance(rotationX, sensitivityX * look.x, minimumX, maximumX);
            smoothCurrentX = Follow(smoothCurrentX, rotationX, smoothVelocityX);
            // The turn is applied to the stored start rotation, not the present one, so it cannot
            // accumulate.
            transform().SetLocalRotation(originalRotation * AngleAxis(smoothCurrentX, axis::up));
            break;
        case RotationAxes::MouseY:
            rotationY = advance(rotationY, look.y * sensitivityY, minimumY, maximumY);
            smoothCurrentY = Follow(smoothCurrentY, rotationY, smoothVelocityY);
            transform().SetLocalRotation(originalRotation * AngleAxis(-smoothCurrentY, axis::right));
            break;
        case RotationAxes::MouseOrbit: {
            if (!reachedTarget || !target) break;
            rotationX = advance(rotationX, look.x * sensitivityX, minimumX, maximumX);
            rotationY = advance(rotationY, -look.y * sensitivityY, minimumY, maximumY);
            smoothCurrentX = Follow(smoothCurrentX, rotationX, smoothVelocityX);
            smoothCurrentY = Follow(smoothCurrentY, rotationY, smoothVelocityY);
            Quat r = Euler({smoothCurrentY, smoothCurrentX, 0});
            transform().SetPositionAndRotation(target->position() + r * Vec3(0, 0, -distance), r);
            break;
        }
    }
}

void FPSMouseLook::Recoil() {
    if (doingRecoil || Time::time() < recoilCooldownUntil_) return;
    tempRecoil = 0;
    doingRecoil = true;
    StartRoutine(SmoothRecoil(), "SmoothRecoil");
}

Routine FPSMouseLook::SmoothRecoil() {
    // The approach slows as it nears recoilAmount, so the loop stops 0.05 short of it: 0.15 ends
    // near 0.10, and 0.05 or less gives no kick.
    while (tempRecoil < recoilAmount - 0.05f) {
        float rate = tempRecoil < recoilAmount / 1.5f ? 15.0f : 9.0f;
        float next = tempRecoil + (recoilAmount - tempRecoil) * Clamp01(Time::deltaTime() * rate);
        rotationY += next - tempRecoil;  // the view tips up at once, undamped
        smoothCurrentY += next - tempRecoil;
        tempRecoil = next;
        co_await NextFrame{};
    }
    doingRecoil = false;
    recoilCooldownUntil_ = Time::time() + 0.07f;
}

void FPSMouseLook::AssignTarget(const Ref<Transform>& t) {
    target = t;
    float yaw, pitch;
    if (t) {
        yaw = t->eulerAngles().y;
        pitch = 25;
        reachedTarget = false;
    } else {
        yaw = transform().eulerAngles().y;
        pitch = 0;
        reachedTarget = true;
    }
    // Both pairs get the same angles and the velocities go to zero, so nothing is eased over from
    // the previous view.
    rotationX = smoothCurrentX = yaw;
    rotationY = smoothCurrentY = pitch;
    smoothVelocityX = smoothVelocityY = 0;
    if (t) {
        // A second approach would move the same transform. With no target given, a running one
        // ends at its own loop test.
        StopRoutine("MoveToTarget");
        StartRoutine(MoveToTarget(), "MoveToTarget");
    }
}

Routine FPSMouseLook::MoveToTarget() {
    Quat r = Euler({rotationY, rotationX, 0});
    transform().SetRotation(r);
    while (target) {
        Vec3 place = target->position() + r * Vec3(0, 0, -distance);
        Vec3 to = place - transform().position();
        float left = glm::length(to);
        if (left <= 0.1f) break;
        // The step is capped at the distance left, so a long frame cannot overshoot.
        float step = std::min(left, 79 * Time::deltaTime());
        transform().SetPosition(transform().position() + to / left * step);
        co_await NextFrame{};
    }
    reachedTarget = true;
}

}  // namespace fv

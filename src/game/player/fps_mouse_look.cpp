#include "game/player/fps_mouse_look.h"

#include "engine/physics/physics.h"
#include "game/core/game_settings.h"

namespace fv {

namespace {
constexpr float kCameraRoom = 0.3f;   // the room the camera's near plane needs
constexpr float kPivotHeight = 1.2f;  // the boom is swung from about the target's chest
constexpr float kNearestBoom = 0.6f;  // just clear of the target's own body
constexpr float kBoomStep = 0.25f;
}  // namespace

Vec3 FPSMouseLook::ClearOrbitPlace(Vec3 wanted) const {
    if (!target) return wanted;
    const Transform& own = *target;
    auto foreign = [&own](const Ref<Collider>& c) { return c && !c->transform().IsChildOf(own); };
    Vec3 pivot = own.position() + Vec3(0, kPivotHeight, 0);
    Vec3 boom = wanted - pivot;
    float length = glm::length(boom);
    if (length < 1e-4f) return wanted;
    Vec3 along = boom / length;
    float reach = length;
    for (const RaycastHit& hit :
         Physics::RaycastAll(pivot, along, length + kCameraRoom, kAllLayers, QueryTriggers::Ignore))
        if (foreign(hit.collider)) {
            reach = std::max(kNearestBoom, hit.distance - kCameraRoom);
            break;
        }
    // A body or a corner beside the boom can still take the camera's room: step in until it is clear.
    auto crowded = [&](Vec3 at) {
        for (const Ref<Collider>& c : Physics::OverlapSphere(at, kCameraRoom, kAllLayers, QueryTriggers::Ignore))
            if (foreign(c)) return true;
        return false;
    };
    while (reach > kNearestBoom && crowded(pivot + along * reach)) reach = std::max(kNearestBoom, reach - kBoomStep);
    return reach >= length ? wanted : pivot + along * reach;
}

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

void FPSMouseLook::TakeHeading() {
    originalRotation = transform().localRotation();
    rotationX = smoothCurrentX = smoothVelocityX = 0;
}

float FPSMouseLook::Follow(float current, float wanted, float& velocity) const {
    if (!useSmoothing) return wanted;
    // Along the shorter way round, so a wrap at 360 does not spin the view.
    float goal = current + DeltaAngle(current, wanted);
    return SmoothDamp(current, goal, velocity, smoothTime, Time::deltaTime());
}

void FPSMouseLook::LateUpdate() {
    if (GameSettings::menuOpened) return;
    if (GameSettings::mouseSensitivity != currentSensitivityX || GameSettings::mouseSensitivity != currentSensitivityY)
        currentSensitivityX = currentSensitivityY = GameSettings::mouseSensitivity;
    float ratio = GameSettings::currentFOV / GameSettings::defaultFOV;
    sensitivityX = currentSensitivityX * ratio;
    sensitivityY = ratio * currentSensitivityY;
    Vec2 look = GameSettings::lookDirection;

    auto advance = [](float angle, float step, float lo, float hi) {
        angle += step;
        if (angle < -360) angle += 360;
        if (angle > 360) angle -= 360;
        return std::clamp(angle, lo, hi);
    };
    switch (axes) {
        case RotationAxes::MouseX:
            rotationX = advance(rotationX, sensitivityX * look.x, minimumX, maximumX);
            smoothCurrentX = Follow(smoothCurrentX, rotationX, smoothVelocityX);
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
            transform().SetPositionAndRotation(ClearOrbitPlace(target->position() + r * Vec3(0, 0, -distance)), r);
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
    rotationX = smoothCurrentX = yaw;
    rotationY = smoothCurrentY = pitch;
    smoothVelocityX = smoothVelocityY = 0;
    if (t) {
        StopRoutine("MoveToTarget");
        StartRoutine(MoveToTarget(), "MoveToTarget");
    }
}

Routine FPSMouseLook::MoveToTarget() {
    Quat r = Euler({rotationY, rotationX, 0});
    transform().SetRotation(r);
    while (target) {
        Vec3 place = ClearOrbitPlace(target->position() + r * Vec3(0, 0, -distance));
        Vec3 to = place - transform().position();
        float left = glm::length(to);
        if (left <= 0.1f) break;
        float step = std::min(left, 79 * Time::deltaTime());
        transform().SetPosition(transform().position() + to / left * step);
        co_await NextFrame{};
    }
    reachedTarget = true;
}

}  // namespace fv

/*
 * Reacts to the player touching things in a level: hurting, wetting, opening doors and starting a
 * hint. The trigger handlers first pass the collider through `IsPlayer`, and those that affect the
 * soldier then look up its `PlayerNetwork`. Shots and doors also keep state between frames: a shot
 * is live while its object is active, and a door can open only while both its component and its
 * collider are enabled.
 */
#include "game/ai/campaign/traps.h"

#include "engine/animation/animator.h"
#include "engine/audio/source.h"
#include "engine/physics/physics.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"

namespace fv {

bool IsPlayer(const Collider& other) {
    if (other.gameObject().CompareTag(tags::kPlayer)) return true;
    auto body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag(tags::kPlayer);
}

namespace {

// Looks on the collider's own object first and then up its parents. The result may be empty, so
// callers test it.
Ref<PlayerNetwork> SoldierOf(const Collider& other) {
    if (auto soldier = other.Get<PlayerNetwork>()) return soldier;
    return other.gameObject().GetInParent<PlayerNetwork>();
}

}  // namespace

void Trap::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto soldier = SoldierOf(other)) soldier->DamageGhost(trapMessage, transform().position());
}

void TrapSound::Awake() {
    if (!audioSource) audioSource = Get<AudioSource>();
    // Registers the method under this name so that a message can reach it.
    Receive("PlayTrapSound", [this] { PlayTrapSound(); });
}

void TrapSound::PlayTrapSound() {
    if (audioSource) audioSource->Play();
}

void BulletScript::Fire(Vec3 from, Vec3 towards) {
    Vec3 way = towards - from;
    float length = glm::length(way);
    // Below a thousandth of a unit there is no usable direction, so the shot flies along its own
    // forward axis instead of dividing by almost zero.
    velocity_ = length > 1e-3f ? way / length * speed : transform().forward() * speed;
    travelled_ = 0;
    transform().SetPosition(from);
    if (length > 1e-3f) transform().LookAt(towards);
    // Activated last, once position and velocity are set, so that it starts from the new place.
    gameObject().SetActive(true);
}

void BulletScript::Update() {
    Vec3 step = velocity_ * Time::deltaTime();
    float length = glm::length(step);
    // A wall on the way spends the shot; the soldier is met by the trigger.
    RaycastHit hit;
    // The ray covers just this frame's step, so a thin wall cannot be jumped: at speed 14 and 0.02
    // s it is 0.28 long. The length test avoids dividing by zero when no time has passed.
    if (length > 0 &&
        Physics::Raycast(transform().position(), step / length, hit, length, kDefaultRaycastLayers,
                         QueryTriggers::Ignore) &&
        !hit.collider->gameObject().CompareTag(tags::kHitBox)) {
        gameObject().SetActive(false);
        return;
    }
    transform().SetPosition(transform().position() + step);
    travelled_ += length;
    // Tested after the move, so a shot may pass `range` by up to one step.
    if (travelled_ > range) gameObject().SetActive(false);
}

void BulletScript::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto soldier = SoldierOf(other)) soldier->DamageGhost(ghostMessage, transform().position());
    gameObject().SetActive(false);
}

void Water::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto soldier = SoldierOf(other)) soldier->onWater = true;
}

void Water::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    if (auto soldier = SoldierOf(other)) soldier->onWater = false;
}

void DoorManager::OnTriggerStay(Collider& other) {
    // Uses the stay event, so a player already standing there when the door is armed opens it too.
    if (!IsPlayer(other) || !enabled() || !collider || !collider->enabled()) return;
    open_ = true;
    if (animator) animator->SetBool("open", true);
    if (nextToActive) nextToActive->SetActive(true);
    if (audio) audio->Play();
    // Disarms the trigger, so the sound and the activation happen once per arming.
    collider->SetEnabled(false);
}

void DoorManager::Close() {
    open_ = false;
    if (animator) animator->SetBool("open", false);
    if (collider) collider->SetEnabled(false);
    // Closing also disarms; a spawner has to enable both component and collider again. With the
    // component off `Update` no longer swings the leaf, so it is set shut at once below.
    SetEnabled(false);
    angle_ = 0;
    if (leaf && !animator) leaf->SetLocalRotation(Euler({0, 0, 0}));
}

void DoorManager::Update() {
    // A door built in code swings its leaf itself; one with an animator leaves it to the clips.
    if (!leaf || animator) return;
    float target = open_ ? openAngle : 0;
    // Turns at most 120 degrees a second, so the default -100 takes about 0.83 s.
    angle_ += std::clamp(target - angle_, -120 * Time::deltaTime(), 120 * Time::deltaTime());
    leaf->SetLocalRotation(Euler({0, angle_, 0}));
}

void TutorBox::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || (boxColider && !boxColider->enabled())) return;
    if (FireTutorBaslat) FireTutorBaslat();
    if (boxColider) boxColider->SetEnabled(false);
}

}  // namespace fv

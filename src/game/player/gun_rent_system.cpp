/*
 * Ties two components to scene events: player-tagged colliders entering or leaving the zone raise
 * the offer, and started objects are scheduled for removal.
 */
#include "game/player/gun_rent_system.h"

#include "engine/physics/physics.h"
#include "game/player/hit_box.h"

namespace fv {

void GunRentSystem::Start() {
    // An unknown type keeps the weaponID already set.
    if (auto id = WeaponFor(static_cast<int>(gun))) weaponID = *id;
}

void GunRentSystem::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(tags::kPlayer)) offer.Raise(true, weaponID);
}

void GunRentSystem::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(tags::kPlayer)) offer.Raise(false, weaponID);
}

void BulletAutoDestroy::Start() {
    Object::Destroy(Ref<Object>(&gameObject()), timeOut);
}

}  // namespace fv

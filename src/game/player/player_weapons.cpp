/*
 * Touch and key requests left in GameSettings become weapon switches, reloads, shots and aiming
 * for the local soldier, while a remote one is driven through globalWeaponIndex. QuickSetup must
 * run first, because it builds totalWeapons, whose positions serve as weapon numbers. Each draw,
 * local or remote, passes through SwitchWeapon, which keeps one copy active. Update then works on
 * that copy each frame, and FixedUpdate sways the first-person weapons.
 */
#include "game/player/player_weapons.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/game_settings.h"
#include "game/player/fps_controller.h"
#include "game/player/soldier_animation.h"

namespace fv {

WeaponLists SetsFor(const WeaponTable& table) {
    WeaponLists lists;
    for (int i = 0; i < static_cast<int>(table.weapons.size()); ++i) {
        // The id given here must equal the set's later position in totalWeapons. That holds
        // because the first kPistols entries become secondaries, which QuickSetup adds first, and
        // the knife takes the number after the last table entry.
        auto set = WeaponSet::From(table.weapons[static_cast<size_t>(i)], i);
        (i < WeaponTable::kPistols ? lists.secondary : lists.primary).push_back(set);
    }
    lists.special.push_back(WeaponSet::From(table.knife, static_cast<int>(table.weapons.size())));
    return lists;
}

void PlayerWeapons::PrepareWepaons(std::vector<std::shared_ptr<WeaponSet>>& list) {
    Ref<PlayerWeapons> self(this);
    for (auto& set : list) {
        if (auto fp = set->firstPersonWeapon) {
            fp->playerWeapons = self;
            fp->wSettings = set;
            fp->audioSource = firstPersonAudioSource;
            fp->isThirdPerson = false;
            // Copies start inactive; SwitchWeapon activates the one that is drawn.
            fp->gameObject().SetActive(false);
        }
        if (auto tp = set->thirdPersonWeapon) {
            tp->playerWeapons = self;
            tp->wSettings = set;
            tp->audioSource = thirdPersonAudioSource;
            tp->isThirdPerson = true;
            tp->gameObject().SetActive(false);
        }
        totalWeapons.push_back(set);
    }
}

void PlayerWeapons::QuickSetup(bool isLocal) {
    isLocal_ = isLocal;
    // Cleared so that a second set-up does not append every set again and shift the weapon
    // numbers. The order of the three calls below defines those numbers.
    totalWeapons.clear();
    PrepareWepaons(secondaryWeapons);
    PrepareWepaons(primaryWeapons);
    PrepareWepaons(specialWeapons);
    // Each copy knows its weapon number from the start, so a remote soldier's copies are counted
    // and named the same way as the owner's.
    for (size_t i = 0; i < totalWeapons.size(); ++i) {
        auto& set = totalWeapons[i];
        if (set->firstPersonWeapon) set->firstPersonWeapon->weaponIndex = static_cast<int>(i);
        if (set->thirdPersonWeapon) set->thirdPersonWeapon->weaponIndex = static_cast<int>(i);
    }
    if (isLocal) {
        GameSettings::currentFOV = GameSettings::defaultFOV;
        // The sway is measured from this place and returns to it, so it is read before any bobbing
        // moves the weapons.
        if (firstPersonWeapons) defaultSwayPosition = firstPersonWeapons->localPosition();
        if (!mainPlayerCamera && playerCamera) mainPlayerCamera = playerCamera->gameObject().Get<Camera>();
        if (mainPlayerCamera) mainPlayerCamera->fieldOfView = GameSettings::defaultFOV;
    }
}

void PlayerWeapons::GetWeaponToSelect(int slot) {
    auto pick = [&](std::vector<std::shared_ptr<WeaponSet>>& list, int selected) {
        if (selected < 0 || selected >= static_cast<int>(list.size())) return;  // the buy menu keeps it inside
        SwitchWeapon(list[static_cast<size_t>(selected)]->firstPersonWeapon, true);
    };
    switch (slot) {
        case 1: return pick(primaryWeapons, selectedPrimary);
        case 2: return pick(secondaryWeapons, selectedSecondary);
        case 3: return pick(specialWeapons, selectedSpecial);
        default: return;
    }
}

void PlayerWeapons::SwitchWeapon(const Ref<FPSWeapon>& weapon, bool firstPerson) {
    // Drawing the weapon already in hand does nothing, so a repeated request neither deploys it
    // again nor drops the aim.
    if (!weapon || weapon == currentSelectedWeapon) return;
    if (currentSelectedWeapon) currentSelectedWeapon->gameObject().SetActive(false);
    isAimed = false;
    if (scopeShown) ShowScope(false);
    // Until PlaceSights has recorded the rest place, armsRest_ is still zero and must not be
    // applied. Setting sightPlace_ back to rest also makes PlaceSights measure anew for the next
    // weapon, whose muzzle may sit elsewhere.
    if (firstPerson && sightArms && armsRestKnown_) {
        sightArms->SetLocalPosition(armsRest_);  // a weapon comes up at the hip
        sightPlace_ = armsRest_;
    }
    currentSelectedWeapon = weapon;
    weapon->gameObject().SetActive(true);
    weapon->Deploy();
    if (firstPerson) {
        // A first-person draw sets globalWeaponIndex from the weapon; a remote draw goes the other
        // way, with the index chosen beforehand.
        for (size_t i = 0; i < totalWeapons.size(); ++i) {
            if (totalWeapons[i]->firstPersonWeapon == weapon) {
                globalWeaponIndex = static_cast<int>(i);
                weapon->weaponIndex = globalWeaponIndex;
            }
        }
    }
}

void PlayerWeapons::GetWeaponOnTheFloor(int weaponID) {
    if (weaponID < 0 || weaponID >= static_cast<int>(primaryWeapons.size())) return;
    SwitchWeapon(primaryWeapons[static_cast<size_t>(weaponID)]->firstPersonWeapon, true);
}

void PlayerWeapons::SwitchWeaponRemote() {
    // The index comes from another client's stream: an unknown one draws nothing.
    if (globalWeaponIndex < 0 || globalWeaponIndex >= static_cast<int>(totalWeapons.size())) return;
    auto& set = totalWeapons[static_cast<size_t>(globalWeaponIndex)];
    SwitchWeapon(set->thirdPersonWeapon, false);
    if (soldierAnimation) {
        bool pistol = globalWeaponIndex < WeaponTable::kPistols;
        // The knife is tested first, because its number lies beyond the pistols and would
        // otherwise count as a rifle.
        soldierAnimation->HoldWeapon(set->fireType == FireType::Knife ? "Knife" : pistol ? "Pistol" : "Rifle");
    }
}

void PlayerWeapons::FireRemote() {
    if (currentSelectedWeapon) currentSelectedWeapon->Fire();
}

void PlayerWeapons::Update() {
    // Returns before any request is read, so a slot change made while the menu is open takes
    // effect once it closes.
    if (GameSettings::menuOpened) {
        isFiring = GameSettings::isFiring = false;
        return;
    }
    // A reference, so a corrected slot is written back to the shared setting: a request for 7
    // becomes 1 there too. Otherwise the two values would differ again on the next frame and the
    // slot would be selected over and over.
    int& slot = GameSettings::switchWeaponIndex;
    if (slot != previousWeaponIndex) {
        if (slot > 3 || slot < 1) slot = 1;
        previousWeaponIndex = slot;
        GetWeaponToSelect(slot);
    }
    if (auto w = currentSelectedWeapon) {
        bool reloadKey = Input::GetKeyDown(GameSettings::playerKeys[GameSettings::kReloadKey].key);
        if ((GameSettings::mobileReloading || reloadKey) && !w->isReloading) w->ReloadRemote();
        GameSettings::mobileReloading = false;

        // A machine gun keeps firing while the request stands. For other types the request is
        // cleared after one call to Fire, so each shot needs a new one.
        if (w->wSettings->fireType == FireType::MachineGun) {
            if (GameSettings::mobileFiring)
                w->Fire();
            else
                isFiring = false;
        } else {
            if (GameSettings::mobileFiring) w->Fire();
            GameSettings::mobileFiring = false;
            isFiring = false;
        }

        // A camera-only weapon without a scope is aimed through its iron sights.
        bool sights = w->wSettings->aimType == AimType::CameraAndIronsights ||
                      (w->wSettings->aimType == AimType::CameraOnly && !w->wSettings->scope);
        // Each request toggles the aim, and is cleared below even for a weapon that cannot aim, so
        // it does not carry over to the next one drawn.
        if (w->wSettings->aimType != AimType::None && GameSettings::mobileAiming) {
            isAimed = !isAimed;
            ShowScope(isAimed && w->wSettings->aimType == AimType::CameraOnly && w->wSettings->scope);
        }
        GameSettings::mobileAiming = false;
        // Reloading ends the aim before the scope, hands and field of view are updated, so all
        // three leave it in the same frame.
        if (w->isReloading) isAimed = false;
        if (!isAimed && scopeShown) ShowScope(false);
        PlaceSights(*w, isAimed && sights);
        GameSettings::currentFOV = isAimed ? w->wSettings->aimFOV : GameSettings::defaultFOV;
        if (mainPlayerCamera) {
            // At 60 frames a second this closes about 32% of the remaining gap each frame. The
            // clamp stops a frame longer than about 53 ms from overshooting.
            float ease = Clamp01(Time::deltaTime() * 19);
            mainPlayerCamera->fieldOfView = Lerp(mainPlayerCamera->fieldOfView, GameSettings::currentFOV, ease);
        }
    }
    GameSettings::isFiring = isFiring;
}

void PlayerWeapons::ShowScope(bool on) {
    scopeShown = on;
    if (gunView) gunView->SetActive(!on);
    if (sniperScope) sniperScope->SetActive(on);
}

Vec3 IronSightPlace(Vec3 armsRest, Vec3 muzzle, float drop) {
    if (!std::isfinite(muzzle.x) || !std::isfinite(muzzle.y)) return armsRest;
    // With the hands at (0.2, -0.3), the muzzle at (0.15, -0.1) and a drop of 0.06, the hands go
    // to (0.05, -0.26), which puts the muzzle at (0, -0.06). Depth is left alone, so only x and y
    // need to be finite.
    return armsRest - Vec3(muzzle.x, muzzle.y + drop, 0);
}

void PlayerWeapons::PlaceSights(const FPSWeapon& drawn, bool throughSights) {
    if (!sightArms || !firstPersonWeapons) return;
    if (!armsRestKnown_) {
        armsRest_ = sightArms->localPosition();
        armsRestKnown_ = true;
    }
    Transform* muzzle = drawn.muzzleFlash ? drawn.muzzleFlash->transform().parent().Get() : nullptr;
    if (!throughSights || !muzzle) {
        sightPlace_ = armsRest_;
    } else if (sightPlace_ == armsRest_) {
        // Measured once as the aim begins, so the recoil of the hands still shows through the sights.
        Vec3 now = firstPersonWeapons->InverseTransformPoint(muzzle->position());
        // Takes out how far the hands are from rest at this moment, so an aim begun while they are
        // still easing back gives the same place as one begun at rest.
        Vec3 atRest = now - (sightArms->localPosition() - armsRest_);
        sightPlace_ = IronSightPlace(armsRest_, atRest, kSightDrop);
    }
    Vec3 at = sightArms->localPosition();
    // Close enough counts as arrived, which spares the transform a write each frame.
    if (glm::length(at - sightPlace_) < 1e-5f) return;
    sightArms->SetLocalPosition(Lerp(at, sightPlace_, Clamp01(Time::deltaTime() * 19)));
}

void PlayerWeapons::FixedUpdate() {
    DoWeaponBobbing();
}

void PlayerWeapons::DoWeaponBobbing() {
    if (!firstPersonWeapons) return;
    if (fpsController && fpsController->isMoving && fpsController->isGrounded) {
        // Read before the timer advances, so the first step of a walk has s = 0 and leaves the
        // weapons where they are.
        float s = std::sin(timer);
        timer += bobbingSpeed * fpsController->speed;
        // Wraps by a full turn, which keeps the sine continuous and the timer small.
        if (timer > 2 * glm::pi<float>()) timer -= 2 * glm::pi<float>();
        if (s != 0) {
            Vec3 p = defaultSwayPosition;
            p.z -= s * bobbingAmount;
            firstPersonWeapons->SetLocalPosition(p);
        }
    } else {
        // The next walk starts its sway from the beginning, while the weapons ease back to their
        // default place instead of jumping.
        timer = 0;
        firstPersonWeapons->SetLocalPosition(
            Lerp(firstPersonWeapons->localPosition(), defaultSwayPosition, Time::deltaTime() * 5));
    }
}

}  // namespace fv

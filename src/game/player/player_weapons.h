#pragma once
// The soldier's weapon inventory: three lists of weapon sets (primary, secondary, special), the
// combined list whose positions are the weapon numbers (secondaries, then primaries, then the
// special weapon), the drawn copy, and the per-frame handling that turns the touch requests of
// GameSettings (and the reload key) into switching, reloading, firing and aiming. The networked
// soldier enables it only on the soldier this client owns, and only while it lives; remote
// soldiers are driven through SwitchWeaponRemote and FireRemote.
//
// What a shot means to the rest of the game (recoil, the crosshair, the HUD's damage number, the
// reload call to other clients) leaves through the events below, so the inventory knows no HUD.
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "game/player/fps_weapon.h"

#include <memory>
#include <vector>

namespace fv {

class AudioSource;
class Camera;
class FPSController;
class SoldierAnimation;

/// Where the hands go to aim along the view: moved from their place at rest so that the muzzle,
/// `muzzleAtRest` in the view's space with the hands at rest, lies on the view's axis, `drop` below
/// it (the sights stand above the barrel).
Vec3 IronSightPlace(Vec3 armsRest, Vec3 muzzleAtRest, float drop);

class PlayerWeapons : public Component {
public:
    Ref<Transform> playerCamera;  // where the aim ray starts
    Ref<AudioSource> firstPersonAudioSource, thirdPersonAudioSource;
    std::vector<std::shared_ptr<WeaponSet>> primaryWeapons, secondaryWeapons, specialWeapons;
    std::vector<std::shared_ptr<WeaponSet>> totalWeapons;  // built at set-up
    int selectedPrimary = 0, selectedSecondary = 0, selectedSpecial = 0;

    Ref<FPSWeapon> currentSelectedWeapon;
    int globalWeaponIndex = -1;
    bool isFiring = false;
    bool isAimed = false;
    int previousWeaponIndex = 0;

    /// The table each copy takes its damage from; no table means 1000 a hit.
    const WeaponTable* weapons = nullptr;
    Ref<SoldierAnimation> soldierAnimation;  // the body that replays a remote soldier's weapon
    Ref<FPSController> fpsController;        // its walk sways the first-person weapons
    Ref<Camera> mainPlayerCamera;            // zoomed while aiming
    Ref<Object> gunView;                     // the first-person weapons; hidden behind a scope
    Ref<Object> sniperScope;                 // the HUD's scope overlay, when it has one
    bool scopeShown = false;

    // Aiming through iron sights brings the hands and the weapon in them up to the eye, so the
    // barrel lines up under the middle of the view.
    Ref<Transform> sightArms;  // the hands, under `firstPersonWeapons`; none: the weapon stays at the hip
    static constexpr float kSightDrop = 0.06f;  // metres the barrel sits under the line of sight

    // Sway of the first-person weapons while walking.
    Ref<Transform> firstPersonWeapons;
    Vec3 defaultSwayPosition{0};
    float bobbingSpeed = 0.0135f;
    float bobbingAmount = 0.0175f;
    float timer = 0;
    ShotSkills skills;

    /// The HUD's automatic trigger is on: each first-person draw then fires by itself at a soldier
    /// or an enemy under the crosshair. The match HUD sets it from the saved fire option.
    static inline bool autoFire = false;
    /// A sniper weapon's charge under the automatic trigger, 0 to 1 (the HUD's slider).
    Event<float> sniperCharge;

    Event<FPSWeapon&> shotFired;                   // a first-person shot: recoil, crosshair gap
    Event<FPSWeapon&> singleShotFired;             // a first-person shot of a weapon that is not automatic
    Event<FPSWeapon&> reloadStarted;               // a first-person reload: other clients replay it
    Event<const std::string&, bool> damageNumber;  // the text over a hit, and whether it is red
    Event<bool> hitMarker;                         // true for a head shot
    Event<Object&> targetHit;                      // the soldier or enemy part a first-person shot hit
    Event<bool> adBoardInView;                     // the crosshair came onto an advertising board, or left it

    /// Wires every copy to this soldier and builds the combined list.
    void QuickSetup(bool isLocal);
    /// Draws the selected weapon of slot 1 primary, 2 secondary, 3 special; other slots do nothing.
    void GetWeaponToSelect(int slot);
    /// Puts the drawn copy away and draws another.
    void SwitchWeapon(const Ref<FPSWeapon>& weapon, bool firstPerson);
    /// Draws entry `weaponID` of the primary list, without changing the selection.
    void GetWeaponOnTheFloor(int weaponID);
    /// Draws the third-person copy at `globalWeaponIndex` (a remote soldier's streamed weapon).
    void SwitchWeaponRemote();
    /// Fires the drawn copy (a remote soldier's streamed trigger).
    void FireRemote();

    void Update() override;
    void FixedUpdate() override;
    void DoWeaponBobbing();

private:
    /// Behind the scope the weapon model is out of view.
    void ShowScope(bool on);
    /// Eases the hands toward the sights or back to rest; `drawn` is aimed through iron sights.
    void PlaceSights(const FPSWeapon& drawn, bool throughSights);
    void PrepareWepaons(std::vector<std::shared_ptr<WeaponSet>>& list);
    bool isLocal_ = false;
    bool armsRestKnown_ = false;
    Vec3 armsRest_{0}, sightPlace_{0};
};

/// The inventory's sets for a table: every pistol a secondary, every other weapon a primary, the
/// knife the special weapon. Gun ids are the weapon numbers.
struct WeaponLists {
    std::vector<std::shared_ptr<WeaponSet>> primary, secondary, special;
};
WeaponLists SetsFor(const WeaponTable& table);

}  // namespace fv

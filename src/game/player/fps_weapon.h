#pragma once
// One weapon model. Every weapon of a soldier exists twice: the first-person copy that its owner
// sees and fires, and a third-person copy on the body that replays the shots of soldiers owned by
// other clients. Both share one WeaponSet. This component fires (rate, spread, one ray per shot,
// seven for a shotgun, hit rules by the tag of what is hit, criticals), counts rounds and reloads.
//
// The round counters are held as offsets from the run's masking constant (GameSettings::cnst());
// plain counts go out only to the set's `bulletsPerClip` and `reserveBullets`, which the HUD shows.
#include "engine/audio/clip.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/player/damage_rule.h"
#include "game/player/weapon_table.h"

#include <memory>
#include <string>
#include <utility>

namespace fv {

class FPSWeapon;
class PlayerWeapons;
class AudioSource;
class ClipPlayer;

/// What one weapon of the inventory is: its two copies and its handling, shared by both.
struct WeaponSet {
    Ref<FPSWeapon> firstPersonWeapon;
    Ref<FPSWeapon> thirdPersonWeapon;  // may be absent
    int gunID = 0;                     // reported with a kill
    int weaponCost = 0;
    int obfuscatedPrice = 0;  // the in-match price, masked: cnst - price
    int sniper = 0;           // other than 0: the automatic trigger charges before a shot
    FireType fireType = FireType::Pistol;
    float timeToDeploy = 0.5f;
    float reloadTime = 2;
    float fireRate = 0.1f;
    int bulletsPerClip = 30;  // the capacity until the first draw; then the plain clip count
    int reserveBullets = 90;  // the capacity until the first draw; then the plain reserve count
    int headDamage = 0, torsoDamage = 0, limbsDamage = 0;  // shown by the buy menu
    ClipRef fireSound, reloadSound, takeInSound;
    AimType aimType = AimType::None;
    float aimFOV = 60;
    bool scope = false;  // aimed, a CameraOnly weapon shows the scope instead of the model

    /// A set with the handling of a table entry.
    static std::shared_ptr<WeaponSet> From(const WeaponStats& stats, int gunID);
};

/// The match skills that act on a shot; the match switches them on from the equipped weapon.
struct ShotSkills {
    bool criticalChanceModeActive = false;  // one hit in ten is a critical
    bool criticalBulletActive = false;      // every fifth ray is a critical
    bool headHunterActive = false;          // head shots count double again
    bool vampireMode = false;
    bool armorHitSkillActive = false;
};

class FPSWeapon : public Component {
public:
    // Set by the inventory.
    std::shared_ptr<WeaponSet> wSettings;
    bool isThirdPerson = false;
    bool firstPerson = false;  // plays the first-person extras
    int weaponIndex = 0;       // place in the inventory's combined list: the weapon number
    Ref<PlayerWeapons> playerWeapons;
    Ref<AudioSource> audioSource;
    Ref<Object> muzzleFlash;              // shown for 0.05 s per shot
    Ref<ClipPlayer> animationController;  // the arms' clips: "fire", "reload", "deploy"

    int bulletRange = 500;
    int knifeRange = 3;
    float highestBulletSpread = 3.5f;
    float timeToSpreadCooldown = 1;

    // Firing state.
    float nextFireTime = 0;
    float bulletSpread = 0;
    int damage = 0;
    int silahLevel = 0;  // upgrade level, read at each draw
    float botDamage = 0;
    DamageMessage _hitValues{};
    float ghostMessage[2] = {0, 0};  // an enemy's damage message: damage, own team
    std::string criticalString;
    bool redText = false;
    std::string HUD_Damage;
    int criticalChanceRandom = 0;
    int bulletCount = 0;
    bool criticalBulletReady = false;
    bool ateseHazir = false;  // ready for critical bullets
    Vec3 _firePoint{0}, _fireDirection{0, 0, 1};
    RaycastHit _shootHit;
    // The automatic trigger: its ray, and a sniper weapon's charge and delay.
    RaycastHit hit_AutoFire;
    float sniperTimer = 0, fireTimer = 0;
    // The advertising-board ray, cast ten times a second while a first-person copy is drawn.
    RaycastHit hitReklam;

    // Ammunition and drawing.
    bool setupDone = false;
    bool doneTaking = false;
    bool isReloading = false;
    Vec3 defaultPosition{0};
    std::string weaponName;

    void Start() override;

    /// The fire-rate loop: fires every shot that is due this frame, while the clip holds rounds.
    void Fire();
    void FireOneShot();
    void ShootBullet(Vec3 origin, Vec3 direction);
    /// Draws the weapon: set-up on first use, then the take-in.
    void Deploy();
    /// Starts a reload when the clip lacks rounds and the reserve has some.
    void ReloadRemote();
    /// Shows another client's reload on this third-person copy.
    void ReloadNetworkSync();
    /// One clip's worth more in the reserve, up to its capacity; false when it was full.
    bool RefillAmmo();
    /// Back to the capacities of the first draw.
    void AmmoReset();
    /// The damage per hit at the saved upgrade level ("SilahSeviye" + weapon number).
    void DamageBelirle();

    // Plain counts.
    int Clip() const;
    int Reserve() const;
    int ClipCapacity() const;
    int ReserveCapacity() const;
    /// Sets both counters from plain counts, as a test or a pick-up needs.
    void SetAmmo(int clip, int reserve);

private:
    Routine TakeInAnimation();
    Routine ReloadCoroutine(bool extraDelay);
    Routine ReduceSpreadOverTime();
    Routine DoMuzzleFlash();
    Routine AteseHazirla();
    Routine AutoFire();
    Routine ReklamRaycast();
    /// Where the crosshair looks from and along, unspread: the soldier's camera, or this model.
    std::pair<Vec3, Vec3> AimRay() const;
    void Mirror();
    /// Plays one of the arms' clips from its start so that it lasts `seconds` (its own length at 0).
    void PlayClip(const char* clip, float seconds);
    void PlaySound(const ClipRef& clip);
    void SoldierHit();
    void EnemyHit();
    void Critical(int& multiplier);

    // Stored counters: plain value plus the masking constant.
    int defaultBulletsPerClip = 0;
    int defaultReserveBulelts = 0;
    int bulletsLeft = 0;
    int reserveBulletsLeft = 0;
    int startBulletsPerClip = 0;
    int startReserveBulelts = 0;
    RoutineHandle muzzleRoutine_;
};

}  // namespace fv

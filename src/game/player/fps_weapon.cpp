/*
 * Fire works out which shots are due and FireOneShot carries each out: it takes the round, picks
 * the ray's start and direction and calls ShootBullet, which sends the hit by its tag to
 * SoldierHit, EnemyHit or a surface effect through _shootHit. Deploy has to come before any of
 * this, since it fills the masked counters from the set and starts the take-in, whose end lets a
 * first-person copy fire and sets its damage. Shots, reloads and refills change the masked
 * counters and then call Mirror, so the shared set keeps showing plain counts.
 */
#include "game/player/fps_weapon.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/player/ammo_rule.h"
#include "game/player/first_person_arms.h"
#include "game/player/hit_box.h"
#include "game/player/impact_effects.h"
#include "game/player/player_weapons.h"
#include "game/player/soldier_animation.h"

#include <cmath>

namespace fv {

std::shared_ptr<WeaponSet> WeaponSet::From(const WeaponStats& stats, int gunID) {
    auto set = std::make_shared<WeaponSet>();
    set->gunID = gunID;
    set->weaponCost = stats.price;
    set->sniper = stats.sniper ? 1 : 0;
    set->fireType = stats.fireType;
    set->timeToDeploy = stats.deployTime;
    set->reloadTime = stats.reloadTime;
    set->fireRate = stats.fireRate;
    set->bulletsPerClip = stats.capacity;
    set->reserveBullets = stats.maxCapacity;
    int d = static_cast<int>(stats.damage);
    set->torsoDamage = d;
    set->headDamage = d * 2;
    // The whole-number division comes first: damage 50 gives 16 * 2 = 32 for limbs, not 33.
    // SoldierHit uses the same order for its number, so the two agree.
    set->limbsDamage = d / 3 * 2;
    set->aimType = stats.aimType;
    set->aimFOV = stats.aimFOV;
    set->scope = stats.aimType == AimType::CameraOnly;
    return set;
}

// Counters: the plain value is the stored one less the masking constant.
int FPSWeapon::Clip() const {
    return bulletsLeft - GameSettings::cnst();
}
int FPSWeapon::Reserve() const {
    return reserveBulletsLeft - GameSettings::cnst();
}
int FPSWeapon::ClipCapacity() const {
    return defaultBulletsPerClip - GameSettings::cnst();
}
int FPSWeapon::ReserveCapacity() const {
    return defaultReserveBulelts - GameSettings::cnst();
}
void FPSWeapon::SetAmmo(int clip, int reserve) {
    bulletsLeft = clip + GameSettings::cnst();
    reserveBulletsLeft = reserve + GameSettings::cnst();
    Mirror();
}
void FPSWeapon::Mirror() {
    if (!wSettings) return;
    // This overwrites the capacities the set held before the first draw, which is why Deploy reads
    // them once and keeps its own copies.
    wSettings->bulletsPerClip = Clip();
    wSettings->reserveBullets = Reserve();
}

void FPSWeapon::Start() {
    StartRoutine(AteseHazirla(), "AteseHazirla");
}

Routine FPSWeapon::AteseHazirla() {
    // Only the counting of rays towards a critical in ShootBullet waits for this; Fire does not
    // look at it.
    co_await Seconds{0.4f};
    ateseHazir = true;
}

void FPSWeapon::PlayClip(const char* clip, float seconds) {
    if (!animationController) return;
    ClipPlayer::ClipState* state = animationController->State(clip);
    if (!state || state->length() <= 0.001f) return;
    animationController->Stop();
    // A clip of 2 s asked to last 0.5 s plays at speed 4.
    state->speed = seconds > 0 ? state->length() / seconds : 1;
    state->time = 0;
    animationController->Play(clip);
}

void FPSWeapon::PlaySound(const ClipRef& clip) {
    if (!audioSource || !clip) return;
    // The weapon has one source, so a new sound cuts off the one before.
    audioSource->Stop();
    audioSource->clip = clip;
    audioSource->volume = SoundController::EffectsVolume();
    audioSource->Play();
}

// ---- Firing ------------------------------------------------------------------------------------

void FPSWeapon::Fire() {
    auto clear = [&] {
        if (playerWeapons) playerWeapons->isFiring = false;
    };
    // A third-person copy skips the round test, because its shots take no rounds.
    if (!wSettings || !doneTaking || isReloading || (!isThirdPerson && Clip() <= 0)) return clear();
    if (wSettings->fireType == FireType::MachineGun && playerWeapons) playerWeapons->isFiring = true;
    float now = Time::time();
    float rate = wSettings->fireRate;
    // After a pause longer than one interval the schedule restarts one frame back, so a shot is
    // due at once but the idle time is not paid out as a burst. Within the interval the old
    // schedule stands: at a rate of 0.1, a shot due at 9.96 and fired at 10.00 puts the next at
    // 10.06.
    if (nextFireTime < now - rate) nextFireTime = now - Time::deltaTime();
    // A long frame fires every shot that came due in it, but never rounds the clip does not hold.
    while (nextFireTime < now) {
        // Tested again for each shot, since the one before may have emptied the clip. The loop
        // ends only because the rate is above zero, which Deploy sees to.
        if (isReloading || (!isThirdPerson && Clip() <= 0)) break;
        FireOneShot();
        nextFireTime += rate;
    }
}

void FPSWeapon::FireOneShot() {
    bool knife = wSettings->fireType == FireType::Knife;
    if (!isThirdPerson && playerWeapons) {
        if (wSettings->fireType != FireType::MachineGun) playerWeapons->singleShotFired.Raise(*this);
        PlayClip("fire", 0);
        playerWeapons->shotFired.Raise(*this);
    } else if (playerWeapons && playerWeapons->soldierAnimation) {
        playerWeapons->soldierAnimation->PlayFireAnimation();
    }
    PlaySound(wSettings->fireSound);
    // The knife takes no round, yet Fire still tests its clip on the first-person copy, so a
    // knife's set needs a clip count above zero.
    if (!isThirdPerson && !knife) {
        bulletsLeft -= 1;
        Mirror();
    }
    if (muzzleFlash) {
        // An earlier flash still waiting to hide itself would otherwise switch the new one off too
        // soon.
        StopRoutine(muzzleRoutine_);
        muzzleRoutine_ = StartRoutine(DoMuzzleFlash());
    }

    Transform* camera = playerWeapons && playerWeapons->playerCamera ? playerWeapons->playerCamera.Get() : nullptr;
    Vec3 camPos = camera ? camera->position() : transform().position();
    Vec3 camForward = camera ? camera->forward() : transform().forward();
    if (!isThirdPerson) {
        _firePoint = camPos;
        _fireDirection = camForward * 100.0f;
    } else {
        // The body's weapon sits away from the camera, so its ray is aimed at the point 100 units
        // ahead of the camera rather than parallel to the view. The start is moved a thousandth of
        // the way along it.
        _fireDirection = (camPos + camForward * 100.0f) - transform().position();
        _firePoint = transform().position() + _fireDirection * 0.001f;
    }

    if (wSettings->fireType == FireType::Shotgun) {
        for (int i = 0; i < 7; ++i) {
            // The offset is added to a direction about 100 long, so 3.5 turns a pellet by up to
            // about 2 degrees on each axis.
            float s = highestBulletSpread;
            Vec3 offset(Random::Range(-s, s), Random::Range(-s, s), Random::Range(-s, s));
            ShootBullet(_firePoint, _fireDirection + offset);
        }
    } else {
        // Any field of view other than the default counts as zoomed and takes the spread off the
        // ray, though the spread still grows below.
        bool zoomed = GameSettings::currentFOV != GameSettings::defaultFOV;
        float s = bulletSpread;
        Vec3 offset = zoomed ? Vec3(0) : Vec3(Random::Range(-s, s), Random::Range(-s, s), Random::Range(-s, s));
        ShootBullet(_firePoint, _fireDirection + offset);
        if (bulletSpread < highestBulletSpread) {
            // Cooling starts only from a spread of exactly 0, so that one routine runs at a time.
            // The growth comes after the ray, so the first shot of a burst goes straight; at a
            // rate of 0.1 and a limit of 3.5 each shot then adds 0.35.
            if (bulletSpread == 0) StartRoutine(ReduceSpreadOverTime(), "ReduceSpreadOverTime");
            bulletSpread += wSettings->fireRate * highestBulletSpread;
        }
    }

    // The shot that empties the clip starts the reload itself, with the extra delay that a reload
    // asked for through ReloadRemote does not have.
    if (!isThirdPerson && !knife && Clip() <= 0 && Reserve() > 0) StartRoutine(ReloadCoroutine(true), "Reload");
}

Routine FPSWeapon::ReduceSpreadOverTime() {
    co_await EndOfFrame{};
    while (bulletSpread > 0.001f) {
        // The loss is in proportion to what is left: a 0.02 s frame with a cooldown of 1 takes off
        // 2 percent. The clamp keeps a long frame from driving the spread below zero.
        bulletSpread -= bulletSpread * Clamp01(Time::deltaTime() / timeToSpreadCooldown);
        co_await NextFrame{};
    }
    // The decay alone would never reach 0, and FireOneShot starts the next cooling only from
    // exactly 0.
    bulletSpread = 0;
}

Routine FPSWeapon::DoMuzzleFlash() {
    muzzleFlash->SetActive(true);
    // The owner's own copy also flares and smokes; the flash's parent is the barrel's end.
    if (firstPerson && ImpactEffects::Static)
        if (auto muzzle = muzzleFlash->transform().parent()) ImpactEffects::Static->Muzzle(*muzzle);
    muzzleFlash->transform().Rotate(Vec3(0, static_cast<float>(Random::Range(-360, 360)), 0));
    co_await Seconds{0.05f};
    muzzleFlash->SetActive(false);
}

void FPSWeapon::ShootBullet(Vec3 origin, Vec3 direction) {
    float range = static_cast<float>(wSettings->fireType == FireType::Knife ? knifeRange : bulletRange);
    if (ateseHazir && playerWeapons && playerWeapons->skills.criticalBulletActive) {
        // Rays are counted, not shots, and before the cast, so misses count too. With the count at
        // 3, a shotgun's seven rays are numbers 4 to 10, and the fifth and tenth are critical.
        ++bulletCount;
        criticalBulletReady = bulletCount % 5 == 0;
        if (criticalBulletReady) log::Debug("{}", "Critical Bullet");
    }
    if (!Physics::Raycast(origin, direction, _shootHit, range)) return;
    Object& hit = _shootHit.collider->gameObject();
    // Soldiers and enemies return here because their handlers show blood; going on would add the
    // surface effect as well.
    if (hit.CompareTag(tags::kBody)) return SoldierHit();
    if (hit.CompareTag(tags::kHitBox)) return EnemyHit();
    if (hit.CompareTag(tags::kGorev)) {
        if (SoundController::Static) SoundController::Static->PlayLvlUp();
        Object::Destroy(Ref<Object>(&hit));
        log::Debug("{}", "gorev vurdu");
    }
    if (ImpactEffects::Static) ImpactEffects::Static->Hit(hit.tag(), _shootHit.point, _shootHit.normal);
}

void FPSWeapon::Critical(int& multiplier) {
    // Both callers have already checked playerWeapons. They also clear redText first, since this
    // method only ever sets it.
    const ShotSkills& s = playerWeapons->skills;
    multiplier = 1;
    criticalString.clear();
    bool critical = false;
    // The chance mode takes precedence: while it is on, the counted critical is ignored.
    if (s.criticalChanceModeActive) {
        criticalChanceRandom = Random::Range(0, 10);
        critical = criticalChanceRandom == 0;
    } else {
        critical = criticalBulletReady;
    }
    if (critical) {
        multiplier = 2;
        redText = true;
        criticalString = " Critical !";
    }
}

void FPSWeapon::SoldierHit() {
    // Copies that replay another client's shots stop here, so they deal no damage and raise no
    // markers.
    if (isThirdPerson || !playerWeapons) return;
    if (ImpactEffects::Static) ImpactEffects::Static->Blood(_shootHit.point, _shootHit.normal);
    auto box = _shootHit.collider->Get<HitBox>();
    if (!box) return;
    // The message carries the base damage, the body part and the multiplier. The head and limb
    // factors used below go only into the displayed number.
    _hitValues = {damage, static_cast<int>(box->bodyPart), 0, 1};
    redText = false;
    Critical(_hitValues.multiplier);
    int m = _hitValues.multiplier;
    bool head = box->bodyPart == HitBox::Head;
    if (head) {
        redText = true;
        if (playerWeapons->skills.headHunterActive) {
            // Head hunter fixes the multiplier at 2, so a critical does not stack with it: damage
            // 50 shows 200 either way, where a plain head shot shows 100.
            _hitValues.multiplier = 2;
            HUD_Damage = std::to_string(damage * 4) + " Head Hunter !";
        } else {
            HUD_Damage = std::to_string(damage * m * 2) + criticalString;
        }
    } else if (box->bodyPart == HitBox::Torso) {
        HUD_Damage = std::to_string(damage * m) + criticalString;
    } else {
        HUD_Damage = std::to_string(damage / 3 * m * 2) + criticalString;
    }
    playerWeapons->hitMarker.Raise(head);
    playerWeapons->damageNumber.Raise(HUD_Damage, redText);
    box->Damage(_hitValues, _shootHit.point, transform());
    if (firstPerson) playerWeapons->targetHit.Raise(_shootHit.collider->gameObject());
}

void FPSWeapon::EnemyHit() {
    if (isThirdPerson || !playerWeapons) return;
    redText = false;
    int m = 1;
    Critical(m);
    // With damage 50, a critical and a weak spot of 3, this becomes 100 and then 300. Unlike a
    // soldier's hit, the message gets the finished product.
    botDamage = static_cast<float>(damage * m);
    // A weak spot (the head) shows as one and multiplies the hit.
    auto part = _shootHit.collider->gameObject().Get<EnemyBodyPart>();
    bool weakSpot = part && part->damageMultiplier != 1;
    if (weakSpot) {
        redText = true;
        botDamage *= static_cast<float>(part->damageMultiplier);
    }
    ghostMessage[0] = botDamage;
    ghostMessage[1] = static_cast<float>(GameSettings::ourTeam);  // the shooter is the local player
    playerWeapons->hitMarker.Raise(weakSpot);
    _shootHit.collider->gameObject().SendMessage("ProcessDamage",
                                                 std::array<float, 2>{ghostMessage[0], ghostMessage[1]});
    if (ImpactEffects::Static) ImpactEffects::Static->Blood(_shootHit.point, _shootHit.normal);
    // A whole result is shown without decimals, as 75; otherwise std::to_string writes six places,
    // as 37.500000.
    float whole = std::floor(botDamage);
    HUD_Damage =
        (whole == botDamage ? std::to_string(static_cast<int>(whole)) : std::to_string(botDamage)) + criticalString;
    playerWeapons->damageNumber.Raise(HUD_Damage, redText);
    if (firstPerson) playerWeapons->targetHit.Raise(_shootHit.collider->gameObject());
}

void FPSWeapon::DamageBelirle() {
    // The level is read at the end of each take-in, so an upgrade saved while the weapon is out
    // counts from its next draw.
    silahLevel = SaveManager::GetInt("SilahSeviye" + std::to_string(weaponIndex), 0);
    const WeaponTable* table = playerWeapons ? playerWeapons->weapons : nullptr;
    const WeaponStats* stats = nullptr;
    if (table) {
        // The combined list places the knife right after the table's weapons: with 12 of them, 0
        // to 11 are table entries and 12 is the knife. Any other index, or no table, falls to the
        // fixed 1000 below.
        if (weaponIndex >= 0 && weaponIndex < static_cast<int>(table->weapons.size()))
            stats = &table->weapons[static_cast<size_t>(weaponIndex)];
        else if (weaponIndex == static_cast<int>(table->weapons.size()))
            stats = &table->knife;
    }
    damage = stats ? DamageAtLevel(*stats, silahLevel) : 1000;
    botDamage = static_cast<float>(damage);
    log::Debug("[Silah] {} | weaponIndex={} | level={} | damage={}", weaponName.empty() ? name() : weaponName,
               weaponIndex, silahLevel, damage);
}

// ---- Drawing and ammunition ------------------------------------------------------------------

void FPSWeapon::Deploy() {
    if (!wSettings) return;
    int k = GameSettings::cnst();
    if (!setupDone) {
        // Read on the first draw only. Later the set holds the rounds left, and reading it again
        // would take a part-spent clip for the capacity.
        defaultBulletsPerClip = startBulletsPerClip = bulletsLeft = wSettings->bulletsPerClip + k;
        defaultReserveBulelts = startReserveBulelts = reserveBulletsLeft = wSettings->reserveBullets + k;
        if (wSettings->fireRate <= 0) wSettings->fireRate = 0.01f;
        if (wSettings->timeToDeploy <= 0) wSettings->timeToDeploy = 0.01f;
        if (wSettings->reloadTime <= 0) wSettings->reloadTime = 0.01f;
        isReloading = false;
        defaultPosition = transform().localPosition();
        weaponName = name();
        setupDone = true;
    }
    if (muzzleFlash) muzzleFlash->SetActive(false);
    // This may cut off a reload, a flash or the spread's cooling halfway, so what they would have
    // tidied up is done here: the flash is hidden, isReloading cleared and the spread set to 0. It
    // has to come before the new routines start.
    StopAllRoutines();
    isReloading = false;
    if (!isThirdPerson && animationController)
        if (auto arms = animationController->Get<FirstPersonArms>())
            arms->Hold(wSettings->gunID >= WeaponTable::kPistols && wSettings->fireType != FireType::Knife);
    // A third-person copy has no take-in to wait for, so it may fire at once.
    if (isThirdPerson) {
        doneTaking = true;
    } else if (gameObject().activeInHierarchy()) {
        StartRoutine(TakeInAnimation(), "TakeInAnimation");
        if (PlayerWeapons::autoFire) StartRoutine(AutoFire(), "AutoFire");
        StartRoutine(ReklamRaycast(), "ReklamRaycast");
    }
    PlaySound(wSettings->takeInSound);
    transform().SetLocalPosition(defaultPosition);
    bulletSpread = 0;
}

namespace {
constexpr float kAutoFireReach = 10000;  // past anything a map holds
}  // namespace

std::pair<Vec3, Vec3> FPSWeapon::AimRay() const {
    Transform* camera = playerWeapons && playerWeapons->playerCamera ? playerWeapons->playerCamera.Get() : nullptr;
    if (!camera) return {transform().position(), transform().forward()};
    return {camera->position(), camera->forward()};
}

Routine FPSWeapon::AutoFire() {
    // Charge and delay start from nothing at each draw. The loop has no end of its own; the next
    // Deploy stops it along with the other routines.
    sniperTimer = fireTimer = 0;
    auto charge = [this](float value) {
        if (playerWeapons) playerWeapons->sniperCharge.Raise(value);
    };
    while (true) {
        auto [from, along] = AimRay();
        // Over open sky the flag keeps its value, so a burst runs on past the target's edge.
        if (Physics::Raycast(from, along, hit_AutoFire, kAutoFireReach)) {
            const std::string& tag = hit_AutoFire.collider->gameObject().tag();
            bool onTarget = tag == tags::kBody || tag == tags::kHitBox;
            if (wSettings && wSettings->sniper != 0) {
                // This grows by 0.1 per pass, with about 0.05 s between passes, so it is not a
                // count of seconds. A fireRate of 1 takes about ten passes, after which the charge
                // rises by 0.2 a pass and needs about five more.
                fireTimer += 0.1f;
                if (!onTarget) {
                    // Off target the charge drains far more slowly than it builds, so a brief slip
                    // of the aim costs little.
                    sniperTimer = std::max(0.0f, sniperTimer - 0.01f);
                    charge(sniperTimer);
                    GameSettings::mobileFiring = false;
                } else if (!isReloading) {
                    if (fireTimer >= wSettings->fireRate) {
                        sniperTimer += 0.2f;
                        charge(sniperTimer);
                    }
                    if (sniperTimer >= 1) {
                        GameSettings::mobileFiring = true;
                        charge(0);
                        // Clearing both makes the next shot wait out the delay as well as the
                        // charge.
                        sniperTimer = fireTimer = 0;
                    } else {
                        GameSettings::mobileFiring = false;
                    }
                }
            } else if (onTarget) {
                GameSettings::mobileFiring = true;
                // Once on a target, the trigger is left on for this long before the aim is looked
                // at again.
                co_await Seconds{0.7f};
            } else {
                GameSettings::mobileFiring = false;
            }
        }
        co_await Seconds{0.05f};
    }
}

Routine FPSWeapon::ReklamRaycast() {
    // Starting from false, a board in view on the first pass is reported at once, while no board
    // raises nothing.
    bool onBoard = false;
    while (true) {
        auto [from, along] = AimRay();
        bool now = Physics::Raycast(from, along, hitReklam, kAutoFireReach) &&
                   hitReklam.collider->gameObject().CompareTag(tags::kReklam);
        // Told only on a change: the HUD's button follows it.
        if (now != onBoard && playerWeapons) playerWeapons->adBoardInView.Raise(now);
        onBoard = now;
        co_await Seconds{0.1f};
    }
}

Routine FPSWeapon::TakeInAnimation() {
    // Cleared before the first wait, so Fire refuses shots until the take-in is over.
    doneTaking = false;
    co_await NextFrame{};
    float duration = std::max(wSettings->timeToDeploy, 0.05f);
    PlayClip("deploy", duration);
    co_await Seconds{duration};
    doneTaking = true;
    // No wait separates this from the line above, so no shot can come between them with the old
    // damage.
    DamageBelirle();
}

void FPSWeapon::ReloadRemote() {
    if (isThirdPerson || !wSettings) return;
    // The two stored counters carry the same offset, so they can be compared without unmasking.
    if (bulletsLeft >= defaultBulletsPerClip || Reserve() <= 0) return;
    StartRoutine(ReloadCoroutine(false), "Reload");
}

Routine FPSWeapon::ReloadCoroutine(bool extraDelay) {
    // Set before the optional delay, so firing is blocked through the delay as well as the reload.
    isReloading = true;
    if (extraDelay) co_await Seconds{0.5f};
    if (!isThirdPerson) PlayClip("reload", wSettings->reloadTime);
    if (!isThirdPerson && playerWeapons) playerWeapons->reloadStarted.Raise(*this);
    co_await Seconds{wSettings->reloadTime};
    // Rounds move only after the full wait. A draw that stops the routine earlier therefore leaves
    // both counters as they were.
    Ammo after = AfterReload({Clip(), Reserve()}, ClipCapacity());
    SetAmmo(after.clip, after.reserve);
    isReloading = false;
}

// Animation and sound only: the counters stay untouched.
void FPSWeapon::ReloadNetworkSync() {
    if (playerWeapons && playerWeapons->soldierAnimation && wSettings)
        playerWeapons->soldierAnimation->PlayReloadAnimation(wSettings->reloadTime);
    PlaySound(wSettings ? wSettings->reloadSound : nullptr);
}

bool FPSWeapon::RefillAmmo() {
    // An empty result means there was nothing to add. Otherwise the reserve alone changes; the
    // clip waits for a reload.
    auto reserve = AfterRefill(Reserve(), ReserveCapacity(), ClipCapacity());
    if (!reserve) return false;
    reserveBulletsLeft = *reserve + GameSettings::cnst();
    Mirror();
    return true;
}

void FPSWeapon::AmmoReset() {
    // The start values are filled by the first Deploy. Before that they are 0, and the plain
    // counts would come out as minus the masking constant.
    defaultBulletsPerClip = bulletsLeft = startBulletsPerClip;
    defaultReserveBulelts = reserveBulletsLeft = startReserveBulelts;
    Mirror();
}

}  // namespace fv

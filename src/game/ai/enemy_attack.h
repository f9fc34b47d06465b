#pragma once
// The fighting part of an enemy or bot. It keeps the target that detection announced, turns the
// body (and a bot's chest) toward it and decides when an attack is due. A bot fires an instant ray
// from its muzzle, after about a second of steady aim, with a hit chance that falls with distance,
// a clip and a reload; every client sees the shot through "RemoteAttackGraphics". Other enemies
// raise the attack event and let the animation call back at its hit frame ("AttackHit"): a blow
// lands then, or a monster that throws or spits lets its projectile go. A ranged monster throws
// only along a clear line and walks on until it has one. A bot's attack decides on the master
// client alone; nothing it sends hurts its own team.
#include "engine/physics/physics.h"
#include "game/ai/enemy_master.h"

#include <array>
#include <vector>

namespace fv {
class NavMeshAgent;
class Animator;
class PlayerNetworkInfo;
class BulletScript;
}  // namespace fv

namespace fv::RilvexAI {

class Enemy_Sounds;

class Enemy_Attack : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<NavMeshAgent> myNavMeshAgent;
    Ref<Enemy_Sounds> enemySound;
    Ref<PlayerNetworkInfo> _playerNetworkInfo;
    Ref<Transform> attackTarget;
    Ref<Transform> myTransform;
    float attackRate = 1;
    int AttackDamage = 100;
    float attackRegularRange = 3.5f;
    /// How far inside its range a chasing enemy halts: a biter stops at arm's length, not in a face.
    float stopShort = 1;
    float nextAttack = 0;
    int bulletClip = 30;
    bool reloaded = true;
    bool randomRange = false;
    float minRandomRange = 0, maxRandomRange = 0;
    bool rangerClass = false;
    Ref<Transform> bulletEmitter;
    /// A ranged monster's projectiles, let go in turn; each is spent until it lands or flies out.
    std::vector<Ref<BulletScript>> bullet;
    Ref<Object> bulletMuzzle;
    std::array<float, 3> ghostMessage{0, 0, 0};
    RaycastHit hit_AutoFire;
    Vec3 fireDirection_AutoFire{0}, firePoint_AutoFire{0};
    int hitChance = 0;
    int randomHit = 0;
    float waitForAttack = 1;
    float targetDistance = 0;
    int iqSeviye = 0;
    Ref<Transform> chest;
    int zorlukLevel = 0;
    bool difficultReady = false;
    float openFireTime = 0;
    Vec3 _aimTargetPos{0};
    float readyToFireTimer = 1;
    bool readyToFire = false;
    float transformRotateSpeed = 1.75f;
    Quat rotationTransform{1, 0, 0, 0};
    float rotateBoneSpeed = 2;
    Vec3 offsetAim{0};
    Quat last_world_rotation{1, 0, 0, 0};  // the aim's turn over the animated chest, in world space
    Quat rotationBone{1, 0, 0, 0};

    /// Raised on the master for every bullet a bot fires, and whether it hit.
    Event<bool> fired;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void TryToAttack();
    /// The animation's hit frame.
    void OnEnemyAttack();
    /// A projectile monster's release frame.
    void Shot();
    void OnEnemyAttackRemote(int killerID);
    void RemoteAttackGraphics();

private:
    void Difficulty();
    void AimToTarget();
    /// A ranged monster's throw needs a line to its target that no scenery blocks.
    bool ClearThrow();
    void ShotRaycast();
    void DecreaseBullet();
    /// The first thing the ray meets that is not this bot itself.
    bool CastPastSelf(Vec3 origin, Vec3 direction, RaycastHit& hit) const;
    void Damage(const RaycastHit& hit, bool teamCheck);
    void SmoothLook();
    void RotateChest(bool toTarget);
    Routine DamageUpdate();
    Routine LookEnemyTimer();
    Routine ReadyToFireTimer();
    Routine CompleteReloading();
    Routine MuzzleFlash();
    HubListener listen_;
    bool timers_ = false;
};

}  // namespace fv::RilvexAI

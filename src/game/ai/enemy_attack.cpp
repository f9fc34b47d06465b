/*
 * Decides when an AI enemy attacks, resolves what the attack hits and turns the body and chest
 * towards the target. `Update` leads to `TryToAttack`, from which a networked ranged bot fires a
 * ray at once, while the others raise an attack event and deal their damage when the `AttackHit`
 * message arrives. Networked bots are decided on the master client and announced to the rest
 * through calls; campaign monsters act locally. The target comes from the enemy master's event,
 * and `ghostMessage` carries the damage in slot 0 and, for networked bots, the bot's ID in slot 1.
 */
#include "game/ai/enemy_attack.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/ai/ai_rules.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_presentation.h"
#include "game/ai/enemy_reset.h"
#include "game/core/save_manager.h"
#include "game/match/effects/particle_manager.h"
#include "game/match/player_network_info.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"

namespace fv::RilvexAI {

namespace {
/// How near a bot whose line of fire is blocked walks to its target.
constexpr float kCloseInDistance = 6;
/// A soldier's head above its feet.
constexpr float kHeadHeight = 1.65f;

/// Neither a soldier nor a bot: what a shot calls cover.
bool IsScenery(const RaycastHit& hit) {
    // Keep these tests in step with the sorting of the struck object in `ShotRaycast`, which has
    // to agree on what counts as scenery.
    Object& o = hit.collider->gameObject();
    return !o.CompareTag(tags::kBody) && !o.CompareTag("BodyAI") && !o.CompareTag(tags::kDost) &&
           !o.Get<PlayerNetwork>() && !o.GetInParent<Enemy_Reset>();
}
}  // namespace

void Enemy_Attack::Awake() {
    // Only a ranged campaign monster launches a projectile here. Melee monsters and all networked
    // bots go through `OnEnemyAttack`.
    Receive("AttackHit", [this] {
        if (rangerClass && enemyMaster && !enemyMaster->networked)
            Shot();
        else
            OnEnemyAttack();
    });
    auto view = gameObject().Get<rooms::NetView>();
    if (!view) return;
    // Accepted only when the sender was the master, so another client cannot make a bot appear to
    // fire.
    view->On<>(calls::kRemoteAttackGraphics, [this](const rooms::CallInfo& info) {
        if (info.senderWasMaster) RemoteAttackGraphics();
    });
    view->On<int>(calls::kOnEnemyAttackRemote, [this](const rooms::CallInfo& info, int killer) {
        // The killer named must be this bot: a client cannot lend its shot to another.
        if (_playerNetworkInfo && killer != _playerNetworkInfo->playerID) return;
        if (info.senderWasMaster) OnEnemyAttackRemote(killer);
    });
}

void Enemy_Attack::OnEnable() {
    enemyMaster = Get<Enemy_Master>();
    // Difficulty scales campaign monsters only; networked bots keep their set damage.
    if (enemyMaster && !enemyMaster->networked) Difficulty();
    _playerNetworkInfo = Get<PlayerNetworkInfo>();
    enemySound = Get<Enemy_Sounds>();
    myTransform = Ref<Transform>(&transform());
    myNavMeshAgent = Get<NavMeshAgent>();
    last_world_rotation = Quat(1, 0, 0, 0);
    if (enemyMaster) {
        // Refills the magazine at death so that an enemy enabled again starts with 30. Disabling
        // the component then drops both listeners through `OnDisable`.
        listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] {
            bulletClip = 30;
            SetEnabled(false);
        });
        listen_.Listen(*this, enemyMaster->EventEnemySetNavTarget,
                       [this](Ref<Transform> t) { attackTarget = std::move(t); });
    }
    // Stopped before they are started, because a second copy left running would make the timers
    // count twice as fast.
    for (const char* name : {"DamageUpdate", "LookEnemyTimer", "ReadyToFireTimer"}) StopRoutine(name);
    StartRoutine(DamageUpdate(), "DamageUpdate");
    StartRoutine(LookEnemyTimer(), "LookEnemyTimer");
    StartRoutine(ReadyToFireTimer(), "ReadyToFireTimer");
    rotateBoneSpeed = Random::Range(4.0f, 5.0f);
    transformRotateSpeed = Random::Range(1.5f, 2.0f);
    if (enemyMaster && enemyMaster->networked && _playerNetworkInfo)
        ghostMessage[1] = static_cast<float>(_playerNetworkInfo->playerID);
    // The range has to be drawn before the stopping distance is worked out from it. With a range
    // of 10 and `stopShort` 1 the agent halts at 9, inside its reach.
    if (randomRange) attackRegularRange = Random::Range(minRandomRange, maxRandomRange);
    if (myNavMeshAgent) myNavMeshAgent->stoppingDistance = attackRegularRange - stopShort;
}

void Enemy_Attack::OnDisable() {
    listen_.DropAll();
}

void Enemy_Attack::Start() {
    iqSeviye = IqPenalty(Random::Range(0, 3));
}

void Enemy_Attack::Difficulty() {
    // Scales once in the component's life, though `OnEnable` may run many times. Without the guard
    // a factor of 1.5 would take 20 to 30 and then to 45.
    if (difficultReady) return;
    zorlukLevel = SaveManager::GetInt("zorlukLevel", 0);
    AttackDamage = Scaled(AttackDamage, AttackFactor(zorlukLevel));
    difficultReady = true;
}

Routine Enemy_Attack::DamageUpdate() {
    // The damage message is written half a second after enabling, when `Difficulty` has already
    // scaled `AttackDamage`. Until then slot 0 holds its earlier value.
    co_await Seconds{0.5f};
    ghostMessage[0] = static_cast<float>(MessageDamage(AttackDamage));
}

Routine Enemy_Attack::LookEnemyTimer() {
    for (;;) {
        co_await Seconds{0.1f};
        // Runs on below zero without harm, since `LateUpdate` only asks whether it is positive.
        // Set to 1.5, it holds the chest on the target for about 1.5 s after the last attempt.
        openFireTime -= 0.1f;
    }
}

Routine Enemy_Attack::ReadyToFireTimer() {
    for (;;) {
        co_await Seconds{0.1f};
        // Rises while the line is clear and falls otherwise, between 0 and 1.1. `ShotRaycast`
        // fires only above 1, so from zero a bot needs about a second of steady aim; the cap has
        // to stay above 1 for it to fire at all.
        readyToFireTimer =
            readyToFire ? std::min(readyToFireTimer + 0.1f, 1.1f) : std::max(readyToFireTimer - 0.1f, 0.0f);
    }
}

void Enemy_Attack::Update() {
    waitForAttack -= Time::deltaTime();
    // The delay counts down even while the AI is stopped, but nothing is attempted until it is
    // below zero.
    if (waitForAttack >= 0 || !enemyMaster || enemyMaster->stopAI) return;
    // On other clients the bot makes no decisions and only answers the calls.
    if (enemyMaster->networked && !IsMaster(enemyMaster->pv)) return;
    TryToAttack();
}

void Enemy_Attack::TryToAttack() {
    // Also taken during a reload. The aim timer drains from 1.1 to 0 within those 2.5 s, so the
    // bot has to aim anew for about a second afterwards.
    if (!enemyMaster->myTarget || !attackTarget || !reloaded) {
        readyToFire = false;
        return;
    }
    float now = Time::time();
    if (now <= nextAttack) return;
    // Set before the range and line tests, so a failed attempt waits `attackRate` too and the rays
    // are not cast every frame.
    nextAttack = now + attackRate;
    targetDistance = glm::length(attackTarget->position() - transform().position());
    if (targetDistance > attackRegularRange) return;
    if (rangerClass && !enemyMaster->networked && !ClearThrow()) return;
    // `ShotRaycast` raises the attack event itself once the aim is ready, so it must not be raised
    // here as well.
    if (rangerClass && enemyMaster->networked)
        ShotRaycast();
    else
        enemyMaster->CallEventEnemyAttack();
}

bool Enemy_Attack::ClearThrow() {
    // Without an emitter the line starts 1.2 above the monster's own position, the same height
    // that is added to the target.
    Vec3 from = bulletEmitter ? bulletEmitter->position() : transform().position() + Vec3(0, 1.2f, 0);
    RaycastHit h;
    // The player's capsule is on the layer these rays skip, so a line that meets nothing reaches it;
    // monsters' bodies do not hide it either.
    bool clear = !Physics::Linecast(from, attackTarget->position() + Vec3(0, 1.2f, 0), h, kDefaultRaycastLayers,
                                    QueryTriggers::Ignore) ||
                 (h.collider && h.collider->gameObject().CompareTag(tags::kHitBox));
    // Blocked, it walks on to its target rather than stand at its range behind a wall.
    if (myNavMeshAgent) myNavMeshAgent->stoppingDistance = clear ? attackRegularRange - stopShort : 1;
    return clear;
}

void Enemy_Attack::AimToTarget() {
    if (!attackTarget || !bulletEmitter) return;
    // Aims 1.0 above the target's position for networked bots and 0.5 for campaign monsters. The
    // test below skips the turn when target and muzzle coincide, as there is no direction to look
    // in.
    _aimTargetPos = attackTarget->position() + Vec3(0, enemyMaster->networked ? 1.0f : 0.5f, 0);
    if (glm::length(_aimTargetPos - bulletEmitter->position()) > 1e-3f) bulletEmitter->LookAt(_aimTargetPos);
}

// Finds the first thing a shot would really meet, up to 120 units away. It returns the first
// acceptable entry, so it relies on the hits coming nearest first. On false `out` is left as it
// was.
bool Enemy_Attack::CastPastSelf(Vec3 origin, Vec3 direction, RaycastHit& out) const {
    // The ignored layer is added back on purpose, so that the soldier capsule singled out below
    // can be struck.
    int mask = kDefaultRaycastLayers | LayerBit(layers::kIgnoreRaycast);
    for (auto& h : Physics::RaycastAll(origin, direction, 120, mask, QueryTriggers::Ignore)) {
        if (!h.collider) continue;
        Object& o = h.collider->gameObject();
        // Skips the bot's own colliders, including those on its limbs, which would otherwise block
        // its muzzle.
        if (o.GetInParent<Enemy_Attack>().Get() == this) continue;
        if (o.layer() == layers::kIgnoreRaycast) {
            // Capsules and ragdolls let the ray through to the hit boxes inside, except the
            // capsule of the soldier whose own client this is: its body, and with it its hit
            // boxes, is not shown there, so the capsule stands for it.
            auto soldier = o.Get<PlayerNetwork>();
            if (!soldier || !soldier->isMine() || (soldier->soldierBody && soldier->soldierBody->activeInHierarchy()))
                continue;
        }
        out = h;
        return true;
    }
    return false;
}

void Enemy_Attack::ShotRaycast() {
    if (!bulletEmitter) return;
    AimToTarget();
    fireDirection_AutoFire = bulletEmitter->forward() * 100.0f;
    firePoint_AutoFire = bulletEmitter->position();
    // With nothing in reach the attempt ends and `readyToFire` keeps its value.
    if (!CastPastSelf(firePoint_AutoFire, fireDirection_AutoFire, hit_AutoFire)) return;
    if (IsScenery(hit_AutoFire) && attackTarget) {
        // A chest behind low cover: try the head over it before calling the line blocked.
        _aimTargetPos = attackTarget->position() + Vec3(0, kHeadHeight, 0);
        bulletEmitter->LookAt(_aimTargetPos);
        RaycastHit over;
        Vec3 direction = bulletEmitter->forward() * 100.0f;
        // The second ray replaces the first only if it finds something other than scenery.
        // Otherwise the first hit stands and is handled as a blocked line.
        if (CastPastSelf(bulletEmitter->position(), direction, over) && !IsScenery(over)) {
            hit_AutoFire = over;
            fireDirection_AutoFire = direction;
        }
    }
    Object& struck = hit_AutoFire.collider->gameObject();
    enum { Soldier, Bot, Friend, Scenery } kind;
    // Order matters: a collider tagged "BodyAI" counts as `Soldier` even when it sits under an
    // `Enemy_Reset`, so `Bot` is left for the other colliders of a bot.
    if (struck.CompareTag(tags::kBody) || struck.CompareTag("BodyAI") || struck.Get<PlayerNetwork>())
        kind = Soldier;
    else if (struck.GetInParent<Enemy_Reset>())
        kind = Bot;
    else if (struck.CompareTag(tags::kDost))
        kind = Friend;
    else
        kind = Scenery;
    if (kind == Scenery) {
        // Lets the aim timer drain, so a bot coming round cover does not fire the moment it sees
        // its target.
        readyToFire = false;
        // With cover in the way the bot walks on to where its target stood, round the cover, until
        // it has a clear shot, rather than standing at its range behind a wall.
        if (myNavMeshAgent && myNavMeshAgent->isActiveAndEnabled() && attackTarget) {
            myNavMeshAgent->stoppingDistance = kCloseInDistance;
            // The route flag is set only if the agent accepts the destination.
            if (myNavMeshAgent->SetDestination(attackTarget->position())) enemyMaster->isOnRoute = true;
        }
        // Raised last, after the destination has been read, so a listener that changes the target
        // cannot disturb the lines above.
        enemyMaster->CallEventEnemyLostTarget();
        return;
    }
    // A team-mate in the line of fire is waited out: the bot keeps its aim and its target but
    // spends no bullet on a friend, and steps on for a clear line.
    auto inTheWay = struck.GetInParent<PlayerNetworkInfo>();
    if (inTheWay && _playerNetworkInfo && inTheWay->teamID == _playerNetworkInfo->teamID) {
        if (myNavMeshAgent) myNavMeshAgent->stoppingDistance = kCloseInDistance;
        // Keeps the chest on the target. `readyToFire` is not cleared, so aim already built up is
        // kept while the friend passes.
        openFireTime = 1.5f;
        return;
    }
    // Restores the normal distance, which a blocked line or a friend may have set to
    // `kCloseInDistance`.
    if (myNavMeshAgent) myNavMeshAgent->stoppingDistance = attackRegularRange - stopShort;
    openFireTime = 1.5f;
    readyToFire = true;
    // The first attempts with a clear line only build up aim; they spend no bullet and raise no
    // event.
    if (readyToFireTimer <= 1) return;
    // One bullet goes per shot in either case, but the order of events differs. With the last
    // bullet, a shot at a `Soldier` raises the reload event before the attack event, other shots
    // after it.
    if (kind == Soldier) DecreaseBullet();
    enemyMaster->CallEventEnemyStopMove();
    enemyMaster->CallEventEnemyAttack();
    if (kind != Soldier) DecreaseBullet();
    // Sent before the hit is rolled, so a miss is seen and heard as well.
    SendToAll(enemyMaster->pv, calls::kRemoteAttackGraphics, false);
    hitChance = HitChance(targetDistance, iqSeviye);
    randomHit = Random::Range(0, 100);
    // With a chance of 40, rolls from 0 to 39 hit and 40 or more miss.
    bool hits = randomHit < hitChance;
    // Raised for misses too, with the outcome as its argument.
    fired.Raise(hits);
    if (!hits) return;
    Damage(hit_AutoFire, true);
}

// Deals one shot's damage to whatever was struck. The parents are searched because the collider is
// usually a part of the body. A team-mate, when `teamCheck` is set, or an object that is neither
// soldier nor bot returns early, before any blood is shown.
void Enemy_Attack::Damage(const RaycastHit& h, bool teamCheck) {
    Object& struck = h.collider->gameObject();
    int ownTeam = _playerNetworkInfo ? _playerNetworkInfo->teamID : 0;
    int ownID = _playerNetworkInfo ? _playerNetworkInfo->playerID : 0;
    if (auto soldier = struck.GetInParent<PlayerNetwork>()) {
        auto info = struck.GetInParent<PlayerNetworkInfo>();
        // Falls back on the soldier's own `playerTeam` when there is no info component to ask.
        int team = info ? info->teamID : soldier->playerTeam;
        if (teamCheck && team == ownTeam) return;
        // Through the struck box, which tells the soldier from which side the shot came.
        if (auto box = struck.GetInParent<HitBox>())
            box->DamageFromAI({ghostMessage.begin(), ghostMessage.end()}, h.point, ownID, transform().position());
        else
            soldier->DamageAI(ghostMessage, ownID, transform().position());
    } else if (auto reset = struck.GetInParent<Enemy_Reset>()) {
        auto info = struck.GetInParent<PlayerNetworkInfo>();
        if (teamCheck && info && info->teamID == ownTeam) return;
        // A bot takes damage through its first hit box whichever part was struck, so a bot without
        // one takes none.
        if (reset->hitBox.empty() || !reset->hitBox.front()) return;
        if (auto part = reset->hitBox.front()->Get<Enemy_TakeDamage>())
            part->ProcessDamageAI(ghostMessage[0], ownID, ownTeam,
                                  _playerNetworkInfo ? _playerNetworkInfo->weaponIndex : 0);
    } else {
        return;
    }
    if (ParticleManager::Static) ParticleManager::Static->BloodParticle(h.point, h.normal);
}

void Enemy_Attack::DecreaseBullet() {
    bulletClip -= 1;
    // Starting from 30, the thirtieth shot brings this to 0 and begins the reload.
    if (bulletClip > 0) return;
    // Blocks `TryToAttack` until `CompleteReloading` sets it again.
    reloaded = false;
    enemyMaster->CallEventEnemyReload();
    StartRoutine(CompleteReloading(), "CompleteReloading");
}

Routine Enemy_Attack::CompleteReloading() {
    co_await Seconds{2.5f};
    bulletClip = 30;
    reloaded = true;
}

void Enemy_Attack::OnEnemyAttack() {
    if (!enemyMaster) return;
    // No damage is dealt here for a networked bot: the call brings every receiver to
    // `OnEnemyAttackRemote`, which ignores it unless the master sent it.
    if (enemyMaster->networked) {
        if (_playerNetworkInfo)
            SendToAll(enemyMaster->pv, calls::kOnEnemyAttackRemote, false, _playerNetworkInfo->playerID);
        return;
    }
    if (rangerClass || !attackTarget) return;
    auto soldier = attackTarget->gameObject().Get<PlayerNetwork>();
    Vec3 to = attackTarget->position() - transform().position();
    // Measured again, because the target may have moved away since the attack was decided.
    if (glm::length(to) > attackRegularRange || !soldier) return;
    if (enemySound) enemySound->PlayAttack();
    // `to` is not normalized, so this is a distance ahead and not an angle. A target 2 units away
    // and 60 degrees to the side gives 2 * 0.5 = 1 and is hit; one directly beside gives 0 and is
    // missed.
    if (glm::dot(to, transform().forward()) > 0.5f) soldier->DamageGhost(ghostMessage, transform().position());
}

void Enemy_Attack::Shot() {
    if (!attackTarget || !bulletEmitter) return;
    AimToTarget();
    if (enemySound) enemySound->PlayAttack();
    for (auto& b : bullet) {
        // Takes the first shot that is not in flight. If all are active, none is fired, although
        // the sound has played.
        if (!b || b->gameObject().activeSelf()) continue;
        // Both fields are set because `BulletScript::Start` copies `bulletDamage` over the
        // message, and it may run only after this first launch.
        b->bulletDamage = static_cast<int>(ghostMessage[0]);
        b->ghostMessage[0] = ghostMessage[0];
        b->Fire(bulletEmitter->position(), _aimTargetPos);
        return;
    }
}

void Enemy_Attack::OnEnemyAttackRemote(int killerID) {
    if (rangerClass) {
        if (enemySound) enemySound->PlayAttack();
        // Everyone hears the shot, but only the master goes on to deal damage, so it is counted
        // once.
        if (!IsMaster(enemyMaster->pv) || !bulletEmitter) return;
        Vec3 direction = bulletEmitter->forward() * 100.0f;
        RaycastHit h;
        // The ray starts 0.1 ahead of the muzzle: 100 * 0.001.
        if (!CastPastSelf(bulletEmitter->position() + direction * 0.001f, direction, h)) return;
        // The same team test as the ray shot's: an animation's shot never hurts a team-mate.
        Damage(h, true);
        return;
    }
    if (!IsMaster(enemyMaster->pv)) return;
    if (!attackTarget) {
        if (enemySound) enemySound->PlayAttack();
        return;
    }
    Vec3 to = attackTarget->position() - transform().position();
    // A networked strike out of range makes no sound, unlike one without a target.
    if (glm::length(to) > attackRegularRange) return;
    if (enemySound) enemySound->PlayAttack();
    // The same measure of distance ahead as in `OnEnemyAttack`.
    if (glm::dot(to, transform().forward()) <= 0.5f) return;
    if (auto soldier = attackTarget->gameObject().Get<PlayerNetwork>()) {
        soldier->DamageGhost(ghostMessage, transform().position());
    } else if (auto reset = attackTarget->gameObject().Get<Enemy_Reset>()) {
        auto info = attackTarget->gameObject().Get<PlayerNetworkInfo>();
        int ownTeam = _playerNetworkInfo ? _playerNetworkInfo->teamID : 0;
        if (info && info->teamID == ownTeam) return;
        if (!reset->hitBox.empty() && reset->hitBox.front())
            if (auto part = reset->hitBox.front()->Get<Enemy_TakeDamage>())
                part->ProcessDamageAI(ghostMessage[0], killerID, ownTeam,
                                      _playerNetworkInfo ? _playerNetworkInfo->weaponIndex : 0);
    }
}

void Enemy_Attack::RemoteAttackGraphics() {
    if (enemySound) enemySound->PlayAttack();
    if (bulletMuzzle) StartRoutine(MuzzleFlash(), "MuzzleFlash");
}

Routine Enemy_Attack::MuzzleFlash() {
    bulletMuzzle->SetActive(true);
    co_await Seconds{0.05f};
    // Tested again because the muzzle object may have gone during the wait; the first use is
    // covered by the caller's test.
    if (bulletMuzzle) bulletMuzzle->SetActive(false);
}

// ---- Turning -----------------------------------------------------------------------------------

void Enemy_Attack::LateUpdate() {
    // Runs after the animation has posed the body, which `RotateChest` needs in order to add its
    // turn to that pose.
    if (!enemyMaster) return;
    if (enemyMaster->networked) {
        // Without a target the chest still has to be called, so that it eases back to rest.
        if (!attackTarget) return RotateChest(false);
        RotateChest(openFireTime > 0);
        SmoothLook();
        return;
    }
    // Campaign monsters turn the whole body only.
    if (attackTarget) SmoothLook();
}

void Enemy_Attack::SmoothLook() {
    Vec3 at = transform().position();
    Vec3 target = attackTarget->position();
    // Height is left out so the body stays upright on slopes and stairs. A target straight above
    // or below leaves no direction, hence the early return.
    Vec3 flat(target.x - at.x, 0, target.z - at.z);
    if (glm::length(flat) < 1e-3f) return;
    rotationTransform = LookRotation(glm::normalize(flat), Vec3(0, 1, 0));
    // Turns by a share of the remaining angle: at speed 2 and 0.016 s that is about 3 percent per
    // frame. The clamp stops a long frame from turning past the target.
    transform().SetRotation(
        glm::slerp(transform().rotation(), rotationTransform, Clamp01(Time::deltaTime() * transformRotateSpeed)));
}

void Enemy_Attack::RotateChest(bool toTarget) {
    if (!chest) return;
    // The aim is a turn laid over the animated chest, so the clip's own pose of the arms and the
    // weapon survives; at rest the turn is none.
    Quat wanted = Euler(offsetAim);
    if (toTarget && attackTarget) {
        Vec3 to = attackTarget->position() + Vec3(0, 1.2f, 0) - chest->position();
        Vec3 ahead = transform().forward();
        // The offset is applied first and then the turn from the body's forward direction to the
        // target, as the right-hand factor acts first.
        if (glm::length(to) > 1e-3f) wanted = Quat(glm::normalize(ahead), glm::normalize(to)) * wanted;
    }
    rotationBone = wanted;
    // The added turn is what gets smoothed, kept from frame to frame apart from the chest's own
    // pose. Normalizing stops rounding from building up in it.
    last_world_rotation =
        glm::normalize(glm::slerp(last_world_rotation, rotationBone, Clamp01(Time::deltaTime() * rotateBoneSpeed)));
    // Multiplies the turn onto the current pose, so the animation has to write the chest anew each
    // frame; otherwise the turn would add up.
    chest->SetRotation(last_world_rotation * chest->rotation());
}

}  // namespace fv::RilvexAI

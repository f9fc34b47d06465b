/*
 * Carries a pooled monster through one life, from activation to the moment it switches itself off
 * again. Activation resets the per-life state from the kind and the saved difficulty, and
 * `EnemyReset` then places the body. `Update` looks for the player, steers and starts attacks on
 * separate timers, while the damage waits for the "AttackHit" message, so everything is tested
 * again when it comes. Hits arrive through `MonsterHitBox`, and the one that empties the health
 * leads to `Die`, which clears `isLive`. That flag keeps a fallen monster from moving, striking or
 * paying out twice.
 */
#include "game/ai/monsters/monster_enemy.h"

#include "engine/animation/animator.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/pickups.h"
#include "game/ai/campaign/traps.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/monsters/monster_rules.h"
#include "game/core/save_manager.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"

namespace fv {

// One event serves all monsters and is made on the first call, so a listener can subscribe before
// any monster exists.
Event<const MonsterKind&, Vec3>& MonsterEnemy::Died() {
    static Event<const MonsterKind&, Vec3> died;
    return died;
}

void MonsterEnemy::Awake() {
    Receive("AttackHit", [this] { AttackHit(); });
}

void MonsterEnemy::OnEnable() {
    // Without a kind `isLive` stays false, so `Update` and `AttackHit` do nothing.
    if (!kind) return;
    int difficulty = campaign::ClampDifficulty(SaveManager::GetInt(campaign::keys::kZorlukLevel, 0));
    // Whole-number arithmetic drops the fraction: 25 at difficulty 0 is 25 * 70 / 100 = 17.
    maxHealth = ScaledByDifficulty(kind->health, difficulty);
    enemyHealth = maxHealth;
    hitDamage = ScaledByDifficulty(kind->damage, difficulty);
    isLive = true;
    // The drop is settled here for the whole life; with a bound of 24 the roll is 0 to 23.
    chanceInt = Random::Range(0, dropChance);
    struckCount_ = 0;
    // Work spread over frames: monsters let out together look and steer at different moments.
    lookEvery_ = Random::Range(0.3f, 0.5f);
    chaseEvery_ = Random::Range(0.1f, 0.2f);
    // Zero makes the first `Update` look and steer at once, while the first attack waits a second.
    nextLook_ = nextChase_ = 0;
    nextAttack_ = Time::time() + 1;
    // `Die` switched these off at the end of the last life.
    for (auto& box : hitBoxes)
        if (box) box->SetEnabled(true);
    for (auto& mark : bossMarks)
        if (mark) mark->SetActive(true);
    if (animator) {
        animator->SetEnabled(true);
        // The last life ended in the death animation, so the figure has to be put back on its
        // feet.
        animator->Play("Idle");
    }
}

void MonsterEnemy::OnDisable() {
    isLive = false;
    // The next life must not start out hunting a target left from this one.
    player_ = {};
}

void MonsterEnemy::EnemyReset(Vec3 pos) {
    if (agent) {
        agent->SetEnabled(true);
        agent->Warp(pos);
        agent->speed = family ? family->runSpeed : agent->speed;
        // Undoes the stop that `Die` or a halt within reach left on the agent.
        agent->SetIsStopped(false);
    }
    if (dismemberment) dismemberment->MemberObject();
    FindPlayer();
    Play("_growl", 0.8f);
}

// An empty `player_` means there is nobody to hunt, and a killed soldier counts as nobody.
void MonsterEnemy::FindPlayer() {
    auto soldier = level::LocalSoldier();
    player_ = soldier && !soldier->playerKilled ? Ref<Transform>(&soldier->transform()) : Ref<Transform>();
}

// The first thing on the line decides. Without eyes the answer is false, so a ranged kind never
// halts to shoot and keeps closing in.
bool MonsterEnemy::SeesPlayer() const {
    if (!player_ || !eyes) return false;
    Vec3 from = eyes->position();
    Vec3 to = player_->position() + Vec3(0, 1.4f, 0);
    RaycastHit hit;
    if (!Physics::Linecast(from, to, hit, kDefaultRaycastLayers, QueryTriggers::Ignore)) return true;
    // Its own and other monsters' bodies do not hide the player.
    return hit.collider && hit.collider->gameObject().CompareTag(tags::kHitBox);
}

void MonsterEnemy::Update() {
    if (!isLive || !kind) return;
    float now = Time::time();
    if (now >= nextLook_) {
        nextLook_ = now + lookEvery_;
        FindPlayer();
    }
    // `Chase` and `TryAttack` use `player_` without testing it, so they must stay below this
    // return.
    if (!player_) {
        if (animator) animator->SetBool("isPursuing", false);
        return;
    }
    if (now >= nextChase_) {
        nextChase_ = now + chaseEvery_;
        Chase();
    }
    TryAttack();
}

void MonsterEnemy::Chase() {
    if (!agent || !agent->enabled()) return;
    Vec3 target = player_->position();
    float distance = glm::distance(transform().position(), target);
    // It halts a little inside its range: with range 2 it stops at 1.7 but may attack up to 2, so
    // a small step back does not save the player. A ranged kind also needs a clear line, or it
    // walks on.
    bool inReach = distance <= kind->range * 0.85f && (!kind->ranged || SeesPlayer());
    if (inReach) {
        agent->SetIsStopped(true);
        // Aiming at its own height keeps the body upright, and the length test avoids turning
        // towards a point it already stands on.
        Vec3 flat(target.x, transform().position().y, target.z);
        if (glm::length(flat - transform().position()) > 0.05f) transform().LookAt(flat);
    } else {
        agent->SetIsStopped(false);
        agent->SetDestination(target);
    }
    if (animator) {
        animator->SetBool("isPursuing", !inReach);
        animator->SetBool("Wander", false);
    }
}

void MonsterEnemy::TryAttack() {
    float now = Time::time();
    if (now < nextAttack_) return;
    float distance = glm::distance(transform().position(), player_->position());
    if (distance > kind->range || (kind->ranged && !SeesPlayer())) return;
    // The wait counts from the start of the attack, whether or not the blow lands.
    nextAttack_ = now + kind->interval;
    if (animator) animator->SetTrigger("Attack");
    Play("_attack");
}

// The monster may have died or lost its player since the attack began. A melee blow gets 0.7 of
// leeway, so one begun at range 2 still lands at 2.7.
void MonsterEnemy::AttackHit() {
    if (!isLive || !player_ || !kind) return;
    auto soldier = player_->gameObject().Get<PlayerNetwork>();
    if (!soldier || soldier->playerKilled) return;
    if (!kind->ranged) {
        // The bite lands only on a player still within reach when the blow falls.
        if (glm::distance(transform().position(), player_->position()) <= kind->range + 0.7f)
            soldier->DamageGhost(std::array<float, 2>{static_cast<float>(hitDamage), 0}, transform().position());
        return;
    }
    // An active shot is still in flight, so the first resting one is taken; when all are out, this
    // attack fires nothing.
    for (auto& shot : shots) {
        if (!shot || shot->gameObject().activeSelf()) continue;
        // Set at each firing because `hitDamage` can differ from life to life.
        shot->bulletDamage = hitDamage;
        shot->ghostMessage[0] = static_cast<float>(hitDamage);
        Vec3 from = eyes ? eyes->position() : transform().position() + Vec3(0, 1.2f, 0);
        shot->Fire(from, player_->position() + Vec3(0, 1.2f, 0));
        if (AudioClip::Exists("monster_shot") && voice) voice->PlayOneShot(AudioClip::Find("monster_shot"), 0.8f);
        return;
    }
}

void MonsterEnemy::TakeHit(float damage, int bodyPart) {
    if (!kind) return;
    enemyHealth -= static_cast<int>(DamageOnPart(damage, bodyPart));
    // Health may go on falling after death, but `Die` runs once per life.
    if (!isLive) return;
    if (!player_) FindPlayer();  // a shot from afar wakes it
    if (enemyHealth <= 0) return Die();
    Play("_hit", 0.7f);
    // A flinch now and then, never a stun lock; bosses shrug most hits off.
    if (animator && ++struckCount_ % (kind->boss ? 8 : 3) == 0) animator->SetTrigger("Struck");
}

void MonsterEnemy::Die() {
    isLive = false;
    if (agent && agent->enabled()) {
        agent->ResetPath();
        agent->SetIsStopped(true);
    }
    // The body lies there for five seconds and must not stop shots meant for the living.
    for (auto& box : hitBoxes)
        if (box) box->SetEnabled(false);
    if (animator) {
        animator->SetBool("isPursuing", false);
        animator->SetTrigger("Death");
    }
    Play("_death");
    if (dismemberment) dismemberment->DismemberObject();
    Vec3 at = transform().position();
    level::OdulVerOyunIci(prize);
    level::AddEXP(unitXp);
    level::CountKill();
    DropItem(at + Vec3(0, 0.3f, 0));
    // `kind` was tested in `TakeHit`, the sole caller, so it can be dereferenced here.
    Died().Raise(*kind, at);
    StartRoutine(DeactiveGameobject(), "DeactiveGameobject");
}

void MonsterEnemy::DropItem(Vec3 at) {
    auto pool = ProbsPoolManager::Instance;
    if (!pool) return;
    // Both second rolls are drawn each time, though at most one counts. With a bound of 24, a
    // video money bag needs roll 0 and then 1 or 2 out of three: 1 in 36.
    switch (DropFor(dropRandom, chanceInt, Random::Range(0, 3), Random::Range(0, 3))) {
        case Drop::MoneyBox: pool->DropMoneyBox(at); break;
        case Drop::MoneyBagVideo: pool->DropMoneyBagVideo(at); break;
        case Drop::HealthKit: pool->DropHealthKit(at); break;
        case Drop::AmmoBox: pool->DropAmmoBox(at); break;
        case Drop::ArmorBox: pool->DropArmorBox(at); break;
        case Drop::HealthBox: pool->DropHealthBox(at); break;
        case Drop::Nothing: break;
    }
}

Routine MonsterEnemy::DeactiveGameobject() {
    co_await Seconds(5);
    // Switching the object off runs `OnDisable`.
    gameObject().SetActive(false);
}

void MonsterEnemy::Play(const char* what, float volume) {
    if (!voice || !family) return;
    // The prefix and suffix make the clip's name, such as "skeleton" and "_hit"; a missing clip is
    // silence, not an error.
    std::string name = family->sounds + what;
    if (AudioClip::Exists(name)) voice->PlayOneShot(AudioClip::Find(name), volume);
}

void MonsterHitBox::Awake() {
    Receive<std::array<float, 2>>("ProcessDamage", [this](std::array<float, 2> message) {
        // Only the first number, the damage, is used; the part comes from the box itself.
        if (owner) owner->TakeHit(message[0], bodyPart);
    });
}

}  // namespace fv

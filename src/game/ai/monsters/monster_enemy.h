#pragma once
// A pooled campaign monster: one object holding its body, hit boxes, nav agent, voice and the
// shots of a ranged kind. It is made once when the level scene is built, kept inactive in its
// kind's pool, and brought out by the pool: activating it restores its full health, `EnemyReset`
// puts it on the nav mesh at its spawn point. It hunts the player on the mesh, attacks within its
// kind's range and, at 0 health, pays its prize, drops from the pick-up pools, gives experience,
// falls, sheds its loose parts and goes back to its pool 5 s later. Nothing is created or destroyed while it lives.
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "game/ai/monsters/monster_kinds.h"

#include <array>
#include <vector>

namespace fv {

class NavMeshAgent;
class Animator;
class AudioSource;
class Collider;
class BulletScript;

namespace RilvexAI {
class Enemy_Dismemberment;
}

class MonsterEnemy : public Component {
public:
    const MonsterKind* kind = nullptr;
    const MonsterFamily* family = nullptr;
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    Ref<AudioSource> voice;
    Ref<Transform> eyes;                               // where it looks and shoots from
    std::vector<Ref<Collider>> hitBoxes;               // on its bones, tagged "HitBox"
    std::vector<Ref<BulletScript>> shots;              // a ranged kind's projectiles, made with it
    std::vector<Ref<Object>> bossMarks;                // drawn only while a boss lives
    Ref<RilvexAI::Enemy_Dismemberment> dismemberment;  // gear and pieces that fly off at its death

    int prize = 10;   // match cash for the kill
    int unitXp = 10;  // experience for the kill
    bool dropRandom = true;
    int dropChance = 24;  // the drop roll's exclusive bound

    // Per life.
    int maxHealth = 0;
    int enemyHealth = 0;
    int hitDamage = 0;
    bool isLive = false;
    int chanceInt = 0;

    /// Raised once per death, with the kind and where it fell.
    static Event<const MonsterKind&, Vec3>& Died();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Puts a freshly activated monster on the mesh at `pos`, with its AI running.
    void EnemyReset(Vec3 pos);
    /// A weapon's hit on one of its body parts.
    void TakeHit(float damage, int bodyPart);

private:
    void FindPlayer();
    void Chase();
    void TryAttack();
    void AttackHit();
    void Die();
    void DropItem(Vec3 at);
    void Play(const char* what, float volume = 1);
    Routine DeactiveGameobject();
    bool SeesPlayer() const;

    Ref<Transform> player_;
    float nextLook_ = 0, nextChase_ = 0, nextAttack_ = 0;
    float lookEvery_ = 0.4f, chaseEvery_ = 0.15f;
    int struckCount_ = 0;
};

/// One body part of a monster: it takes a weapon's "ProcessDamage" and hands it on by part.
class MonsterHitBox : public Component {
public:
    int bodyPart = 1;
    Ref<MonsterEnemy> owner;
    void Awake() override;
};

}  // namespace fv

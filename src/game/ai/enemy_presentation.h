#pragma once
// How an enemy looks and sounds, driven only by its hub's events: the animator's parameters, the
// fall as a ragdoll with a random push, the spawn, hit, death and attack sounds, and a trigger
// volume through which a heavy, fast body hurts it, quiet from a death to the next life. A bot only
// ever makes its gunfire sound.
#include "engine/audio/clip.h"
#include "game/ai/enemy_master.h"

namespace fv {
class Animator;
class AudioSource;
class Ragdoll;
class Rigidbody;
class Collider;
}  // namespace fv

namespace fv::RilvexAI {

class Enemy_Animation : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<Animator> myAnimator;
    bool isRagdollActive = false;
    /// Flinches at every n-th hit of a life: a big body is not stun-locked by a stream of bullets.
    int struckEvery = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename F>
    void Set(F&& f);
    HubListener listen_;
    int hits_ = 0;
};

/// The fall: at death the figure's limbs become bodies with gravity (0.1 s after their colliders
/// turn solid), each pushed by its own random force; at the next enable they are animated again.
class Enemy_RagdollActivation : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<Ragdoll> ragdoll;
    bool addForce = true;
    bool tersGuc = false;
    float randomUp = 0, randomRight = 0;
    /// Scales the push to the limbs' masses, which are a soldier's, not a heavy template's.
    float forceScale = 0.02f;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine StartActivateRagdoll();
    HubListener listen_;
};

class Enemy_Sounds : public Component {
public:
    Ref<AudioSource> _audioSource;
    ClipRef spawn, hit, attack, death;
    Ref<Enemy_Master> enemyMaster;

    void OnEnable() override;
    void OnDisable() override;
    void PlayAttack();
    void PlaySpawn();

private:
    void Play(const ClipRef& clip);
    HubListener listen_;
};

class Enemy_CollisionField : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<Rigidbody> rigidBodyStrikingMe;
    int damageToApply = 0;
    float massRequirement = 50;
    float speedRequirement = 5;
    float damageFactor = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    HubListener listen_;
};

}  // namespace fv::RilvexAI

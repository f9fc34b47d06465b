/*
 * Turns the hub's events into animator parameters, a ragdoll fall and sounds, and turns the impact
 * of a heavy body into a damage event on the same hub. Each component finds its hub in `OnEnable`,
 * undoes what the last death left behind where it has to, and subscribes; `OnDisable` drops the
 * subscriptions. Apart from `PlayAttack` and `PlaySpawn`, which can be called directly, and the
 * trigger volume, nothing here acts without an event.
 */
#include "game/ai/enemy_presentation.h"

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/audio/source.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_rules.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"

namespace fv::RilvexAI {

// ---- Animation ---------------------------------------------------------------------------------

template <typename F>
void Enemy_Animation::Set(F&& f) {
    // A disabled animator is left alone, so events that arrive after a ragdoll death has switched
    // it off change nothing.
    if (myAnimator && myAnimator->enabled()) f(*myAnimator);
}

void Enemy_Animation::OnEnable() {
    enemyMaster = gameObject().GetInParent<Enemy_Master>();
    if (!myAnimator) myAnimator = Get<Animator>();
    // The ragdoll branch below switches the animator off at a death; without this the next life
    // would start frozen.
    if (myAnimator) myAnimator->SetEnabled(true);
    if (!enemyMaster) return;
    Enemy_Master& hub = *enemyMaster;
    auto idle = [this] {
        Set([](Animator& a) {
            a.SetBool("Wander", false);
            a.SetBool("isPursuing", false);
        });
    };
    // The choice is made here, at the enable: changing `isRagdollActive` later takes effect only
    // at the next one.
    if (isRagdollActive)
        listen_.Listen(*this, hub.EventEnemyDie, [this] {
            if (myAnimator) myAnimator->SetEnabled(false);
        });
    else
        listen_.Listen(*this, hub.EventEnemyDie, [this] { Set([](Animator& a) { a.SetTrigger("Death"); }); });
    // Walking and running each clear the other's flag before setting their own, so `Wander` and
    // `isPursuing` are never both true.
    listen_.Listen(*this, hub.EventEnemyWalking, [this] {
        Set([](Animator& a) {
            a.SetBool("isPursuing", false);
            a.SetBool("Wander", true);
        });
    });
    listen_.Listen(*this, hub.EventEnemyRunning, [this] {
        Set([](Animator& a) {
            a.SetBool("Wander", false);
            a.SetBool("isPursuing", true);
        });
    });
    // `Enemy_NavPursue` raises running or idle every frame. Flags can be set again without effect,
    // where triggers would fire each time.
    listen_.Listen(*this, hub.EventEnemyIdle, idle);
    listen_.Listen(*this, hub.EventEnemyReachedNavTarget, idle);
    listen_.Listen(*this, hub.EventEnemyAttack, [this] { Set([](Animator& a) { a.SetTrigger("Attack"); }); });
    hits_ = 0;
    listen_.Listen(*this, hub.EventEnemyDeductHealth, [this](int, int, int, int, int) {
        // With `struckEvery` 3, hits 3, 6 and 9 since the enable flinch. The lower bound of 1
        // keeps a value of 0 from dividing by zero.
        if (++hits_ % std::max(struckEvery, 1) == 0) Set([](Animator& a) { a.SetTrigger("Struck"); });
    });
    listen_.Listen(*this, hub.EventEnemyReload, [this] { Set([](Animator& a) { a.SetTrigger("Reload"); }); });
}

void Enemy_Animation::OnDisable() {
    listen_.DropAll();
}

// ---- Ragdoll -----------------------------------------------------------------------------------

void Enemy_RagdollActivation::OnEnable() {
    enemyMaster = gameObject().GetInParent<Enemy_Master>();
    if (!ragdoll) ragdoll = Get<Ragdoll>();
    // A figure still lying as a ragdoll from its last death goes back to being animated, with no
    // delay.
    if (ragdoll && ragdoll->active()) ragdoll->Deactivate(0);
    if (enemyMaster)
        listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] { StartRoutine(StartActivateRagdoll()); });
}

void Enemy_RagdollActivation::OnDisable() {
    listen_.DropAll();
}

Routine Enemy_RagdollActivation::StartActivateRagdoll() {
    co_await Seconds{0.1f};
    if (!ragdoll) co_return;
    ragdoll->Activate();
    if (!addForce) co_return;
    for (auto& limb : ragdoll->limbs) {
        if (!limb.bone) continue;
        auto body = limb.bone->gameObject().Get<Rigidbody>();
        if (!body) continue;
        // Each limb draws its own pair, so the body twists as it falls. With `forceScale` 0.02 a
        // push lies between 40 and just under 200. The fields keep the last limb's draw.
        randomUp = static_cast<float>(Random::Range(2000, 10000));
        randomRight = static_cast<float>(Random::Range(2000, 10000));
        // `tersGuc` picks the side: false pushes against the bone's right, true along it. Both
        // pushes follow the bone's own axes, so their direction in the world depends on the pose
        // at death.
        Vec3 right = limb.bone->right() * (tersGuc ? 1.0f : -1.0f);
        body->AddForce(right * randomRight * forceScale);
        body->AddForce(-limb.bone->up() * randomUp * forceScale);
    }
}

// ---- Sounds ------------------------------------------------------------------------------------

void Enemy_Sounds::OnEnable() {
    enemyMaster = gameObject().GetInParent<Enemy_Master>();
    if (!_audioSource) _audioSource = gameObject().GetInChildren<AudioSource>(true);
    PlaySpawn();
    if (!enemyMaster) return;
    listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] {
        // A bot stays silent here and at its spawn; `PlayAttack` alone does not ask for the mode.
        if (!enemyMaster->networked) Play(death);
    });
    listen_.Listen(*this, enemyMaster->EventEnemyDeductHealth, [this](int, int, int, int, int) {
        // A hit is heard only when the source is idle, so a burst does not pile up cries. The
        // death sound above has no such test and always gets through.
        if (!enemyMaster->networked && _audioSource && !_audioSource->isPlaying()) Play(hit);
    });
}

void Enemy_Sounds::OnDisable() {
    listen_.DropAll();
}

void Enemy_Sounds::PlaySpawn() {
    if (enemyMaster && !enemyMaster->networked && _audioSource && !_audioSource->isPlaying()) Play(spawn);
}

void Enemy_Sounds::PlayAttack() {
    Play(attack);
}

void Enemy_Sounds::Play(const ClipRef& clip) {
    if (!_audioSource || !clip) return;
    // Read at every sound, so a changed setting holds from the next one. Without a sound
    // controller the saved value counts, or 1 if none is saved.
    _audioSource->volume =
        SoundController::Static ? SoundController::Static->kayitliVolume : SaveManager::GetFloat("Ses", 1);
    _audioSource->PlayOneShot(clip);
}

// ---- Impacts -----------------------------------------------------------------------------------

void Enemy_CollisionField::OnEnable() {
    // The walk goes on to the root and the last hub found wins, so with nested hubs the outermost
    // one takes the damage. Clearing first keeps an old hub from surviving when none is found.
    enemyMaster = Ref<Enemy_Master>();
    for (Transform* t = &transform(); t; t = t->parent().Get())
        if (auto hub = t->gameObject().Get<Enemy_Master>()) enemyMaster = hub;
    // The volume goes quiet at a death and comes back with the next life: its object stays active,
    // or nothing would wake it again when the enemy's own object is switched back on.
    auto volume = Get<Collider>();
    if (volume) volume->SetEnabled(true);
    if (enemyMaster)
        listen_.Listen(*this, enemyMaster->EventEnemyDie, [volume] {
            if (volume) volume->SetEnabled(false);
        });
}

void Enemy_CollisionField::OnDisable() {
    listen_.DropAll();
}

void Enemy_CollisionField::OnTriggerEnter(Collider& other) {
    auto body = other.gameObject().GetInParent<Rigidbody>();
    // Only something with a rigidbody, on itself or above it, has the mass and speed to hurt.
    if (!body) return;
    rigidBodyStrikingMe = body;
    int damage =
        ImpactDamage(body->mass(), glm::length(body->velocity()), massRequirement, speedRequirement, damageFactor);
    if (damage <= 0 || !enemyMaster) return;
    damageToApply = damage;
    // Goes out as an ordinary hit, so the flinch, the pause and the hit sound follow as they do
    // for a weapon. Killer, team and weapon are 0 and the body part is 1.
    enemyMaster->CallEventEnemyDeductHealth(damageToApply, 0, 0, 0, 1);
}

}  // namespace fv::RilvexAI

#pragma once
// The components an enemy or bot carries beside its event hub, found once in one order. Whoever
// switches the AI on and off (Enemy_Reset at a respawn, Mob when the master changes) holds them
// through this, so both see the same set.
#include "engine/scene/scene.h"

namespace fv {
class Animator;
class NavMeshAgent;
class PlayerNetworkInfo;
}  // namespace fv

namespace fv::RilvexAI {

class Enemy_Master;
class Enemy_Health;
class Enemy_Attack;
class Enemy_NavWander;
class Enemy_DestinationReached;
class Enemy_NavPursue;
class Enemy_Detection;
class Enemy_NavPause;
class Enemy_Reset;
class Enemy_Sounds;
class Enemy_Dismemberment;

struct EnemyParts {
    Ref<Enemy_Master> enemyMaster;
    Ref<Enemy_Health> enemyHealth;
    Ref<Enemy_Attack> enemyAttack;
    Ref<Enemy_NavWander> enemyNavWander;
    Ref<Enemy_DestinationReached> enemyDestinationReached;
    Ref<Enemy_NavPursue> enemyNavPursue;
    Ref<Enemy_Detection> enemyDetection;
    Ref<Enemy_NavPause> enemyNavPause;
    Ref<Enemy_Reset> enemyReset;
    Ref<Enemy_Sounds> enemySound;
    Ref<NavMeshAgent> navMashAgent;
    Ref<Enemy_Dismemberment> dismemberment;
    Ref<Animator> myAnimator;  // on the figure, below the root
    Ref<PlayerNetworkInfo> playerNetworkInfo;

    /// Finds every part on `self`'s object (the animator among its children, inactive ones too).
    void LookUpParts(Component& self);
};

}  // namespace fv::RilvexAI

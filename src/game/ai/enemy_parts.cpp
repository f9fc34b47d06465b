/*
 * Fills one set of references to the components on an enemy's object, so that its users need not
 * search for each part themselves.
 */
#include "game/ai/enemy_parts.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_detection.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_master.h"
#include "game/ai/enemy_navigation.h"
#include "game/ai/enemy_presentation.h"
#include "game/ai/enemy_reset.h"
#include "game/match/player_network_info.h"

namespace fv::RilvexAI {

// Every field is overwritten, so a repeated call refreshes the set. A part the object lacks leaves
// its reference empty: a monster and a bot need not carry the same ones, and callers test each
// reference before using it.
void EnemyParts::LookUpParts(Component& self) {
    Object& o = self.gameObject();
    enemyMaster = o.Get<Enemy_Master>();
    enemyHealth = o.Get<Enemy_Health>();
    enemyAttack = o.Get<Enemy_Attack>();
    enemyNavWander = o.Get<Enemy_NavWander>();
    enemyDestinationReached = o.Get<Enemy_DestinationReached>();
    enemyNavPursue = o.Get<Enemy_NavPursue>();
    enemyDetection = o.Get<Enemy_Detection>();
    enemyNavPause = o.Get<Enemy_NavPause>();
    enemyReset = o.Get<Enemy_Reset>();
    enemySound = o.Get<Enemy_Sounds>();
    navMashAgent = o.Get<NavMeshAgent>();
    dismemberment = o.Get<Enemy_Dismemberment>();
    myAnimator = o.GetInChildren<Animator>(true);
    playerNetworkInfo = o.Get<PlayerNetworkInfo>();
}

}  // namespace fv::RilvexAI

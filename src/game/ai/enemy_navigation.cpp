/*
 * Moves an enemy by steering its nav mesh agent from four components that meet only in the hub's
 * `myTarget`, `isOnRoute` and `isNavPaused`. Pursuit steers for the target; wandering picks a
 * point only when there is no target, route or pause. Either one sets `isOnRoute`, and the arrival
 * check clears it. A hit or a stop event drops the path and sets `isNavPaused` for a moment. At a
 * death pursuit switches off the agent, and pursuit, wandering and arrival switch themselves off,
 * so `Enemy_Reset` has to enable them for the next life.
 */
#include "game/ai/enemy_navigation.h"

#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/ai/ai_rules.h"
#include "game/ai/enemy_attack.h"

namespace fv::RilvexAI {

namespace {
/// How far past its own point round the target a bot may stand before it moves in again.
constexpr float kHoldBand = 3;

float Now() {
    return Time::time();
}

/// A uniform point inside the unit sphere.
Vec3 InsideUnitSphere() {
    // Draws from the surrounding cube until a point falls inside the sphere. About 52 % of draws
    // do, so it takes two tries on average. Scaling a random direction by a random length would
    // crowd the points at the centre.
    for (;;) {
        Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p;
    }
}
}  // namespace

// ---- Pursuit -----------------------------------------------------------------------------------

void Enemy_NavPursue::OnEnable() {
    enemyMaster = Get<Enemy_Master>();
    myNavMeshAgent = Get<NavMeshAgent>();
    if (myNavMeshAgent) {
        myNavMeshAgent->SetEnabled(true);
        myNavMeshAgent->baseOffset = Random::Range(navMashHeightMin, navMashHeightMax);
    }
    // A rate drawn per enemy keeps a group enabled in the same frame from searching for paths in
    // the same frames ever after.
    checkRate = Random::Range(0.1f, 0.2f);
    // The integer roll is 0 or 1 and picks the side, so the angle lies in -80 to -30 or 30 to 80
    // and never near 0, which would be the straight way in.
    flankAngle = Random::Range(30.0f, 80.0f) * (Random::Range(0, 2) == 0 ? -1.0f : 1.0f);
    flankDepth = Random::Range(0.4f, 0.75f);
    flanking_ = false;
    if (enemyMaster)
        listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] {
            if (myNavMeshAgent) myNavMeshAgent->SetEnabled(false);
            SetEnabled(false);
        });
}

void Enemy_NavPursue::OnDisable() {
    listen_.DropAll();
}

void Enemy_NavPursue::Update() {
    if (!enemyMaster || !myNavMeshAgent) return;
    // Raised every frame, not only on a change, so listeners must put up with repeats. A speed of
    // exactly `runningAbove` counts as standing.
    if (glm::length(myNavMeshAgent->velocity()) > runningAbove)
        enemyMaster->CallEventEnemyRunning();
    else
        enemyMaster->CallEventEnemyIdle();
    float now = Now();
    if (now > nextCheck) {
        nextCheck = now + checkRate;
        TryToChaseTarget();
    }
    if (now > nextCheck_speed) {
        // The integer roll adds 0, 1 or 2, so with the default rate of 1 the speed changes after
        // 1, 2 or 3 s.
        nextCheck_speed = now + checkRate_speed + static_cast<float>(Random::Range(0, 3));
        ChangeSpeed();
    }
}

void Enemy_NavPursue::TryToChaseTarget() {
    if (enemyMaster->myTarget && myNavMeshAgent && myNavMeshAgent->enabled() && !enemyMaster->isNavPaused) {
        // `ChaseGoal` may also change the agent's `stoppingDistance`, so it has to run before the
        // comparison below. The goal is worked out anew at each check, which is how a moving
        // target is followed.
        myNavMeshAgent->SetDestination(ChaseGoal(enemyMaster->myTarget->position()));
        myNavMeshAgent->speed = pursueSpeed;
        // Only ever sets the flag; clearing it is left to `Enemy_DestinationReached`.
        if (myNavMeshAgent->remainingDistance() > myNavMeshAgent->stoppingDistance) enemyMaster->isOnRoute = true;
    } else if (myNavMeshAgent) {
        myNavMeshAgent->speed = regularSpeed;
    }
}

// Example: `attackRegularRange` 21 gives a reach of 20, and `flankDepth` 0.5 a point 10 from the
// target. Farther than 13 away the bot runs for that point; from 13 inwards the goal is the target
// itself with a stopping distance of 20, so it stays where it is. The band of 3 keeps small moves
// of the target from setting it off again.
Vec3 Enemy_NavPursue::ChaseGoal(Vec3 target) {
    auto attack = Get<Enemy_Attack>();
    // A monster, or a bot without an attack part, heads straight for the target and keeps the
    // stopping distance it has.
    if (!enemyMaster->networked || !attack) return target;
    float reach = attack->attackRegularRange - 1;
    Vec3 at = transform().position();
    // Height is left out: a target on the floor above counts as near.
    float away = glm::length(Vec3(target.x - at.x, 0, target.z - at.z));
    // A bot runs for its own point round the target, well inside its range, and stops there
    // rather than at its range from that point, which could leave it out of range. Bots that
    // came one behind the other so end round the target, not in a queue on one path. A point
    // that cannot be reached (inside a house, over a fence) is no point: it runs at the target.
    NavMeshHit onMesh;
    NavMeshPath way;
    // The order matters: the distance test spares the mesh queries when the bot is near, and
    // `CalculatePath` reads the `onMesh` that `SamplePosition` has just filled. The flank point
    // may be moved by up to 4 to find the mesh.
    if (away > reach * flankDepth + kHoldBand &&
        NavMesh::SamplePosition(FlankPoint(at, target, flankAngle, reach * flankDepth), onMesh, 4, kAllAreas) &&
        myNavMeshAgent->CalculatePath(onMesh.position, way) && way.status == NavMeshPathStatus::PathComplete) {
        flanking_ = true;
        myNavMeshAgent->stoppingDistance = 1;
        return onMesh.position;
    }
    // At its point it holds, as far off as its range allows.
    if (flanking_) myNavMeshAgent->stoppingDistance = reach;
    // With the flag cleared, the stopping distance is widened once on leaving the flank and not
    // touched again until the next one.
    flanking_ = false;
    return target;
}

void Enemy_NavPursue::ChangeSpeed() {
    if (!enemyMaster->networked) return;
    // Drawn round `originSpeed`, not round the last speed, so it cannot drift: with 5 it stays
    // within 3 to 7. Both speeds get the same value, so a bot keeps its pace when it gains or
    // loses a target. The agent takes it over at the next chase check.
    float speed = originSpeed + Random::Range(-2.0f, 2.0f);
    pursueSpeed = speed;
    regularSpeed = speed;
}

// ---- Wander ------------------------------------------------------------------------------------

void Enemy_NavWander::OnEnable() {
    enemyMaster = Get<Enemy_Master>();
    myNavMeshAgent = Get<NavMeshAgent>();
    checkRate = Random::Range(0.3f, 0.4f);
    if (enemyMaster) listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] { SetEnabled(false); });
}

void Enemy_NavWander::OnDisable() {
    listen_.DropAll();
}

void Enemy_NavWander::Update() {
    float now = Now();
    if (now <= nextCheck) return;
    nextCheck = now + checkRate;
    CheckIfIShouldWander();
}

void Enemy_NavWander::CheckIfIShouldWander() {
    if (!enemyMaster || !myNavMeshAgent || !myNavMeshAgent->enabled()) return;
    // A target comes before wandering, and a route under way is finished first: without the
    // `isOnRoute` test a new point would be drawn at every check and the enemy would never arrive.
    if (enemyMaster->myTarget || enemyMaster->isOnRoute || enemyMaster->isNavPaused) return;
    Vec3 result{0};
    if (!RandomWanderTarget(transform().position(), wanderRange, result)) return;
    // The route counts as begun only once the agent has accepted the point. After a failure
    // nothing has changed, and the next check draws another.
    if (!myNavMeshAgent->SetDestination(result)) return;
    wanderTarget = result;
    enemyMaster->isOnRoute = true;
    if (enemyMaster->networked)
        enemyMaster->CallEventEnemyRunning();
    else
        enemyMaster->CallEventEnemyWalking();
}

bool Enemy_NavWander::RandomWanderTarget(Vec3 centre, float range, Vec3& result) {
    // The sphere also spreads the point up and down; the search below brings it back to the mesh.
    // With a range of 50 the result can lie up to 60 from `centre`.
    Vec3 point = centre + InsideUnitSphere() * range;
    if (NavMesh::SamplePosition(point, navHit, 10, kAllAreas)) {
        result = navHit.position;
        return true;
    }
    result = centre;
    return false;
}

// ---- Arrival -----------------------------------------------------------------------------------

void Enemy_DestinationReached::OnEnable() {
    enemyMaster = Get<Enemy_Master>();
    myNavMeshAgent = Get<NavMeshAgent>();
    checkRate = Random::Range(0.3f, 0.4f);
    if (enemyMaster) listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] { SetEnabled(false); });
}

void Enemy_DestinationReached::OnDisable() {
    listen_.DropAll();
}

void Enemy_DestinationReached::Update() {
    float now = Now();
    if (now <= nextCheck) return;
    nextCheck = now + checkRate;
    if (!enemyMaster || !myNavMeshAgent || !enemyMaster->isOnRoute) return;
    // A strict comparison, so arrival needs a `stoppingDistance` above 0.
    if (myNavMeshAgent->remainingDistance() < myNavMeshAgent->stoppingDistance) {
        // Cleared before the event, so a listener already finds the enemy free for a new route.
        enemyMaster->isOnRoute = false;
        enemyMaster->CallEventEnemyReachedNavTarget();
    }
}

// ---- Pause -------------------------------------------------------------------------------------

void Enemy_NavPause::OnEnable() {
    enemyMaster = Get<Enemy_Master>();
    myNavMeshAgent = Get<NavMeshAgent>();
    if (!enemyMaster) return;
    // Unlike the other three, this part stays enabled at a death. Stopping the routine also stops
    // the timer that would clear `isNavPaused`, so an enemy killed during a pause keeps the flag
    // until `Enemy_Reset::ResetHere` clears it.
    listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] { StopAllRoutines(); });
    listen_.Listen(*this, enemyMaster->EventEnemyDeductHealth,
                   [this](int, int, int, int, int) { RauseNavMeshAgent(); });
    listen_.Listen(*this, enemyMaster->EventEnemyStopMove, [this] { RauseNavMeshAgent(); });
}

void Enemy_NavPause::OnDisable() {
    listen_.DropAll();
}

void Enemy_NavPause::RauseNavMeshAgent() {
    // An agent that is switched off, as after a death, has no path to drop, and the flag is left
    // alone.
    if (!myNavMeshAgent || !myNavMeshAgent->isActiveAndEnabled() || !enemyMaster) return;
    // The path is dropped, not suspended. Pursuit sets its destination again at its first check
    // after the pause.
    myNavMeshAgent->ResetPath();
    enemyMaster->isNavPaused = true;
    StartRoutine(RestartNavMeshAgent());
}

Routine Enemy_NavPause::RestartNavMeshAgent() {
    co_await Seconds{pauseTime};
    if (enemyMaster) enemyMaster->isNavPaused = false;
}

}  // namespace fv::RilvexAI

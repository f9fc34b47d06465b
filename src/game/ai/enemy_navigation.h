#pragma once
// Moving an enemy over the nav mesh, in four small parts that share only the hub's flags:
// pursuit of the hub's target (with a bot's speed varied at random), wandering to a random
// reachable point when there is no target, noticing the end of a route, and a short pause after a
// hit or a shot. A bot's are enabled on the master client only.
#include "engine/navigation/nav_mesh.h"
#include "game/ai/enemy_master.h"

namespace fv {
class NavMeshAgent;
}

namespace fv::RilvexAI {

class Enemy_NavPursue : public Component {
public:
    float pursueSpeed = 5;
    float originSpeed = 5;
    float regularSpeed = 3.5f;
    float navMashHeightMin = 0, navMashHeightMax = 0;
    Ref<Enemy_Master> enemyMaster;
    Ref<NavMeshAgent> myNavMeshAgent;
    float checkRate = 0.2f;
    float nextCheck = 0;
    float checkRate_speed = 1;
    float nextCheck_speed = 0;
    /// Faster than this the body is shown running, slower standing.
    float runningAbove = 3;
    // A bot out of range closes in on a bearing of its own round the target, drawn at each
    // enable: turned by `flankAngle` degrees from its side, to `flankDepth` of its range.
    float flankAngle = 0;
    float flankDepth = 0.7f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TryToChaseTarget();
    void ChangeSpeed();
    /// Where a chase step sends the agent; a bot out of range goes round, with a short stop.
    Vec3 ChaseGoal(Vec3 target);
    HubListener listen_;
    bool flanking_ = false;
};

class Enemy_NavWander : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<NavMeshAgent> myNavMeshAgent;
    float checkRate = 0.35f;
    float nextCheck = 0;
    float wanderRange = 50;
    NavMeshHit navHit;
    Vec3 wanderTarget{0};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// A reachable point near `centre` within `range` (plus 10 for the mesh search); false, with
    /// `result` = `centre`, when the mesh has none there.
    bool RandomWanderTarget(Vec3 centre, float range, Vec3& result);

private:
    void CheckIfIShouldWander();
    HubListener listen_;
};

class Enemy_DestinationReached : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<NavMeshAgent> myNavMeshAgent;
    float checkRate = 0.35f;
    float nextCheck = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    HubListener listen_;
};

class Enemy_NavPause : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<NavMeshAgent> myNavMeshAgent;
    float pauseTime = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
    /// Stops the agent for `pauseTime`: after a hit, and before each shot.
    void RauseNavMeshAgent();

private:
    Routine RestartNavMeshAgent();
    HubListener listen_;
};

}  // namespace fv::RilvexAI

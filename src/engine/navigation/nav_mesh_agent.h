#pragma once
// An agent that walks its object over the nav mesh, steering around the other agents. The crowd is
// stepped once a frame, after Update and before LateUpdate, in game time; an agent's settings may
// change at any time and take effect at the next step.
//
// SetDestination plans the whole path at once, so remainingDistance and pathStatus are known as
// soon as it returns. With `updatePosition`, the agent places its transform (plus `baseOffset` up)
// each step, and a transform moved from outside moves the agent with it. With `updateRotation` it
// turns the object towards where it walks, at most `angularSpeed` degrees a second. An agent halts
// within `stoppingDistance` of its destination and keeps its path.
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace fv {

class NavWorld;

enum class ObstacleAvoidanceType { None, LowQuality, MediumQuality, GoodQuality, HighQuality };

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;
    bool updatePosition = true;
    bool updateRotation = true;
    int areaMask = kAllAreas;

    /// Plans a path to the nearest mesh point of `target`. False when the agent is off the mesh or
    /// no point of the mesh lies near the target; the old path is kept then.
    bool SetDestination(Vec3 target);
    /// Where the current path leads (on the mesh), or the agent's own position without one.
    Vec3 destination() const;
    /// Along the path, from the agent to its end; 0 without a path.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const { return status_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    void ResetPath();
    /// Moves the agent to the mesh point nearest `position` at once; false when there is none.
    bool Warp(Vec3 position);
    bool isOnNavMesh() const;
    bool CalculatePath(Vec3 target, NavMeshPath& path) const;

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    /// The agent's place on the mesh, which the transform follows when `updatePosition` is set.
    Vec3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    NavWorld* world_ = nullptr;
    int index_ = -1;  // in the crowd
    Vec3 destination_{0};
    bool hasDestination_ = false;
    bool stopped_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vec3 written_{0};  // the position last given to the transform
    mutable int64_t remainingFrame_ = -1;
    mutable float remaining_ = 0;
};

}  // namespace fv

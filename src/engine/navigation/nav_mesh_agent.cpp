/*
 * Turns requests and questions about one agent into work for the NavWorld it joined when enabled.
 * The link is `world_` plus `index_`, the agent's slot in the crowd, where a negative index means
 * it has none. State is read from the crowd agent through AgentOf, which gives null without a
 * slot, and the answer is then neutral or taken from the transform. Mesh positions lie
 * `baseOffset` below the transform.
 */
#include "engine/navigation/nav_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace fv {

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    NavWorld::Current().Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Remove(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!world_ || !isActiveAndEnabled()) return false;
    // An agent that found no mesh nearby before gets another try here, because Plan refuses one
    // without a crowd slot.
    if (index_ < 0) world_->Place(*this, transform().position() - axis::up * baseOffset);
    return world_->Plan(*this, target);
}

Vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : nextPosition();
}

float NavMeshAgent::remainingDistance() const {
    if (!world_ || !hasDestination_) return 0;
    int64_t frame = Engine::Current().frameCount;
    // Measuring runs along the whole corridor, so the result is kept for the frame. Planning,
    // resetting and stepping set `remainingFrame_` to -1 to force a new measurement.
    if (remainingFrame_ != frame) {
        remaining_ = world_->Remaining(*this);
        remainingFrame_ = frame;
    }
    return remaining_;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = world_ ? world_->AgentOf(*this) : nullptr;
    if (!ag) return false;
    // Plan marks its target valid at once, so these states come from the crowd searching again by
    // itself.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = world_ ? world_->AgentOf(*this) : nullptr;
    return ag && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    remainingFrame_ = -1;
    if (world_ && world_->crowd() && index_ >= 0) world_->crowd()->resetMoveTarget(index_);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!world_ || !isActiveAndEnabled()) return false;
    // The path is dropped before the move, so it is gone even when no mesh point is found.
    ResetPath();
    return world_->Place(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = world_ ? world_->AgentOf(*this) : nullptr;
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavMeshPath& path) const {
    return NavMesh::CalculatePath(nextPosition(), target, areaMask, path);
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = world_ ? world_->AgentOf(*this) : nullptr;
    return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0);
}

void NavMeshAgent::SetVelocity(Vec3 velocity) {
    if (dtCrowdAgent* ag = world_ ? world_->EditableAgentOf(*this) : nullptr) {
        ag->vel[0] = velocity.x;
        ag->vel[1] = velocity.y;
        ag->vel[2] = velocity.z;
    }
}

Vec3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = world_ ? world_->AgentOf(*this) : nullptr;
    return ag ? Vec3(ag->npos[0], ag->npos[1], ag->npos[2]) : transform().position() - axis::up * baseOffset;
}

}  // namespace fv

/*
 * Keeps the settings of bodies and joints in the components and passes them on to the physics
 * world while they are enabled. Enabling adds a component to the current world and disabling
 * removes it; in between, a setter stores its value and reports the change to the world.
 * Velocities and forces go straight to the Bullet body if there is one, and otherwise mostly act
 * on a stored velocity.
 */
#include "engine/physics/physics_world.h"

#include "engine/scene/object.h"

namespace fv {
namespace {

// Null both for a missing entry and for an entry that has no Bullet object yet, so callers need
// one test.
btRigidBody* RigidOf(PhysicsEntry* entry) {
    return entry ? static_cast<btRigidBody*>(entry->object.get()) : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by mass in AddForce finite; Bullet also reads a mass of 0 as a
    // static body.
    mass_ = std::max(mass, 1e-4f);
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // An unchanged value returns early and spares the world an update.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(0.0f, angularDrag);
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    constraints_ = constraints;
    if (world_) world_->Changed(*this);
}

Vec3 Rigidbody::velocity() const {
    auto* rigid = RigidOf(entry_);
    return rigid ? FromBt(rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    // Stored even when the body is kinematic or absent, though only a dynamic body is given it at
    // once.
    velocity_ = velocity;
    if (auto* rigid = RigidOf(entry_); rigid && !kinematic_) {
        // The linear factor scales each axis, so an axis with factor 0 gets no speed.
        rigid->setLinearVelocity(ToBt(velocity) * rigid->getLinearFactor());
        rigid->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    auto* rigid = RigidOf(entry_);
    return rigid ? FromBt(rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    auto* rigid = RigidOf(entry_);
    if (world_) world_->Sync();
    float m = mass_;
    // With no Bullet body the stored velocity takes the effect: a Force of 100 on a mass of 10
    // adds 100 / 10 * 0.02 = 0.2, an Impulse of 100 adds 10.
    switch (mode) {
        case ForceMode::Force:
            if (rigid)
                rigid->applyCentralForce(ToBt(force));
            else
                velocity_ += force / m * 0.02f;
            break;
        case ForceMode::Acceleration:
            if (rigid)
                rigid->applyCentralForce(ToBt(force * m));
            else
                velocity_ += force * 0.02f;
            break;
        case ForceMode::Impulse:
            if (rigid)
                rigid->applyCentralImpulse(ToBt(force));
            else
                velocity_ += force / m;
            break;
        case ForceMode::VelocityChange:
            if (rigid)
                rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBt(force) * rigid->getLinearFactor());
            else
                velocity_ += force;
            break;
    }
    if (rigid) rigid->activate(true);
}

// Strength falls off linearly with the distance to `position`: at 4 from a blast of radius 10 it
// is 0.6. Only the direction uses the point lowered by `upwardsModifier`, which tilts the push
// upwards. A radius of 0 or less means no limit and no falloff.
void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (kinematic_) return;
    Vec3 centre = transform().position();
    Vec3 blast = position - axis::up * upwardsModifier;
    Vec3 away = centre - blast;
    float distance = glm::length(centre - position);
    if (radius > 0 && distance > radius) return;
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    // A body right at the lowered point has no direction to normalise, so it is pushed straight
    // up.
    Vec3 direction = glm::length(away) > 1e-5f ? away / glm::length(away) : axis::up;
    AddForce(direction * force * falloff, mode);
}

bool Rigidbody::IsSleeping() const {
    auto* rigid = RigidOf(entry_);
    return rigid && !kinematic_ && rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    auto* rigid = RigidOf(entry_);
    if (!rigid || kinematic_) return;
    // Speeds are cleared first, so the body does not resume its old motion when it wakes.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    auto* rigid = RigidOf(entry_);
    if (rigid && !kinematic_) rigid->activate(true);
}

// ---- Joints ----

Joint::~Joint() = default;

void Joint::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Joint::Rebuild() {
    if (world_) world_->Rebuild(*this);
}

bool Joint::active() const {
    if (world_) world_->Sync();
    return joint_ && joint_->inWorld;
}

}  // namespace fv

// How a body's Bullet object is rebuilt from its colliders, and how Bullet's objects and the
// scene's transforms follow each other: transforms lead before a step, dynamic bodies after it.
#include "engine/physics/physics_world.h"

#include "engine/scene/object.h"

#include <algorithm>

namespace fv {
namespace {

// Keeps Bullet's rigid bodies and the scene's transforms in step. RefreshBody builds a body's
// shape and settings anew from its colliders, Follow and FollowParts carry changed transforms and
// layers into Bullet, and WriteBack copies the poses of active dynamic bodies back to the scene.
// Each entry remembers the transform version it last saw, and a different version is what marks a
// transform as moved. Depth counts ancestors, 0 for a root, which gives WriteBack its order.
int Depth(const Transform* t) {
    int depth = 0;
    for (auto p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// Brings a body's shape, mass and settings up to date without losing its joints.
void PhysicsWorld::RefreshBody(PhysicsEntry& entry) {
    entry.dirty = false;
    Rigidbody& body = *entry.body;
    auto* rigid = static_cast<btRigidBody*>(entry.object.get());
    // Bullet's constraints point at the body, so they leave the world before it does. The
    // constraint objects themselves survive with their frames, which keeps the rest pose. Joints
    // that were not in the world are left alone, so the loop at the end does not add them by
    // mistake.
    std::vector<PhysicsJoint*> held;
    for (auto& j : joints_) {
        if ((j->a == &entry || j->b == &entry) && j->inWorld) {
            world_->removeConstraint(j->constraint.get());
            j->inWorld = false;
            held.push_back(j.get());
        }
    }
    RemoveFromWorld(entry);

    const Transform& t = body.transform();
    btTransform bodyPose = ToBt(t.position(), t.rotation());
    auto compound = std::make_unique<btCompoundShape>();
    entry.parts.clear();
    entry.childVersions.clear();
    bool dynamic = !body.isKinematic();
    for (size_t i = 0; i < entry.colliders.size(); ++i) {
        Collider* c = entry.colliders[i];
        Vec3 scale = AbsScale(c->transform());
        ShapeHolder part = MakeShape(*c, scale, dynamic);
        btTransform pose = ToBt(c->transform().TransformPoint(c->center()), c->transform().rotation());
        // The body's pose carries no scale; scale goes into each part's shape instead. A body at
        // (0,1,0) without rotation and a collider centred at world (0,1.5,0) give a child at
        // (0,0.5,0).
        compound->addChildShape(bodyPose.inverse() * pose, part.shape.get());
        entry.childVersions.push_back(c->transform().version());
        // Child i of the compound is collider i; FollowParts relies on the two orders being the
        // same.
        c->childIndex_ = static_cast<int>(i);
        entry.parts.push_back(std::move(part));
    }
    int noResponse = 0;
    if (entry.colliders.empty()) {
        // A body without colliders still moves, but touches nothing; Bullet wants it to have extent.
        ShapeHolder dot;
        dot.shape = std::make_unique<btSphereShape>(0.01f);
        compound->addChildShape(btTransform::getIdentity(), dot.shape.get());
        entry.parts.push_back(std::move(dot));
        noResponse = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    // One collider right at the body's pose is the body's shape itself: Bullet sweeps only convex
    // bodies against tunnelling, and a compound is not convex.
    entry.compound = true;
    if (entry.colliders.size() == 1 && entry.parts.front().shape->isConvex() &&
        &entry.colliders.front()->transform() == &t) {
        const btTransform& local = compound->getChildTransform(0);
        // A bare shape has no offset of its own, so the collider's must be negligible: under 1e-5
        // units, since the length is squared. An offset of 0.001 squares to 1e-6 and keeps the
        // compound. The absolute value is there because q and -q are the same rotation.
        if (local.getOrigin().length2() < 1e-10f && std::abs(local.getRotation().w()) > 1 - 1e-6f) {
            entry.compound = false;
        }
    }
    if (entry.compound) {
        entry.shape.shape = std::move(compound);
        rigid->setCollisionShape(entry.shape.shape.get());
    } else {
        compound.reset();
        rigid->setCollisionShape(entry.parts.front().shape.get());
        // The old compound goes only after the body points at the part, which entry.parts keeps
        // alive.
        entry.shape.shape.reset();
    }
    btCollisionShape* shape = rigid->getCollisionShape();

    int flags =
        (rigid->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE)) |
        noResponse;
    if (dynamic) {
        // Bullet takes zero mass to mean static, so a dynamic body keeps at least a tiny one.
        float mass = std::max(body.mass_, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!entry.colliders.empty()) shape->calculateLocalInertia(mass, inertia);
        if (inertia.length2() <= 0) inertia = btVector3(1, 1, 1) * mass * 0.1f;
        rigid->setMassProps(mass, inertia);
        rigid->setCollisionFlags(flags);
        if (!entry.colliders.empty()) {
            // Small fast bodies (thrown things, projectiles) are swept, so they do not pass through walls.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 half = (hi - lo) * 0.5f;
            // Bullet sweeps a body whose motion in one step exceeds the threshold, and a threshold
            // of zero turns sweeping off, hence the floor. Half extents of 0.1, 0.1 and 0.5 give a
            // threshold of 0.05 and a swept radius of 0.08, which stays inside the shape.
            float smallest = std::max(0.005f, std::min({half.x(), half.y(), half.z()}));
            rigid->setCcdMotionThreshold(smallest * 0.5f);
            rigid->setCcdSweptSphereRadius(smallest * 0.8f);
        }
        // A body that was kinematic still has deactivation disabled, and activate() does not
        // change that state. Without the forced change it would never sleep again.
        if (rigid->getActivationState() == DISABLE_DEACTIVATION) rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    } else {
        // Zero mass makes Bullet flag the object static, so the flags are written afterwards to
        // leave it kinematic only.
        rigid->setMassProps(0, btVector3(0, 0, 0));
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    rigid->updateInertiaTensor();
    rigid->setGravity(body.useGravity_ && dynamic ? ToBt(gravity_) : btVector3(0, 0, 0));
    // Bullet's damping is the fraction of speed lost per second, so this makes speed decay as
    // exp(-drag * t). The result stays between 0 and 1 for any drag; 0.05 becomes about 0.049.
    rigid->setDamping(1 - std::exp(-std::max(0.0f, body.drag_)), 1 - std::exp(-std::max(0.0f, body.angularDrag_)));
    unsigned k = body.constraints_;
    rigid->setLinearFactor(btVector3(k & constraints::kFreezePositionX ? 0 : 1,
                                     k & constraints::kFreezePositionY ? 0 : 1,
                                     k & constraints::kFreezePositionZ ? 0 : 1));
    rigid->setAngularFactor(btVector3(k & constraints::kFreezeRotationX ? 0 : 1,
                                      k & constraints::kFreezeRotationY ? 0 : 1,
                                      k & constraints::kFreezeRotationZ ? 0 : 1));
    if (!entry.colliders.empty()) {
        // Bullet holds one friction and restitution per object, so the first collider's material
        // serves the whole body.
        const PhysicsMaterial& m = entry.colliders.front()->material();
        rigid->setFriction(m.friction);
        rigid->setRestitution(m.bounciness);
    }
    rigid->setWorldTransform(bodyPose);
    entry.motion->setWorldTransform(bodyPose);
    entry.version = t.version();
    entry.layer = body.gameObject().layer();
    AddToWorld(entry);
    for (PhysicsJoint* j : held) {
        // Bullet's flag asks whether to disable collision between the two bodies, the opposite of
        // enableCollision.
        world_->addConstraint(j->constraint.get(), !j->joint->enableCollision);
        j->inWorld = true;
    }
}

// Moves an entry to its transform if the version or layer changed, or if `force` is set. When
// neither changed, a body's child colliders may still have moved, so they are checked even then.
void PhysicsWorld::Follow(PhysicsEntry& entry, bool force) {
    Transform* t = entry.follow;
    if (!t) return;
    bool bodyEntry = entry.type == PhysicsEntry::Type::Body;
    if (!force && entry.version == t->version() && entry.layer == t->gameObject().layer()) {
        if (bodyEntry) FollowParts(entry);
        return;
    }
    entry.version = t->version();
    if (entry.layer != t->gameObject().layer()) {
        entry.layer = t->gameObject().layer();
        // Bullet fixes an object's collision filter when it is added, so a new layer takes effect
        // by leaving and entering the world again.
        if (entry.inWorld) {
            RemoveFromWorld(entry);
            AddToWorld(entry);
            if (entry.dynamic()) entry.object->activate(true);
        }
    }
    btTransform pose;
    if (bodyEntry) {
        // A dynamic body whose transform was set from outside is moved there, keeping its speed.
        pose = ToBt(t->position(), t->rotation());
        entry.motion->setWorldTransform(pose);
        if (entry.dynamic()) entry.object->activate(true);
    } else {
        // An entry that is not a body must hold at least one collider; only the first is used.
        Collider* c = entry.colliders.front();
        Vec3 scale = AbsScale(*t);
        if (entry.type != PhysicsEntry::Type::Character && glm::length(scale - entry.scale) > 1e-5f) {
            entry.scale = scale;
            entry.shape = MakeShape(*c, scale, false);
            entry.object->setCollisionShape(entry.shape.shape.get());
        }
        // A character's centre is rotated but not scaled. With centre (0,1,0) and a scale of 2 it
        // sits 1 above the position, where another collider would sit 2 above. Its shape also
        // stays upright whatever the object's rotation.
        Vec3 centre = entry.type == PhysicsEntry::Type::Character ? t->position() + t->rotation() * c->center()
                                                                  : t->TransformPoint(c->center());
        Quat rotation = entry.type == PhysicsEntry::Type::Character ? Quat(1, 0, 0, 0) : t->rotation();
        pose = ToBt(centre, rotation);
    }
    entry.object->setWorldTransform(pose);
    // FollowParts works relative to the object's world transform, so the new pose has to be set
    // first.
    if (bodyEntry) FollowParts(entry);
    if (entry.inWorld) world_->updateSingleAabb(entry.object.get());
}

// Colliders of a body on objects below it (bones under a body's root) may be moved by animation:
// their place in the compound follows.
void PhysicsWorld::FollowParts(PhysicsEntry& entry) {
    if (!entry.compound || entry.colliders.empty() || entry.childVersions.size() != entry.colliders.size()) return;
    auto* compound = static_cast<btCompoundShape*>(entry.shape.shape.get());
    btTransform inverse = entry.object->getWorldTransform().inverse();
    bool moved = false;
    for (size_t i = 0; i < entry.colliders.size(); ++i) {
        Collider* c = entry.colliders[i];
        uint64_t version = c->transform().version();
        if (version == entry.childVersions[i]) continue;
        entry.childVersions[i] = version;
        // A collider on the body's own object moves with it, so its place in the compound stays as
        // built.
        if (&c->transform() == entry.follow) continue;
        btTransform local = inverse * ToBt(c->transform().TransformPoint(c->center()), c->transform().rotation());
        const btTransform& was = compound->getChildTransform(static_cast<int>(i));
        // A new version need not mean a new local pose. Shifts below 1e-4 units are skipped, but
        // the comparison is with the pose last stored, so slow drift adds up until it is applied.
        if ((local.getOrigin() - was.getOrigin()).length2() < 1e-8f &&
            std::abs(local.getRotation().dot(was.getRotation())) > 1 - 1e-7f) {
            continue;
        }
        // The false puts off the bounds, which are recomputed once after the loop.
        compound->updateChildTransform(static_cast<int>(i), local, false);
        moved = true;
    }
    if (!moved) return;
    compound->recalculateLocalAabb();
    if (entry.inWorld) world_->updateSingleAabb(entry.object.get());
}

void PhysicsWorld::WriteBack() {
    std::vector<std::pair<int, PhysicsEntry*>> moving;
    for (PhysicsEntry* e : live_) {
        // Sleeping bodies have not moved, so their transforms are left untouched.
        if (e->dynamic() && e->object->isActive()) moving.push_back({Depth(e->follow), e});
    }
    // Parents first, so that a child bone's world pose is not moved again by its parent's.
    std::sort(moving.begin(), moving.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, e] : moving) {
        const btTransform& pose = e->object->getWorldTransform();
        e->follow->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // The write changes the transform's version. Recording it here keeps the next Follow from
        // taking the step's own result for a move from outside.
        e->version = e->follow->version();
    }
}

}  // namespace fv

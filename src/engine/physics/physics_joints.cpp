// Joints: each Joint component becomes a Bullet constraint between its body and the connected one
// (or the world), made once both bodies are built and dropped when either goes.
#include "engine/physics/physics_world.h"

#include "engine/scene/object.h"

namespace fv {

// Turns Joint components into Bullet constraints in two stages: Add only files a record and marks
// the structure dirty, and MakeJoint builds the constraint once the bodies are ready. joints_ owns
// the records, while each component keeps a plain pointer to its own. Bullet's world holds
// constraints by raw pointer, so they are taken out of it before they are freed, and inWorld tells
// whether it holds one now.
void PhysicsWorld::Add(Joint& joint) {
    joint.world_ = this;
    auto j = std::make_unique<PhysicsJoint>();
    j->joint = &joint;
    joint.joint_ = j.get();
    joints_.push_back(std::move(j));
    structureDirty_ = true;
}

// Does nothing for a joint without a record, so a second call is harmless.
void PhysicsWorld::Remove(Joint& joint) {
    PhysicsJoint* j = joint.joint_;
    if (!j) return;
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    joint.joint_ = nullptr;
    std::erase_if(joints_, [j](const std::unique_ptr<PhysicsJoint>& p) { return p.get() == j; });
}

// Drops the constraint but keeps the record, so MakeJoint can take a new rest pose from the bodies
// as they then stand.
void PhysicsWorld::Rebuild(Joint& joint) {
    PhysicsJoint* j = joint.joint_;
    if (!j) return;
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    j->inWorld = false;
    j->constraint.reset();
    j->a = j->b = nullptr;
    structureDirty_ = true;
}

// Takes the entry's joints out of the world. With `forget` the constraint and its rest pose go
// too; without it both stay, so the same constraint can be put back.
void PhysicsWorld::DetachJoints(PhysicsEntry& entry, bool forget) {
    for (auto& j : joints_) {
        if (j->a != &entry && j->b != &entry) continue;
        if (j->inWorld) world_->removeConstraint(j->constraint.get());
        j->inWorld = false;
        if (forget) {
            j->constraint.reset();
            j->a = j->b = nullptr;
        }
    }
}

// Leaves the record unchanged if either body is missing or still dirty, so the attempt can be
// repeated. One world-space frame is expressed in both bodies, which makes their current poses the
// rest pose.
void PhysicsWorld::MakeJoint(PhysicsJoint& pj) {
    Joint& joint = *pj.joint;
    auto own = joint.gameObject().Get<Rigidbody>();
    if (!own || !own->entry_ || own->entry_->dirty) return;
    PhysicsEntry* a = own->entry_;
    PhysicsEntry* b = nullptr;
    if (joint.connectedBody.Raw() && !joint.connectedBody) return;  // its other body is gone: holds nothing
    if (joint.connectedBody) {
        b = joint.connectedBody->entry_;
        if (!b || b->dirty) return;
    }
    auto* ra = static_cast<btRigidBody*>(a->object.get());
    const Transform& ta = joint.transform();
    Vec3 worldAnchor = ta.TransformPoint(joint.anchor);
    Vec3 worldAxis = Normalized(ta.TransformDirection(joint.axis));
    // An axis without length falls back to the object's own x.
    if (glm::length(worldAxis) < 0.5f) worldAxis = ta.right();
    Vec3 worldSwing = axis::up;
    if (joint.kind() == Joint::Kind::Character) {
        worldSwing = Normalized(ta.TransformDirection(static_cast<CharacterJoint&>(joint).swingAxis));
    }
    // A frame whose x is the joint's axis and y its swing axis, expressed in each body.
    worldSwing = Normalized(worldSwing - worldAxis * glm::dot(worldSwing, worldAxis));
    // Parallel axes leave nothing, so any perpendicular will do. A nearly vertical axis is crossed
    // with right instead of up: (0,1,0) gives (0,0,-1).
    if (glm::length(worldSwing) < 0.5f) {
        worldSwing = Normalized(glm::cross(worldAxis, std::abs(worldAxis.y) < 0.9f ? axis::up : axis::right));
    }
    Vec3 worldZ = glm::cross(worldAxis, worldSwing);
    // btMatrix3x3 takes its values row by row, so the three axes end up as columns.
    btMatrix3x3 basis(worldAxis.x, worldSwing.x, worldZ.x, worldAxis.y, worldSwing.y, worldZ.y, worldAxis.z,
                      worldSwing.z, worldZ.z);
    if (joint.kind() == Joint::Kind::Hinge) {
        // Bullet's hinge turns about its frame's z.
        Vec3 v = glm::cross(worldAxis, worldSwing);
        basis =
            btMatrix3x3(worldSwing.x, v.x, worldAxis.x, worldSwing.y, v.y, worldAxis.y, worldSwing.z, v.z, worldAxis.z);
    }
    btTransform frameWorld(basis, ToBt(worldAnchor));
    btTransform frameA = ra->getWorldTransform().inverse() * frameWorld;
    btRigidBody* rb = b ? static_cast<btRigidBody*>(b->object.get()) : nullptr;
    btTransform frameB = rb ? rb->getWorldTransform().inverse() * frameWorld : frameWorld;

    std::unique_ptr<btTypedConstraint> c;
    switch (joint.kind()) {
        case Joint::Kind::Hinge: {
            auto& hinge = static_cast<HingeJoint&>(joint);
            std::unique_ptr<btHingeConstraint> h = rb ? std::make_unique<btHingeConstraint>(*ra, *rb, frameA, frameB)
                                                      : std::make_unique<btHingeConstraint>(*ra, frameA);
            // Without a limit set, Bullet's hinge turns freely.
            if (hinge.useLimits) h->setLimit(hinge.minAngle * kDegToRad, hinge.maxAngle * kDegToRad);
            c = std::move(h);
            break;
        }
        case Joint::Kind::Character: {
            auto& cj = static_cast<CharacterJoint&>(joint);
            std::unique_ptr<btConeTwistConstraint> ct =
                rb ? std::make_unique<btConeTwistConstraint>(*ra, *rb, frameA, frameB)
                   : std::make_unique<btConeTwistConstraint>(*ra, frameA);
            // Limits of -20 and 70 allow 70 degrees both ways.
            float twist = std::max(std::abs(cj.lowTwistLimit), std::abs(cj.highTwistLimit));
            // Bullet's first swing span turns about the frame's z, the second about its y.
            ct->setLimit(cj.swing2Limit * kDegToRad, cj.swing1Limit * kDegToRad, twist * kDegToRad);
            c = std::move(ct);
            break;
        }
        case Joint::Kind::Fixed: {
            // Bullet's fixed constraint needs two bodies; its shared fixed body stands for the
            // world, where frameB is the world frame itself.
            btRigidBody& fixedB = rb ? *rb : btTypedConstraint::getFixedBody();
            c = std::make_unique<btFixedConstraint>(*ra, fixedB, frameA, frameB);
            break;
        }
    }
    pj.constraint = std::move(c);
    // RefreshBody and DetachJoints find a body's joints through these two pointers; b stays null
    // for a joint to the world.
    pj.a = a;
    pj.b = b;
    world_->addConstraint(pj.constraint.get(), !joint.enableCollision);
    pj.inWorld = true;
}

}  // namespace fv

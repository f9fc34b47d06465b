#pragma once
// Joints between two rigid bodies, enough for a ragdoll. A joint sits on an object that has a
// Rigidbody and ties it to `connectedBody` (or to the world when there is none). Its fields are read
// when the joint is made: when it is enabled and both bodies are in the world, and again after
// Rebuild(); the bodies' poses at that moment are the joint's rest pose. A body switched between
// kinematic and dynamic keeps its joints.
#include "engine/physics/physics.h"

namespace fv {

struct PhysicsJoint;

class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0};      // in this object's local space
    Vec3 axis{1, 0, 0};  // in this object's local space
    bool enableCollision = false;

    /// Makes the joint again from the current fields and poses.
    void Rebuild();
    /// Whether the joint holds the bodies now.
    bool active() const;

    void OnEnable() override;
    void OnDisable() override;

    enum class Kind { Hinge, Character, Fixed };
    virtual Kind kind() const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsJoint* joint_ = nullptr;
};

/// Turns about `axis` only, optionally within [minAngle, maxAngle] degrees of the rest pose.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -90;
    float maxAngle = 90;
    Kind kind() const override { return Kind::Hinge; }
};

/// A ball joint for limbs: twists about `axis` and swings in a cone around it. The twist range is
/// taken as symmetric, the larger of |lowTwistLimit| and |highTwistLimit|.
class CharacterJoint : public Joint {
public:
    Vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;  // about swingAxis, degrees
    float swing2Limit = 40;  // about the axis across both
    Kind kind() const override { return Kind::Character; }
};

/// Holds the two bodies in their rest pose.
class FixedJoint : public Joint {
public:
    Kind kind() const override { return Kind::Fixed; }
};

}  // namespace fv

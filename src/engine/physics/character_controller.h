#pragma once
// A capsule moved by Move(motion) with collision: it slides along walls, climbs steps up to
// `stepOffset`, walks slopes up to `slopeLimit` degrees (steeper ones stop it like walls), stops
// under ceilings. Every move is a swept test, so no speed carries it through a thin wall. As in the
// engine the game was designed for, it may sink into a surface by up to `skinWidth`; deeper than
// that (it was placed inside a wall, a door closed on it) it is pushed out before it moves. The capsule stays upright
// whatever the transform's rotation; `center` is its middle relative to the object's position.
//
// It is a collider too: triggers see it (it counts as a body for trigger events), bodies bounce off
// it, and it ignores colliders on its own object and below it (a soldier's own hit boxes). It does
// not push bodies.
#include "engine/physics/physics.h"

namespace fv {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline bool operator&(CollisionFlags a, CollisionFlags b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

class CharacterController : public Collider {
public:
    /// Moves by `motion` (world units, this frame) and returns what the capsule touched on the way.
    /// A disabled controller does not move.
    CollisionFlags Move(Vec3 motion);
    /// Moves at `speed` units a second sideways for this frame, with gravity; true when grounded.
    bool SimpleMove(Vec3 speed);

    bool isGrounded() const { return grounded_; }
    /// What the last move achieved, per second of the frame it ran in.
    Vec3 velocity() const { return velocity_; }

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float slopeLimit = 45;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Kind kind() const override { return Kind::Character; }

private:
    float height_ = 2;
    float radius_ = 0.5f;
    bool grounded_ = false;
    Vec3 velocity_{0};
    float fallSpeed_ = 0;  // SimpleMove's gravity
};

}  // namespace fv

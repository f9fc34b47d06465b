#pragma once
// Rigid-body physics: colliders, rigid bodies, contacts and queries.
//
// A collider is a component on an object; its shape sits at the object's transform (scaled by it),
// offset by `center`. A collider under a Rigidbody (on its object or below it, with no nearer
// Rigidbody in between) moves with that body; every other collider is static and follows its
// transform at each physics step and before each query, so hit boxes on animated bones stay on the
// bones. Layers are the object's: a collider is matched by `layerMask & (1 << layer)`.
//
// The world steps once per fixed step (Step::Physics). After each step it raises, on every
// component of the two objects involved (and of the bodies' objects when those differ):
//   - OnTriggerEnter / Stay / Exit when a trigger overlaps another collider and at least one side
//     has a Rigidbody (kinematic counts) or is a CharacterController;
//   - OnCollisionEnter / Exit when two solid colliders touch and at least one side is a
//     non-kinematic Rigidbody.
// As in the engine the game was designed for, these reach disabled components of an active object
// too, so a component can wake itself up on contact. A pair that ends because a collider was
// disabled, deactivated or destroyed gets its Exit at the next step, on the sides still there.
// Layer pairs set by Physics::IgnoreLayerCollision neither touch nor raise anything.
#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace fv {

class Rigidbody;
class PhysicsWorld;
struct PhysicsEntry;

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
}  // namespace layers

inline constexpr int LayerBit(int layer) {
    return static_cast<int>(1u << layer);
}
inline constexpr int kAllLayers = ~0;
/// Every layer but Ignore Raycast: what a query looks at unless told otherwise.
inline constexpr int kDefaultRaycastLayers = ~LayerBit(layers::kIgnoreRaycast);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Whether a query sees triggers. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// The surface of a collider: how it slides and bounces, and a name that effects and sounds key on.
struct PhysicsMaterial {
    std::string name;
    float friction = 0.6f;
    float bounciness = 0;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(PhysicsMaterial material);

    /// The body this collider moves with, if any.
    Ref<Rigidbody> attachedRigidbody() const;
    /// Whether the collider takes part in the world now: enabled, on an active object.
    bool inWorld() const { return entry_ != nullptr; }

    /// World-space triangles of the shape, wound so that their normal points out of it.
    virtual void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

    enum class Kind { Box, Sphere, Capsule, Mesh, Character };
    virtual Kind kind() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Call after a shape parameter changed; the world rebuilds the shape before its next use.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    bool isTrigger_ = false;
    Vec3 center_{0};
    PhysicsMaterial material_;
    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;  // the body or compound that holds this shape
    int childIndex_ = -1;            // its place in a body's compound, or -1
};

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Kind kind() const override { return Kind::Box; }

private:
    Vec3 size_{1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Kind kind() const override { return Kind::Sphere; }

private:
    float radius_ = 0.5f;
};

/// A capsule along one local axis: 0 x, 1 y, 2 z. `height` counts both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Kind kind() const override { return Kind::Capsule; }

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

/// Triangles in the object's local space, shared between colliders that use the same mesh.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
};

/// A triangle mesh. It is solid for static and kinematic use; under a moving body, or with
/// `convex` set, its convex hull stands in for it.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Kind kind() const override { return Kind::Mesh; }

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

namespace constraints {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kFreezePositionX = 2, kFreezePositionY = 4, kFreezePositionZ = 8;
inline constexpr unsigned kFreezeRotationX = 16, kFreezeRotationY = 32, kFreezeRotationZ = 64;
inline constexpr unsigned kFreezePosition = 14, kFreezeRotation = 112, kFreezeAll = 126;
}  // namespace constraints

/// A moving body. Its pose is its transform's: a dynamic body writes its transform after each
/// step, a kinematic one follows its transform (so an animated bone drives it). Angular velocities
/// are in radians per second. Values set before the body enters the world are kept for it.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A push away from `position` that fades to nothing at `radius`; `upwardsModifier` lowers the
    /// apparent centre of the blast, so bodies are thrown upwards as well.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    unsigned constraints_ = 0;
    Vec3 velocity_{0};         // held while outside the world
    Vec3 angularVelocity_{0};  // held while outside the world
    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // pointing towards the receiver's collider
    float separation = 0;
};

/// What OnCollisionEnter and OnCollisionExit receive: the other side of the contact.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
    Vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;  // empty on Exit
};

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;  // the rigid body's when there is one, else the collider's
};

/// Queries and settings of the current Engine's physics world.
struct Physics {
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Linecast(Vec3 start, Vec3 end, int layerMask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// A sphere swept along the ray; a collider that already overlaps the sphere at the start is
    /// not reported.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckSphere(Vec3 center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Pushes moved transforms into the world now; queries and steps do this themselves.
    static void SyncTransforms();

    /// The world-space triangles of every enabled solid collider that no moving body carries, on
    /// the layers of `layerMask`: the ground a nav mesh is built on.
    static void GatherStaticGeometry(std::vector<Vec3>& vertices, std::vector<int>& indices,
                                     int layerMask = kAllLayers);
};

}  // namespace fv

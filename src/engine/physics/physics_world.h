#pragma once
// The Bullet world behind the physics components, one per Engine (Engine::Layer). Only the files of
// this folder include it; nothing of Bullet leaves the folder.
//
// The registry, the sync and the step are in physics_world.cpp; bodies' shapes and pose following
// in physics_bodies.cpp, joints in physics_joints.cpp, contact events in physics_contacts.cpp.
//
// Each collider lives in one entry: a static or trigger collider in an entry of its own, a solid
// collider under a Rigidbody as a child of that body's compound shape. Components only announce
// themselves (Add / Remove / Changed); the entries are made, re-parented and rebuilt in Sync(),
// which every step and every query runs first.
#include "engine/physics/character_controller.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fv {

class Engine;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}
/// The size a shape takes under `t`: a mirrored axis still has extent.
inline Vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

/// A shape and whatever memory it points into.
struct ShapeHolder {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

struct PhysicsEntry {
    enum class Type { Static, Trigger, Body, Character };
    Type type = Type::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body
    std::unique_ptr<btMotionState> motion;      // Body only
    ShapeHolder shape;                          // the compound for Body
    std::vector<ShapeHolder> parts;             // Body: one per collider
    std::vector<Collider*> colliders;           // Body: by compound index; else the one collider
    std::vector<uint64_t> childVersions;        // Body: each collider's transform version when placed
    Rigidbody* body = nullptr;                  // the body this entry is or belongs to
    Transform* follow = nullptr;                // the transform whose pose the object takes
    uint64_t version = 0;
    Vec3 scale{1};
    int layer = 0;
    bool inWorld = false;
    bool dirty = true;      // Body: shape or settings to rebuild
    bool compound = false;  // Body: its shape is `shape` (a compound), else its one part's

    Collider* ColliderAt(int childIndex) const;
    bool dynamic() const;
};

struct PhysicsJoint {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    PhysicsEntry* a = nullptr;
    PhysicsEntry* b = nullptr;
    bool inWorld = false;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Changed(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Rebuild(Joint& joint);

    /// Makes pending entries and moves followed objects to their transforms' poses.
    void Sync();
    void Step(float dt);

    btDiscreteDynamicsWorld& bt() { return *world_; }
    bool Collides(int layerA, int layerB) const { return !(ignore_[layerA] & (1u << layerB)); }
    void SetIgnore(int a, int b, bool ignore);
    bool TriggersHit(QueryTriggers q) const {
        return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && hitTriggers_);
    }
    /// Whether a query with this mask and trigger choice may report `collider`.
    bool Visible(const Collider* collider, int layerMask, QueryTriggers q) const;
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    bool hitTriggers_ = true;

    const std::vector<PhysicsEntry*>& entries() const { return live_; }
    /// The collider a contact or a query result names: the entry's, or the compound's child.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static PhysicsEntry* EntryOf(const btCollisionObject* object);

    ShapeHolder MakeShape(const Collider& collider, Vec3 scale, bool forDynamicBody) const;

private:
    // Contacts are keyed, and so told, in the order the colliders joined the world, never in the
    // order of their addresses, which differ from run to run.
    struct PairKey {
        uint64_t a, b;  // the colliders' serials, the older first
        auto operator<=>(const PairKey&) const = default;
    };
    uint64_t SerialOf(const Collider& collider);
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // on a's side
    };

    PhysicsEntry* NewEntry(PhysicsEntry::Type type);
    void DeleteEntry(PhysicsEntry* entry);
    void AddToWorld(PhysicsEntry& entry);
    void RemoveFromWorld(PhysicsEntry& entry);
    void Detach(Collider& collider);
    void Assign(Collider& collider);
    void RefreshBody(PhysicsEntry& entry);
    void DetachJoints(PhysicsEntry& entry, bool forget);
    void MakeJoint(PhysicsJoint& joint);
    void Follow(PhysicsEntry& entry, bool force);
    void FollowParts(PhysicsEntry& entry);
    void WriteBack();
    void RaiseEvents();
    void Deliver(const Pair& pair, int phase);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsEntry>> entries_;
    std::vector<PhysicsEntry*> live_;
    std::vector<Collider*> pending_;
    std::vector<std::unique_ptr<PhysicsJoint>> joints_;
    std::map<PairKey, Pair> pairs_;
    uint32_t ignore_[32] = {};
    Vec3 gravity_{0, -9.81f, 0};
    uint64_t seenVersion_ = 0;
    uint64_t seenLayers_ = 0;
    bool structureDirty_ = false;
    std::unordered_map<const Collider*, uint64_t> serials_;
    uint64_t nextSerial_ = 0;
};

}  // namespace fv

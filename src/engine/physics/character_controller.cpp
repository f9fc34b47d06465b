// Sweep and slide: the capsule is swept along each leg of the move and stopped where it meets
// something; what is left of the leg is turned along the surface. A move runs in
// three legs: up (the rising part of the motion, plus the step height when walking on ground),
// sideways, and down (the falling part, plus whatever of the step was climbed).
#include "engine/physics/physics_world.h"

#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace fv {
namespace {

constexpr float kGroundNormalY = 0.05f;  // a surface facing up at all holds the capsule from below

struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const PhysicsWorld& world, const PhysicsEntry& self, const Transform& root, btVector3 from, btVector3 to)
        : ClosestConvexResultCallback(from, to),
          world(world),
          self(self),
          root(root),
          direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    bool Blocks(const btCollisionObject* object) const {
        PhysicsEntry* e = PhysicsWorld::EntryOf(object);
        if (!e || e == &self) return false;
        if (e->type == PhysicsEntry::Type::Trigger) return false;
        if (!world.Collides(self.layer, e->layer)) return false;
        if (e->follow && e->follow->IsChildOf(root)) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule moves away from, or only along, do not stop it.
        if (normal.dot(direction) > -0.02f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }

    const PhysicsWorld& world;
    const PhysicsEntry& self;
    const Transform& root;
    btVector3 direction;
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    Penetrations(const Sweep& filter, const btCollisionObject* self, float skin)
        : filter(filter), self(self), skin(skin) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        if (depth <= skin) return 0;
        // The normal points from the second object towards the first.
        Vec3 normal = FromBt(cp.m_normalWorldOnB);
        if (w0->getCollisionObject() != self) normal = -normal;
        push += normal * depth;
        ++count;
        return 0;
    }
    const Sweep& filter;
    const btCollisionObject* self;
    float skin;
    Vec3 push{0};
    int count = 0;
};

}  // namespace

void CharacterController::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

void CharacterController::AppendTriangles(std::vector<Vec3>&, std::vector<int>&) const {}

CollisionFlags CharacterController::Move(Vec3 motion) {
    if (!isActiveAndEnabled() || !world_) return CollisionFlags::None;
    PhysicsWorld& world = *world_;
    world.Sync();
    PhysicsEntry* entry = entry_;
    if (!entry) return CollisionFlags::None;
    btCollisionObject& object = *entry->object;
    auto& capsule = static_cast<btConvexShape&>(*object.getCollisionShape());
    Transform& t = transform();
    Vec3 offset = t.rotation() * center();
    Vec3 start = t.position() + offset;
    Vec3 pos = start;
    // Sweeps stop a hair short of what they meet; anything the capsule sinks into deeper than its
    // skin is pushed out before it moves.
    const float contact = 0.002f;
    float skin = std::max(contact, skinWidth);
    float walkable = std::cos(Clamp(slopeLimit, 0.0f, 90.0f) * kDegToRad);

    auto place = [&](Vec3 p) {
        object.setWorldTransform(ToBt(p, Quat(1, 0, 0, 0)));
        world.bt().updateSingleAabb(&object);
    };
    struct Hit {
        bool hit = false;
        float travelled = 0;
        Vec3 normal{0};
    };
    // Sweeps from p along d (of length len), stopping `gap` short of the first surface.
    auto sweep = [&](Vec3& p, Vec3 d, float len, float gap) {
        Hit h;
        if (len < 1e-6f) return h;
        btVector3 from = ToBt(p), to = ToBt(p + d * len);
        Sweep cb(world, *entry, t, from, to);
        world.bt().convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), cb, 0);
        if (!cb.hasHit()) {
            p += d * len;
            h.travelled = len;
            return h;
        }
        h.hit = true;
        h.normal = Normalized(FromBt(cb.m_hitNormalWorld));
        float along = -glm::dot(d, h.normal);
        float back = along > 1e-3f ? std::min(gap / along, len) : 0;
        h.travelled = std::max(0.0f, cb.m_closestHitFraction * len - back);
        p += d * h.travelled;
        return h;
    };

    // Out of anything the capsule was left inside (a spawn point in a wall, a door closing on it).
    for (int i = 0; i < 4; ++i) {
        place(pos);
        Sweep filter(world, *entry, t, ToBt(pos), ToBt(pos));
        Penetrations pen(filter, &object, skin);
        world.bt().contactTest(&object, pen);
        if (pen.count == 0) break;
        pos += pen.push / static_cast<float>(pen.count) + Normalized(pen.push) * 1e-3f;
    }

    float rise = std::max(motion.y, 0.0f);
    float fall = std::max(-motion.y, 0.0f);
    Vec3 side{motion.x, 0, motion.z};

    // Sideways, sliding along what is met. Slopes too steep to walk count as walls.
    auto slide = [&](Vec3& p, Vec3 move, CollisionFlags& f) {
        Vec3 firstNormal{0};
        for (int i = 0; i < 4; ++i) {
            float len = glm::length(move);
            if (len < 1e-5f) break;
            Vec3 d = move / len;
            Hit h = sweep(p, d, len, contact);
            if (!h.hit) break;
            Vec3 n = h.normal;
            if (n.y < walkable) {
                f |= CollisionFlags::Sides;
                n.y = 0;
                n = Normalized(n);
                if (glm::length(n) < 0.5f) break;
            }
            Vec3 left = d * (len - h.travelled);
            left -= n * glm::dot(left, n);
            if (i > 0 && glm::dot(left, firstNormal) < 0) {
                // Wedged between two surfaces: go along the crease, or stop.
                Vec3 crease = Normalized(glm::cross(firstNormal, n));
                left = crease * glm::dot(left, crease);
            }
            if (i == 0) firstNormal = n;
            move = left;
        }
    };
    // Down, onto the ground; a steep surface underneath holds the capsule but lets it slide.
    auto descend = [&](Vec3& p, float amount, CollisionFlags& f, Vec3& ground) {
        Vec3 move = -axis::up * amount;
        for (int i = 0; i < 3; ++i) {
            float len = glm::length(move);
            if (len < 1e-6f) break;
            Vec3 d = move / len;
            Hit h = sweep(p, d, len, contact);
            if (!h.hit) break;
            ground = h.normal;
            if (h.normal.y > kGroundNormalY) f |= CollisionFlags::Below;
            if (h.normal.y >= walkable) break;
            if (h.normal.y <= kGroundNormalY) f |= CollisionFlags::Sides;
            Vec3 left = d * (len - h.travelled);
            left -= h.normal * glm::dot(left, h.normal);
            if (left.y > 0) left.y = 0;
            move = left;
        }
    };
    struct Attempt {
        Vec3 pos;
        CollisionFlags flags = CollisionFlags::None;
        bool landedFlat = false;
    };
    auto attempt = [&](bool step) {
        Attempt a{pos};
        // Up; the climb keeps clear of a ceiling so the crown does not catch on an overhang's edge.
        Hit ceiling = sweep(a.pos, axis::up, rise + (step ? stepOffset : 0), 0.02f);
        if (ceiling.hit && rise > 0) a.flags |= CollisionFlags::Above;
        float climbed = ceiling.travelled < rise ? 0 : ceiling.travelled - rise;
        slide(a.pos, side, a.flags);
        Vec3 ground{0};
        descend(a.pos, fall + climbed, a.flags, ground);
        if (!(a.flags & CollisionFlags::Below) && grounded_ && rise == 0 && stepOffset > 0) {
            // Walking down stairs: keep to the next step when it is within a step's height.
            Vec3 snapped = a.pos;
            CollisionFlags snapFlags = CollisionFlags::None;
            Vec3 snapGround{0};
            descend(snapped, stepOffset, snapFlags, snapGround);
            if (snapFlags & CollisionFlags::Below) {
                a.pos = snapped;
                a.flags |= snapFlags;
                ground = snapGround;
            }
        }
        // Over the rounded edge of a step down, the ground met is the edge: level or lower is fine.
        a.landedFlat = (a.flags & CollisionFlags::Below) && (ground.y >= walkable || a.pos.y <= pos.y + 0.01f);
        return a;
    };
    bool stepping = grounded_ && glm::length(side) > 1e-6f && stepOffset > 0;
    Attempt best = attempt(stepping);
    if (stepping && (!best.landedFlat || (best.flags & CollisionFlags::Sides))) {
        // A step that ends on a steep face or in a wall is worth no more than walking without it.
        Attempt flat = attempt(false);
        auto reach = [&](const Attempt& a) { return glm::length(Vec3(a.pos.x - pos.x, 0, a.pos.z - pos.z)); };
        if (!best.landedFlat || reach(flat) >= reach(best) - 1e-4f) best = flat;
    }
    pos = best.pos;
    CollisionFlags flags = best.flags;

    place(pos);
    entry->version = 0;  // the transform write below is ours
    t.SetPosition(pos - offset);
    entry->version = t.version();
    float dt = Engine::Current().deltaTime;
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
    grounded_ = flags & CollisionFlags::Below;
    return flags;
}

bool CharacterController::SimpleMove(Vec3 speed) {
    float dt = Engine::Current().deltaTime;
    if (grounded_) fallSpeed_ = 0;
    fallSpeed_ += PhysicsWorld::Current().gravity().y * dt;
    Move(Vec3(speed.x, 0, speed.z) * dt + Vec3(0, fallSpeed_ * dt, 0));
    return grounded_;
}

}  // namespace fv

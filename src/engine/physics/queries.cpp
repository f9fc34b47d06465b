/*
 * Answers rays, sphere sweeps and overlap tests against the Bullet world, and forwards the global
 * physics settings to PhysicsWorld. A spatial query first syncs the world, then runs a Bullet test
 * with a callback struct that filters twice: Candidate rejects whole objects early, and
 * PhysicsWorld::Visible judges the collider found at each hit. Ray and sweep results become
 * RaycastHit values through MakeHit, while overlaps are returned as a list of colliders. The
 * Raycast and Linecast forms all end in Cast.
 */
#include "engine/physics/physics_world.h"

#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <algorithm>

namespace fv {
namespace {

// The farthest a query reaches when asked for no limit.
constexpr float kFar = 100000;

// Syncing first lets a query see transforms and colliders changed since the last step. It may also
// make or delete entries, so no entry pointer should be held across this call.
PhysicsWorld& SyncedWorld() {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    return world;
}

// Whether an object may be looked at before its collider is known: compounds are sorted out per hit.
bool Candidate(const PhysicsWorld& world, const btCollisionObject* object, int mask, QueryTriggers q) {
    PhysicsEntry* entry = PhysicsWorld::EntryOf(object);
    if (!entry) return false;
    // A body's colliders may differ in layer, so it always passes here and Visible decides for
    // each hit. Other entries have one collider and can be settled at once.
    if (entry->type == PhysicsEntry::Type::Body) return true;
    return world.Visible(entry->ColliderAt(0), mask, q);
}

// `collider` must not be null; callers pass only colliders that Visible has accepted.
RaycastHit MakeHit(Collider* collider, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(collider);
    hit.rigidbody = collider->attachedRigidbody();
    // A hit on a collider that belongs to a body names the body's transform, not that of the child
    // object. The child is still found through `hit.collider`.
    hit.transform = hit.rigidbody ? Ref<Transform>(hit.rigidbody->transform()) : Ref<Transform>(collider->transform());
    return hit;
}

// Gathers ray hits. The fraction returned from addSingleResult tells Bullet how far along the ray
// it still has to look, and this is what separates the nearest-hit mode from the mode that reports
// all.
struct RayHits : btCollisionWorld::RayResultCallback {
    RayHits(const PhysicsWorld& world, btVector3 from, btVector3 to, int mask, QueryTriggers q, bool all)
        : world(world), from(from), to(to), mask(mask), q(q), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Candidate(world, static_cast<btCollisionObject*>(proxy->m_clientObject), mask, q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // -1 stands for no child information, which ColliderAt turns into the first collider.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Leaving the fraction as it was keeps a filtered collider from hiding one behind it.
        if (!world.Visible(collider, mask, q)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({collider, r.m_hitFraction, FromBt(normal.normalized())});
        m_collisionObject = r.m_collisionObject;
        // Shortening the ray lets later hits be only nearer ones. With `all` set it stays at full
        // length, so farther colliders are reported too.
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    struct Found {
        Collider* collider;
        float fraction;
        Vec3 normal;
    };
    const PhysicsWorld& world;
    btVector3 from, to;
    int mask;
    QueryTriggers q;
    bool all;
    std::vector<Found> hits;
};

std::vector<RaycastHit> Cast(Vec3 origin, Vec3 direction, float maxDistance, int mask, QueryTriggers q, bool all) {
    std::vector<RaycastHit> out;
    Vec3 dir = Normalized(direction);
    // A unit vector passes the 0.5 test, while a direction that comes back as zero fails it. The
    // negated comparison also turns away a NaN distance.
    if (glm::length(dir) < 0.5f || !(maxDistance > 0)) return out;
    // The limit keeps the end point finite: an infinite length times a zero component of the
    // direction would give NaN.
    float length = std::min(maxDistance, kFar);
    PhysicsWorld& world = SyncedWorld();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayHits hits(world, from, to, mask, q, all);
    world.bt().rayTest(from, to, hits);
    // Bullet reports hits in no useful order, and even the nearest-hit mode may have stored
    // several, each closer than the last. After sorting, the first is the nearest.
    std::sort(hits.hits.begin(), hits.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& h : hits.hits) {
        // Fractions run from 0 to 1 along the ray, so 0.25 of a length of 40 is a distance of 10.
        float d = h.fraction * length;
        out.push_back(MakeHit(h.collider, origin + dir * d, h.normal, d));
        if (!all) break;
    }
    return out;
}

// Keeps only the nearest accepted hit of a moving sphere. `collider` stays null when nothing was
// accepted, and SphereCast takes that as a miss.
struct SweepHit : btCollisionWorld::ConvexResultCallback {
    SweepHit(const PhysicsWorld& world, Vec3 direction, int mask, QueryTriggers q)
        : world(world), direction(direction), mask(mask), q(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Candidate(world, static_cast<btCollisionObject*>(proxy->m_clientObject), mask, q);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
        if (!world.Visible(c, mask, q)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // What the sphere overlaps at the start, or only grazes while leaving, is not in its way.
        if (r.m_hitFraction <= 0 || glm::dot(FromBt(normal), direction) > -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        this->normal = FromBt(normal.normalized());
        // Bullet fills this in world space for sweeps, despite the field's name, so it needs no
        // transform.
        point = FromBt(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    Vec3 direction;
    int mask;
    QueryTriggers q;
    Collider* collider = nullptr;
    Vec3 normal{0}, point{0};
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const PhysicsWorld& world, const btCollisionObject* probe, int mask, QueryTriggers q)
        : world(world), probe(probe), mask(mask), q(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Candidate(world, static_cast<btCollisionObject*>(proxy->m_clientObject), mask, q);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points that are close but still apart, with a positive distance.
        // Touching at exactly 0 counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come on either side of the pair, so the other object and its child index
        // have to be taken from the same side.
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(other, firstIsProbe ? index1 : index0);
        // One collider can yield several contact points, but is listed once.
        if (world.Visible(c, mask, q) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    int mask;
    QueryTriggers q;
    std::vector<Collider*> found;
};

}  // namespace

Vec3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    // Bodies take the new value at the next Sync, not at this call.
    PhysicsWorld::Current().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current().hitTriggers_;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    // Read by each query that asks for UseGlobal, so it takes effect at once and nothing has to be
    // rebuilt.
    PhysicsWorld::Current().hitTriggers_ = hit;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, triggers, false);
    // On a miss `hit` keeps whatever the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
    return !Cast(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, triggers, true);
    // A compound body can report one collider more than once.
    std::vector<RaycastHit> unique;
    for (auto& h : hits) {
        bool seen =
            std::any_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.collider == h.collider; });
        // Hits arrive sorted by distance, so the one kept for each collider is its nearest.
        if (!seen) unique.push_back(h);
    }
    return unique;
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask, QueryTriggers triggers) {
    float length = glm::length(end - start);
    // Points this close give no usable direction, so the result is a miss even inside a collider.
    if (length < 1e-6f) return false;
    // The length becomes the maximum distance, so nothing beyond `end` is hit: from (0, 0, 0) to
    // (3, 4, 0) the ray is 5 long.
    return Raycast(start, end - start, hit, length, layerMask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggers triggers) {
    Vec3 dir = Normalized(direction);
    // A zero radius is a miss here and is not treated as a ray.
    if (glm::length(dir) < 0.5f || !(maxDistance > 0) || radius <= 0) return false;
    float length = std::min(maxDistance, kFar);
    PhysicsWorld& world = SyncedWorld();
    btSphereShape sphere(radius);
    SweepHit sweep(world, dir, layerMask, triggers);
    // The quaternion takes w first, so this is the identity. Both ends share it, and the sphere
    // moves without turning.
    btTransform from = ToBt(origin, Quat(1, 0, 0, 0)), to = ToBt(origin + dir * length, Quat(1, 0, 0, 0));
    world.bt().convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.collider) return false;
    // The distance is how far the centre travelled, not how far the contact point lies from the
    // origin: a fraction of 0.5 over a length of 6 gives 3.
    hit = MakeHit(sweep.collider, sweep.point, sweep.normal, sweep.m_closestHitFraction * length);
    return true;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    std::vector<Ref<Collider>> out;
    if (radius < 0) return out;
    PhysicsWorld& world = SyncedWorld();
    // A radius of 0 is allowed and tested as a tiny sphere, which makes it a point test. Only
    // negative values return early.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world, so it and its shape can live on the stack for the
    // length of the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, Quat(1, 0, 0, 0)));
    Overlaps overlaps(world, &probe, layerMask, triggers);
    world.bt().contactTest(&probe, overlaps);
    for (Collider* c : overlaps.found) out.emplace_back(c);
    return out;
}

bool Physics::CheckSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    // Builds the whole list before checking it, so it costs as much as OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Throws for layers outside 0..31 and otherwise refilters existing pairs at once, by taking
    // each object out of the world and putting it back.
    PhysicsWorld::Current().SetIgnore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Checked here because Collides indexes its table without a range test.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) throw std::out_of_range("layers are 0..31");
    return !PhysicsWorld::Current().Collides(layerA, layerB);
}

void Physics::SyncTransforms() {
    // Queries and steps sync by themselves; this does it at a moment the caller chooses.
    PhysicsWorld::Current().Sync();
}

void Physics::GatherStaticGeometry(std::vector<Vec3>& vertices, std::vector<int>& indices, int layerMask) {
    PhysicsWorld& world = SyncedWorld();
    for (PhysicsEntry* entry : world.entries()) {
        // Leaves out triggers, characters and everything that moves with a body, kinematic bodies
        // included.
        if (entry->type != PhysicsEntry::Type::Static || entry->body) continue;
        Collider* c = entry->ColliderAt(0);
        if (!c || !(layerMask & LayerBit(c->gameObject().layer()))) continue;
        // Adds to what the vectors already hold, as neither is cleared here.
        c->AppendTriangles(vertices, indices);
    }
}

}  // namespace fv

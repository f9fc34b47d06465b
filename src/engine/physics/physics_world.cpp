#include "engine/physics/physics_world.h"

#include "engine/base/failures.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <algorithm>

namespace fv {
namespace {

// Which pairs of entries the broadphase keeps: the layer matrix, and the rule that something on
// one side must move for a contact to matter.
class Filter : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsWorld::EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsWorld::EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a == b) return false;
        if (a->body && a->body == b->body) return false;
        if (a->colliders.empty() || b->colliders.empty()) return false;
        if (!world_.Collides(a->layer, b->layer)) return false;
        using T = PhysicsEntry::Type;
        bool trigger = a->type == T::Trigger || b->type == T::Trigger;
        auto moves = [](const PhysicsEntry* e) { return e->type == T::Character || e->body != nullptr; };
        if (trigger) return moves(a) || moves(b);
        if (a->type == T::Character || b->type == T::Character) {
            const PhysicsEntry* other = a->type == T::Character ? b : a;
            const PhysicsEntry* cc = a->type == T::Character ? a : b;
            if (other->follow && other->follow->IsChildOf(*cc->follow)) return false;
            return other->dynamic();
        }
        return a->dynamic() || b->dynamic();
    }

private:
    const PhysicsWorld& world_;
};

int Depth(const Transform* t) {
    int depth = 0;
    for (auto p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

Vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

}  // namespace

Collider* PhysicsEntry::ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return colliders.front();
    return colliders[static_cast<size_t>(childIndex)];
}

bool PhysicsEntry::dynamic() const {
    return type == Type::Body && body && !body->isKinematic();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // The default pools hold 4,096 contact manifolds and collision algorithms, about 4 MiB made
    // up front; a round has a few hundred pairs at most, and past a pool's end Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    engine_.AddHook(Step::Physics, "physics", [this] { Step(engine_.fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(Step::Physics, "physics");
    for (auto& joint : joints_) {
        if (joint->inWorld) world_->removeConstraint(joint->constraint.get());
        if (joint->joint) joint->joint->joint_ = nullptr;
    }
    joints_.clear();
    for (auto& entry : entries_) {
        if (!entry) continue;
        RemoveFromWorld(*entry);
        for (Collider* c : entry->colliders) c->entry_ = nullptr;
        if (entry->type == PhysicsEntry::Type::Body && entry->body) entry->body->entry_ = nullptr;
    }
    entries_.clear();
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().Layer<PhysicsWorld>();
}

PhysicsEntry* PhysicsWorld::EntryOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    PhysicsEntry* entry = EntryOf(object);
    if (!entry) return nullptr;
    return entry->type == PhysicsEntry::Type::Body ? entry->ColliderAt(childIndex) : entry->ColliderAt(0);
}

bool PhysicsWorld::Visible(const Collider* collider, int layerMask, QueryTriggers q) const {
    if (!collider || !collider->entry_) return false;
    if (!(layerMask & LayerBit(collider->gameObject().layer()))) return false;
    if (collider->isTrigger() && !TriggersHit(q)) return false;
    return true;
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("layers are 0..31");
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Pairs already found are filtered again.
    for (PhysicsEntry* e : live_) {
        if (e->inWorld) {
            RemoveFromWorld(*e);
            AddToWorld(*e);
        }
    }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (PhysicsEntry* e : live_) {
        if (e->type == PhysicsEntry::Type::Body) e->dirty = true;
    }
    structureDirty_ = true;
}

// ---- Entries ----

PhysicsEntry* PhysicsWorld::NewEntry(PhysicsEntry::Type type) {
    auto entry = std::make_unique<PhysicsEntry>();
    entry->type = type;
    PhysicsEntry* raw = entry.get();
    entries_.push_back(std::move(entry));
    live_.push_back(raw);
    return raw;
}

void PhysicsWorld::DeleteEntry(PhysicsEntry* entry) {
    RemoveFromWorld(*entry);
    std::erase(live_, entry);
    std::erase_if(entries_, [entry](const std::unique_ptr<PhysicsEntry>& e) { return e.get() == entry; });
}

void PhysicsWorld::AddToWorld(PhysicsEntry& entry) {
    if (entry.inWorld || !entry.object) return;
    if (entry.type == PhysicsEntry::Type::Body) {
        world_->addRigidBody(static_cast<btRigidBody*>(entry.object.get()));
    } else {
        world_->addCollisionObject(entry.object.get());
    }
    entry.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(PhysicsEntry& entry) {
    if (!entry.inWorld) return;
    if (entry.type == PhysicsEntry::Type::Body) {
        world_->removeRigidBody(static_cast<btRigidBody*>(entry.object.get()));
    } else {
        world_->removeCollisionObject(entry.object.get());
    }
    entry.inWorld = false;
}

uint64_t PhysicsWorld::SerialOf(const Collider& collider) {
    auto [it, fresh] = serials_.try_emplace(&collider, nextSerial_ + 1);
    if (fresh) ++nextSerial_;
    return it->second;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    SerialOf(collider);
    if (std::find(pending_.begin(), pending_.end(), &collider) == pending_.end()) pending_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase(pending_, &collider);
    Detach(collider);
    // Its contacts end now, while it can still be named to the other side.
    std::vector<Pair> ended;
    uint64_t serial = SerialOf(collider);
    serials_.erase(&collider);  // back in the world later, it is told as a newcomer
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == serial || it->first.b == serial) {
            ended.push_back(std::move(it->second));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& pair : ended) Deliver(pair, 2);
}

void PhysicsWorld::Changed(Collider& collider) {
    if (collider.entry_) {
        Detach(collider);
        Add(collider);
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    PhysicsEntry* entry = collider.entry_;
    if (!entry) return;
    collider.entry_ = nullptr;
    collider.childIndex_ = -1;
    if (entry->type == PhysicsEntry::Type::Body) {
        std::erase(entry->colliders, &collider);
        entry->dirty = true;
        structureDirty_ = true;
    } else {
        DeleteEntry(entry);
    }
}

void PhysicsWorld::Assign(Collider& collider) {
    Rigidbody* owner = nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent().Get()) {
        auto body = t->gameObject().Get<Rigidbody>();
        if (body && body->entry_) {
            owner = body.Get();
            break;
        }
    }
    using T = PhysicsEntry::Type;
    if (owner && !collider.isTrigger() && collider.kind() != Collider::Kind::Character) {
        owner->entry_->colliders.push_back(&collider);
        owner->entry_->dirty = true;
        collider.entry_ = owner->entry_;
        return;
    }
    T type = collider.kind() == Collider::Kind::Character ? T::Character
             : collider.isTrigger()                       ? T::Trigger
                                                          : T::Static;
    PhysicsEntry* entry = NewEntry(type);
    entry->colliders.push_back(&collider);
    entry->body = owner;
    entry->follow = &collider.transform();
    entry->scale = AbsScale(collider.transform());
    entry->layer = collider.gameObject().layer();
    entry->shape = MakeShape(collider, entry->scale, false);
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setCollisionShape(entry->shape.shape.get());
    entry->object->setUserPointer(entry);
    entry->object->setFriction(collider.material().friction);
    entry->object->setRestitution(collider.material().bounciness);
    int flags = entry->object->getCollisionFlags();
    if (type == T::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (type == T::Character) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
        entry->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    entry->object->setCollisionFlags(flags);
    collider.entry_ = entry;
    Follow(*entry, true);
    AddToWorld(*entry);
}

void PhysicsWorld::Add(Rigidbody& body) {
    body.world_ = this;
    PhysicsEntry* entry = NewEntry(PhysicsEntry::Type::Body);
    entry->body = &body;
    entry->follow = &body.transform();
    entry->layer = body.gameObject().layer();
    entry->motion =
        std::make_unique<btDefaultMotionState>(ToBt(body.transform().position(), body.transform().rotation()));
    entry->shape.shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, entry->motion.get(), entry->shape.shape.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(entry);
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setLinearVelocity(ToBt(body.velocity_));
    rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    entry->object = std::move(rigid);
    body.entry_ = entry;
    // Colliders below that moved with nothing, or with a body further up, move with this one now.
    for (auto& collider : body.gameObject().GetAllInChildren<Collider>(false)) {
        if (collider->entry_ && collider->entry_->body != &body) {
            Detach(*collider);
            Add(*collider);
        }
    }
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    PhysicsEntry* entry = body.entry_;
    if (!entry) return;
    auto* rigid = static_cast<btRigidBody*>(entry->object.get());
    body.velocity_ = FromBt(rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(rigid->getAngularVelocity());
    DetachJoints(*entry, true);
    body.entry_ = nullptr;
    auto colliders = entry->colliders;
    for (Collider* c : colliders) c->entry_ = nullptr;
    // Triggers that counted this body as theirs look for another.
    std::vector<Collider*> orphans;
    for (PhysicsEntry* e : live_) {
        if (e != entry && e->body == &body) orphans.push_back(e->colliders.front());
    }
    DeleteEntry(entry);
    for (Collider* c : orphans) {
        Detach(*c);
        colliders.push_back(c);
    }
    for (Collider* c : colliders) Add(*c);
}

void PhysicsWorld::Changed(Rigidbody& body) {
    if (!body.entry_) return;
    body.entry_->dirty = true;
    structureDirty_ = true;
}

// Brings a body's shape, mass and settings up to date without losing its joints.
void PhysicsWorld::RefreshBody(PhysicsEntry& entry) {
    entry.dirty = false;
    Rigidbody& body = *entry.body;
    auto* rigid = static_cast<btRigidBody*>(entry.object.get());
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
        compound->addChildShape(bodyPose.inverse() * pose, part.shape.get());
        entry.childVersions.push_back(c->transform().version());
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
        entry.shape.shape.reset();
    }
    btCollisionShape* shape = rigid->getCollisionShape();

    int flags =
        (rigid->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE)) |
        noResponse;
    if (dynamic) {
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
            float smallest = std::max(0.005f, std::min({half.x(), half.y(), half.z()}));
            rigid->setCcdMotionThreshold(smallest * 0.5f);
            rigid->setCcdSweptSphereRadius(smallest * 0.8f);
        }
        if (rigid->getActivationState() == DISABLE_DEACTIVATION) rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    } else {
        rigid->setMassProps(0, btVector3(0, 0, 0));
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
    rigid->updateInertiaTensor();
    rigid->setGravity(body.useGravity_ && dynamic ? ToBt(gravity_) : btVector3(0, 0, 0));
    rigid->setDamping(1 - std::exp(-std::max(0.0f, body.drag_)), 1 - std::exp(-std::max(0.0f, body.angularDrag_)));
    unsigned k = body.constraints_;
    rigid->setLinearFactor(btVector3(k & constraints::kFreezePositionX ? 0 : 1,
                                     k & constraints::kFreezePositionY ? 0 : 1,
                                     k & constraints::kFreezePositionZ ? 0 : 1));
    rigid->setAngularFactor(btVector3(k & constraints::kFreezeRotationX ? 0 : 1,
                                      k & constraints::kFreezeRotationY ? 0 : 1,
                                      k & constraints::kFreezeRotationZ ? 0 : 1));
    if (!entry.colliders.empty()) {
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
        world_->addConstraint(j->constraint.get(), !j->joint->enableCollision);
        j->inWorld = true;
    }
}

// ---- Joints ----

void PhysicsWorld::Add(Joint& joint) {
    joint.world_ = this;
    auto j = std::make_unique<PhysicsJoint>();
    j->joint = &joint;
    joint.joint_ = j.get();
    joints_.push_back(std::move(j));
    structureDirty_ = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    PhysicsJoint* j = joint.joint_;
    if (!j) return;
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    joint.joint_ = nullptr;
    std::erase_if(joints_, [j](const std::unique_ptr<PhysicsJoint>& p) { return p.get() == j; });
}

void PhysicsWorld::Rebuild(Joint& joint) {
    PhysicsJoint* j = joint.joint_;
    if (!j) return;
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    j->inWorld = false;
    j->constraint.reset();
    j->a = j->b = nullptr;
    structureDirty_ = true;
}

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
    if (glm::length(worldAxis) < 0.5f) worldAxis = ta.right();
    Vec3 worldSwing = axis::up;
    if (joint.kind() == Joint::Kind::Character) {
        worldSwing = Normalized(ta.TransformDirection(static_cast<CharacterJoint&>(joint).swingAxis));
    }
    // A frame whose x is the joint's axis and y its swing axis, expressed in each body.
    worldSwing = Normalized(worldSwing - worldAxis * glm::dot(worldSwing, worldAxis));
    if (glm::length(worldSwing) < 0.5f) {
        worldSwing = Normalized(glm::cross(worldAxis, std::abs(worldAxis.y) < 0.9f ? axis::up : axis::right));
    }
    Vec3 worldZ = glm::cross(worldAxis, worldSwing);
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
            if (hinge.useLimits) h->setLimit(hinge.minAngle * kDegToRad, hinge.maxAngle * kDegToRad);
            c = std::move(h);
            break;
        }
        case Joint::Kind::Character: {
            auto& cj = static_cast<CharacterJoint&>(joint);
            std::unique_ptr<btConeTwistConstraint> ct =
                rb ? std::make_unique<btConeTwistConstraint>(*ra, *rb, frameA, frameB)
                   : std::make_unique<btConeTwistConstraint>(*ra, frameA);
            float twist = std::max(std::abs(cj.lowTwistLimit), std::abs(cj.highTwistLimit));
            // Bullet's first swing span turns about the frame's z, the second about its y.
            ct->setLimit(cj.swing2Limit * kDegToRad, cj.swing1Limit * kDegToRad, twist * kDegToRad);
            c = std::move(ct);
            break;
        }
        case Joint::Kind::Fixed: {
            btRigidBody& fixedB = rb ? *rb : btTypedConstraint::getFixedBody();
            c = std::make_unique<btFixedConstraint>(*ra, fixedB, frameA, frameB);
            break;
        }
    }
    pj.constraint = std::move(c);
    pj.a = a;
    pj.b = b;
    world_->addConstraint(pj.constraint.get(), !joint.enableCollision);
    pj.inWorld = true;
}

// ---- Sync and step ----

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
        Collider* c = entry.colliders.front();
        Vec3 scale = AbsScale(*t);
        if (entry.type != PhysicsEntry::Type::Character && glm::length(scale - entry.scale) > 1e-5f) {
            entry.scale = scale;
            entry.shape = MakeShape(*c, scale, false);
            entry.object->setCollisionShape(entry.shape.shape.get());
        }
        Vec3 centre = entry.type == PhysicsEntry::Type::Character ? t->position() + t->rotation() * c->center()
                                                                  : t->TransformPoint(c->center());
        Quat rotation = entry.type == PhysicsEntry::Type::Character ? Quat(1, 0, 0, 0) : t->rotation();
        pose = ToBt(centre, rotation);
    }
    entry.object->setWorldTransform(pose);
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
        if (&c->transform() == entry.follow) continue;
        btTransform local = inverse * ToBt(c->transform().TransformPoint(c->center()), c->transform().rotation());
        const btTransform& was = compound->getChildTransform(static_cast<int>(i));
        if ((local.getOrigin() - was.getOrigin()).length2() < 1e-8f &&
            std::abs(local.getRotation().dot(was.getRotation())) > 1 - 1e-7f) {
            continue;
        }
        compound->updateChildTransform(static_cast<int>(i), local, false);
        moved = true;
    }
    if (!moved) return;
    compound->recalculateLocalAabb();
    if (entry.inWorld) world_->updateSingleAabb(entry.object.get());
}

void PhysicsWorld::Sync() {
    if (structureDirty_) {
        structureDirty_ = false;
        auto pending = std::move(pending_);
        pending_.clear();
        for (Collider* c : pending) {
            if (!c->entry_) Assign(*c);
        }
        for (PhysicsEntry* e : std::vector<PhysicsEntry*>(live_)) {
            if (e->type == PhysicsEntry::Type::Body && e->dirty) RefreshBody(*e);
        }
        for (auto& j : joints_) {
            if (!j->constraint) MakeJoint(*j);
        }
        seenVersion_ = 0;
    }
    if (seenVersion_ == Transform::anyVersion() && seenLayers_ == Object::anyLayerChange()) return;
    for (PhysicsEntry* e : live_) Follow(*e, false);
    seenVersion_ = Transform::anyVersion();
    seenLayers_ = Object::anyLayerChange();
}

void PhysicsWorld::WriteBack() {
    std::vector<std::pair<int, PhysicsEntry*>> moving;
    for (PhysicsEntry* e : live_) {
        if (e->dynamic() && e->object->isActive()) moving.push_back({Depth(e->follow), e});
    }
    // Parents first, so that a child bone's world pose is not moved again by its parent's.
    std::sort(moving.begin(), moving.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, e] : moving) {
        const btTransform& pose = e->object->getWorldTransform();
        e->follow->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        e->version = e->follow->version();
    }
}

void PhysicsWorld::Step(float dt) {
    Sync();
    if (dt <= 0) return;
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    seenVersion_ = 0;
    Sync();
    RaiseEvents();
}

// ---- Contacts ----

void PhysicsWorld::RaiseEvents() {
    std::map<PairKey, Pair> now;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        PhysicsEntry* ea = EntryOf(m->getBody0());
        PhysicsEntry* eb = EntryOf(m->getBody1());
        if (!ea || !eb) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > 0.01f) continue;
            Collider* ca = PhysicsWorld::ColliderOf(m->getBody0(), point.m_index0);
            Collider* cb = PhysicsWorld::ColliderOf(m->getBody1(), point.m_index1);
            if (!ca || !cb || ca == cb) continue;
            uint64_t sa = SerialOf(*ca), sb = SerialOf(*cb);
            bool flip = sa > sb;
            Collider* first = flip ? cb : ca;
            Collider* second = flip ? ca : cb;
            auto [it, fresh] = now.try_emplace(PairKey{std::min(sa, sb), std::max(sa, sb)});
            Pair& pair = it->second;
            if (fresh) {
                pair.a = Ref<Collider>(first);
                pair.b = Ref<Collider>(second);
                pair.trigger = ca->isTrigger() || cb->isTrigger();
            }
            if (!pair.trigger) {
                // Bullet's normal points from body 1 towards body 0.
                Vec3 normal = FromBt(point.m_normalWorldOnB);
                Vec3 onA = FromBt(point.getPositionWorldOnA());
                pair.contacts.push_back({onA, flip ? -normal : normal, point.getDistance()});
            }
        }
    }
    auto before = std::move(pairs_);
    pairs_ = std::move(now);
    // Exits first, then enters and stays, each in a stable order.
    auto still = [&](const PairKey& key, const Pair& old) { return old.a && old.b && pairs_.contains(key); };
    for (auto& [key, pair] : before) {
        if (!still(key, pair)) Deliver(pair, 2);
    }
    // A callback may end pairs (a trigger that switches itself off): walk a copy of the keys.
    std::vector<PairKey> keys;
    keys.reserve(pairs_.size());
    for (auto& [key, pair] : pairs_) keys.push_back(key);
    for (const PairKey& key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair pair = it->second;
        auto old = before.find(key);
        Deliver(pair, old != before.end() && old->second.a && old->second.b ? 1 : 0);
    }
}

// phase: 0 enter, 1 stay, 2 exit.
void PhysicsWorld::Deliver(const Pair& pair, int phase) {
    if (!pair.trigger && phase == 1) return;
    auto receivers = [](const Ref<Collider>& c) {
        std::vector<Ref<Component>> out;
        if (!c) return out;
        Object& own = c->gameObject();
        if (own.destroying() || !own.activeInHierarchy()) return out;
        for (auto& comp : own.GetAll<Component>()) out.push_back(comp);
        if (auto body = c->attachedRigidbody(); body && &body->gameObject() != &own) {
            for (auto& comp : body->gameObject().GetAll<Component>()) out.push_back(comp);
        }
        return out;
    };
    auto send = [&](const Ref<Collider>& self, const Ref<Collider>& other, bool selfIsA) {
        if (!self || !other) return;
        auto list = receivers(self);
        if (pair.trigger) {
            for (auto& r : list) {
                if (!r || !other) continue;
                try {
                    if (phase == 0)
                        r->OnTriggerEnter(*other);
                    else if (phase == 1)
                        r->OnTriggerStay(*other);
                    else
                        r->OnTriggerExit(*other);
                } catch (...) {
                    Failures::Uncaught(phase == 0   ? "OnTriggerEnter"
                                       : phase == 1 ? "OnTriggerStay"
                                                    : "OnTriggerExit",
                                       std::current_exception());
                }
            }
            return;
        }
        Collision collision;
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.transform =
            collision.rigidbody ? Ref<Transform>(collision.rigidbody->transform()) : Ref<Transform>(other->transform());
        Vec3 mine = self->attachedRigidbody() ? self->attachedRigidbody()->velocity() : Vec3(0);
        Vec3 theirs = collision.rigidbody ? collision.rigidbody->velocity() : Vec3(0);
        collision.relativeVelocity = theirs - mine;
        if (phase == 0) {
            for (const ContactPoint& p : pair.contacts) {
                collision.contacts.push_back(selfIsA ? p : ContactPoint{p.point, -p.normal, p.separation});
            }
        }
        for (auto& r : list) {
            if (!r) continue;
            try {
                if (phase == 0)
                    r->OnCollisionEnter(collision);
                else
                    r->OnCollisionExit(collision);
            } catch (...) {
                Failures::Uncaught(phase == 0 ? "OnCollisionEnter" : "OnCollisionExit", std::current_exception());
            }
        }
    };
    send(pair.a, pair.b, true);
    send(pair.b, pair.a, false);
}

}  // namespace fv

/*
 * Keeps the Bullet world in step with the collider, rigidbody and joint components. Components
 * announce changes, which mostly just queue work in `pending_` or set dirty flags; Sync() later
 * turns that into entries, refreshed bodies and constraints. Step() syncs, advances Bullet, writes
 * back, syncs again and then raises the events. An entry is reached from Bullet through the
 * object's user pointer and from a component through `entry_`, so both links have to be kept right
 * whenever an entry is made or deleted.
 */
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
    // Bullet asks this when a pair is formed and not on each step, so a change that alters the
    // answer takes effect only once the object has been removed and added again, as SetIgnore
    // does.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsWorld::EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsWorld::EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a == b) return false;
        // A trigger below a body carries that body in `body`, so it never pairs with its own body
        // or with a sibling trigger.
        if (a->body && a->body == b->body) return false;
        if (a->colliders.empty() || b->colliders.empty()) return false;
        if (!world_.Collides(a->layer, b->layer)) return false;
        using T = PhysicsEntry::Type;
        bool trigger = a->type == T::Trigger || b->type == T::Trigger;
        // A trigger counts as moving when a body carries it, so a free-standing trigger meets
        // characters and bodies, kinematic ones too, but not static colliders or another
        // free-standing trigger.
        auto moves = [](const PhysicsEntry* e) { return e->type == T::Character || e->body != nullptr; };
        if (trigger) return moves(a) || moves(b);
        if (a->type == T::Character || b->type == T::Character) {
            const PhysicsEntry* other = a->type == T::Character ? b : a;
            const PhysicsEntry* cc = a->type == T::Character ? a : b;
            // What hangs below the character's own transform, such as a carried body, must not
            // collide with it.
            if (other->follow && other->follow->IsChildOf(*cc->follow)) return false;
            // Here a character pairs with dynamic bodies only. Two characters give false, since
            // dynamic() requires type Body, and so do static colliders and kinematic bodies.
            return other->dynamic();
        }
        return a->dynamic() || b->dynamic();
    }

private:
    const PhysicsWorld& world_;
};

}  // namespace

Collider* PhysicsEntry::ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    // Falls back to the first collider when the index names no child: -1 comes from hits without
    // shape information, and a body with one collider may be given any index. With three
    // colliders, 2 picks the last and 3 picks the first.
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
    // Must be set before the configuration is built, since its constructor allocates the pools.
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Installed before any object is added, so every pair passes through it. Bullet then asks this
    // callback in place of its own group and mask test. The world keeps a raw pointer, so
    // `filter_` has to outlive `world_`.
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    engine_.AddHook(Step::Physics, "physics", [this] { Step(engine_.fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures `this`, so it goes before anything is torn down.
    engine_.RemoveHook(Step::Physics, "physics");
    for (auto& joint : joints_) {
        // Constraints refer to the rigid bodies, so they leave the world before the entries that
        // own those bodies.
        if (joint->inWorld) world_->removeConstraint(joint->constraint.get());
        if (joint->joint) joint->joint->joint_ = nullptr;
    }
    joints_.clear();
    for (auto& entry : entries_) {
        if (!entry) continue;
        RemoveFromWorld(*entry);
        // Components may outlive this world; clearing their pointers keeps them from reaching a
        // freed entry.
        for (Collider* c : entry->colliders) c->entry_ = nullptr;
        if (entry->type == PhysicsEntry::Type::Body && entry->body) entry->body->entry_ = nullptr;
    }
    entries_.clear();
    // Reset by hand while the dispatcher, broadphase, solver and configuration it points to still
    // exist.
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
    // Only a body's index can name a collider. For other entries it may be a triangle of a mesh,
    // so it is ignored and their single collider is returned.
    return entry->type == PhysicsEntry::Type::Body ? entry->ColliderAt(childIndex) : entry->ColliderAt(0);
}

bool PhysicsWorld::Visible(const Collider* collider, int layerMask, QueryTriggers q) const {
    if (!collider || !collider->entry_) return false;
    // Tests the collider's own layer, not the entry's, so colliders of one body that sit on
    // different layers are told apart in queries. The pair filter uses the entry's layer, which
    // for a body is that of the body's object.
    if (!(layerMask & LayerBit(collider->gameObject().layer()))) return false;
    if (collider->isTrigger() && !TriggersHit(q)) return false;
    return true;
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("layers are 0..31");
    if (ignore) {
        // Both directions are stored, so Collides may read either row. Ignoring 2 and 5 sets bit 5
        // in row 2 and bit 2 in row 5.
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
        // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setting does not reach them.
        // Marking them dirty sends each through RefreshBody in the next Sync.
        if (e->type == PhysicsEntry::Type::Body) e->dirty = true;
    }
    structureDirty_ = true;
}

// ---- Entries ----

PhysicsEntry* PhysicsWorld::NewEntry(PhysicsEntry::Type type) {
    auto entry = std::make_unique<PhysicsEntry>();
    entry->type = type;
    PhysicsEntry* raw = entry.get();
    // `entries_` owns the entry through a pointer, so its address stays fixed while the vector
    // grows; `live_`, Bullet's user pointers and the components all hold that address.
    entries_.push_back(std::move(entry));
    live_.push_back(raw);
    return raw;
}

void PhysicsWorld::DeleteEntry(PhysicsEntry* entry) {
    // Bullet must let go of the object before the entry that owns it is freed. Callers clear the
    // components' `entry_` themselves, as nothing here does it.
    RemoveFromWorld(*entry);
    std::erase(live_, entry);
    std::erase_if(entries_, [entry](const std::unique_ptr<PhysicsEntry>& e) { return e.get() == entry; });
}

void PhysicsWorld::AddToWorld(PhysicsEntry& entry) {
    if (entry.inWorld || !entry.object) return;
    if (entry.type == PhysicsEntry::Type::Body) {
        // Rigid bodies need their own call in both directions, or Bullet would not simulate them
        // or would keep them in its body list.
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
    // The first collider gets 1, the next 2, and a known one keeps its number. The key is an
    // address, so Remove has to erase it, or a later collider at the same address would inherit
    // the number.
    auto [it, fresh] = serials_.try_emplace(&collider, nextSerial_ + 1);
    if (fresh) ++nextSerial_;
    return it->second;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    // Numbered at the announcement and not in Sync, so the order is that of the Add calls. A
    // repeated Add keeps the serial and queues nothing twice.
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
    // Delivered only after the loop, from a separate list, so no iterator into `pairs_` is held
    // while Deliver runs.
    for (const Pair& pair : ended) Deliver(pair, 2);
}

void PhysicsWorld::Changed(Collider& collider) {
    // A collider without an entry is either still pending, and will be read as it is then, or not
    // in the world. The serial is kept, unlike in Remove, so contacts known under it are not ended
    // by a change.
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
        // The body's shape still contains the collider until the next Sync rebuilds it. Entries of
        // other types hold one collider and are deleted at once.
        entry->dirty = true;
        structureDirty_ = true;
    } else {
        DeleteEntry(entry);
    }
}

void PhysicsWorld::Assign(Collider& collider) {
    Rigidbody* owner = nullptr;
    // Starts at the collider's own object and climbs, so the nearest registered body wins. A body
    // without an entry is passed over, which lets colliders find the next one up after
    // Remove(Rigidbody&).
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
        // Does not set `structureDirty_`: Sync calls this before its refresh loop, which picks the
        // flag up in the same pass.
        owner->entry_->dirty = true;
        collider.entry_ = owner->entry_;
        return;
    }
    T type = collider.kind() == Collider::Kind::Character ? T::Character
             : collider.isTrigger()                       ? T::Trigger
                                                          : T::Static;
    PhysicsEntry* entry = NewEntry(type);
    entry->colliders.push_back(&collider);
    // A trigger or character under a body keeps an object of its own but remembers the body, which
    // the pair filter and Remove(Rigidbody&) rely on. For a static entry this is null.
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
    // Overlaps are still detected, but the solver pushes nothing apart.
    if (type == T::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (type == T::Character) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
        entry->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    entry->object->setCollisionFlags(flags);
    collider.entry_ = entry;
    // The pose is set before the object enters the world, so the broadphase first sees it where it
    // belongs.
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
    // Starts as an empty compound and outside the world. The entry is dirty from birth, so the
    // next Sync hands it to RefreshBody. Bullet holds raw pointers to the motion state and shape,
    // hence their place in the entry.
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
        // Pending colliders have no entry and are skipped, since Assign will find this body
        // anyway. One that belongs to a nearer body is queued too, and Assign gives it back to
        // that body.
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
    // Velocities are saved in the component, so adding the body again starts from them.
    body.velocity_ = FromBt(rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(rigid->getAngularVelocity());
    DetachJoints(*entry, true);
    body.entry_ = nullptr;
    // Copied because DeleteEntry frees the entry along with its list.
    auto colliders = entry->colliders;
    for (Collider* c : colliders) c->entry_ = nullptr;
    // Triggers that counted this body as theirs look for another.
    std::vector<Collider*> orphans;
    for (PhysicsEntry* e : live_) {
        // Collected first, since Detach deletes entries and would change `live_` under the loop.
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

// ---- Sync and step ----

void PhysicsWorld::Sync() {
    if (structureDirty_) {
        // Cleared before the work, so a change announced during it is kept for the next Sync.
        structureDirty_ = false;
        auto pending = std::move(pending_);
        pending_.clear();
        // The order matters: assigning colliders marks their bodies dirty, the refresh then sees
        // the full collider lists, and joints are made last, on refreshed bodies.
        for (Collider* c : pending) {
            if (!c->entry_) Assign(*c);
        }
        // Walks a copy, so a change to `live_` during a refresh cannot invalidate the loop.
        for (PhysicsEntry* e : std::vector<PhysicsEntry*>(live_)) {
            if (e->type == PhysicsEntry::Type::Body && e->dirty) RefreshBody(*e);
        }
        for (auto& j : joints_) {
            if (!j->constraint) MakeJoint(*j);
        }
        seenVersion_ = 0;
    }
    // With no transform or layer changed since the last pass there is nothing to follow, which
    // keeps repeated queries in one frame cheap.
    if (seenVersion_ == Transform::anyVersion() && seenLayers_ == Object::anyLayerChange()) return;
    for (PhysicsEntry* e : live_) Follow(*e, false);
    seenVersion_ = Transform::anyVersion();
    seenLayers_ = Object::anyLayerChange();
}

void PhysicsWorld::Step(float dt) {
    Sync();
    // A zero step still syncs, but raises no events.
    if (dt <= 0) return;
    // Zero substeps makes Bullet advance once by exactly `dt`, with no time carried over: 0.02
    // gives one step of 0.02.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    // Forces a second pass, so objects that follow a transform catch up with the step's results
    // before events are raised.
    seenVersion_ = 0;
    Sync();
    RaiseEvents();
}

}  // namespace fv

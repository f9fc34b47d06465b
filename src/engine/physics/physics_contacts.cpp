// Contact and trigger events: after each step the touching pairs are compared with the last
// step's, and enter, stay and exit are told to every component on both sides.
#include "engine/physics/physics_world.h"

#include "engine/base/failures.h"
#include "engine/scene/object.h"

namespace fv {

// Turns Bullet's contact manifolds into a map of touching collider pairs, compares it with the map
// kept in pairs_ from the last step, and has Deliver call the components on both sides. A pair's
// key is its two collider serials, smaller first, so it stays the same whichever body Bullet lists
// first. The new map is in place before the first callback runs, so callbacks that end pairs
// change pairs_ and not the old map being compared.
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
            // Bullet also keeps points that are still apart. A gap of 0.02 does not count as
            // touching; a penetration, which is negative, does.
            if (point.getDistance() > 0.01f) continue;
            Collider* ca = PhysicsWorld::ColliderOf(m->getBody0(), point.m_index0);
            Collider* cb = PhysicsWorld::ColliderOf(m->getBody1(), point.m_index1);
            if (!ca || !cb || ca == cb) continue;
            uint64_t sa = SerialOf(*ca), sb = SerialOf(*cb);
            // With serials 7 and 3 the key is {3, 7} and cb becomes side a.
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
                // The stored normal points towards side a, hence the negation when the sides were
                // swapped.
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
        // A copy, since a callback may erase the entry while it is being delivered.
        Pair pair = it->second;
        auto old = before.find(key);
        Deliver(pair, old != before.end() && old->second.a && old->second.b ? 1 : 0);
    }
}

// phase: 0 enter, 1 stay, 2 exit.
void PhysicsWorld::Deliver(const Pair& pair, int phase) {
    // Solid pairs have no stay event.
    if (!pair.trigger && phase == 1) return;
    auto receivers = [](const Ref<Collider>& c) {
        std::vector<Ref<Component>> out;
        if (!c) return out;
        Object& own = c->gameObject();
        if (own.destroying() || !own.activeInHierarchy()) return out;
        // The list is complete before any callback runs and holds Refs, so a component destroyed
        // by an earlier callback is skipped by the null test. Disabled components are included.
        for (auto& comp : own.GetAll<Component>()) out.push_back(comp);
        // The body's object is added only when it differs from the collider's, or its components
        // would be told twice.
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
                // An earlier receiver may have destroyed the other collider, which is passed by
                // reference.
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
        // The other side's velocity as seen from this one; a side without a body counts as still.
        // Falling at (0,-3,0) onto static ground gives (0,3,0).
        collision.relativeVelocity = theirs - mine;
        if (phase == 0) {
            for (const ContactPoint& p : pair.contacts) {
                // Side b gets the normal reversed, so that each side sees it pointing towards its
                // own collider.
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
    // Side b's receivers are gathered after side a's callbacks have run, so a callback that
    // deactivates b's object also silences it.
    send(pair.a, pair.b, true);
    send(pair.b, pair.a, false);
}

}  // namespace fv

/*
 * Plays effects from rings of reusable child objects, one ring per effect name. Play and
 * PlayAttached differ only in the placing function they hand to PlayWith, which finds the rings
 * through RingOf, takes a system from each with Take, places it and starts it. The rings hold Ref
 * handles, tested before use because a system can be destroyed along with the parent it was
 * attached to.
 */
#include "engine/particles/particle_pool.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"

namespace fv {

// The pointer stays good while more rings are added, since unordered_map does not move its
// elements; PlayWith relies on this when it gathers several. An unknown name is remembered only to
// log it once, so an effect loaded later is still found.
ParticlePool::Ring* ParticlePool::RingOf(std::string_view name) {
    std::string key(name);
    auto it = rings_.find(key);
    if (it != rings_.end()) return &it->second;
    EffectPtr effect = ParticleEffects::Find(name);
    if (!effect) {
        if (std::find(unknown_.begin(), unknown_.end(), key) == unknown_.end()) {
            unknown_.push_back(key);
            log::Warn("[ParticlePool] no effect \"{}\"", name);
        }
        return nullptr;
    }
    Ring& ring = rings_[key];
    ring.effect = effect;
    for (int i = 0; i < effect->pool; ++i) {
        auto object = Object::Create(key, &transform());
        ring.systems.emplace_back(&object->AddWith<ParticleSystem>([&](ParticleSystem& s) { s.effect = effect; }));
    }
    return &ring;
}

void ParticlePool::Warm(std::string_view name) {
    if (Ring* ring = RingOf(name)) {
        // Goes one level deep, the same set of rings that PlayWith uses.
        for (const std::string& other : ring->effect->with) RingOf(other);
    }
}

Ref<ParticleSystem> ParticlePool::Take(Ring& ring) {
    std::erase_if(ring.systems, [](const Ref<ParticleSystem>& s) { return !s; });
    if (ring.systems.empty()) return {};
    // Covers both the normal wrap and a ring that has shrunk: with `next` at 3 and only two
    // systems left, it starts again at 0.
    if (ring.next >= ring.systems.size()) ring.next = 0;
    Ref<ParticleSystem> system = ring.systems[ring.next++];
    // Without the stop, Play() would return at once on a system still playing, and its old
    // particles would stay.
    system->Stop(true);
    // Brings back a system that an earlier PlayAttached left under another parent.
    if (system->transform().parent().Get() != &transform()) system->transform().SetParent(&transform(), false);
    return system;
}

template <typename Place>
Ref<ParticleSystem> ParticlePool::PlayWith(std::string_view name, Place&& place) {
    Ring* ring = RingOf(name);
    if (!ring) return {};
    Ref<ParticleSystem> played;
    // Only the companions named here play: theirs do not, so no list of them can go round in a circle.
    std::vector<Ring*> rings{ring};
    for (const std::string& other : ring->effect->with) rings.push_back(RingOf(other));
    for (Ring* r : rings) {
        Ref<ParticleSystem> system = r ? Take(*r) : Ref<ParticleSystem>();
        if (!system) continue;
        // Placing comes before Play so that emission starts from the new pose.
        place(system->transform());
        system->Play();
        // Only the system of the named effect is returned. If its ring has run empty, the
        // companions still play and the handle is absent.
        if (r == ring) played = system;
    }
    return played;
}

Ref<ParticleSystem> ParticlePool::Play(std::string_view name, Vec3 position, Vec3 direction) {
    Quat rotation = LookRotation(direction, axis::up);
    return PlayWith(name, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

Ref<ParticleSystem> ParticlePool::PlayAttached(std::string_view name, Transform& parent, Vec3 localPosition) {
    return PlayWith(name, [&](Transform& t) {
        t.SetParent(&parent, false);
        t.SetLocalPose(localPosition, Quat(1, 0, 0, 0));
    });
}

int ParticlePool::SystemCount() const {
    int count = 0;
    for (auto& [name, ring] : rings_) {
        // Handles of destroyed systems stay in a ring until its next Take, so they are left out
        // here.
        for (auto& s : ring.systems) count += s ? 1 : 0;
    }
    return count;
}

}  // namespace fv

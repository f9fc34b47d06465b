#include "engine/particles/particle_pool.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"

namespace fv {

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
        for (const std::string& other : ring->effect->with) RingOf(other);
    }
}

Ref<ParticleSystem> ParticlePool::PlayOne(Ring& ring, Vec3 position, Quat rotation) {
    // A system whose object was taken away is skipped; the ring shrinks rather than failing.
    std::erase_if(ring.systems, [](const Ref<ParticleSystem>& s) { return !s; });
    if (ring.systems.empty()) return {};
    if (ring.next >= ring.systems.size()) ring.next = 0;
    Ref<ParticleSystem> system = ring.systems[ring.next++];
    system->transform().SetPositionAndRotation(position, rotation);
    system->Stop(true);
    system->Play();
    return system;
}

Ref<ParticleSystem> ParticlePool::Play(std::string_view name, Vec3 position, Vec3 direction) {
    Ring* ring = RingOf(name);
    if (!ring) return {};
    Quat rotation = LookRotation(direction, axis::up);
    Ref<ParticleSystem> played = PlayOne(*ring, position, rotation);
    // Only the companions named here play: theirs do not, so no list of them can go round in a circle.
    for (const std::string& other : ring->effect->with) {
        if (Ring* companion = RingOf(other)) PlayOne(*companion, position, rotation);
    }
    return played;
}

int ParticlePool::SystemCount() const {
    int count = 0;
    for (auto& [name, ring] : rings_) count += static_cast<int>(ring.systems.size());
    return count;
}

}  // namespace fv

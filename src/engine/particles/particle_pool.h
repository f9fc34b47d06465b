#pragma once
// ParticlePool: plays named effects at a place without creating objects as it goes. For each effect
// it keeps a ring of `pool` systems (from the effect's description), made the first time the effect
// is wanted (or at Warm) as children of the pool's object; each play takes the next system of the
// ring, so when the ring wraps the oldest effect is cut short and starts again in its new place.
#include "engine/particles/particle_system.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fv {

class ParticlePool : public Component {
public:
    /// Plays `name` at `position` with its emitter's forward along `direction` (and the world's up
    /// as up), together with the effects it names in `with`. Returns the system that plays it, or
    /// an absent handle when there is no such effect (logged once per name).
    Ref<ParticleSystem> Play(std::string_view name, Vec3 position, Vec3 direction = axis::up);
    /// Plays `name` riding on `parent` (a muzzle, a hand), at `localPosition` facing the parent's
    /// forward, until the system is next taken from the ring. Should the parent be destroyed
    /// meanwhile, the system goes with it and the ring carries on one short.
    Ref<ParticleSystem> PlayAttached(std::string_view name, Transform& parent, Vec3 localPosition = Vec3(0));
    /// Makes the systems of an effect now, so that its first play creates nothing.
    void Warm(std::string_view name);
    int SystemCount() const;

private:
    struct Ring {
        EffectPtr effect;
        std::vector<Ref<ParticleSystem>> systems;
        size_t next = 0;
    };
    Ring* RingOf(std::string_view name);
    Ref<ParticleSystem> Take(Ring& ring);
    /// Plays `name` and the companions it names, each placed by `place` first; returns its own.
    template <typename Place>
    Ref<ParticleSystem> PlayWith(std::string_view name, Place&& place);

    std::unordered_map<std::string, Ring> rings_;
    std::vector<std::string> unknown_;
};

}  // namespace fv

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
    Ref<ParticleSystem> PlayOne(Ring& ring, Vec3 position, Quat rotation);

    std::unordered_map<std::string, Ring> rings_;
    std::vector<std::string> unknown_;
};

}  // namespace fv

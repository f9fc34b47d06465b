#pragma once
// ParticleSystem: emits, moves and ages the particles of one effect. It owns a fixed store of
// `maxParticles`, allocated once, so emitting never allocates. Systems advance at the start of the
// engine's draw step (after LateUpdate, so that they leave from where their emitter ended the
// frame); the renderer then collects the live particles of every visible system as plain data.
#include "engine/particles/effect.h"
#include "engine/scene/component.h"

#include <vector>

namespace fv {

class ParticleSystem : public Component {
public:
    // Fields, set before Awake.
    EffectPtr effect;
    bool playOnAwake = false;
    float simulationSpeed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts emitting from the beginning of a cycle; a system already playing carries on.
    void Play();
    /// Stops emitting; the particles alive live out their time unless `clear`.
    void Stop(bool clear = false);
    /// Removes every particle at once.
    void Clear();
    /// Emits `count` particles now, whether playing or not, as far as room allows.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    /// Playing, or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Changes the effect; the particles alive are cleared.
    void SetEffect(EffectPtr effect);

    /// Advances by `deltaTime`; the draw step calls it for every enabled system.
    void Simulate(float deltaTime);
    /// Adds this system's live particles to `out` as one batch.
    void Collect(ParticleDrawList& out) const;

    static void StepAll();
    /// Every enabled system with live particles that `sees` (null: all).
    static void CollectAll(ParticleDrawList& out, const SphereVisible& sees = {});

private:
    struct Particle {
        Vec3 position;  // world space, or the emitter's space when simulating locally
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        Color color;
    };
    void Spawn(const Mat4& toWorld, Quat rotation);

    std::vector<Particle> particles_;
    float time_ = 0;  // into the current cycle
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    Vec3 boundsCentre_{0};
    float boundsRadius_ = 0;
};

}  // namespace fv

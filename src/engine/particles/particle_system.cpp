/*
 * Simulates particles and turns them into quads for the renderer. StepAll, hooked early into the
 * draw step, runs Simulate on the enabled systems, which emits, ages and moves particles and
 * leaves a bounding sphere; CollectAll then skips systems whose sphere is unseen and appends the
 * rest, so it belongs after StepAll in a frame. Positions and velocities are kept in world space
 * or in the emitter's own space, as the effect's worldSpace says, and Spawn, Simulate and Collect
 * must agree on that.
 */
#include "engine/particles/particle_system.h"

#include "engine/base/failures.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace fv {
namespace {

constexpr float kGravity = 9.81f;

std::vector<Ref<ParticleSystem>>& Enabled() {
    static std::vector<Ref<ParticleSystem>> systems;
    return systems;
}

// Choosing the height z evenly spreads directions evenly over the sphere, since slices of equal
// height have equal area. The circle at that height has radius r: z = 0.6 gives 0.8. The max keeps
// rounding from giving a negative root.
Vec3 RandomDirection() {
    float z = Random::Range(-1.0f, 1.0f);
    float a = Random::Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void ParticleSystem::Awake() {
    // Has to precede Play(), because SetEffect clears playing_. It also reserves the particle
    // storage.
    SetEffect(effect);
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Enabled().emplace_back(this);
    // At the start of the draw step, so that a renderer's hook of the same step sees them moved.
    Engine::Current().AddHook(Step::Draw, "particles", &ParticleSystem::StepAll, -1000);
}

void ParticleSystem::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<ParticleSystem>& s) { return !s || s.Get() == this; });
}

void ParticleSystem::SetEffect(EffectPtr e) {
    effect = std::move(e);
    particles_.clear();
    // Spawn stops at the same maximum, so the vector need not grow during play.
    if (effect) particles_.reserve(effect->maxParticles);
    playing_ = false;
}

void ParticleSystem::Play() {
    // A system still playing is not restarted; call Stop first. Particles left from an earlier run
    // live on beside the new ones.
    if (!effect || playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    // Without `clear` only emission ends: Simulate goes on moving the living particles until they
    // die.
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Works whether or not the system is playing, but still within maxParticles.
void ParticleSystem::Emit(int count) {
    if (!effect) return;
    const Mat4& toWorld = transform().localToWorld();
    Quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) Spawn(toWorld, rotation);
}

void ParticleSystem::Spawn(const Mat4& toWorld, Quat rotation) {
    const ParticleEffect& e = *effect;
    // A particle over the limit is dropped, not postponed: Simulate counts it as emitted, so no
    // backlog bursts out when room appears.
    if (static_cast<int>(particles_.size()) >= e.maxParticles) return;
    Vec3 at{0};
    Vec3 direction = axis::forward;
    switch (e.shape) {
        case ParticleEffect::Shape::Point: direction = RandomDirection(); break;
        case ParticleEffect::Shape::Sphere:
            direction = RandomDirection();
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // random 0.125 lands at half the radius, which encloses an eighth of the volume.
            at = direction * (e.radius * std::cbrt(Random::Value()));
            break;
        case ParticleEffect::Shape::Cone: {
            // Uniform over the cap of directions within the half-angle, leaving from the base disc.
            float cosMax = std::cos(e.angle * kDegToRad);
            // For the default 25 degrees cosMax is about 0.906, so z lies between that and 1.
            float z = Random::Range(cosMax, 1.0f);
            float a = Random::Range(0.0f, 6.2831853f);
            float r = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {r * std::cos(a), r * std::sin(a), z};
            // The square root spreads points evenly over the disc. Sharing the angle `a` with the
            // direction makes particles fan outwards from the axis.
            float d = e.radius * std::sqrt(Random::Value());
            at = {d * std::cos(a), d * std::sin(a), 0};
            break;
        }
        case ParticleEffect::Shape::Box:
            // Centred on the emitter, half the box to each side; the direction stays forward.
            at = {Random::Range(-0.5f, 0.5f) * e.box.x, Random::Range(-0.5f, 0.5f) * e.box.y,
                  Random::Range(-0.5f, 0.5f) * e.box.z};
            break;
    }
    Particle p;
    float speed = e.speed.Pick();
    if (e.worldSpace) {
        // The position takes the emitter's full transform, scale included, but the velocity only
        // its rotation, so scaling an emitter does not change the speed.
        p.position = Vec3(toWorld * Vec4(at, 1));
        p.velocity = rotation * direction * speed;
    } else {
        p.position = at;
        p.velocity = direction * speed;
    }
    p.age = 0;
    p.lifetime = e.lifetime.Pick();
    p.size = e.size.Pick();
    p.rotation = e.rotation.Pick();
    p.spin = e.spin.Pick();
    // One random number serves all channels, so the result lies on the blend between the two
    // colours.
    p.color = e.colorA == e.colorB ? e.colorA : Lerp(e.colorA, e.colorB, Random::Value());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (!effect) return;
    const ParticleEffect& e = *effect;
    // Scales emission, ageing and movement alike.
    dt *= simulationSpeed;

    if (playing_) {
        const Mat4& toWorld = transform().localToWorld();
        Quat rotation = transform().rotation();
        float end = time_ + dt;
        // Bursts and steady emission of this step, cycle by cycle.
        while (playing_) {
            // A long step is split at cycle ends. With duration 1, time_ 0.9 and dt 0.3, `end` is
            // 1.2: the first pass covers 0.9 to 1.0, then a looping effect runs from 0 to 0.2.
            float cycleEnd = std::min(end, e.duration);
            while (nextBurst_ < e.bursts.size() && e.bursts[nextBurst_].time <= cycleEnd) {
                for (int i = 0; i < e.bursts[nextBurst_].count; ++i) Spawn(toWorld, rotation);
                ++nextBurst_;
            }
            // Carries the fraction of a particle between steps. At 30 per second and 0.016 s, each
            // step adds 0.48: the third reaches 1.44, spawns one and keeps 0.44.
            emitDebt_ += e.rate * (cycleEnd - time_);
            while (emitDebt_ >= 1) {
                Spawn(toWorld, rotation);
                emitDebt_ -= 1;
            }
            if (end < e.duration) {
                time_ = end;
                break;
            }
            if (!e.loop) {
                playing_ = false;
                break;
            }
            end -= e.duration;
            time_ = 0;
            nextBurst_ = 0;
            // A step ending exactly on the cycle end leaves bursts at time 0 to the next step.
            if (end <= 0) break;
        }
    }

    Vec3 gravity{0, -kGravity * e.gravity, 0};
    Vec3 drift = e.drift;
    // Gravity and drift are given in world axes but these particles move in the emitter's, so both
    // are turned anew each step in case it has rotated.
    if (!e.worldSpace) {
        gravity = transform().InverseTransformDirection(gravity);
        drift = transform().InverseTransformDirection(drift);
    }
    // Stops at zero so that strong drag cannot reverse the motion: drag 5 with dt 0.25 would give
    // -0.25.
    float keep = std::max(0.0f, 1 - e.drag * dt);
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so the moved one is still
            // stepped. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        // Drift is added to the movement only, never to the stored velocity, so drag does not wear
        // it down.
        p.position += (p.velocity + drift) * dt;
        p.rotation += p.spin * dt;
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        ++i;
    }
    if (particles_.empty()) {
        boundsCentre_ = transform().position();
        boundsRadius_ = 0;
        return;
    }
    float largest = e.size.max * 2;
    // The curve is linear between its keys, so it never exceeds the largest of them and checking
    // the keys is enough.
    for (auto& [t, v] : e.sizeOverLife.keys) largest = std::max(largest, e.size.max * v);
    Vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal reaches the corners of the box of positions: an extent of (6, 8, 0) gives
    // 5. `largest` adds room for the quads' own size.
    float radius = glm::length(hi - lo) * 0.5f + largest;
    if (!e.worldSpace) {
        const Transform& t = transform();
        centre = t.TransformPoint(centre);
        Vec3 s = t.lossyScale();
        // A sphere cannot stretch unevenly, so the largest axis scale is taken to enclose
        // everything.
        radius *= std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    }
    boundsCentre_ = centre;
    boundsRadius_ = radius;
}

void ParticleSystem::Collect(ParticleDrawList& out) const {
    if (!effect || particles_.empty()) return;
    const ParticleEffect& e = *effect;
    // `first` is the list's length before this system adds its quads. The loop adds exactly one
    // per particle, so the count is known already.
    ParticleBatch batch{e.texture, e.blend, e.stretch, gameObject().layer(), out.quads.size(), particles_.size()};
    const Transform& t = transform();
    for (const Particle& p : particles_) {
        // Stays below 1, as Simulate has removed particles that reached their lifetime.
        float life = p.age / p.lifetime;
        Color tint = e.colorOverLife.At(life);
        ParticleQuad q;
        q.position = e.worldSpace ? p.position : t.TransformPoint(p.position);
        q.velocity = e.worldSpace ? p.velocity : t.TransformDirection(p.velocity);
        q.size = p.size * e.sizeOverLife.At(life);
        q.rotation = p.rotation;
        q.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        out.quads.push_back(q);
    }
    out.batches.push_back(std::move(batch));
}

void ParticleSystem::StepAll() {
    // Walks a copy, since a system enabled or disabled during the loop would change the list
    // itself.
    auto systems = Enabled();
    float dt = Time::deltaTime();
    for (auto& s : systems) {
        if (!s || !s->isActiveAndEnabled()) continue;
        Guard("ParticleSystem", [&] { s->Simulate(dt); });
    }
    std::erase_if(Enabled(), [](const Ref<ParticleSystem>& s) { return !s; });
}

void ParticleSystem::CollectAll(ParticleDrawList& out, const SphereVisible& sees) {
    for (auto& s : Enabled()) {
        if (!s || !s->isActiveAndEnabled() || s->particles_.empty()) continue;
        // An empty `sees` lets everything through. The sphere tested is the one left by the last
        // Simulate.
        if (sees && !sees(s->boundsCentre_, s->boundsRadius_)) continue;
        s->Collect(out);
    }
}

}  // namespace fv

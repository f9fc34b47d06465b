/*
 * Plays two families of particle effects. Impacts in the world take the next system from a pool
 * per surface, reusing the oldest when the pool has gone round. Reward effects are single systems
 * standing far below the arena, drawn over the UI by a camera of their own. Replay switches that
 * camera on and Update switches it off once none of them is alive. Furnish builds all of it and
 * must run before anything is played.
 */
#include "game/match/effects/particle_manager.h"

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"

namespace fv {

namespace {

// Below every arena, out of reach of the world's cameras.
constexpr Vec3 kScreenEffectsAt{0, -3000, 0};
// How far in front of their camera the reward effects play; their sizes are in metres.
constexpr float kScreenDistance = 4;

// The pool must not be empty, which the callers check. The counter wraps before use: with three
// entries, a counter of 3 goes back to entry 0. A missing entry is skipped but still counted, so
// the next call moves on.
void PlayAt(std::vector<Ref<ParticleSystem>>& pool, int& counter, Vec3 point, Vec3 direction) {
    if (counter >= static_cast<int>(pool.size())) counter = 0;
    const Ref<ParticleSystem>& entry = pool[static_cast<size_t>(counter)];
    if (entry) {
        entry->transform().SetPosition(point);
        // A direction of almost no length can't be looked along; the entry then keeps its earlier
        // rotation.
        if (glm::length(direction) > 1e-5f) entry->transform().LookAt(point + direction, Vec3(0, 1, 0));
        // The entry may still be playing an earlier hit, so it is stopped before it starts over at
        // the new point.
        entry->Stop(true);
        entry->Play();
    }
    ++counter;
}

}  // namespace

void ParticleManager::Update() {
    if (!particleCamera) return;
    bool showing = false;
    for (const Ref<ParticleSystem>& s : {cash, confetti, killCashParticle, recoveryParticle, levelUpParticle})
        showing = showing || (s && s->isActiveAndEnabled() && s->isAlive());
    // Set only on a change, not every frame.
    if (particleCamera->enabled() != showing) particleCamera->SetEnabled(showing);
}

// The holder is activated before its system plays. Turning the camera on here shows the effect
// without waiting for the next Update.
void ParticleManager::Replay(const Ref<Object>& holder, const Ref<ParticleSystem>& system) {
    if (holder) holder->SetActive(true);
    if (!system) return;
    system->Stop(true);
    system->Play();
    if (particleCamera) particleCamera->SetEnabled(true);
}

// Only moves the effect; playing it is a separate call, and it stays at this place until moved
// again.
void ParticleManager::PlaceOnScreen(const Ref<ParticleSystem>& effect, Vec2 pixel) {
    if (!effect || !particleCamera) return;
    const Camera& camera = *particleCamera;
    // The pixel's y is counted from the opposite edge to the camera's: on a view 1080 high, 100
    // becomes 980.
    Ray ray = camera.ScreenPointToRay({pixel.x, camera.PixelSize().y - pixel.y});
    float along = glm::dot(ray.direction, camera.transform().forward());
    // A ray square to the view or pointing behind it never reaches the effects' plane, and
    // dividing by its tiny share would throw the effect far away.
    if (along < 1e-3f) return;
    // Dividing by the forward share keeps the depth equal across the screen: at a share of 0.8 the
    // ray is followed for 5 m, which is 4 m forward.
    effect->transform().SetPosition(ray.origin + ray.direction * (kScreenDistance / along));
}

void ParticleManager::BloodParticle(Vec3 point, Vec3 rotation) {
    if (!bloodParticles.empty()) PlayAt(bloodParticles, bloodCounter, point, rotation);
}
void ParticleManager::ConcreteParticle(Vec3 point, Vec3 rotation) {
    if (!concreteParticles.empty()) PlayAt(concreteParticles, concreteCounter, point, rotation);
}
void ParticleManager::MetalParticle(Vec3 point, Vec3 normal) {
    if (!metalParticles.empty()) PlayAt(metalParticles, metalCounter, point, normal);
}
void ParticleManager::WoodParticle(Vec3 point, Vec3 normal) {
    if (!woodParticles.empty()) PlayAt(woodParticles, woodCounter, point, normal);
}

void ParticleManager::Cash() {
    Replay(cashGO, cash);
}
void ParticleManager::PlayConfetti() {
    Replay(confettiGO, confetti);
}
void ParticleManager::PlayKillCashParticles() {
    Replay(killCashGO, killCashParticle);
}
void ParticleManager::PlayRecoveryParticles() {
    Replay(recoveryGO, recoveryParticle);
}
void ParticleManager::PlayLevelUpParticles() {
    // This effect has no holder to activate, so an empty one is passed.
    Replay({}, levelUpParticle);
}

// Adds the manager to the root and hangs every effect below it. A pool size of 0 leaves the pools
// empty, and the impact calls then do nothing.
ParticleManager& ParticleManager::Furnish(Object& root, int poolSize) {
    auto make = [&](const char* name, const char* effect) {
        auto o = Object::Create(name, &root.transform());
        auto& system = o->AddWith<ParticleSystem>([&](ParticleSystem& s) { s.effect = ParticleEffects::Find(effect); });
        return Ref<ParticleSystem>(&system);
    };
    auto& manager = root.Add<ParticleManager>();
    struct Pool {
        std::vector<Ref<ParticleSystem>>* into;
        const char* name;
        const char* effect;
    };
    for (const Pool& p :
         {Pool{&manager.bloodParticles, "Blood", "blood"}, Pool{&manager.concreteParticles, "Concrete", "impact_dust"},
          Pool{&manager.metalParticles, "Metal", "impact_metal"}, Pool{&manager.woodParticles, "Wood", "impact_wood"}})
        for (int i = 0; i < poolSize; ++i) p.into->push_back(make(p.name, p.effect));
    manager.cash = make("Cash", "cash");
    manager.confetti = make("Confetti", "confetti");
    manager.killCashParticle = make("KillCash", "kill_cash");
    manager.recoveryParticle = make("Recovery", "recovery_glow");
    manager.levelUpParticle = make("LevelUp", "level_up");
    // The reward effects, in front of the camera that draws them over the screens: each rises from
    // where it plays, and is moved over the screen's part that it celebrates.
    auto screen = Object::Create("ScreenEffects", &root.transform());
    // A world position, so the effects stand here wherever the root is.
    screen->transform().SetPosition(kScreenEffectsAt);
    auto eye = Object::Create("ScreenEffectsCamera", &screen->transform());
    manager.particleCamera = Ref<Camera>(&eye->AddWith<Camera>([](Camera& c) {
        c.overUi = true;
        c.depth = -100;  // drawn after the UI whatever its depth; below every view that looks for the top one
        c.clearFlags = ClearFlags::Depth;
        c.cullingMask = layers::Bit(kScreenEffectsLayer);
        c.nearClip = 0.5f;
        // The effects play at 4 m, well inside the range from 0.5 to 12 m.
        c.farClip = kScreenDistance * 3;
        c.drawUi = false;
    }));
    manager.particleCamera->SetEnabled(false);
    for (const Ref<ParticleSystem>& s : {manager.cash, manager.confetti, manager.killCashParticle,
                                         manager.recoveryParticle, manager.levelUpParticle}) {
        Object& o = s->gameObject();
        // The parent comes first, because the local position and rotation below are meant relative
        // to the screen object, where the camera stands.
        o.transform().SetParent(&screen->transform());
        o.transform().SetLocalPosition({0, 0, kScreenDistance});
        o.transform().SetLocalRotation(Euler(-90, 0, 0));  // the cones open upward
        o.SetLayer(kScreenEffectsLayer);
    }
    manager.cashGO = Ref<Object>(&manager.cash->gameObject());
    manager.confettiGO = Ref<Object>(&manager.confetti->gameObject());
    manager.killCashGO = Ref<Object>(&manager.killCashParticle->gameObject());
    manager.recoveryGO = Ref<Object>(&manager.recoveryParticle->gameObject());
    return manager;
}

}  // namespace fv

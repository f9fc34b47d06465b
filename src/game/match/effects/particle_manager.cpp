#include "game/match/effects/particle_manager.h"

#include "engine/particles/particle_system.h"

namespace fv {

namespace {

void PlayAt(std::vector<Ref<ParticleSystem>>& pool, int& counter, Vec3 point, Vec3 direction) {
    if (counter >= static_cast<int>(pool.size())) counter = 0;
    const Ref<ParticleSystem>& entry = pool[static_cast<size_t>(counter)];
    if (entry) {
        entry->transform().SetPosition(point);
        if (glm::length(direction) > 1e-5f) entry->transform().LookAt(point + direction, Vec3(0, 1, 0));
        entry->Stop(true);
        entry->Play();
    }
    ++counter;
}

void Replay(const Ref<Object>& holder, const Ref<ParticleSystem>& system) {
    if (holder) holder->SetActive(true);
    if (!system) return;
    system->Stop(true);
    system->Play();
}

}  // namespace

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
    Replay({}, levelUpParticle);
}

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
    manager.cashGO = Ref<Object>(&manager.cash->gameObject());
    manager.confettiGO = Ref<Object>(&manager.confetti->gameObject());
    manager.killCashGO = Ref<Object>(&manager.killCashParticle->gameObject());
    manager.recoveryGO = Ref<Object>(&manager.recoveryParticle->gameObject());
    return manager;
}

}  // namespace fv

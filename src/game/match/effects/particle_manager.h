#pragma once
// The match scene's one player of particle effects: bullet impacts on flesh, concrete, metal and
// wood from small fixed pools used in turn (so firing creates no objects), and the reward effects
// of the match screens. The reward effects live on a layer of their own, far from the arena, where
// a camera of theirs draws them over the screens; it runs only while one of them shows.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

#include <vector>

namespace fv {

class Camera;
class ParticleSystem;

class ParticleManager : public Component {
public:
    static inline Ref<ParticleManager> Static;

    std::vector<Ref<ParticleSystem>> bloodParticles, concreteParticles, metalParticles, woodParticles;
    int bloodCounter = 0, concreteCounter = 0, metalCounter = 0, woodCounter = 0;
    Ref<Object> cashGO, confettiGO, killCashGO, recoveryGO;
    Ref<ParticleSystem> cash, confetti, killCashParticle, recoveryParticle, levelUpParticle;

    static constexpr int kScreenEffectsLayer = 13;
    Ref<Camera> particleCamera;  // draws the reward effects over the screens

    void Awake() override { Static = Ref<ParticleManager>(this); }
    void Update() override;

    void BloodParticle(Vec3 point, Vec3 rotation);
    void ConcreteParticle(Vec3 point, Vec3 rotation);
    void MetalParticle(Vec3 point, Vec3 normal);
    void WoodParticle(Vec3 point, Vec3 normal);
    void Cash();
    void PlayConfetti();
    void PlayKillCashParticles();
    void PlayRecoveryParticles();
    void PlayLevelUpParticles();
    /// Moves a reward effect over a point of the screen, in pixels from the top left.
    void PlaceOnScreen(const Ref<ParticleSystem>& effect, Vec2 pixel);

    /// Makes the pools and the one-shot effects under `root` from the particle library.
    static ParticleManager& Furnish(Object& root, int poolSize = 4);

private:
    void Replay(const Ref<Object>& holder, const Ref<ParticleSystem>& system);
};

}  // namespace fv

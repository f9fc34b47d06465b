#pragma once
// Brings an enemy or bot back into play: places it, re-attaches its limbs and switches its AI
// back on. A single-player monster is reset here and now; a bot through "RemoteEnemyReset" to
// every client, where only the master moves it and runs its AI. A freshly enabled bot is
// protected for 2.6 s (hit boxes off, the body blinking), and each client tags the bot's hit boxes
// "Dost" or "HitBox" after its own team.
#include "game/ai/enemy_master.h"
#include "game/ai/enemy_parts.h"

#include <vector>

namespace fv {
class Collider;
class ParticleSystem;
}  // namespace fv

namespace fv::RilvexAI {

class Enemy_Reset : public Component, public EnemyParts {
public:
    std::vector<Ref<Collider>> hitBox;
    Ref<Object> characterMesh;
    Ref<Object> spawnEffectGO;
    Ref<ParticleSystem> spawnEffectParticle;

    Ref<Transform> spanwPos;

    void Awake() override;
    void OnEnable() override;

    void CallEnemyReset();
    void EnemyReset(Vec3 pos);
    void RemoteEnemyReset(Vec3 pos);
    void SetColliderTags();
    void RefreshTagsFromTeamID();
    bool spawnProtected() const { return protected_; }

private:
    void ResetHere(Vec3 pos);
    Routine KursunIslemez();
    Routine RemoteSetColliderTags();
    bool protected_ = false;
};

}  // namespace fv::RilvexAI

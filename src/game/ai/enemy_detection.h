#pragma once
// Decides what an enemy fights. At an interval drawn per object it scans around itself and says
// what it found only through the hub: a target to pursue and attack, or that the target is lost.
// A bot takes the closest living soldier or bot of another team within 180 units; a single-player
// monster takes the local soldier. For the first 2 s after an enable a target must be in sight;
// after that a bot keeps to the closest enemy, walls or not, and lets its attack's shot test the
// line. A bot's detection decides on the master client alone.
#include "engine/physics/physics.h"
#include "game/ai/enemy_master.h"

#include <vector>

namespace fv {
class PlayerNetworkInfo;
}

namespace fv::RilvexAI {

class Enemy_Attack;

class Enemy_Detection : public Component {
public:
    Ref<Enemy_Master> enemyMaster;
    Ref<Enemy_Attack> enemyAttack;
    Ref<Transform> myTransform;
    Ref<PlayerNetworkInfo> _playerNetworkInfo;
    Ref<Transform> head;
    int playerLayer = LayerBit(layers::kIgnoreRaycast);
    int sightLayer = kDefaultRaycastLayers | LayerBit(layers::kIgnoreRaycast);
    float checkRate = 0.4f;
    float nextCheck = 0;
    float detecRadius = 180;
    RaycastHit hit;
    bool quickFind = false;
    std::vector<Ref<Transform>> enemies;
    Ref<Transform> nearEnemyTransform;
    Ref<Transform> tMin;
    Ref<Transform> _cachedPlayerTransform;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CarryOutDetection();
    bool CanPotentialTargetBeSeen(const Ref<Transform>& potentialTarget);
    /// The closest of `enemies`, the first of equals; `tMin` when there are none.
    Ref<Transform> GetClosestEnemy();

private:
    void NetworkedScan();
    void SinglePlayerScan();
    Routine QuickFindStart();
    HubListener listen_;
    int window_ = 0;
};

/// The health a candidate has: a bot's or a soldier's; false when it is neither.
bool TargetHealth(const Object& target, int& health);
/// The side of a soldier or bot; false for anything else.
bool SideOf(const Object& o, int& team);

}  // namespace fv::RilvexAI

#pragma once
// A proximity spawner of a level: it wakes when the player comes nearer than `proximity`, releases
// its enemy list wave after wave at random spawn points, and then arms a door or activates the
// next spawner of its chain, and switches itself off. Waves are timed, not gated by kills.
#include "engine/scene/scene.h"
#include "game/ai/monsters/monster_kinds.h"

#include <vector>

namespace fv {

class DoorManager;

namespace RilvexAI {

class SpawnerProximity : public Component {
public:
    std::vector<EnemyType> enemy;
    int numberToSpawn = 0;
    int repeatTime = 1;
    int originrepeatTime = 0;
    float proximity = 12;
    float minDelay = 0.5f, maxDelay = 1.5f;
    std::vector<Ref<Transform>> spawnPoints;
    float nextActiveDelay = 3;
    bool isDoor = false;
    Ref<DoorManager> doorScript;
    Ref<Object> nextToActive;
    Ref<Transform> playerTransform;
    Ref<Transform> myTransform;

    void OnEnable() override;
    void OnDisable() override;
    /// Its waves have begun and its chain link is not done.
    bool spawning() const { return spawning_; }

private:
    bool spawning_ = false;
    Routine PlayerBul();
    Routine CheckDistance();
    Routine SpawnObjects();
};

}  // namespace RilvexAI

/// The chains of a level scene: `spawners[c]` starts the chain of checkpoint c.
class MonsterSpawnerManager : public Component {
public:
    static inline Ref<MonsterSpawnerManager> instance;

    std::vector<Ref<Object>> spawners;
    std::vector<Ref<Object>> allSpawners;
    std::vector<Ref<DoorManager>> doors;

    void Awake() override { instance = Ref<MonsterSpawnerManager>(this); }

    /// Every spawner off, every door closed, then the chain of `spawnerID` on.
    void ActivateSpawner(int spawnerID);
    void DeacticeAllSpawners();

private:
    void CloseDoors();
};

}  // namespace fv

#pragma once
// The monsters of a level scene, one pool of ready, inactive instances per kind. Spawning takes
// the first inactive one; an exhausted pool spawns nothing. Nothing is created or destroyed here.
#include "engine/scene/scene.h"
#include "game/ai/monsters/monster_kinds.h"

#include <array>
#include <vector>

namespace fv {

class Enemy_Pooling : public Component {
public:
    static inline Ref<Enemy_Pooling> Instance;

    /// Pool k holds the instances of kind k (the `EnemyType` value).
    std::array<std::vector<Ref<Object>>, kEnemyKinds> pools;

    void Awake() override { Instance = Ref<Enemy_Pooling>(this); }

    /// Starts the spawn of kind `enemyNumber` at `pos`; returns at once.
    void SpawnEnemy(Vec3 pos, int enemyNumber);
    /// Deactivates every instance of every pool.
    void ResetEnemyPooling();
    /// Instances of a kind that are out (active).
    int ActiveCount(int enemyNumber) const;
    int ActiveCount() const;

private:
    Routine SpawnEnemyEnumerator(Vec3 pos, int enemyNumber);
};

}  // namespace fv

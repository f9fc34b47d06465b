/*
 * Brings pooled monsters into the scene and takes them out again by switching them active or
 * inactive. A spawn runs as a routine over several frames: pick, place, activate, then reset. The
 * counts and the mass shutdown work on the same pools.
 */
#include "game/ai/campaign/enemy_pooling.h"

#include "game/ai/enemy_reset.h"

namespace fv {

void Enemy_Pooling::SpawnEnemy(Vec3 pos, int enemyNumber) {
    StartRoutine(SpawnEnemyEnumerator(pos, enemyNumber));
}

Routine Enemy_Pooling::SpawnEnemyEnumerator(Vec3 pos, int enemyNumber) {
    if (enemyNumber < 0 || enemyNumber >= kEnemyKinds) {
        co_await NextFrame{};
        co_return;
    }
    Ref<Object> chosen;
    for (const auto& instance : pools[static_cast<size_t>(enemyNumber)])
        if (instance && !instance->activeInHierarchy()) {
            chosen = instance;
            break;
        }
    if (!chosen) {
        co_await NextFrame{};
        co_return;
    }
    chosen->transform().SetPosition(pos);
    co_await Seconds(0.2f);
    // The instance may have been destroyed during the wait, so the reference is tested again
    // before use.
    if (!chosen) co_return;
    chosen->SetActive(true);
    co_await Seconds(0.1f);
    if (!chosen) co_return;
    // The reset comes 0.1 s after activation and takes the position the instance has by then, not
    // the requested `pos`.
    if (auto reset = chosen->Get<RilvexAI::Enemy_Reset>()) reset->EnemyReset(chosen->transform().position());
    co_await NextFrame{};
}

void Enemy_Pooling::ResetEnemyPooling() {
    for (auto& pool : pools)
        for (auto& instance : pool)
            if (instance) instance->SetActive(false);
}

int Enemy_Pooling::ActiveCount(int enemyNumber) const {
    if (enemyNumber < 0 || enemyNumber >= kEnemyKinds) return 0;
    int n = 0;
    for (const auto& instance : pools[static_cast<size_t>(enemyNumber)])
        if (instance && instance->activeSelf()) ++n;
    return n;
}

int Enemy_Pooling::ActiveCount() const {
    int n = 0;
    for (int k = 0; k < kEnemyKinds; ++k) n += ActiveCount(k);
    return n;
}

}  // namespace fv

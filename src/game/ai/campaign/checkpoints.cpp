/*
 * Settles which checkpoint a scene starts from and what touching another one means. The saved
 * checkpoint key is the source: Start corrects it, and GetLastCheckPoint turns it into the start
 * transform, the goal and the static index, which the trigger handler and the delayed spawner
 * start then read. In level mode a touch can only finish the level; otherwise it offers a save or
 * ends the run.
 */
#include "game/ai/campaign/checkpoints.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/enemy_pooling.h"
#include "game/ai/campaign/spawner_proximity.h"
#include "game/ai/campaign/traps.h"
#include "game/core/save_manager.h"

namespace fv {

void CheckpointManager::Start() {
    singlePlayerLevelMode = SaveManager::GetInt(campaign::keys::kSingleMode, 0) == 1;
    int saved = SaveManager::GetInt(campaign::keys::kCheckpoint, 0);
    bool tutorDone = SaveManager::GetInt(campaign::keys::kTutor, 0) != 0;
    int start = campaign::StartCheckpoint(singlePlayerLevelMode, saved, tutorDone);
    // Written back before GetLastCheckPoint, which reads the key again and would otherwise use the
    // uncorrected value.
    if (start != saved) SaveManager::SetInt(campaign::keys::kCheckpoint, start);
    GetLastCheckPoint();
}

void CheckpointManager::GetLastCheckPoint() {
    currentGoalCheckpoint = {};
    int id = SaveManager::GetInt(campaign::keys::kCheckpoint, 0);
    // An id beyond the list starts at the first checkpoint; the key keeps its value.
    if (id < 0 || id >= static_cast<int>(checkpoints.size())) id = 0;
    savedCheckPointID = id;
    if (checkpoints.empty() || !checkpoints[static_cast<size_t>(id)]) {
        lastCheckPoint = {};
        return;
    }
    lastCheckPoint = checkpoints[static_cast<size_t>(id)];
    // With its trigger off, the starting checkpoint does not report a touch by the player who
    // spawns on it.
    if (auto trigger = lastCheckPoint->gameObject().Get<Collider>()) trigger->SetEnabled(false);
    if (lastCheckPoint->childCount() > 0) Object::Destroy(Ref<Object>(&lastCheckPoint->GetChild(0).gameObject()));
    // Start 0 gives goal 1. Start 2 of three checkpoints has no successor, so the goal stays empty
    // and the scene's end point finishes the level instead.
    if (singlePlayerLevelMode && id + 1 < static_cast<int>(checkpoints.size()))
        currentGoalCheckpoint = checkpoints[static_cast<size_t>(id) + 1];
}

void CheckpointManager::ApplyNewCheckPoint(int comingCheckpointID) {
    SaveManager::SetInt(campaign::keys::kCheckpoint, comingCheckpointID);
    GetLastCheckPoint();
}

void CheckpointManager::Reset() {
    StartRoutine(ResetWithDelay(), "ResetWithDelay");
}

void CheckpointManager::StartCheckpoints() {
    StartRoutine(StartWithDelay(), "StartWithDelay");
}

Routine CheckpointManager::ResetWithDelay() {
    co_await Seconds(0.5f);
    if (Enemy_Pooling::Instance) Enemy_Pooling::Instance->ResetEnemyPooling();
    if (MonsterSpawnerManager::instance) MonsterSpawnerManager::instance->DeacticeAllSpawners();
}

Routine CheckpointManager::StartWithDelay() {
    co_await Seconds(0.5f);
    // The index is read after the wait, so a checkpoint applied during the half second is the one
    // whose chain starts.
    if (MonsterSpawnerManager::instance) MonsterSpawnerManager::instance->ActivateSpawner(savedCheckPointID);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    auto manager = CheckpointManager::Instance;
    if (manager && manager->singlePlayerLevelMode) {
        bool goal = manager->currentGoalCheckpoint && manager->currentGoalCheckpoint.Get() == &transform();
        bool sceneEnd = endGamePoint && CheckpointManager::savedCheckPointID == campaign::LEVELS_PER_SCENE - 1;
        if (!goal && !sceneEnd) return;
        // The goal finishes the level once: walking into it again does nothing.
        if (auto trigger = Get<Collider>()) trigger->SetEnabled(false);
        if (SingleplayerFinish) SingleplayerFinish();
        return;
    }
    if (!endGamePoint) {
        if (CheckpointAnswer) CheckpointAnswer(checkpointID);
        return;
    }
    // Outside level mode the end point saves its own id without asking, then finishes.
    SaveManager::SetInt(campaign::keys::kCheckpoint, checkpointID);
    if (SingleplayerFinish) SingleplayerFinish();
}

}  // namespace fv

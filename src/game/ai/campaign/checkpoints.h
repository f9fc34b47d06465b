#pragma once
// The ordered checkpoints of a level scene. A campaign level starts at one checkpoint and ends at
// the next; the player spawns and respawns at the starting one, whose spawner chain is started
// again on every spawn. Outside level mode a checkpoint offers to save progress there.
#include "engine/scene/scene.h"

#include <functional>
#include <vector>

namespace fv {

class CheckpointManager : public Component {
public:
    static inline Ref<CheckpointManager> Instance;
    static inline int savedCheckPointID = 0;

    std::vector<Ref<Transform>> checkpoints;
    Ref<Transform> lastCheckPoint;
    Ref<Transform> currentGoalCheckpoint;
    bool singlePlayerLevelMode = false;

    void Awake() override { Instance = Ref<CheckpointManager>(this); }
    void Start() override;

    void ApplyNewCheckPoint(int comingCheckpointID);
    /// 0.5 s later: every pooled enemy and every spawner off.
    void Reset();
    /// 0.5 s later: the spawner chain of the saved checkpoint starts.
    void StartCheckpoints();
    void GetLastCheckPoint();

private:
    Routine ResetWithDelay();
    Routine StartWithDelay();
};

class Checkpoint : public Component {
public:
    int checkpointID = 0;
    bool endGamePoint = false;

    /// The match UI's answers: the level is finished, or the save dialog opens for a checkpoint.
    static inline std::function<void()> SingleplayerFinish;
    static inline std::function<void(int)> CheckpointAnswer;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace fv

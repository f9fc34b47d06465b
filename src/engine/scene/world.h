#pragma once
// The World owns every object of the loaded scenes, the per-frame lists of enabled components, the
// running routines and the delayed calls. Nothing here iterates over all objects each frame: an
// inactive object costs nothing per frame.
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fv {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();  // throws when there is none
    static bool Exists();

    Engine& engine() const { return engine_; }

    Object& CreateObject(std::string name, Transform* parent);
    void Destroy(Object& object, float delay);
    void Destroy(Component& component);
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(Object& object);

    std::vector<Object*> Objects(bool includeInactive) const;
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<Object*>& Roots() const { return roots_; }

    /// While suspended, new and newly activated objects do not wake: a scene or template is built
    /// whole first, then every wake runs, then every enable.
    void SuspendAwakening();
    void ResumeAwakening();

    // Per-frame steps, called by the Engine in frame order.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void RunRoutines(Routine::Wait kind);  // NextFrame-like waits, EndOfFrame or FixedStep
    void RunInvokes();
    void RunDestruction();

    void Broadcast(const std::function<void(Component&)>& call, const char* what);

    // Scene membership.
    int BeginSceneBuild();          // a new scene id, not yet loaded
    void BuildInto(int id);         // while set, new objects go to that scene; 0 ends it
    void FinishSceneBuild(int id);  // unloads the old scene, then the new one wakes
    void UnloadScene(int id);

    // Routines and delayed calls, used through Component.
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(RoutineHandle handle);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    void StopAllOf(Object& object);  // when it is deactivated or destroyed
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;
    void Invoke(Component& owner, std::string name, float delay, float rate);
    void CancelInvoke(Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Called by Object and Component as their state changes.
    void Activated(Component& component);
    void Deactivated(Component& component);
    void Attached(Object& object, Component& component);
    void BecameActive(Object& object);

private:
    friend class Transform;
    struct RunningRoutine;
    struct DelayedCall;
    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };

    void Wake(Object& object);
    void WakeTree(Object& object);
    void EnableTree(Object& object);
    /// Wakes, then enables, the objects held back while a build ran.
    void WakePending();
    void DestroyNow(Object& object);
    /// Keeps `roots_` to the objects without a parent, after one gained or lost its parent.
    void RootChanged(Object& object);
    void Resume(RunningRoutine& routine);
    bool Ready(const RunningRoutine& routine, Routine::Wait kind) const;
    void Compact(std::vector<Component*>& list, int which);

    Engine& engine_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    std::vector<Ref<Component>> pendingStart_;
    int suspended_ = 0;
    std::vector<Ref<Object>> pendingWake_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::unordered_map<uint64_t, RunningRoutine*> routineById_;
    uint64_t nextRoutineId_ = 1;
    std::vector<DelayedCall> invokes_;
    int activeSceneId_ = 1;
    int buildingSceneId_ = 0;
    int nextSceneId_ = 2;
    bool destroyingAll_ = false;
    bool deferCompaction_ = false;
};

}  // namespace fv

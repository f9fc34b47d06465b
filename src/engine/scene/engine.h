#pragma once
// The frame loop. One Engine exists while the game (or a test) runs; it owns the World and the
// clock. A frame runs, in order: network dispatch; physics steps of 0.02 s with their trigger and
// contact callbacks; Update; routines and delayed calls; animation; LateUpdate; drawing;
// end-of-frame routines; destruction. Layers outside the scene (network, physics, animation,
// drawing) plug in as hooks on their step.
#include "engine/base/clock.h"
#include "engine/scene/world.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fv {

enum class Step { Network, BeforePhysics, Physics, AfterPhysics, Input, Animation, Draw, EndOfFrame, Count };

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<RealClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // throws when there is none
    static bool Exists();

    World& world() { return *world_; }
    Clock& clock() { return *clock_; }

    /// Runs one frame.
    void Frame();
    /// Runs frames until Quit, calling `afterFrame` (if any) after each.
    void Run(const std::function<void()>& afterFrame = {});
    /// Runs frames until `seconds` of clock time have passed or the game quits.
    void RunFor(double seconds);

    /// A hook runs at its step every frame (Physics: once per physics step) until its owner is gone.
    /// Hooks of one step run in the order of their priority, lowest first.
    void AddHook(Step step, std::string name, std::function<void()> hook, int priority = 0);
    void RemoveHook(Step step, const std::string& name);

    /// Per-engine state of a layer that lives beside the scene (the physics world, the nav mesh),
    /// made from this Engine on first use. Layers are destroyed after the World, so components can
    /// still reach theirs from OnDisable and OnDestroy.
    template <typename T>
    T& Layer() {
        auto& slot = layers_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }
    template <typename T>
    T* FindLayer() const {
        auto it = layers_.find(std::type_index(typeid(T)));
        return it == layers_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Application state.
    void Quit();
    bool quitting() const { return quitRequested_; }
    void SetPaused(bool paused);  // OnApplicationPause to every awake component
    void SetFocus(bool focused);  // OnApplicationFocus
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }

    // Time, as Time:: reads it.
    double time = 0;          // game time at the start of this frame
    double unscaledTime = 0;  // real time at the start of this frame
    float deltaTime = 0;      // game time of this frame (the fixed step inside physics)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;

private:
    struct Hook {
        std::string name;
        std::function<void()> run;
        int priority;
    };
    void RunHooks(Step step);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<World> world_;
    std::vector<Hook> hooks_[static_cast<int>(Step::Count)];
    std::unordered_map<std::type_index, std::shared_ptr<void>> layers_;
    double lastClock_ = 0;
    double fixedAccumulator_ = 0;
    float variableDeltaTime_ = 0;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

/// Read-only view of the current Engine's time, for game code.
struct Time {
    static float deltaTime() { return Engine::Current().deltaTime; }
    static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Engine::Current().fixedDeltaTime; }
    static float time() { return static_cast<float>(Engine::Current().time); }
    static float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(Engine::Current().clock().Now()); }
    static float timeScale() { return Engine::Current().timeScale; }
    static void SetTimeScale(float scale) { Engine::Current().timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return Engine::Current().frameCount; }
    static int64_t UtcMilliseconds() { return Engine::Current().clock().UtcMilliseconds(); }
};

}  // namespace fv

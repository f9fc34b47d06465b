/*
 * Advances the game frame by frame: Frame reads the clock, runs the hooks and World phases in a
 * set order, then handles a pending quit. Run and RunFor repeat Frame until quitSent_ is set,
 * which happens in the same frame that broadcasts OnApplicationQuit. The constructor puts the
 * instance in g_current, which Current and the Time accessors depend on.
 */
#include "engine/scene/engine.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"

#include <algorithm>
#include <stdexcept>

namespace fv {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (g_current) throw std::logic_error("a second Engine while one runs");
    g_current = this;
    // Built after g_current is set, so code reached from here can already call Current().
    world_ = std::make_unique<World>(*this);
    lastClock_ = clock_->Now();
}

Engine::~Engine() {
    Scenes::Clear();
    world_.reset();
    layers_.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no Engine is running");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

void Engine::AddHook(Step step, std::string name, std::function<void()> hook, int priority) {
    auto& list = hooks_[static_cast<int>(step)];
    // The name is the key within a step, so adding it again replaces the old hook.
    std::erase_if(list, [&](const Hook& h) { return h.name == name; });
    // upper_bound puts a hook behind its equals: adding priority 0 to 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(list.begin(), list.end(), priority, [](int p, const Hook& h) { return p < h.priority; });
    list.insert(at, Hook{std::move(name), std::move(hook), priority});
}

void Engine::RemoveHook(Step step, const std::string& name) {
    std::erase_if(hooks_[static_cast<int>(step)], [&](const Hook& h) { return h.name == name; });
}

void Engine::RunHooks(Step step) {
    // Such changes take effect on the next pass; a hook removed during this one still runs.
    auto list = hooks_[static_cast<int>(step)];  // a hook may add or remove hooks
    for (auto& hook : list) {
        try {
            hook.run();
        } catch (...) {
            Failures::Uncaught(hook.name, std::current_exception());
        }
    }
}

void Engine::Frame() {
    double now = clock_->Now();
    // A clock that steps back gives a zero-length frame, not negative time.
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    // Time spent between construction and the first frame is not counted.
    if (frameCount == 0) real = 0;
    unscaledDeltaTime = static_cast<float>(real);
    unscaledTime += real;
    // The cap comes before the scale: 0.5 s real at timeScale 2 gives 0.333 * 2 = 0.667, while
    // unscaledTime still gains 0.5.
    variableDeltaTime_ = static_cast<float>(std::min<double>(real, maximumDeltaTime)) * timeScale;

    RunHooks(Step::Input);
    RunHooks(Step::Network);
    Scenes::Tick();

    fixedAccumulator_ += variableDeltaTime_;
    // A 0.05 s frame with 0.02 s steps runs two and carries about 0.01 over. The margin accepts a
    // sum that rounding left just short of a step.
    while (fixedAccumulator_ >= fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= fixedDeltaTime;
        inFixedStep = true;
        deltaTime = fixedDeltaTime;
        world_->RunStarts();
        RunHooks(Step::BeforePhysics);
        world_->RunFixedUpdates();
        RunHooks(Step::Physics);
        RunHooks(Step::AfterPhysics);
        world_->RunRoutines(Routine::Wait::FixedStep);
        fixedTime += fixedDeltaTime;
        inFixedStep = false;
    }

    // Moved on after the physics loop, so fixed steps still see the previous game time. deltaTime
    // is set again because the loop may have left the fixed step in it.
    time += variableDeltaTime_;
    deltaTime = variableDeltaTime_;
    world_->RunStarts();
    world_->RunUpdates();
    world_->RunInvokes();
    world_->RunRoutines(Routine::Wait::NextFrame);
    RunHooks(Step::Animation);
    world_->RunLateUpdates();
    RunHooks(Step::Draw);
    world_->RunRoutines(Routine::Wait::EndOfFrame);
    RunHooks(Step::EndOfFrame);
    world_->RunDestruction();

    if (quitRequested_ && !quitSent_) {
        quitSent_ = true;
        world_->Broadcast([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
    }
    ++frameCount;
    clock_->FrameDone();
}

void Engine::Run(const std::function<void()>& afterFrame) {
    while (!quitSent_) {
        Frame();
        if (afterFrame) afterFrame();
    }
}

void Engine::RunFor(double seconds) {
    // Measured on the clock, so timeScale has no effect on the duration.
    double end = clock_->Now() + seconds;
    while (!quitSent_ && clock_->Now() < end - 1e-9) Frame();
}

void Engine::Quit() {
    if (!quitRequested_) log::Info("[Engine] quit requested");
    quitRequested_ = true;
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->Broadcast([paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
}

void Engine::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    world_->Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); }, "OnApplicationFocus");
}

}  // namespace fv

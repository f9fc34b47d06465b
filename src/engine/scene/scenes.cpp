/*
 * Keeps the registered scenes and carries at most one pending load from request to activation.
 * Load and LoadAsync only record the request; Tick later runs the builder, then its steps, and at
 * last swaps the scene in through World::FinishSceneBuild. A synchronous load does all of this
 * within a single Tick, while an asynchronous one returns after the builder and after each step.
 * Everything shares the one State behind S(), and new objects go to the scene being built only
 * between BuildInto(sceneId) and BuildInto(0).
 */
#include "engine/scene/scenes.h"

#include "engine/base/log.h"
#include "engine/os/platform.h"
#include "engine/scene/engine.h"

#include <chrono>
#include <map>
#include <stdexcept>

namespace fv {
namespace {

struct Entry {
    int index;
    std::string name;
    Scenes::Builder builder;
};

struct Loading {
    const Entry* entry = nullptr;
    std::shared_ptr<SceneLoad> load;
    bool async = false;
    bool begun = false;
    int sceneId = 0;
    SceneBuild build;
    size_t nextStep = 0;
    double buildMs = 0;  // wall time spent in the builder and its steps
};

// active and Loading::entry point into byIndex. Map nodes do not move, so later registrations
// leave those pointers valid.
struct State {
    std::map<int, Entry> byIndex;
    const Entry* active = nullptr;
    std::optional<Loading> loading;
    Event<int> loaded;
    std::string noName;
    int framesToTrim = 0;  // after a load: the frame drawn with the new scene, then the trim
};

State& S() {
    static State state;
    return state;
}

const Entry& Lookup(int index) {
    auto found = S().byIndex.find(index);
    if (found == S().byIndex.end()) throw std::out_of_range("no scene with build index " + std::to_string(index));
    return found->second;
}

// Names are not checked for duplicates; the lowest build index wins, because the map is ordered by
// index.
const Entry& Lookup(std::string_view name) {
    for (auto& [index, entry] : S().byIndex) {
        if (entry.name == name) return entry;
    }
    throw std::out_of_range("no scene named \"" + std::string(name) + "\"");
}

// A newer request drops the older one, whose SceneLoad then never becomes done. Objects of the
// older load are unloaded only if it had begun, since sceneId is first set by Tick.
std::shared_ptr<SceneLoad> Request(const Entry& entry, bool async) {
    auto& state = S();
    if (state.loading) {
        log::Warn("[Scenes] loading {} replaces the unfinished load of {}", entry.name, state.loading->entry->name);
        if (state.loading->begun) World::Current().UnloadScene(state.loading->sceneId);
    }
    state.loading.emplace();
    state.loading->entry = &entry;
    state.loading->load = std::make_shared<SceneLoad>();
    state.loading->async = async;
    return state.loading->load;
}

// An exception ends only the step that threw it. Catching it here lets Tick go on to BuildInto(0)
// and the remaining steps.
void RunGuarded(const std::string& scene, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        Failures::Uncaught("building scene " + scene, std::current_exception());
    }
}

}  // namespace

void Scenes::Register(int buildIndex, std::string name, Builder builder) {
    S().byIndex[buildIndex] = Entry{buildIndex, std::move(name), std::move(builder)};
}

bool Scenes::Has(std::string_view name) {
    for (auto& [index, entry] : S().byIndex) {
        if (entry.name == name) return true;
    }
    return false;
}

int Scenes::Count() {
    return static_cast<int>(S().byIndex.size());
}

void Scenes::Load(int buildIndex) {
    Request(Lookup(buildIndex), false);
}
void Scenes::Load(std::string_view name) {
    Request(Lookup(name), false);
}
std::shared_ptr<SceneLoad> Scenes::LoadAsync(int buildIndex) {
    return Request(Lookup(buildIndex), true);
}
std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    return Request(Lookup(name), true);
}

void Scenes::Cancel(const std::shared_ptr<SceneLoad>& load) {
    auto& state = S();
    if (!load || !state.loading || state.loading->load != load) return;
    log::Info("[Scenes] the load of {} is cancelled", state.loading->entry->name);
    if (state.loading->begun) World::Current().UnloadScene(state.loading->sceneId);
    state.loading.reset();
}

int Scenes::activeIndex() {
    return S().active ? S().active->index : -1;
}
const std::string& Scenes::activeName() {
    return S().active ? S().active->name : S().noName;
}
Event<int>& Scenes::Loaded() {
    return S().loaded;
}

void Scenes::Tick() {
    auto& state = S();
    // One frame after a load the old scene's drawing is gone too, and the new scene's is made.
    if (state.framesToTrim > 0) {
        // The count is set to 2 when a load finishes: the next Tick leaves 1, and the one after
        // reaches 0 and returns the memory.
        --state.framesToTrim;
        if (state.framesToTrim == 0) Platform::ReturnFreeMemory();
    }
    if (!state.loading) return;
    Loading& loading = *state.loading;
    World& world = World::Current();
    const std::string& name = loading.entry->name;
    if (!loading.begun) {
        loading.begun = true;
        loading.sceneId = world.BeginSceneBuild();
        auto start = std::chrono::steady_clock::now();
        world.BuildInto(loading.sceneId);
        RunGuarded(name, [&] { loading.entry->builder(loading.build); });
        world.BuildInto(0);
        loading.buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (loading.async) {
            // The builder counts as one part beside its steps: with 2 steps progress reads 0.3
            // here, then 0.6 and 0.9 after the steps.
            loading.load->progress_ = 0.9f / static_cast<float>(loading.build.steps_.size() + 1);
            return;
        }
    }
    auto& steps = loading.build.steps_;
    while (loading.nextStep < steps.size()) {
        auto start = std::chrono::steady_clock::now();
        world.BuildInto(loading.sceneId);
        RunGuarded(name, steps[loading.nextStep++]);
        world.BuildInto(0);
        loading.buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (loading.async) {
            loading.load->progress_ =
                0.9f * static_cast<float>(loading.nextStep + 1) / static_cast<float>(steps.size() + 1);
            // The last step returns here too, so an asynchronous scene activates in a later Tick
            // than the one that finished building it.
            return;
        }
    }
    loading.load->progress_ = 0.9f;
    if (!loading.load->allowSceneActivation) return;
    // What is still needed is copied out and the request cleared before the swap, because an
    // OnDestroy or Awake run by FinishSceneBuild may call Load. Clearing afterwards would wipe
    // that new request.
    const Entry* entry = loading.entry;
    auto load = loading.load;
    double ms = loading.buildMs;
    int id = loading.sceneId;
    state.loading.reset();
    state.active = entry;
    world.FinishSceneBuild(id);
    load->progress_ = 1;
    load->done_ = true;
    // The wall time its building took, for whoever measures loads (the bench's map_scenes reads it).
    log::Info("[Scenes] loaded {} ({}) in {:.0f} ms", entry->name, entry->index, ms);
    state.framesToTrim = 2;
    state.loaded.Raise(entry->index);
}

// Registrations and Loaded listeners stay, and no object is unloaded.
void Scenes::Clear() {
    S().loading.reset();
    S().active = nullptr;
}

}  // namespace fv

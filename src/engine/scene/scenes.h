#pragma once
// Scenes are registered by build index and name; a scene's builder creates its objects. Loading
// unloads every object of the previous scene except those kept across loads. An asynchronous load
// spreads the builder's steps over frames and reports its progress; the new scene wakes whole,
// after its last step, once activation is allowed.
#include "engine/base/failures.h"
#include "engine/scene/event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

/// What a scene builder is handed: a way to split heavy work into steps of their own frames.
class SceneBuild {
public:
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    friend class Scenes;
    std::vector<std::function<void()>> steps_;
};

/// The state of an asynchronous load.
class SceneLoad {
public:
    float progress() const { return progress_; }  // 0..1; stops at 0.9 while activation is not allowed
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Scenes;
    float progress_ = 0;
    bool done_ = false;
};

class Scenes {
public:
    using Builder = std::function<void(SceneBuild&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static bool Has(std::string_view name);
    static int Count();

    static void Load(int buildIndex);
    static void Load(std::string_view name);
    static std::shared_ptr<SceneLoad> LoadAsync(int buildIndex);
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
    /// Drops an asynchronous load that has not activated yet, with what of its scene was built; the
    /// active scene stays. A load that is done, or was replaced, is left alone.
    static void Cancel(const std::shared_ptr<SceneLoad>& load);

    static int activeIndex();
    static const std::string& activeName();

    /// Raised after a scene has loaded and woken, with its build index.
    static Event<int>& Loaded();

    /// Advances an asynchronous load; the Engine calls this once per frame.
    static void Tick();
    static void Clear();  // forgets loads in progress (the Engine's shutdown and tests)
};

}  // namespace fv

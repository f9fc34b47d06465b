/*
 * Checks the order in which components wake, start, update and end, and how objects, handles and
 * scenes live from one frame to the next. Probes write their callbacks into one shared journal,
 * the tests step the engine by hand with Frame(), and the journal is then compared with the
 * expected order. Scenes and templates are registered inside the test that uses them, and a
 * requested scene load is carried out by a later frame. The fixture empties the journal and makes
 * a new engine for each test.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fv {
namespace {

// One list for all probes, so the order between different components can be seen. An entry is the
// label and the callback, as in "a.Awake". It outlives the tests, and so the fixture clears it.
std::vector<std::string> journal;

// The label has to be set in the AddWith callback to show in the first entries, because Awake runs
// before AddWith returns.
class Probe : public Component {
public:
    std::string label = "probe";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Counts before it throws, so the count includes the calls that failed.
class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

// Has no callbacks and writes nothing; it is there to be searched for.
class Quiet : public Component {};

// Kept apart from Probe, so the journals of the other tests hold no late updates.
class LateProbe : public Probe {
public:
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
};

/// Makes a probe from its own update, as a spawn from a routine or a button does.
class Maker : public Component {
public:
    void Update() override {
        // One object is enough; without the guard each further frame would add another and the
        // journal would not stay comparable.
        if (made) return;
        made = true;
        Object::Create("made")->AddWith<LateProbe>([](LateProbe& p) { p.label = "made"; });
    }
    bool made = false;
};

/// Looks the world over as it goes, as a sheet that reports its cancellation does.
class Searcher : public Component {
public:
    // Points at a number owned by the test, which must outlive the engine, since OnDestroy may run
    // as the engine ends.
    int* found = nullptr;
    void OnDestroy() override {
        if (found) *found = static_cast<int>(Object::FindObjectsOfType<Quiet>(true).size());
    }
};

struct SceneTest : testing::Test {
    SceneTest() : engine(std::make_unique<SimulatedClock>()) { journal.clear(); }
    Engine engine;
};

TEST_F(SceneTest, LifeCycleRunsInOrderAndStartWaitsForEnable) {
    auto object = Object::Create("a");
    auto& probe = object->AddWith<Probe>([](Probe& p) { p.label = "a"; });
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Disabled before the first frame, so Start is still due. OnDisable is called at once, without
    // a frame.
    probe.SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(journal.back(), "a.OnDisable") << "a disabled component never starts or updates";
    probe.SetEnabled(true);
    engine.Frame();
    engine.Frame();
    // Start comes once, in the first frame that finds the component enabled and just before its
    // first Update. The second frame adds an update alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                                 "a.Update", "a.Update"}));
    Object::Destroy(object);
    EXPECT_TRUE(object) << "destruction waits for the end of the frame";
    engine.Frame();
    EXPECT_FALSE(object);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(SceneTest, AComponentMadeDuringTheUpdatesIsNotUpdatedBeforeItStarts) {
    Object::Create("maker")->Add<Maker>();
    engine.Frame();
    // Waking happens at once, inside the maker's update. The late updates of that same frame must
    // pass the new component over, because it has not started.
    EXPECT_EQ(journal, (std::vector<std::string>{"made.Awake", "made.OnEnable"})) << "no late update this frame";
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"made.Awake", "made.OnEnable", "made.Start", "made.Update",
                                                 "made.LateUpdate"}));
}

TEST_F(SceneTest, ABuiltSceneWakesWholeBeforeAnyStart) {
    Scenes::Register(0, "Test", [](SceneBuild&) {
        for (const char* label : {"x", "y"}) {
            Object::Create(label)->AddWith<Probe>([&](Probe& p) { p.label = label; });
        }
    });
    // Merely asks for the scene; the following frame builds it and runs the first updates.
    Scenes::Load("Test");
    engine.Frame();
    // Each stage passes over the whole scene before the next begins, so x can find an awake y in
    // its OnEnable. An object made outside a build gets Awake and OnEnable together.
    std::vector<std::string> expected{"x.Awake", "y.Awake", "x.OnEnable", "y.OnEnable",
                                      "x.Start", "y.Start", "x.Update",   "y.Update"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Scenes::activeName(), "Test");
}

TEST_F(SceneTest, InactiveParentHoldsBackWakeAndFindSkipsIt) {
    auto parent = Object::Create("parent");
    parent->SetActive(false);
    auto child = Object::Create("child", &parent->transform());
    child->AddWith<Probe>([](Probe& p) { p.label = "c"; });
    // Not even Awake has run: a component under an inactive parent waits for its first activation.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Object::Find("child"));
    EXPECT_TRUE(parent->transform().Find("child")) << "a path finds inactive objects too";
    parent->SetActive(true);
    // Activating the parent wakes the child at once, with no frame in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(Object::Find("child"));
}

TEST_F(SceneTest, AHandleToADestroyedObjectIsAbsentAndThrowsOnUse) {
    auto object = Object::Create("gone");
    Ref<Probe> probe = object->Add<Probe>();
    Ref<Transform> transform = object->transform();
    // Unlike Destroy, this takes effect before the call returns, so the handles can be checked
    // without a frame.
    Object::DestroyImmediate(object);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(transform);
    EXPECT_EQ(probe.Get(), nullptr);
    // A stale handle tests as false and gives null from Get(), but using it with the arrow throws
    // instead of reaching freed memory.
    EXPECT_THROW(probe->label = "x", MissingReference);
    EXPECT_THROW(transform->position(), MissingReference);
}

TEST_F(SceneTest, AThrowingCallbackEndsOnlyItselfAndIsCounted) {
    auto object = Object::Create("t");
    auto& thrower = object->Add<Thrower>();
    object->AddWith<Probe>([](Probe& p) { p.label = "p"; });
    // One failure is announced for each of the two frames. Unannounced ones would show in
    // Unexpected().
    Failures::Expect(2);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(thrower.updates, 2);
    // The probe sits on the same object and was added after the thrower, so the exception must not
    // cut short the rest of the updates.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.Update"), 2);
    EXPECT_EQ(Failures::Count(), 2);
    EXPECT_EQ(Failures::Unexpected(), 0);
}

TEST_F(SceneTest, TemplatesAreNamedCloneAndSetBeforeWake) {
    Templates::Register("Crate", [](Object& root) {
        root.AddWith<Probe>([](Probe& p) { p.label = "crate"; });
        Object::Create("Lid", &root.transform());
    });
    auto crate = Object::Instantiate("Crate", {1, 2, 3});
    EXPECT_EQ(crate->name(), "Crate(Clone)");
    EXPECT_EQ(crate->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(crate->transform().Find("Lid"));
    // The label set in the template is already in the first entry, so the component was filled in
    // before it woke.
    EXPECT_EQ(journal.front(), "crate.Awake");
    EXPECT_THROW(Object::Instantiate("NoSuchThing"), std::out_of_range);
}

TEST_F(SceneTest, KeptObjectsSurviveASceneLoad) {
    Scenes::Register(0, "One", [](SceneBuild&) { Object::Create("local"); });
    Scenes::Register(1, "Two", [](SceneBuild&) {});
    Scenes::Load(0);
    engine.Frame();
    auto kept = Object::Create("kept");
    // Moves the object out of the reach of scene loads; "local", made by the scene itself, is the
    // counterpart that must go.
    Object::DontDestroyOnLoad(*kept);
    auto local = Object::Find("local");
    ASSERT_TRUE(local);
    Scenes::Load(1);
    engine.Frame();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(local);
}

TEST_F(SceneTest, InactiveObjectsCostNothingPerFrame) {
    for (int i = 0; i < 1000; ++i) {
        auto o = Object::Create("idle");
        o->Add<Probe>();
        o->SetActive(false);
    }
    // Adding and deactivating the probes has already written entries for waking and disabling.
    // What counts is what a frame adds.
    journal.clear();
    engine.Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    int steps = 0;
    Scenes::Register(3, "Big", [&](SceneBuild& build) {
        // Each step is queued and run as the load proceeds, after the build function has returned.
        for (int i = 0; i < 3; ++i) build.Then([&] { ++steps; });
    });
    auto load = Scenes::LoadAsync("Big");
    // Set before the first frame, so the scene can be built to the end but not take over.
    load->allowSceneActivation = false;
    // Below any real progress, so the first comparison passes even at 0.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        engine.Frame();
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_EQ(steps, 3);
    // Progress stops at 0.9 while activation is held back; the remaining tenth belongs to the
    // activation.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    load->allowSceneActivation = true;
    engine.Frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(Scenes::activeIndex(), 3);
}

TEST(EngineEnd, WhatGoesAtTheEngineEndCanStillSearchTheWorld) {
    // Stays at -1 if the search did not run. It is declared outside the block because the engine's
    // end writes to it.
    int found = -1;
    {
        Engine engine(std::make_unique<SimulatedClock>());
        Object::Create("Other")->Add<Quiet>();
        Object::Create("Searcher")->AddWith<Searcher>([&](Searcher& s) { s.found = &found; });
        engine.Frame();
    }
    // Zero is accepted: the other object may already be gone when the searcher is destroyed.
    EXPECT_GE(found, 0) << "the search ran, and found no world missing";
}

TEST_F(SceneTest, ACancelledAsyncLoadLeavesTheActiveSceneAndDropsWhatItBuilt) {
    Scenes::Register(0, "Here", [](SceneBuild&) { Object::Create("here"); });
    Scenes::Register(3, "Away", [](SceneBuild& build) {
        Object::Create("away");
        // A queued step leaves the load unfinished after the first frame, so there is something to
        // cancel.
        build.Then([] {});
    });
    Scenes::Load(0);
    engine.Frame();
    int loaded = 0;
    Object& watcher = *Object::Create("watcher");
    Object::DontDestroyOnLoad(watcher);
    // Subscribed after the first scene is in place, so the count starts at zero. The watcher is
    // kept across loads and would still be there to hear a wrong one.
    Scenes::Loaded().Subscribe(watcher.Add<Probe>(), [&](int) { ++loaded; });
    auto load = Scenes::LoadAsync("Away");
    engine.Frame();  // built in part
    EXPECT_FALSE(load->isDone());
    Scenes::Cancel(load);
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(Scenes::activeName(), "Here");
    // A cancelled load does not count as done, so code that waits for isDone() must not wait for
    // this one.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(Object::Find("here"));
    EXPECT_FALSE(Object::Find("away"));
}

TEST_F(SceneTest, ReparentingKeepsTheRootsToObjectsWithoutAParent) {
    Scenes::Register(0, "One", [](SceneBuild&) {
        auto holder = Object::Create("holder");
        auto held = Object::Create("held");
        held->transform().SetParent(&holder->transform());
        // Made under the holder and then set free, the opposite path to the held object, which
        // began as a root.
        Object::Create("freed", &holder->transform())->transform().SetParent(nullptr);
    });
    Scenes::Register(1, "Two", [](SceneBuild&) {});
    Scenes::Load(0);
    engine.Frame();
    auto holder = Object::Find("holder");
    auto held = Object::Find("held");
    auto freed = Object::Find("freed");
    ASSERT_TRUE(holder && held && freed);
    const auto& roots = World::Current().Roots();
    // Asks for exactly one entry, so an object listed twice among the roots fails as well.
    auto isRoot = [&](const Ref<Object>& o) { return std::count(roots.begin(), roots.end(), o.Get()) == 1; };
    EXPECT_TRUE(isRoot(holder));
    EXPECT_FALSE(isRoot(held)) << "a root given a parent is a root no more";
    EXPECT_TRUE(isRoot(freed)) << "a child set free is a root";
    // An object set free joins the end of the roots.
    EXPECT_EQ(freed->transform().GetSiblingIndex(), static_cast<int>(roots.size()) - 1);

    // The scene's end reaches each object once: the held one through its holder, the freed one
    // as a root of its own.
    Scenes::Load(1);
    engine.Frame();
    EXPECT_FALSE(holder);
    EXPECT_FALSE(held);
    EXPECT_FALSE(freed);
}

}  // namespace
}  // namespace fv

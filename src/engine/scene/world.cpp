/*
 * Owns the objects and drives their components through waking, starting, updating and destruction,
 * along with routines and delayed calls. Attached and BecameActive wake a component at once, or
 * queue its object while waking is suspended or its scene is being built; WakePending handles that
 * queue. Activated then enters the component in the update lists and the start queue. User
 * callbacks may create, disable or destroy things while a list is being walked, so removals mostly
 * set a flag or empty a slot, and RunDestruction, Compact and UnloadScene tidy up later.
 */
#include "engine/scene/world.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <utility>

namespace fv {

// One started routine with the chain of routines it awaits, linked from top through each promise's
// child. stopped only marks it, and RunDestruction frees the frames; running is true while its
// code is on the call stack.
struct World::RunningRoutine {
    uint64_t id;
    Ref<Component> owner;
    Ref<Object> object;
    std::string name;
    std::coroutine_handle<Routine::promise_type> top;
    bool stopped = false;
    bool running = false;

    // The end of the chain is the coroutine that actually waits, so it is the one to test and
    // resume. top must not be null.
    std::coroutine_handle<Routine::promise_type> Innermost() const {
        auto h = top;
        while (h.promise().child) h = h.promise().child;
        return h;
    }
    void DestroyFrames() {
        // The child link lives in the promise, which dies with its frame, so the chain is gathered
        // before anything is destroyed. Inner frames go first because they may refer to locals of
        // the outer ones.
        std::vector<std::coroutine_handle<Routine::promise_type>> chain;
        for (auto h = top; h; h = h.promise().child) chain.push_back(h);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
        top = {};
    }
};

// at is in game time; a rate above 0 makes the call repeat, otherwise it runs once.
struct World::DelayedCall {
    Ref<Component> owner;
    std::string name;
    double at;
    float rate;
    bool cancelled = false;
};

namespace {
// The order matches the bits of callbacks_ and the indices of lists_ and slot_.
const char* const kCallbackNames[3] = {"Update", "FixedUpdate", "LateUpdate"};
}

World::World(Engine& engine) : engine_(engine) {}

namespace {
/// The world at its end: the engine has let go of it, but what its objects do as they go (a
/// search, a save) still finds it.
World* g_ending = nullptr;
}  // namespace

World::~World() {
    // Makes Current() return this world while the objects' callbacks run below.
    World* before = std::exchange(g_ending, this);
    destroyingAll_ = true;
    // DestroyNow erases from roots_, so the loop walks a copy.
    auto roots = roots_;
    for (Object* root : roots) {
        if (root) DestroyNow(*root);
    }
    // DestroyNow only marks routines as stopped; their frames are freed here.
    for (auto& r : routines_) {
        if (r->top) r->DestroyFrames();
    }
    g_ending = before;
}

World& World::Current() {
    if (g_ending) return *g_ending;
    return Engine::Current().world();
}
bool World::Exists() {
    return Engine::Exists();
}

namespace detail {
std::vector<Object*> AllObjects(bool includeInactive) {
    return World::Current().Objects(includeInactive);
}
}  // namespace detail

Object& World::CreateObject(std::string name, Transform* parent) {
    auto made = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& object = *made;
    object.worldIndex_ = objects_.size();
    // A building id of 0 means that no build is under way, so the object joins the active scene.
    object.sceneId_ = buildingSceneId_ ? buildingSceneId_ : activeSceneId_;
    objects_.push_back(std::move(made));
    if (parent) {
        // Linked directly instead of through SetParent, so the object keeps its default local pose
        // under the parent and no world pose is converted.
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(&object);
    }
    return object;
}

// Must be called after parent_ has changed. Repeated calls neither add a root twice nor fail on an
// absent one.
void World::RootChanged(Object& object) {
    auto at = std::find(roots_.begin(), roots_.end(), &object);
    bool isRoot = object.transform_.parent_ == nullptr;
    if (isRoot && at == roots_.end()) roots_.push_back(&object);
    if (!isRoot && at != roots_.end()) roots_.erase(at);
}

std::vector<Object*> World::Objects(bool includeInactive) const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (!o || o->destroying_) continue;
        if (!includeInactive && !o->activeInHierarchy_) continue;
        // The root's scene decides, not the object's own id: a child made in one scene and moved
        // under a kept root belongs with that root.
        const Transform* t = &o->transform_;
        while (t->parent_) t = t->parent_;
        int scene = t->gameObject().sceneId_;
        if (scene != 0 && scene != activeSceneId_) continue;  // a scene still being loaded
        out.push_back(o.get());
    }
    return out;
}

// Calls nest: each needs its own ResumeAwakening, and only the last one wakes the queue.
void World::SuspendAwakening() {
    ++suspended_;
}

void World::WakePending() {
    // The queue is moved out first, because callbacks may queue more objects while it is walked;
    // those wait for the next WakePending.
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (auto& object : pending) {
        if (object && object->activeInHierarchy()) WakeTree(*object);
    }
    // A second pass, so every queued tree has had its Awake calls before the first OnEnable of
    // this batch. An object queued twice does no harm, as the flags on each component stop
    // repeated calls.
    for (auto& object : pending) {
        if (object && object->activeInHierarchy()) EnableTree(*object);
    }
}

void World::ResumeAwakening() {
    if (suspended_ > 0) --suspended_;
    if (suspended_ > 0) return;
    WakePending();
}

void World::Attached(Object& object, Component& component) {
    if (!object.activeInHierarchy_) return;
    if (suspended_ > 0 || (object.transform_.root().gameObject().sceneId_ == buildingSceneId_ && buildingSceneId_)) {
        pendingWake_.emplace_back(&object);
        return;
    }
    if (!component.awake_) {
        // Set before the call, so that whatever Awake triggers cannot run it a second time.
        component.awake_ = true;
        Guard("Awake", [&] { component.Awake(); });
    }
    // Awake may have disabled or destroyed the component or deactivated the object, so all of it
    // is checked again.
    if (!component.destroyed_ && component.enabled_ && !component.onEnableCalled_ && object.activeInHierarchy_) {
        component.onEnableCalled_ = true;
        Activated(component);
        Guard("OnEnable", [&] { component.OnEnable(); });
    }
}

void World::BecameActive(Object& object) {
    if (suspended_ > 0 || (buildingSceneId_ && object.transform_.root().gameObject().sceneId_ == buildingSceneId_)) {
        pendingWake_.emplace_back(&object);
        return;
    }
    Wake(object);
}

// Wakes one object without its children, giving each component Awake and then OnEnable in turn.
// The index loop allows callbacks to add components: the vector may grow, but the components
// themselves stay in place.
void World::Wake(Object& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awake_) {
            c.awake_ = true;
            Guard("Awake", [&] { c.Awake(); });
        }
        // Awake deactivated the object, so its remaining components are left until it is woken
        // again.
        if (!object.activeInHierarchy_) return;
        if (c.enabled_ && !c.onEnableCalled_ && !c.destroyed_) {
            c.onEnableCalled_ = true;
            Activated(c);
            Guard("OnEnable", [&] { c.OnEnable(); });
        }
    }
}

// Runs Awake only, parents before children; EnableTree follows once the whole batch is awake.
void World::WakeTree(Object& object) {
    if (!object.activeInHierarchy_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.awake_ && !c.destroyed_) {
            c.awake_ = true;
            Guard("Awake", [&] { c.Awake(); });
        }
    }
    // Copied because an Awake further down may add or move children.
    auto children = object.transform_.children_;
    for (Transform* child : children) WakeTree(child->gameObject());
}

void World::EnableTree(Object& object) {
    if (!object.activeInHierarchy_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awake_ && c.enabled_ && !c.onEnableCalled_ && !c.destroyed_ && object.activeInHierarchy_) {
            c.onEnableCalled_ = true;
            Activated(c);
            Guard("OnEnable", [&] { c.OnEnable(); });
        }
    }
    auto children = object.transform_.children_;
    for (Transform* child : children) EnableTree(child->gameObject());
}

// Each set bit of callbacks_ puts the component in one list: a value of 5 means Update and
// LateUpdate. A slot of 0 or more means it is already listed.
void World::Activated(Component& component) {
    for (int which = 0; which < 3; ++which) {
        if (!(component.callbacks_ & (1 << which)) || component.slot_[which] >= 0) continue;
        component.slot_[which] = static_cast<int>(lists_[which].size());
        lists_[which].push_back(&component);
    }
    if (!component.started_) pendingStart_.emplace_back(&component);
}

void World::Deactivated(Component& component) {
    for (int which = 0; which < 3; ++which) {
        int slot = component.slot_[which];
        if (slot < 0) continue;
        // The slot is emptied instead of erased, since RunList may be walking this very list;
        // Compact closes the gap afterwards.
        lists_[which][slot] = nullptr;
        component.slot_[which] = -1;
        listDirty_[which] = true;
    }
}

// Keeps the order and corrects the slots: A, empty, B becomes A, B, with B's slot going from 2 to
// 1. It must not run while the list is being walked.
void World::Compact(std::vector<Component*>& list, int which) {
    if (!listDirty_[which]) return;
    size_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->slot_[which] = static_cast<int>(kept);
        list[kept++] = c;
    }
    list.resize(kept);
    listDirty_[which] = false;
}

void World::RunStarts() {
    // Loops because a Start may enable further components, which then start in this same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component that is disabled by now drops out of the queue; Activated queues it
            // again when it is next enabled.
            if (!c || c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Guard("Start", [c] { c->Start(); });
        }
    }
}

namespace {
template <typename Call>
void RunList(std::vector<Component*>& list, const char* what, Call call) {
    // The count is fixed on entry, so components added by a callback wait for the next run.
    // Indexing keeps working if the list reallocates, and slots emptied on the way are skipped.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            call(*c);
        } catch (...) {
            Failures::Uncaught(what, std::current_exception());
        }
    }
}
}  // namespace

// A component made or enabled during this frame's updates starts at the next frame's start, and
// none of its updates runs before that.
void World::RunUpdates() {
    RunList(lists_[0], kCallbackNames[0], [](Component& c) {
        // A component enabled after RunStarts is already in the list but has not started yet.
        if (c.started_) c.Update();
    });
    Compact(lists_[0], 0);
}

void World::RunFixedUpdates() {
    RunList(lists_[1], kCallbackNames[1], [](Component& c) {
        if (c.started_) c.FixedUpdate();
    });
    Compact(lists_[1], 1);
}

void World::RunLateUpdates() {
    RunList(lists_[2], kCallbackNames[2], [](Component& c) {
        if (c.started_) c.LateUpdate();
    });
    Compact(lists_[2], 2);
}

// Reaches inactive objects and disabled components too, as long as they have been awake. An
// exception from one component does not keep the others from being called.
void World::Broadcast(const std::function<void(Component&)>& call, const char* what) {
    for (Object* o : Objects(true)) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awake_ || c.destroyed_) continue;
            try {
                call(c);
            } catch (...) {
                Failures::Uncaught(what, std::current_exception());
            }
        }
    }
}

// ---- destruction ----

void World::Destroy(Object& object, float delay) {
    if (object.destroying_) return;
    // At time 10 a delay of 2.5 gives 12.5. Without a delay the entry is due at the next
    // RunDestruction.
    double at = delay > 0 ? engine_.time + delay : 0;
    pendingDestroy_.push_back({Ref<Object>(object), at});
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    pendingComponentDestroy_.emplace_back(&component);
}

void World::DestroyImmediate(Object& object) {
    DestroyNow(object);
}

void World::DontDestroyOnLoad(Object& object) {
    Transform& root = object.transform_.root();
    if (&root != &object.transform_) {
        log::Warn("[World] DontDestroyOnLoad on {}, which is not a root: keeping its root {}", object.name(),
                  root.gameObject().name());
    }
    // Scene 0 is not matched when another scene id is unloaded. UnloadScene looks at roots only,
    // so the whole tree under this one stays.
    root.gameObject().sceneId_ = 0;
}

// Destroys an object and its subtree at once, in phases: every OnDisable comes before the first
// OnDestroy, and memory is freed only after all callbacks, so they can still reach the rest of the
// tree.
void World::DestroyNow(Object& object) {
    if (object.destroying_) return;
    // Collect the subtree, deepest last.
    std::vector<Object*> tree;
    tree.push_back(&object);
    for (size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->transform_.children_) tree.push_back(&child->gameObject());
    }
    // Marked before any callback runs, so a nested destroy of any of these returns at once and
    // Objects() no longer lists them.
    for (Object* o : tree) o->destroying_ = true;
    for (Object* o : tree) {
        StopAllOf(*o);
        for (auto& c : o->components_) {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                Deactivated(*c);
                Component* raw = c.get();
                Guard("OnDisable", [raw] { raw->OnDisable(); });
            }
        }
    }
    for (Object* o : tree) {
        for (auto& c : o->components_) {
            Component* raw = c.get();
            // A component that was never awake gets no OnDestroy.
            if (raw->awake_ && !raw->destroyed_) Guard("OnDestroy", [raw] { raw->OnDestroy(); });
            raw->destroyed_ = true;
        }
    }
    for (auto& call : invokes_) {
        if (call.owner && call.owner->object_->destroying_) call.cancelled = true;
    }
    object.transform_.DetachFromParent();
    auto root = std::find(roots_.begin(), roots_.end(), &object);
    if (root != roots_.end()) roots_.erase(root);
    // Children are freed before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        size_t index = (*it)->worldIndex_;
        objects_[index].reset();  // tokens die here: every Ref to the object or its parts goes absent
    }
    // Closing the gaps costs a pass over all objects, so UnloadScene does it once for the whole
    // batch. Until then the empty slots keep every worldIndex_ correct.
    if (!destroyingAll_ && !deferCompaction_) {
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    }
}

// Carries out the queued destruction, single components first and then objects, and finally drops
// stopped routines and dead calls.
void World::RunDestruction() {
    for (auto& ref : pendingComponentDestroy_) {
        Component* c = ref.Get();
        if (!c || c->destroyed_) continue;
        StopAll(*c);
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            Deactivated(*c);
            Guard("OnDisable", [c] { c->OnDisable(); });
        }
        if (c->awake_) Guard("OnDestroy", [c] { c->OnDestroy(); });
        c->destroyed_ = true;
        for (auto& call : invokes_) {
            if (call.owner.Get() == c) call.cancelled = true;
        }
        auto& list = c->object_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    pendingComponentDestroy_.clear();

    std::vector<PendingDestroy> later;
    // Moved out first, so a Destroy called from OnDestroy lands in the fresh queue and waits for
    // the next run.
    auto due = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& entry : due) {
        // The object is already gone, for instance with its parent or through an earlier entry for
        // the same object.
        if (!entry.object) continue;
        if (entry.at > engine_.time) {
            later.push_back(std::move(entry));
        } else {
            DestroyNow(*entry.object);
        }
    }
    for (auto& entry : later) pendingDestroy_.push_back(std::move(entry));

    // Finished and stopped routines go last, when none of them is running.
    std::erase_if(routines_, [this](std::unique_ptr<RunningRoutine>& r) {
        // A routine that is still on the call stack cannot have its frame destroyed, so it stays
        // for a later run.
        if (!r->stopped || r->running) return false;
        routineById_.erase(r->id);
        if (r->top) r->DestroyFrames();
        return true;
    });
    std::erase_if(invokes_, [](const DelayedCall& call) { return call.cancelled || !call.owner; });
}

// ---- scenes ----

int World::BeginSceneBuild() {
    // Only hands out an id; objects go to that scene only while BuildInto names it.
    return nextSceneId_++;
}

void World::BuildInto(int id) {
    buildingSceneId_ = id;
}

// The old scene is gone before the new one wakes. The ids must change before WakePending: then
// searches made in Awake find the new scene, and components added there wake at once instead of
// being queued.
void World::FinishSceneBuild(int id) {
    UnloadScene(activeSceneId_);
    activeSceneId_ = id;
    buildingSceneId_ = 0;
    WakePending();
}

void World::UnloadScene(int id) {
    // Gathered first because DestroyNow changes roots_. Refs are used since destroying one root
    // may take another with it.
    std::vector<Ref<Object>> doomed;
    for (Object* root : roots_) {
        if (root->sceneId_ == id) doomed.emplace_back(root);
    }
    deferCompaction_ = true;
    for (auto& object : doomed) {
        if (object) DestroyNow(*object);
    }
    deferCompaction_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

// ---- routines ----

RoutineHandle World::Start(Component& owner, Routine routine, std::string name) {
    // Release hands the frame over, so each path from here on must either store it or destroy it.
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        log::Warn("[World] routine {} not started: {} is inactive", name.empty() ? "(unnamed)" : name,
                  owner.gameObject().name());
        handle.destroy();
        return {};
    }
    auto state = std::make_unique<RunningRoutine>();
    state->id = nextRoutineId_++;
    state->owner = Ref<Component>(owner);
    state->object = Ref<Object>(owner.gameObject());
    state->name = std::move(name);
    state->top = handle;
    RunningRoutine& running = *state;
    routineById_[state->id] = state.get();
    routines_.push_back(std::move(state));
    // Runs to the first wait before returning, so the handle may name a routine that has already
    // finished. The state is held by pointer, so running stays valid even if the routine starts
    // others.
    Resume(running);
    return RoutineHandle{running.id};
}

// Runs the innermost coroutine until something really waits. If A awaits B, the first pass runs A
// up to the await, the second runs B to its first wait; when B ends later, A goes on in the same
// call.
void World::Resume(RunningRoutine& r) {
    r.running = true;
    while (!r.stopped) {
        auto h = r.Innermost();
        h.resume();
        // An exception in an awaited routine is not passed to its parent: it is reported and the
        // whole chain stops.
        if (h.promise().error) {
            std::string where = "routine " + (r.name.empty() ? std::string("(unnamed)") : r.name);
            if (r.object) where += " of " + r.object->name();
            Failures::Uncaught(where, h.promise().error);
            r.stopped = true;
            break;
        }
        if (h.done()) {
            if (h == r.top) {
                r.stopped = true;
                break;
            }
            auto parent = r.top;
            while (parent.promise().child != h) parent = parent.promise().child;
            // The link is cleared before the child is destroyed, or Innermost would follow it into
            // a freed frame.
            parent.promise().child = {};
            parent.promise().wait = Routine::Wait::None;
            h.destroy();
            continue;  // the parent goes on at once
        }
        if (h.promise().wait == Routine::Wait::Child) continue;  // the child runs at once to its first wait
        break;
    }
    r.running = false;
}

// EndOfFrame and FixedStep waits answer only to their own kind of step; the other waits are tested
// only in the NextFrame step.
bool World::Ready(const RunningRoutine& r, Routine::Wait kind) const {
    auto& p = r.Innermost().promise();
    switch (p.wait) {
        case Routine::Wait::EndOfFrame: return kind == Routine::Wait::EndOfFrame;
        case Routine::Wait::FixedStep: return kind == Routine::Wait::FixedStep;
        default: break;
    }
    if (kind != Routine::Wait::NextFrame) return false;
    switch (p.wait) {
        case Routine::Wait::None:
        // The frame must be later than the one noted: with afterFrame 7 it resumes from frame 8
        // on.
        case Routine::Wait::NextFrame: return engine_.frameCount > p.afterFrame;
        case Routine::Wait::Seconds: return engine_.time >= p.until;
        case Routine::Wait::RealSeconds: return engine_.clock().Now() >= p.until;
        // An empty condition counts as fulfilled.
        case Routine::Wait::Until: return !p.ready || p.ready();
        default: return false;
    }
}

void World::RunRoutines(Routine::Wait kind) {
    // Routines started during the loop have already run to their first wait, so they are left for
    // the next step. Entries are only appended here, which keeps the indices valid.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& r = *routines_[i];
        if (r.stopped || r.running) continue;
        if (!r.owner || !r.object) {
            r.stopped = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(r, kind);
        } catch (...) {
            Failures::Uncaught("routine wait condition " + r.name, std::current_exception());
            r.stopped = true;
            continue;
        }
        if (ready) Resume(r);
    }
}

void World::Stop(RoutineHandle handle) {
    auto found = routineById_.find(handle.id);
    // Only marks it, so a routine can stop itself; it then runs on to its next wait and is not
    // resumed. An unknown id is ignored.
    if (found != routineById_.end()) found->second->stopped = true;
}

// Stops every routine of this owner with that name, not just the first.
void World::Stop(Component& owner, std::string_view name) {
    for (auto& r : routines_) {
        if (r->owner.Get() == &owner && r->name == name) r->stopped = true;
    }
}

void World::StopAll(Component& owner) {
    for (auto& r : routines_) {
        if (r->owner.Get() == &owner) r->stopped = true;
    }
}

void World::StopAllOf(Object& object) {
    for (auto& r : routines_) {
        if (r->object.Get() == &object) r->stopped = true;
    }
}

bool World::IsRunning(RoutineHandle handle) const {
    auto found = routineById_.find(handle.id);
    return found != routineById_.end() && !found->second->stopped;
}

// Stopped routines whose frames are not freed yet are left out.
size_t World::RoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->stopped; }));
}

// ---- delayed calls ----

void World::Invoke(Component& owner, std::string name, float delay, float rate) {
    // A negative delay counts as 0, and even then the call waits for RunInvokes instead of running
    // here.
    invokes_.push_back({Ref<Component>(owner), std::move(name), engine_.time + std::max(0.0f, delay), rate});
}

// An empty name cancels all calls of the owner. Entries are only marked, since RunInvokes may be
// walking the list.
void World::CancelInvoke(Component& owner, std::string_view name) {
    for (auto& call : invokes_) {
        if (call.owner.Get() == &owner && (name.empty() || call.name == name)) call.cancelled = true;
    }
}

bool World::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner.Get() == &owner && (name.empty() || call.name == name);
    });
}

void World::RunInvokes() {
    // Calls added by a callback wait for the next run. Entries are reached by index each time
    // because such an addition may reallocate the vector.
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].at > engine_.time) continue;
        Component* owner = invokes_[i].owner.Get();
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        std::string name = invokes_[i].name;
        if (invokes_[i].rate > 0) {
            // Advances from the planned time, not the current one, so lateness does not add up.
            // Each run makes at most one call per entry: with at 1.0, rate 0.5 and time 2.2, it
            // fires once and the next run catches up from 1.5.
            invokes_[i].at += invokes_[i].rate;
        } else {
            // Marked before delivery, so IsInvoking no longer counts this call while it runs.
            invokes_[i].cancelled = true;
        }
        try {
            owner->Deliver(name, {});
        } catch (...) {
            Failures::Uncaught("Invoke " + name, std::current_exception());
        }
    }
}

}  // namespace fv

#pragma once
// The base of every behaviour. The engine calls, in this order over a component's life:
// Awake (once, when its object is first active; fields are set by then), OnEnable, Start (once,
// before its first Update, only while enabled), then Update / FixedUpdate / LateUpdate each frame
// while enabled and active, OnDisable, and OnDestroy. An exception that leaves any callback ends that
// callback only; it is logged and counted as a failure.
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace fv {

class Collider;
struct Collision;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    bool CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }
    template <typename T>
    Ref<T> Get() const {
        return object_->Get<T>();
    }
    template <typename T>
    Ref<T> GetInChildren(bool includeInactive = false) const {
        return object_->GetInChildren<T>(includeInactive);
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && awake_; }

    // Life cycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts (raised by the physics layer for this object's colliders).
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    // Application events, sent to every awake component.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Routines.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Named messages and delayed calls by name. Receivers are registered once, usually in Awake.
    void Receive(std::string name, std::function<void()> handler);
    template <typename A>
    void Receive(std::string name, std::function<void(A)> handler) {
        receivers_[std::move(name)] = [h = std::move(handler)](const std::any& arg) {
            h(std::any_cast<std::decay_t<A>>(arg));
        };
    }
    bool Receives(std::string_view name) const;
    /// Calls the receiver `name` after `delay` seconds of game time.
    void Invoke(std::string name, float delay);
    /// Calls it after `delay`, then every `rate` seconds.
    void InvokeRepeating(std::string name, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// Which of Update, FixedUpdate and LateUpdate this type overrides; set by Object::Add.
    enum Callbacks : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

private:
    friend class Object;
    friend class World;
    void Deliver(std::string_view message, const std::any& argument);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyed_ = false;
    uint8_t callbacks_ = 0;
    int slot_[3] = {-1, -1, -1};  // index in the World's Update, FixedUpdate and LateUpdate lists
    std::unordered_map<std::string, std::function<void(const std::any&)>> receivers_;
};

// ---- Object's templates, which need Component complete ----

namespace detail {
template <typename T>
uint8_t CallbacksOf() {
    uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= Component::kLateUpdate;
    return flags;
}
std::vector<Object*> AllObjects(bool includeInactive);
}  // namespace detail

template <typename T, typename... Args>
T& Object::Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "Add takes a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->callbacks_ = detail::CallbacksOf<T>();
    return static_cast<T&>(Attach(std::move(component)));
}

template <typename T, typename Init>
T& Object::AddWith(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>, "AddWith takes a Component");
    auto component = std::make_unique<T>();
    component->callbacks_ = detail::CallbacksOf<T>();
    component->object_ = this;
    std::forward<Init>(init)(*component);
    return static_cast<T&>(Attach(std::move(component)));
}

template <typename T>
Ref<T> Object::Get() const {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    }
    return {};
}

template <typename T>
std::vector<Ref<T>> Object::GetAll() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    }
    return out;
}

template <typename T>
void Object::CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.emplace_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
Ref<T> Object::GetInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Ref<T>() : out.front();
}

template <typename T>
std::vector<Ref<T>> Object::GetAllInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
Ref<T> Object::GetInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent().Get()) {
        if (auto found = t->gameObject().Get<T>()) return found;
    }
    return {};
}

template <typename T>
Ref<T> Object::FindObjectOfType(bool includeInactive) {
    for (Object* o : detail::AllObjects(includeInactive)) {
        if (auto found = o->Get<T>()) return found;
    }
    return {};
}

template <typename T>
std::vector<Ref<T>> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<Ref<T>> out;
    for (Object* o : detail::AllObjects(includeInactive)) {
        for (auto& c : o->GetAll<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace fv

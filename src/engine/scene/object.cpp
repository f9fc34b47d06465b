/*
 * Creates, finds, activates and messages scene objects, leaving ownership and lifetime to World.
 * Whether an object is active is cached in activeInHierarchy_: SetActive changes the object's own
 * flag, then HierarchyActivityChanged recomputes the subtree, calls OnDisable where needed and
 * hands woken objects to World. The static calls go through World::Current(), and component
 * callbacks run inside Guard.
 */
#include "engine/scene/object.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace fv {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Transform* parent) {
    return Ref<Object>(World::Current().CreateObject(std::move(name), parent));
}

Ref<Object> Object::Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
    // Looked up before awakening is suspended, so a failure here leaves nothing to undo.
    const auto& build = Templates::Get(templateName);
    World& world = World::Current();
    // Holds back waking until the template is built, named and placed. Both the normal and the
    // failing exit must resume it.
    world.SuspendAwakening();
    Object* made = nullptr;
    try {
        made = &world.CreateObject(std::string(templateName), parent);
        build(*made);
        made->SetName(std::string(templateName) + "(Clone)");
        if (parent) {
            made->transform().SetPositionAndRotation(position, rotation);
        } else {
            made->transform().SetLocalPose(position, rotation);
        }
    } catch (...) {
        // The half-built object goes before awakening resumes, so its components are not woken.
        // made is still null if CreateObject itself threw.
        if (made) world.DestroyImmediate(*made);
        world.ResumeAwakening();
        throw;
    }
    world.ResumeAwakening();
    return Ref<Object>(made);
}

void Object::Destroy(const Ref<Object>& object, float delay) {
    // An empty Ref, or one whose target is already gone, is ignored.
    if (object) World::Current().Destroy(*object, delay);
}

void Object::Destroy(const Ref<Component>& component) {
    if (component) World::Current().Destroy(*component);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    if (object) World::Current().DestroyImmediate(*object);
}

void Object::DontDestroyOnLoad(Object& object) {
    object.world_.DontDestroyOnLoad(object);
}

Ref<Object> Object::Find(std::string_view name) {
    // A path ("Canvas/Panel") finds from a root down, like Transform::Find but active only.
    if (name.find('/') != std::string_view::npos) {
        size_t slash = name.find('/');
        for (Object* o : World::Current().Objects(false)) {
            // Only parentless objects can match the first part: "Canvas/Panel" looks for a root
            // "Canvas", then for "Panel" below it.
            if (o->transform_.parent() || o->name_ != name.substr(0, slash)) continue;
            auto found = o->transform_.Find(name.substr(slash + 1));
            // The path search can return an inactive object, so it is checked here. On a miss the
            // loop goes on to the next root of the same name.
            if (found && found->gameObject().activeInHierarchy()) return Ref<Object>(found->gameObject());
        }
        return {};
    }
    for (Object* o : World::Current().Objects(false)) {
        if (o->name_ == name) return Ref<Object>(o);
    }
    return {};
}

Ref<Object> Object::FindWithTag(std::string_view tag) {
    for (Object* o : World::Current().Objects(false)) {
        if (o->tag_ == tag) return Ref<Object>(o);
    }
    return {};
}

std::vector<Ref<Object>> Object::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<Object>> out;
    for (Object* o : World::Current().Objects(false)) {
        if (o->tag_ == tag) out.emplace_back(o);
    }
    return out;
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is not 0..31");
    // Setting the same layer again does not count, which spares the physics layer a needless
    // re-filter.
    if (layer_ != layer) ++anyLayerChange_;
    layer_ = layer;
}

void Object::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

bool Object::keptAcrossLoads() const {
    // Only the topmost ancestor's sceneId_ decides; a child's own value is not looked at.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent().Get();
    return t->gameObject().sceneId_ == 0;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    HierarchyActivityChanged(was);
}

void Object::HierarchyActivityChanged(bool wasActive) {
    // A root counts as having an active parent.
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    bool now = activeSelf_ && parentActive;
    // Enabling a child under an inactive parent ends here: activeSelf_ is now true, but the object
    // stays inactive, so no callbacks run.
    if (now == wasActive && now == activeInHierarchy_) return;
    std::vector<Object*> woke, slept;
    // Updates the flags of the whole subtree before any callback, so OnDisable already sees the
    // final state.
    RecomputeActivity(parentActive, woke, slept);
    for (Object* o : slept) {
        for (auto& c : o->components_) {
            // Pairs each OnDisable with an earlier enable. The flag is cleared before the call, so
            // a nested deactivation does not send it twice.
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                world_.Deactivated(*c);
                Component* raw = c.get();
                Guard("OnDisable", [raw] { raw->OnDisable(); });
            }
        }
        world_.StopAllOf(*o);
    }
    for (Object* o : woke) world_.BecameActive(*o);
}

void Object::RecomputeActivity(bool parentActive, std::vector<Object*>& woke, std::vector<Object*>& slept) {
    bool now = activeSelf_ && parentActive;
    // Compared before the cached flag is overwritten, so only real changes are listed, parents
    // before children. When a parent wakes, a child with activeSelf_ false stays off and is not
    // listed, nor is anything below it.
    if (activeInHierarchy_ != now) (now ? woke : slept).push_back(this);
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().RecomputeActivity(now, woke, slept);
}

int Object::RootIndex() const {
    const auto& roots = world_.Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i] == this) return static_cast<int>(i);
    }
    // The object is not a root.
    return -1;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    // Set before World hears of the component, so it knows its object by then. The reference below
    // stays valid after the move, since only the pointer changes hands.
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    world_.Attached(*this, added);
    return added;
}

void Object::SendMessage(std::string_view message, const std::any& argument) {
    if (!activeInHierarchy_) return;
    // Goes by index and rereads the size, so a handler may add components to this object while the
    // loop runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || !c->awake_ || !c->Receives(message)) continue;
        Guard(message, [&] { c->Deliver(message, argument); });
    }
}

void Object::BroadcastMessage(std::string_view message, const std::any& argument) {
    SendMessage(message, argument);
    // A copy, so handlers that add or reparent children do not disturb the loop.
    auto children = transform_.children();
    for (Transform* child : children) child->gameObject().BroadcastMessage(message, argument);
}

}  // namespace fv

/*
 * Switches components on and off and carries named messages to their handlers. Receive fills the
 * receivers_ map and Deliver, open only to Object and World, calls from it. Routines and delayed
 * calls are kept by World::Current(), which gets this component along as their owner.
 */
#include "engine/scene/component.h"

#include "engine/base/failures.h"
#include "engine/scene/world.h"

#include <stdexcept>

namespace fv {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, after destruction or under an inactive object only the flag changes, with no
    // callback.
    if (!awake_ || destroyed_ || !object_->activeInHierarchy()) return;
    World& world = World::Current();
    if (enabled) {
        // Set before OnEnable runs, so a component that disables itself in there still gets its
        // OnDisable.
        onEnableCalled_ = true;
        world.Activated(*this);
        Guard("OnEnable", [this] { OnEnable(); });
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        world.Deactivated(*this);
        Guard("OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return World::Current().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Current().Stop(handle);
}
void Component::StopRoutine(std::string_view name) {
    World::Current().Stop(*this, name);
}
void Component::StopAllRoutines() {
    World::Current().StopAll(*this);
}
bool Component::IsRunning(RoutineHandle handle) const {
    return World::Current().IsRunning(handle);
}

// A second handler under the same name replaces the first.
void Component::Receive(std::string name, std::function<void()> handler) {
    receivers_[std::move(name)] = [h = std::move(handler)](const std::any&) { h(); };
}

bool Component::Receives(std::string_view name) const {
    return receivers_.contains(std::string(name));
}

void Component::Deliver(std::string_view message, const std::any& argument) {
    auto found = receivers_.find(std::string(message));
    if (found == receivers_.end()) {
        throw std::runtime_error("no receiver \"" + std::string(message) + "\" on " + object_->name());
    }
    auto handler = found->second;  // the handler may replace itself
    try {
        // any_cast converts nothing: an int sent to a handler that takes a float ends up in the
        // catch below.
        handler(argument);
    } catch (const std::bad_any_cast&) {
        throw std::runtime_error("message \"" + std::string(message) + "\" to " + object_->name() +
                                 " carries the wrong type");
    }
}

// The rate of 0 marks a call that does not repeat.
void Component::Invoke(std::string name, float delay) {
    World::Current().Invoke(*this, std::move(name), delay, 0);
}

void Component::InvokeRepeating(std::string name, float delay, float rate) {
    World::Current().Invoke(*this, std::move(name), delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
    World::Current().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    World::Current().CancelInvoke(*this, {});
}
bool Component::IsInvoking(std::string_view name) const {
    return World::Current().IsInvoking(*this, name);
}

}  // namespace fv

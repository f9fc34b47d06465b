/*
 * Turns each co_await in a routine into a wait recorded on its promise: await_transform stores the
 * condition, then Suspend notes the kind and current frame, and the coroutine always suspends.
 * Routine owns its coroutine handle and destroys it.
 */
#include "engine/scene/routine.h"

#include "engine/scene/engine.h"

namespace fv {

namespace {
using Promise = Routine::promise_type;

std::suspend_always Suspend(Promise& p, Routine::Wait kind) {
    p.wait = kind;
    p.afterFrame = Engine::Current().frameCount;
    return {};
}
}  // namespace

std::suspend_always Promise::await_transform(Seconds s) {
    // Game time, so timeScale stretches it: 2 s at timeScale 0.5 takes about 4 real seconds.
    // RealSeconds uses the clock instead.
    until = Engine::Current().time + s.seconds;
    return Suspend(*this, Routine::Wait::Seconds);
}

std::suspend_always Promise::await_transform(RealSeconds s) {
    until = Engine::Current().clock().Now() + s.seconds;
    return Suspend(*this, Routine::Wait::RealSeconds);
}

std::suspend_always Promise::await_transform(NextFrame) {
    return Suspend(*this, Routine::Wait::NextFrame);
}
std::suspend_always Promise::await_transform(EndOfFrame) {
    return Suspend(*this, Routine::Wait::EndOfFrame);
}
std::suspend_always Promise::await_transform(FixedStep) {
    return Suspend(*this, Routine::Wait::FixedStep);
}

std::suspend_always Promise::await_transform(Until u) {
    ready = std::move(u.ready);
    return Suspend(*this, Routine::Wait::Until);
}

std::suspend_always Promise::await_transform(Routine&& routine) {
    child = routine.Release();
    return Suspend(*this, Routine::Wait::Child);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Empties the source, so only one Routine destroys the coroutine.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace fv

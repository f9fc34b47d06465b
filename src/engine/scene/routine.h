#pragma once
// Routines: timed steps written top to bottom as C++20 coroutines, owned by a component.
//
//   Routine Banner::Flash() {
//       panel->Show();
//       co_await Seconds(2.5f);
//       panel->Hide();
//   }
//   StartRoutine(Flash());
//
// A routine runs at once up to its first wait, survives its component being disabled, and ends when
// its object is deactivated or destroyed. Awaiting another Routine runs it to its end first.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace fv {

/// Game-time wait; halts while the time scale is 0.
struct Seconds {
    float seconds;
};
/// Real-time wait; goes on whatever the time scale.
struct RealSeconds {
    float seconds;
};
/// Resumes in the next frame's routine step.
struct NextFrame {};
/// Resumes after the frame is drawn.
struct EndOfFrame {};
/// Resumes after the next physics step.
struct FixedStep {};
/// Resumes in the first routine step in which `ready` holds.
struct Until {
    std::function<bool()> ready;
};

class Routine {
public:
    enum class Wait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;        // clock value for the timed waits
        int64_t afterFrame = 0;  // a frame wait resumes only in a later frame
        std::function<bool()> ready;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(RealSeconds s);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(FixedStep);
        std::suspend_always await_transform(Until u);
        std::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

/// Names a started routine. A stale handle is harmless to stop.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace fv

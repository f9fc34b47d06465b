#pragma once
// Where time comes from. The game runs on a real clock; the driver and the tests on a simulated one
// that moves by a fixed step each frame, so that a seeded run repeats exactly and as fast as it can.
#include <chrono>
#include <cstdint>

namespace fv {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;               // seconds since an arbitrary start, never going back
    virtual int64_t UtcMilliseconds() = 0;  // the calendar: milliseconds since 1970-01-01 UTC
    virtual void FrameDone() {}             // the frame loop calls this once per frame
};

class RealClock : public Clock {
public:
    double Now() override;
    int64_t UtcMilliseconds() override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Work that simulated time waits for, such as a web request that is out: while any is outstanding
/// a SimulatedClock stands still, so a run does not depend on how fast a reply comes. A client calls
/// Begin when it sends and End when the reply (or the failure) has been handed over. Any thread.
class TimeHold {
public:
    static void Begin();
    static void End();
    static int outstanding();
};

/// Moves by `step` seconds every frame; the calendar starts at `utcStart` and moves with it.
class SimulatedClock : public Clock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0, int64_t utcStart = 1798761600000);  // 2027-01-01
    double Now() override { return now_; }
    int64_t UtcMilliseconds() override { return utcStart_ + static_cast<int64_t>(now_ * 1000.0); }
    void FrameDone() override {
        if (!held()) now_ += step_;
    }
    bool held() const { return held_ || TimeHold::outstanding() > 0; }
    void Advance(double seconds) { now_ += seconds; }
    void Hold(bool held) { held_ = held; }  // time stands still, e.g. while a web request is out
    void SetStep(double step) { step_ = step; }

private:
    double step_;
    int64_t utcStart_;
    double now_ = 0;
    bool held_ = false;
};

}  // namespace fv

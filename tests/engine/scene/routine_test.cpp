/*
 * Checks the routines a component runs as coroutines: when they go on, what ends them, and how
 * failures in them are counted. The host's routines write to its log at every stage, and the tests
 * step a simulated clock and compare the log. A frame is a tenth of a second, so frame counts can
 * be read as times: 15 frames are 1.5 seconds. Delayed calls by name and events with subscribers
 * are tested on the same host.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fv {
namespace {

class Host : public Component {
public:
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("begin");
        co_await Seconds(1);
        log.push_back("after 1s");
        co_await NextFrame{};
        log.push_back("next frame");
        // Waiting for another routine resumes this one after the inner one has ended, its own
        // waits included.
        co_await Inner();
        log.push_back("after inner");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await Seconds(0.5f);
        log.push_back("inner done");
    }
    Routine Forever() {
        for (;;) {
            // Logs before it waits, so the first tick is there as soon as the routine is started.
            log.push_back("tick");
            co_await Seconds(1);
        }
    }
    Routine StopsItself() {
        log.push_back("one");
        // Does not cut the routine off on the spot: it runs on to its next wait and is not resumed
        // from there.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine Throws() {
        // Waits first, so the exception rises inside a frame and not in the call that starts the
        // routine.
        co_await NextFrame{};
        throw std::runtime_error("routine failure");
    }
    Routine RealTime() {
        co_await RealSeconds(0.5f);
        log.push_back("real");
    }
};

// Object and host are held by handles, so a test can destroy them and then ask whether they are
// gone.
struct RoutineTest : testing::Test {
    RoutineTest() : engine(std::make_unique<SimulatedClock>(0.1)) {
        object = Object::Create("host");
        host = object->Add<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
    Ref<Object> object;
    Ref<Host> host;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenReadsTopToBottom) {
    host->StartRoutine(host->Steps());
    // No frame has run yet; the first part runs inside StartRoutine.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    // Three seconds, where the waits add up to 1.5 seconds and a frame.
    Frames(30);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"begin", "after 1s", "next frame", "inner", "inner done", "after inner"}));
}

TEST_F(RoutineTest, SurvivesDisableButEndsWithDeactivation) {
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    Frames(15);
    size_t ticks = host->log.size();
    // One tick at the start and one after a second; the next would be due at two.
    EXPECT_GE(ticks, 2u) << "a disabled component's routine goes on";
    object->SetActive(false);
    // Switched on again at once, so a routine that was merely paused would tick in the following
    // 1.5 seconds.
    object->SetActive(true);
    Frames(15);
    EXPECT_EQ(host->log.size(), ticks) << "deactivation ends it for good";
}

TEST_F(RoutineTest, StopsByHandleNameAndFromInside) {
    auto handle = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever(), "named");
    Frames(1);
    host->StopRoutine(handle);
    host->StopRoutine(handle);  // a stale handle is harmless
    host->StopRoutine("named");
    size_t before = host->log.size();
    // Two seconds, long enough for a surviving routine to tick again.
    Frames(20);
    EXPECT_EQ(host->log.size(), before);

    host->log.clear();
    host->StartRoutine(host->StopsItself());
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"one"}));
}

TEST_F(RoutineTest, OutlivingItsObjectIsHarmless) {
    host->StartRoutine(host->Forever());
    Object::Destroy(object);
    Frames(20);
    EXPECT_FALSE(host);
    // The world must let go of the routine too, not just stop resuming it.
    EXPECT_EQ(engine.world().RoutineCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineEndsAndIsCounted) {
    Failures::Expect(1);
    host->StartRoutine(host->Throws(), "bad");
    Frames(3);
    EXPECT_EQ(Failures::Count(), 1);
    EXPECT_EQ(engine.world().RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHaltsGameTimeButNotFramesOrRealTime) {
    Time::SetTimeScale(0);
    host->StartRoutine(host->Forever());
    host->StartRoutine(host->RealTime());
    Frames(20);
    // The one tick is from the start. Its wait of one game second cannot pass at scale zero, while
    // the half second of real time does.
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 1);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real"), 1);
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(RoutineTest, InvokeCallsANamedReceiverAndCancels) {
    int calls = 0;
    host->Receive("Ping", [&] { ++calls; });
    host->Invoke("Ping", 0.25f);
    // First due after one second and then every second, alongside the single call at 0.25.
    host->InvokeRepeating("Ping", 1, 1);
    // Half a second in, just the single call has come due; the next six frames reach 1.1 seconds
    // and the first repeat.
    Frames(5);
    EXPECT_EQ(calls, 1);
    Frames(6);
    EXPECT_EQ(calls, 2);
    host->CancelInvoke("Ping");
    // Without the cancellation three more calls would come, at 2, 3 and 4 seconds.
    Frames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(host->IsInvoking("Ping"));
}

TEST_F(RoutineTest, EventsForgetDeadSubscribersAndSurviveThrowingOnes) {
    Event<int> event;
    int heard = 0;
    // Tied to the host, so the subscription ends with it. The throwing one below has no owner and
    // remains.
    event.Subscribe(*host, [&](int v) { heard += v; });
    event.Subscribe([](int) { throw std::runtime_error("listener"); });
    Failures::Expect(1);
    event.Raise(2);
    EXPECT_EQ(heard, 2);
    Object::DestroyImmediate(object);
    Failures::Expect(1);
    event.Raise(5);
    // Still 2: a dead subscriber that was called again would have made it 7.
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace fv

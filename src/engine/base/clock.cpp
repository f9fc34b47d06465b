/*
 * Reads the real clock's two times and keeps the process-wide count of holds that makes a
 * SimulatedClock stand still.
 */
#include "engine/base/clock.h"

#include <atomic>

namespace fv {

double RealClock::Now() {
    // The steady clock is unaffected by changes to the system's calendar time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int64_t RealClock::UtcMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {
std::atomic<int> g_holds{0};
}

void TimeHold::Begin() {
    ++g_holds;
}
void TimeHold::End() {
    // An End without a Begin is brought back to zero, so it can't cancel a later hold.
    if (--g_holds < 0) g_holds = 0;
}
int TimeHold::outstanding() {
    return g_holds.load();
}

SimulatedClock::SimulatedClock(double step, int64_t utcStart) : step_(step), utcStart_(utcStart) {}

}  // namespace fv

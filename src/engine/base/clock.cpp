#include "engine/base/clock.h"

namespace fv {

double RealClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int64_t RealClock::UtcMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

SimulatedClock::SimulatedClock(double step, int64_t utcStart) : step_(step), utcStart_(utcStart) {}

}  // namespace fv

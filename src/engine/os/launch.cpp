/*
 * Keeps one Launch for the process; until Set replaces it, Current gives the defaults.
 */
#include "engine/os/launch.h"

namespace fv {
namespace {
Launch& Stored() {
    static Launch launch;
    return launch;
}
}  // namespace

const Launch& Launch::Current() {
    return Stored();
}

void Launch::Set(Launch launch) {
    Stored() = std::move(launch);
}

}  // namespace fv

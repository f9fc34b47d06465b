#pragma once
// How a soldier looks and sounds to the others, as plain functions: the uniform a country wears,
// the friend-or-foe name label, and the footstep rhythm of each movement state.
#include "engine/base/math.h"

#include <string>
#include <vector>

namespace fv {

/// The four uniforms of nation matches.
enum class Uniform { A, B, C, D };
/// The uniform of a country index; an index the table does not list wears A.
Uniform UniformFor(int country);

/// An enemy is a soldier of another team, once the local player has a team.
inline bool IsEnemy(int soldierTeam, int ourTeam) {
    return ourTeam != 0 && soldierTeam != ourTeam;
}

struct NameLabelLook {
    bool shown = false;
    Color color{0, 1, 0, 1};
};
/// Teammates' names show in green; enemies', and everyone's in free-for-all, are hidden once the
/// local player has a team (red before that), and a dead soldier shows none.
NameLabelLook NameLabelFor(bool dead, int soldierTeam, int ourTeam, bool freeForAll);

/// The footstep speeds of a movement controller.
struct StepSpeeds {
    float walk = 9, run = 11, crouch = 4, ladder = 6.5f;
};
/// Seconds between steps in a movement state (0 walk, 1 slow walk, 2 crouch, 4 ladder); 0 means
/// no steps (in the air, or a state the table does not know).
float StepInterval(int movementState, const StepSpeeds& speeds);
/// Which clip of a list of `count` a step plays for a draw `r` in 0..1: the last clip is never
/// drawn, unless it is the only one. -1 for an empty list.
int StepClip(int count, float r);

/// A table entry checked against the table: a peer's number that indexes nothing gives the
/// fallback, and says so in the log the first time for each kind of look-up.
template <typename T>
T Checked(const std::vector<T>& table, int index, const T& fallback, const char* what);

}  // namespace fv

namespace fv {
/// Logs, once for each kind of look-up, that a number fell outside its table.
void WarnOutsideTable(const char* what, int index, size_t size);

template <typename T>
T Checked(const std::vector<T>& table, int index, const T& fallback, const char* what) {
    if (index >= 0 && index < static_cast<int>(table.size())) return table[static_cast<size_t>(index)];
    WarnOutsideTable(what, index, table.size());
    return fallback;
}
}  // namespace fv

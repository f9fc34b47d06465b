/*
 * Turns the facts of a death into the counters to write, leaving unchanged ones empty, and sets
 * the reward for a kill.
 */
#include "game/player/network/kill_credit.h"

#include <algorithm>

namespace fv {

DeathCount CountDeath(const DeathFacts& f) {
    DeathCount out;
    out.victimDeaths = f.victimDeaths.value_or(0) + 1;
    auto raise = [&](int team) {
        if (team == 1) out.teamAScore = f.teamAScore.value_or(0) + 1;
        if (team == 2) out.teamBScore = f.teamBScore.value_or(0) + 1;
    };
    if (f.killer == f.victim) {
        if (!f.teamMatch) return out;
        if (f.victimTeam == 1) out.teamAScore = std::max(f.teamAScore.value_or(0) - 1, 0);
        if (f.victimTeam == 2) out.teamBScore = std::max(f.teamBScore.value_or(0) - 1, 0);
        return out;
    }
    if (f.killerPresent) {
        out.killerKills = f.killerKills.value_or(0) + 1;
        if (f.teamMatch) raise(f.killerTeam);
    } else {
        // An absent killer's team is not consulted: the point goes to the side opposite the
        // victim, and a victim in neither team passes 0, which raises nothing.
        raise(f.victimTeam == 1 ? 2 : f.victimTeam == 2 ? 1 : 0);
    }
    return out;
}

KillReward RewardFor(bool headShot) {
    if (headShot) return {5, 15, true, "HEADSHOT !"};
    return {3, 10, false, ""};
}

}  // namespace fv

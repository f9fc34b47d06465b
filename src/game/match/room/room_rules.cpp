/*
 * Works out clock readings, round results, spawn picks, feed colours and cash from its arguments
 * alone, keeping nothing between calls. A clock reading passes through the functions in order:
 * tenths elapsed, seconds left, whole minutes and seconds, then text. Random draws come from the
 * caller, who must also hand the silence watch's returned tolerance back in at the next tick.
 */
#include "game/match/room/room_rules.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace fv::match {

float ElapsedTenths(float roomClock, float referenceTime) {
    float elapsed10 = (roomClock - referenceTime) * 10.0f;
    return std::nearbyint(elapsed10);  // the default rounding mode sends halves to the even neighbour
}

float RemainingSeconds(float roomClock, float referenceTime, float duration) {
    return duration - ElapsedTenths(roomClock, referenceTime) / 10.0f;
}

ClockParts ClockOf(float remaining) {
    // Rounding up keeps a second on the clock until it has fully passed: 297.8 s left becomes 298
    // and shows as 04:58. Minutes wrap at 60, so a full hour reads 00:00.
    int c = static_cast<int>(std::ceil(remaining));
    return {(c / 60) % 60, c % 60};
}

std::string ClockText(ClockParts parts) {
    // At least two digits after the sign: -1 is "-01".
    auto two = [](int v) { return fmt::format("{}{:02}", v < 0 ? "-" : "", v < 0 ? -v : v); };
    return two(parts.minutes) + ":" + two(parts.seconds);
}

int TeamRoundResult(int teamAScore, int teamBScore) {
    if (teamAScore > teamBScore) return kTeamAWon;
    if (teamBScore > teamAScore) return kTeamBWon;
    return kDrawOrEnd;
}

int GhostRoundResult(int ghostKill, int ghostDeath, int ghostTeamID) {
    bool ourSideIsA = ghostTeamID == 0;
    int a = ourSideIsA ? ghostKill : ghostDeath;
    int b = ourSideIsA ? ghostDeath : ghostKill;
    return TeamRoundResult(a, b);
}

std::vector<int> ByKills(std::vector<Ranked> players) {
    std::vector<size_t> order(players.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // std::sort may swap equal elements, so the original index breaks ties.
        return players[a].kills != players[b].kills ? players[a].kills > players[b].kills : a < b;
    });
    std::vector<int> out;
    out.reserve(players.size());
    for (size_t i : order) out.push_back(players[i].actor);
    return out;
}

bool KillLimitReached(int leaderKills, int killLimit, float secondsSinceReference) {
    return killLimit != -1 && secondsSinceReference > 10 && leaderKills >= killLimit;
}

std::optional<int> TeamSpawnIndex(int count, const RangeDraw& draw) {
    if (count <= 0) return std::nullopt;
    if (count == 1) return 0;
    return draw(0, count - 1);  // the last point is never drawn
}

std::optional<int> FreeForAllSpawnIndex(int countA, int countB, const RangeDraw& draw) {
    int n = std::max(countA, 0) + std::max(countB, 0);
    if (n <= 0) return std::nullopt;
    if (n < 3) return draw(0, std::max(n - 1, 1));
    // With five points the draw gives -3 to 2 and the absolute value 0 to 3, which leaves out the
    // last point, 4. Under an even draw, 0 and 3 come up half as often as 1 and 2.
    int r = draw(2 - n, n - 2);
    return std::abs(r);
}

std::string FeedColor(int colorRef, int viewerTeam) {
    if (colorRef != 1 && colorRef != 2) return kHUDColor;
    // A viewer on neither side sees both teams in red.
    return colorRef == viewerTeam ? kTeamAColor : kTeamBColor;
}

std::string NationColor(int colorRef) {
    if (colorRef == 1) return kTeamAColor;
    if (colorRef == 2) return kTeamBColor;
    return kHUDColor;
}

int KillCash(int bodyPart) {
    if (bodyPart < -1) return 0;
    if (bodyPart == -1) return 500;
    return bodyPart == 0 ? 150 : 100;
}

std::string BotKey(const char* prefix, int playerID) {
    return std::string(prefix) + std::to_string(playerID - kFirstBotId);
}

WatchTick MasterWatchTick(float tolerance, int players, bool nextAfterMaster) {
    // From 3, successive ticks leave 2, 1, 0 and -1, so the fourth silent tick is the first that
    // can take over.
    WatchTick tick{tolerance - 1, false};
    tick.takeOver = tick.tolerance < 0 && players > 1 && nextAfterMaster;
    return tick;
}

}  // namespace fv::match

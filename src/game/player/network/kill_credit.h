#pragma once
// Who is credited with a death, as plain functions. The master counts deaths, kills and team
// scores from the values its client holds; the killer's client pays the reward. A counter that is
// absent counts as 0.
#include <optional>
#include <string>

namespace fv {

namespace keys {
inline constexpr const char* kDeaths = "Deaths";
inline constexpr const char* kKills = "Kills";
inline constexpr const char* kTeamAScore = "TeamAScore";
inline constexpr const char* kTeamBScore = "TeamBScore";
inline constexpr const char* kGunLv = "GunLv";
inline constexpr const char* kGunID = "GunID";
inline constexpr const char* kGunDmg = "GunDmg";
inline constexpr const char* kArmorLv = "ArmorLv";
}  // namespace keys

/// The weapon id a head-shot kill reports to the feed (its icon).
inline constexpr int kHeadShotWeaponID = 22;
/// Bots number body parts their own way: 2 is their head, and -35 a death that pays nothing.
inline constexpr int kBotHead = 2;
inline constexpr int kBotNoReward = -35;

/// What the master knows when a soldier dies of a player's hand (or its own).
struct DeathFacts {
    int victim = 0, killer = 0;  // actor numbers; the same for a fall or the kill zone
    int victimTeam = 0;          // 1 team A, 2 team B
    bool killerPresent = false;  // still in the room, with properties
    int killerTeam = 0;
    std::optional<int> victimDeaths, killerKills, teamAScore, teamBScore;
    bool teamMatch = false;  // "TDM"
};

/// What the master writes for it: the victim's deaths (its streak goes to 0), the killer's kills
/// when it is still there, and the team scores that changed.
struct DeathCount {
    int victimDeaths = 0;
    std::optional<int> killerKills;
    std::optional<int> teamAScore, teamBScore;
};

/// A kill scores for the killer's team in a team match; a killer who has left still scores for
/// the victim's opponents, in any mode; a suicide costs the own team a point, never below 0.
DeathCount CountDeath(const DeathFacts& facts);

/// What the killer's client pays for a kill.
struct KillReward {
    int experience = 3;
    int cash = 10;
    bool headShot = false;
    std::string comboText;  // shown over the HUD; empty for a plain kill
};
KillReward RewardFor(bool headShot);

}  // namespace fv

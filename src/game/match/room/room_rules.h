#pragma once
// The match's wire vocabulary and its rules as plain functions: the round clock, the round's
// winner, spawn-point choice, kill-feed colours, kill cash and the master's silence watch.
// RoomController reads the room, calls these and writes what they return.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fv::match {

// ---- Room properties of the match ----
namespace room {
inline constexpr const char* kReferenceTime = "ReferenceTime";
inline constexpr const char* kRT = "RT";
inline constexpr const char* kGameStatus = "GameStatus";
inline constexpr const char* kTeamAScore = "TeamAScore";
inline constexpr const char* kTeamBScore = "TeamBScore";
inline constexpr const char* kWinningPlayer = "WinningPlayer";
inline constexpr const char* kAIspawn = "AIspawn";
inline constexpr const char* kGameMode = "GameMode";
inline constexpr const char* kRoundDuration = "RoundDuration";
inline constexpr const char* kKillLimit = "KillLimit";
// Bot entries, followed by the bot's slot 0..5.
inline constexpr const char* kAIName = "AIName";
inline constexpr const char* kAICountry = "AICountry";
inline constexpr const char* kAIWeapon = "AIWeapon";
inline constexpr const char* kAIKillCount = "AIKillCount";
inline constexpr const char* kAIDeathCount = "AIDeathCount";
inline constexpr const char* kAIStrikeCount = "AIStrikeCount";
}  // namespace room

// ---- Player properties the match writes ----
namespace player {
inline constexpr const char* kKills = "Kills";
inline constexpr const char* kDeaths = "Deaths";
inline constexpr const char* kPing = "Ping";
inline constexpr const char* kTeam = "Team";
inline constexpr const char* kPlayerHP = "PlayerHP";
inline constexpr const char* kPlayerArmor = "PlayerArmor";
inline constexpr const char* kMatchReady = "MatchReady";
inline constexpr const char* kStrike = "Strike";
}  // namespace player

// ---- Remote calls of the match, on view 100 ----
namespace calls {
inline constexpr const char* kSendMasterState = "SendMasterState";
inline constexpr const char* kPostActivityRemote = "PostActivityRemote";
inline constexpr const char* kPostActivityRemote_Nation = "PostActivityRemote_Nation";
inline constexpr const char* kAddAIKillToPlayerInfo = "AddAIKillToPlayerInfo";
inline constexpr const char* kUpdateStrikeToPlayerInfo = "UpdateStrikeToPlayerInfo";
inline constexpr const char* kAddAIStrikeToPlayerInfo = "AddAIStrikeToPlayerInfo";
inline constexpr const char* kAddAIDeathPlayerInfo = "AddAIDeathPlayerInfo";
inline constexpr const char* kSendChatRemote = "SendChatRemote";
}  // namespace calls

inline constexpr unsigned kControllerView = 100;
inline constexpr int kRemainingTimeMark = 270;  // "RT" written with every status
inline constexpr float kEndPhaseSeconds = 7;
inline constexpr float kMasterTolerance = 3;
inline constexpr int kFirstBotId = 500000;
inline constexpr int kBotSlots = 6;
inline constexpr int kHeadShotIcon = 22;

// Colour tags of the kill feed: own side, the other side, neutral.
inline constexpr const char* kTeamAColor = "[7AE52CFF]";
inline constexpr const char* kTeamBColor = "[DF2226FF]";
inline constexpr const char* kHUDColor = "[FFFFFFFF]";

enum GameStatus { kPlaying = 0, kTeamAWon = 1, kTeamBWon = 2, kDrawOrEnd = 3 };

// ---- The clock ----

/// Tenths of a second since `referenceTime`, in 32-bit floats as every client computes them, rounded
/// to the nearest whole tenth with halves to the even neighbour.
float ElapsedTenths(float roomClock, float referenceTime);
/// Seconds left: `duration` less the rounded elapsed tenths.
float RemainingSeconds(float roomClock, float referenceTime, float duration);

struct ClockParts {
    int minutes = 0, seconds = 0;
};
/// The clock's parts of a remaining time: the next whole second up, split with truncating
/// division (a negative time gives negative parts).
ClockParts ClockOf(float remaining);
/// "MM:SS", each at least two digits ("00:-01" for -1 s).
std::string ClockText(ClockParts parts);

// ---- The round ----

/// The status a round ends with on time: the higher score wins, equal scores draw.
int TeamRoundResult(int teamAScore, int teamBScore);
/// The ghost mode's sides: the player's side scores `ghostKill`, and is team A when `ghostTeamID` is 0.
int GhostRoundResult(int ghostKill, int ghostDeath, int ghostTeamID);

struct Ranked {
    int actor = 0;
    int kills = 0;
};
/// Players by kills, most first; equal kills keep their order.
std::vector<int> ByKills(std::vector<Ranked> players);
/// Whether a free-for-all round ends on kills: a limit set (not -1), the round more than 10 s old,
/// and the leader at the limit.
bool KillLimitReached(int leaderKills, int killLimit, float secondsSinceReference);

// ---- Spawning ----

/// Draws a whole number from `min` up to `maxExclusive` (`min` when the range is empty).
using RangeDraw = std::function<int(int min, int maxExclusive)>;

/// Which of a side's points a team spawn takes: any but the last (a single point: that one).
std::optional<int> TeamSpawnIndex(int count, const RangeDraw& draw);
/// A free-for-all spawn over both sides' points: an index into A's points followed by B's. With
/// fewer than three points in all, any point but the last of the joined list, or the only one.
std::optional<int> FreeForAllSpawnIndex(int countA, int countB, const RangeDraw& draw);

// ---- Kill feed and cash ----

/// A side's colour as the viewer sees it: own side green, the other red, anyone else neutral.
std::string FeedColor(int colorRef, int viewerTeam);
/// A nation line's colour, by side alone.
std::string NationColor(int colorRef);
/// Cash for a kill by body part (0 the head); -1 is a round win; below -1 nothing.
int KillCash(int bodyPart);

/// A bot's slot (id - 500000) written behind a key's prefix.
std::string BotKey(const char* prefix, int playerID);

// ---- The master's heartbeat ----

/// One tick of the silence watch on a client that is not the master: the tolerance left, and
/// whether this client takes over (the tolerance ran out, the room holds others, and this client
/// comes next after the master).
struct WatchTick {
    float tolerance = kMasterTolerance;
    bool takeOver = false;
};
WatchTick MasterWatchTick(float tolerance, int players, bool nextAfterMaster);

}  // namespace fv::match

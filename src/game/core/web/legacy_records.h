#pragma once
// The texts that the old web database speaks: weapon ownership and level strings, the 17-field
// progress reply and the score table. Plain functions; the client component does the talking.
#include <optional>
#include <string>
#include <vector>

namespace fv::legacy {

/// N digits, digit i the ownership of weapon i; any digit but 0 reads as owned.
std::string EncodeInventory(const std::vector<int>& owned);
std::vector<int> DecodeInventory(const std::string& text, int weapons);
/// 2N digits, weapon i's level as two digits with a leading zero.
std::string EncodeGunLevels(const std::vector<int>& levels);
std::vector<int> DecodeGunLevels(const std::string& text, int weapons);

/// The values a reset uploads: weapons 0 and 5 owned, every level 0.
inline constexpr const char* kResetInventory = "100001000000000000000";
std::string ResetGunLevels(int weapons);

/// A "GetPlayerScore" reply: all 17 fields, or nothing when any is missing or malformed, so that
/// the store is never half written.
struct PlayerScore {
    int cash = 0;
    std::string inventory;
    int level = 0;
    int gold = 0;
    std::string gunLevels;
    int kills = 0, armor = 0, rank = 0, deaths = 0;
    int doubleKills = 0, tripleKills = 0, quadroKills = 0, pentaKills = 0;
    int headShots = 0, wins = 0, losses = 0, draws = 0;
};
std::optional<PlayerScore> ParsePlayerScore(const std::string& reply, int weapons);

struct Score {
    int rank;
    std::string username;
    int score;
    int countryID;
};
/// A "GetScores" reply: name, score, country triples after its last character is dropped. Shorter
/// than 20 characters, or three parts or fewer, gives none; a malformed triple ends the reading.
std::vector<Score> ParseScores(const std::string& reply);

/// An integer reply ("CheckGift", "CheckCheat", "1" on success); none when it is no integer.
std::optional<int> ParseInteger(const std::string& reply);

}  // namespace fv::legacy

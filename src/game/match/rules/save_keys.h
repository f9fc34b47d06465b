#pragma once
// The saved values that the match's screens read and write, named once.
namespace fv::match::keys {

// Results and progress.
inline constexpr const char* kWinStat = "Win_Stat";
inline constexpr const char* kLoseStat = "Lose_Stat";
inline constexpr const char* kDrawStat = "Draw_Stat";
inline constexpr const char* kPlayerXP = "PlayerXP";    // float: experience inside the current level
inline constexpr const char* kPlayerLVL = "PlayerLVL";  // default 1
inline constexpr const char* kToplananEXP = "ToplananEXP";
inline constexpr const char* kTotalCoin = "TotalCoin";
inline constexpr const char* kRankType = "RankType";  // 0..25
inline constexpr const char* kRankStar = "RankStar";
inline constexpr const char* kRankLevel = "RankLevel";  // the tier 0..5

// Weapons: "SilahAlindi" + weapon number, "SilahKiralandi" + primary index.
inline constexpr const char* kSilahAlindi = "SilahAlindi";
inline constexpr const char* kSilahKiralandi = "SilahKiralandi";
inline constexpr const char* kAnaSilah = "AnaSilah";
inline constexpr const char* kAnaSilahSonsuz = "AnaSilahSonsuz";
inline constexpr const char* kRentTutor = "rentTutor";
inline constexpr const char* kArmorValue = "ArmorValue";  // armor capacity, default 150

// Controls and settings.
inline constexpr const char* kFireOption = "FireOption";  // 0 automatic fire
inline constexpr const char* kMusicValue = "music_value";
inline constexpr const char* kSensitivityValue = "sensitivity_value";
inline constexpr const char* kSes = "Ses";
inline constexpr const char* kCrossColor = "crossColor";

}  // namespace fv::match::keys

#pragma once
// The saved values that the menu writes or reads, named once. The match scene reads the mode keys
// when its map has loaded.
namespace fv::lobby::keys {

// Modes of the coming match.
inline constexpr const char* kSingleMode = "SingleMode";
inline constexpr const char* kNationMatch = "NationMatch";
inline constexpr const char* kQuickPlayMode = "QuickPlayMode";
inline constexpr const char* kGhostMode = "ghostMode";
inline constexpr const char* kPrivateRoom = "PrivateRoom";
inline constexpr const char* kRanked = "Ranked";
inline constexpr const char* kRandomMode = "RandomMode";
inline constexpr const char* kGelenUlke = "GelenUlke";  // the opponent country of a nation match
inline constexpr const char* kVS = "VS";
inline constexpr const char* kSingleLevelCurrent = "SingleLevelCurrent";
inline constexpr const char* kCheckpoint = "Checkpoint";

// The player.
inline constexpr const char* kUlkeInt = "UlkeInt";  // own country id
inline constexpr const char* kArmorSeviye = "ArmorSeviye";
inline constexpr const char* kTutor = "Tutor";      // 1 once the tutorial has ended
inline constexpr const char* kKayitli = "Kayitli";  // 1 once the control layout was set
inline constexpr const char* kServer = "Server";
inline constexpr const char* kFromSingle = "FromSingle";
inline constexpr const char* kGunBildirim = "GunBildirim";

// Fake opponents of the coming match, slots 0 to 3: "rakipUlke0", "rakipName0", ...
inline constexpr const char* kRakipUlke = "rakipUlke";
inline constexpr const char* kRakipName = "rakipName";
inline constexpr const char* kRakip0 = "rakip0";  // the league opponent of "VS"; the match names its first bot so

// Selections of the create panel.
inline constexpr const char* kSelectedPlayerLimit = "SelectedPlayerLimit";
inline constexpr const char* kSelectedGameMode = "SelectedGameMode";
inline constexpr const char* kSelectedMap = "SelectedMap";

}  // namespace fv::lobby::keys

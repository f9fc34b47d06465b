#pragma once
// The campaign's rules as plain functions: which scene and checkpoint a level lives at, what the
// level select shows, what finishing a level unlocks, and what the completion reward pays. The
// screens and the level scenes only read saved values, call these and show the result.
#include <optional>
#include <string>
#include <vector>

namespace fv::campaign {

inline constexpr int LEVELS_PER_SCENE = 3;
inline constexpr int TOTAL_SCENES = 9;
inline constexpr int TOTAL_LEVELS = 27;
/// The difficulty stops rising here; every further campaign pays cash instead of a weapon.
inline constexpr int kMaxDifficulty = 11;
inline constexpr int kFinalCashReward = 25000;

namespace keys {
inline constexpr const char* kZorlukLevel = "zorlukLevel";
inline constexpr const char* kSingleLevelLast = "SingleLevelLast";
inline constexpr const char* kSingleMapLast = "SingleMapLast";
inline constexpr const char* kOyunBitti = "OyunBitti";
inline constexpr const char* kFromSingle = "FromSingle";
inline constexpr const char* kSingleMap = "SingleMap";
inline constexpr const char* kSingleMode = "SingleMode";
inline constexpr const char* kGhostMode = "ghostMode";
inline constexpr const char* kSingleLevelCurrent = "SingleLevelCurrent";
inline constexpr const char* kCheckpoint = "Checkpoint";
inline constexpr const char* kTutor = "Tutor";
inline constexpr const char* kUlkeInt = "UlkeInt";
inline constexpr const char* kSilahAlindi = "SilahAlindi";  // + weapon index: 1 when owned
inline constexpr const char* kToplananEXP = "ToplananEXP";
inline constexpr const char* kTotalCoin = "TotalCoin";
}  // namespace keys

/// The scene a level is played in, and the checkpoint it starts from there.
inline int SceneOfLevel(int level) {
    return level / LEVELS_PER_SCENE;
}
inline int StartCheckpointOfLevel(int level) {
    return level % LEVELS_PER_SCENE;
}

/// A saved level index brought into 0 .. 26 (27, "all finished", is kept by the unlock rule).
int ClampLevel(int level);
/// A saved difficulty brought into 0 .. 11.
int ClampDifficulty(int difficulty);

/// The scene name of a level: the scene's entry of `names` when it is set, else "Single" + scene.
std::string LevelSceneName(int level, const std::vector<std::string>& names = {});

/// What finishing `finished` leaves in "SingleLevelLast": the next level, but never less than was
/// unlocked before, so replaying an early level keeps the later ones open.
int UnlockAfterFinish(int storedLast, int finished);
/// Whether that finish closes the campaign ("OyunBitti").
inline bool FinishesCampaign(int unlocked) {
    return unlocked > TOTAL_LEVELS - 1;
}

/// "SingleLevelLast" after start-up: an older save counted whole scenes in "SingleMapLast".
std::optional<int> MigratedLevelLast(bool hasLevelLast, bool hasMapLast, int mapLast);

struct Reward {
    int weapon = -1;  // the weapon index granted, or -1
    int cash = 0;
    int newDifficulty = 0;
};
/// The completion reward at difficulty L; weapon 17 is never a reward.
Reward CompletionReward(int difficulty);

struct ToggleState {
    bool enabled = false;
    bool completed = false;  // drawn in the completed colour
};
/// The level select with `count` toggles and `unlocked` = "SingleLevelLast".
std::vector<ToggleState> LevelToggles(int unlocked, int count);
/// The toggle switched on: the unlocked level, held inside the list.
int SelectedToggle(int unlocked, int count);

struct DifficultyDisplay {
    int enabledIndicators = 0;
    std::string label;
};
DifficultyDisplay DifficultyShown(int difficulty);

/// The checkpoint a level scene starts at, from the saved "Checkpoint" (level mode clamps to the
/// scene's last level start; the other mode starts over unless the tutorial is done).
int StartCheckpoint(bool levelMode, int saved, bool tutorDone);

}  // namespace fv::campaign

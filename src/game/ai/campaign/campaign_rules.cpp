/*
 * Turns stored progress and difficulty into scene names, unlocks, rewards and menu states. Nothing
 * is saved here; the caller stores or shows what comes back.
 */
#include "game/ai/campaign/campaign_rules.h"

#include <algorithm>

namespace fv::campaign {

namespace {

/// The weapon granted at difficulty 0 .. 10.
constexpr int kRewardWeapons[] = {9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20};

}  // namespace

int ClampLevel(int level) {
    return std::clamp(level, 0, TOTAL_LEVELS - 1);
}

int ClampDifficulty(int difficulty) {
    return std::clamp(difficulty, 0, kMaxDifficulty);
}

std::string LevelSceneName(int level, const std::vector<std::string>& names) {
    int scene = SceneOfLevel(level);
    if (scene >= 0 && scene < static_cast<int>(names.size()) && !names[static_cast<size_t>(scene)].empty())
        return names[static_cast<size_t>(scene)];
    return "Single" + std::to_string(scene);
}

int UnlockAfterFinish(int storedLast, int finished) {
    // Replaying an early level never lowers progress: with 5 stored, finishing level 2 gives
    // max(5, 3) = 5. The upper bound is one past the last level, for a finished campaign.
    return std::max(storedLast, std::clamp(finished + 1, 0, TOTAL_LEVELS));
}

std::optional<int> MigratedLevelLast(bool hasLevelLast, bool hasMapLast, int mapLast) {
    if (hasLevelLast || !hasMapLast) return std::nullopt;
    return std::clamp(mapLast * LEVELS_PER_SCENE, 0, TOTAL_LEVELS);
}

Reward CompletionReward(int difficulty) {
    Reward reward;
    if (difficulty > 10) {
        reward.cash = kFinalCashReward;
        reward.newDifficulty = kMaxDifficulty;
    } else if (difficulty >= 0) {
        // Difficulty 3 grants weapon 12 and moves on to 4; the branch conditions keep the index
        // within 0 to 10.
        reward.weapon = kRewardWeapons[difficulty];
        reward.newDifficulty = difficulty + 1;
    } else {
        reward.newDifficulty = difficulty + 1;
    }
    return reward;
}

std::vector<ToggleState> LevelToggles(int unlocked, int count) {
    std::vector<ToggleState> toggles(static_cast<size_t>(std::max(count, 0)));
    // With 2 unlocked out of 4, the first flag is true for 0, 1 and 2 and the second for 0 and 1.
    for (int k = 0; k < count; ++k) toggles[static_cast<size_t>(k)] = {k <= unlocked, k < unlocked};
    return toggles;
}

int SelectedToggle(int unlocked, int count) {
    return std::clamp(unlocked, 0, std::max(count - 1, 0));
}

DifficultyDisplay DifficultyShown(int difficulty) {
    if (difficulty >= 11) return {10, "10"};
    return {std::max(difficulty, 0), std::to_string(difficulty)};
}

int StartCheckpoint(bool levelMode, int saved, bool tutorDone) {
    if (levelMode) return std::clamp(saved, 0, LEVELS_PER_SCENE - 1);
    if (!tutorDone) return 0;
    // Outside level mode a save past the last checkpoint starts over at 0 instead of being clamped
    // to the last.
    return saved > LEVELS_PER_SCENE - 1 ? 0 : saved;
}

}  // namespace fv::campaign

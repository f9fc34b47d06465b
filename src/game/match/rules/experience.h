#pragma once
// Experience and levels. "PlayerXP" is the experience inside the current level and "PlayerLVL"
// the level; a level needs `originXp + level * xpArtis`. A gain fills the current level; reaching
// the full need takes the level, the need is subtracted and what is left goes on into the next,
// as many times as it reaches.
#include <vector>

namespace fv::match {

struct LevelCurve {
    int originXp = 40;
    int xpArtis = 100;  // the need grows by this much per level
    float Need(int level) const;
};

struct Experience {
    int level = 1;
    float xp = 0;
};

/// One stretch of the experience bar inside one level, from `from` to `to` of `need`.
struct BarStretch {
    int level;
    float from, to, need;
    bool levelUp;  // the stretch fills the level: the level rises at its end
};

struct ExperienceGain {
    Experience after;
    int levelsGained = 0;
    std::vector<BarStretch> bar;  // at least one stretch, in order
};

/// The result of gaining `gained` from `before`. A level below 1 counts as 1 and negative
/// experience as none; a gain at or below 0 leaves the experience where it is (though a saved
/// value at or above its need from an earlier run still takes its levels).
ExperienceGain GainExperience(Experience before, float gained, const LevelCurve& curve);

}  // namespace fv::match

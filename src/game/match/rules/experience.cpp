#include "game/match/rules/experience.h"

#include <algorithm>
#include <cmath>

namespace fv::match {

float LevelCurve::Need(int level) const {
    // A curve that needs nothing would level forever; a level always needs at least one point.
    return std::max(1.0f, static_cast<float>(originXp + level * xpArtis));
}

ExperienceGain GainExperience(Experience before, float gained, const LevelCurve& curve) {
    ExperienceGain result;
    int level = std::max(1, before.level);
    float xp = std::isfinite(before.xp) ? std::max(0.0f, before.xp) : 0.0f;
    float target = xp + (std::isfinite(gained) ? std::max(0.0f, gained) : 0.0f);
    // Bounded: a corrupt save of huge experience takes at most this many levels at once.
    constexpr int kMostLevels = 1000;
    while (result.levelsGained < kMostLevels) {
        float need = curve.Need(level);
        if (target < need) {
            result.bar.push_back({level, xp, target, need, false});
            break;
        }
        result.bar.push_back({level, xp, need, need, true});
        target -= need;
        xp = 0;
        ++level;
        ++result.levelsGained;
    }
    result.after = {level, target};
    return result;
}

}  // namespace fv::match

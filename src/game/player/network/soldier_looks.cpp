/*
 * Plain look-ups turn country, teams and movement state into a uniform, label, step interval and
 * clip index, each with a fallback for input that fits no case.
 */
#include "game/player/network/soldier_looks.h"

#include "engine/base/log.h"

#include <algorithm>
#include <set>
#include <string>

namespace fv {

void WarnOutsideTable(const char* what, int index, size_t size) {
    static std::set<std::string> warned;
    if (warned.insert(what).second)
        log::Warn("{} {} is outside its table of {}; using the fallback", what, index, size);
}

Uniform UniformFor(int country) {
    static constexpr int kB[] = {1, 4, 7, 8, 10, 15, 16, 22, 23, 24, 25, 27, 28, 29, 31, 33, 41, 43, 45};
    static constexpr int kC[] = {2, 3, 6, 9, 26, 32, 34, 36, 44};
    static constexpr int kD[] = {12, 13, 18, 19, 21, 30, 39, 40, 42};
    auto in = [country](const auto& list) {
        return std::find(std::begin(list), std::end(list), country) != std::end(list);
    };
    if (in(kB)) return Uniform::B;
    if (in(kC)) return Uniform::C;
    if (in(kD)) return Uniform::D;
    return Uniform::A;
}

NameLabelLook NameLabelFor(bool dead, int soldierTeam, int ourTeam, bool freeForAll) {
    bool enemy = IsEnemy(soldierTeam, ourTeam);
    NameLabelLook look;
    look.color = freeForAll || enemy ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    // While we have no team IsEnemy is false, so every living soldier's name shows, in red only in
    // free-for-all.
    look.shown = !dead && !(ourTeam != 0 && (enemy || freeForAll));
    return look;
}

float StepInterval(int movementState, const StepSpeeds& s) {
    // A 3.5 stride at speed 9 gives about 0.39 s; a speed of 0 gives 0 rather than a division by
    // zero.
    auto per = [](float length, float speed) { return speed > 0 ? length / speed : 0.0f; };
    switch (movementState) {
        case 0: return per(3.5f, s.walk);
        case 1: return per(3.5f, s.run);
        case 2: return per(3.5f, s.crouch);
        case 4: return per(2.5f, s.ladder);
        default: return 0;
    }
}

int StepClip(int count, float r) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    int drawable = count - 1;
    // With 5 clips and r = 0.9, 3.6 truncates to index 3; r = 1 would give 4, the last clip, so
    // the clamp pulls it back to 3.
    return std::clamp(static_cast<int>(r * static_cast<float>(drawable)), 0, drawable - 1);
}

}  // namespace fv

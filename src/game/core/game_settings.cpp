#include "game/core/game_settings.h"

#include "engine/base/random.h"

#include <fmt/format.h>
#include <cmath>

namespace fv {

const std::array<KeyBinding, 18> GameSettings::playerKeys{{
    {"Fire", "mouse left"},
    {"Aim", "mouse right"},
    {"Primary Weapon", "1"},
    {"Secondary Weapon", "2"},
    {"Special Weapon", "3"},
    {"Reload", "r"},
    {"Move Front", "w"},
    {"Move Backward", "s"},
    {"Move Left", "a"},
    {"Move Right", "d"},
    {"Crouch", "c"},
    {"Sprint/Slow Walk", "left shift"},
    {"Jump", "space"},
    {"Buy Menu", "b"},
    {"Use", "f"},
    {"Chat", "t"},
    {"Team Chat", "y"},
    {"Health", "h"},
}};

int GameSettings::cnst() {
    static const int value = Random::Range(1111111, 9999999);
    return value;
}

std::string GameSettings::ColorToHex(Color color) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

Color GameSettings::HexToColor(const std::string& hex) {
    auto pair = [&](size_t at) -> float {
        if (hex.size() < at + 2) return 0;
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {pair(0), pair(2), pair(4), 1};
}

}  // namespace fv

/*
 * Defines the default key table, the per-run masking constant, the conversion between colours and
 * hex text, and the component that sets up the shared window styles. The component copies its own
 * skin into GameSettings and builds each style from it or from scratch, so changing the skin
 * afterwards leaves the derived styles as they were.
 */
#include "game/core/game_settings.h"

#include "engine/base/random.h"

#include <fmt/format.h>
#include <cmath>

namespace fv {

// Positions matter: kReloadKey = 5 and kHealthKey = 17 index this table, so an entry inserted
// above either one would shift it.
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
    // A function-local static is drawn on the first call and then kept; a changing number would
    // make values stored as offsets from it unreadable.
    static const int value = Random::Range(1111111, 9999999);
    return value;
}

std::string GameSettings::ColorToHex(Color color) {
    // Clamped first, so each channel fits two digits: 0.5 gives lround(127.5) = 128, written "80".
    // Alpha is dropped.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

Color GameSettings::HexToColor(const std::string& hex) {
    auto pair = [&](size_t at) -> float {
        // A missing pair reads as 0, so "FF80" gives red 1, green 128/255 and blue 0.
        if (hex.size() < at + 2) return 0;
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {pair(0), pair(2), pair(4), 1};
}

void SetupGUIStyles::Awake() {
    GameSettings::guiSkin = guiSkin;

    ui::im::Style close;
    close.background = true;
    close.normal = closeIcon;
    close.hover = closeIconHover;
    close.alignment = {0.5f, 0.5f};
    GameSettings::closeButtonStyle = close;

    ui::im::Style headers;
    headers.text = {1, 1, 1, 1};
    headers.alignment = {0, 0.5f};
    headers.fontSize = guiSkin.labelFontSize;
    headers.background = true;
    headers.normal = guiSkin.scrollViewBackground;
    headers.padding = 7;
    GameSettings::roomBrowserHeadersStyle = headers;

    // A copy, so that centring it leaves the skin's own label as it was.
    ui::im::Style options = guiSkin.label;
    options.alignment = {0.5f, 0.5f};
    GameSettings::createRoomOptionsStyle = options;

    ui::im::Style info;
    info.text = {1, 1, 1, 1};
    info.fontSize = 22;
    info.alignment = {0, 1};
    GameSettings::hudInfoStyle = info;

    ui::im::Style buy = guiSkin.button;
    buy.alignment = {0, 0.5f};
    buy.padding = 7;
    GameSettings::buyMenuButtonStyle = buy;
}

}  // namespace fv

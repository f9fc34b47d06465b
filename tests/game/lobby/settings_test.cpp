#include "game/lobby/settings.h"
#include "game/lobby/player_name.h"

#include <gtest/gtest.h>

namespace fv::lobby {
namespace {

TEST(Sensitivity, IsThreeTimesTheSliderAndNeverAlmostNothing) {
    const std::pair<float, float> cases[] = {{0.5f, 1.5f}, {1, 3}, {0.04f, 0.12f}, {0.03f, 0.3f}, {0, 0.3f}};
    for (auto [slider, stored] : cases) EXPECT_NEAR(SensitivityFromSlider(slider), stored, 1e-5f) << slider;
}

TEST(QualityLevels, KeepTheirPresetNumbersAndFogOnlyOnHigh) {
    EXPECT_EQ(FindQualityLevel(-1)->preset, 0);
    EXPECT_EQ(FindQualityLevel(0)->preset, 6);
    EXPECT_EQ(FindQualityLevel(1)->preset, 4);
    EXPECT_TRUE(FindQualityLevel(1)->fog);
    EXPECT_FALSE(FindQualityLevel(0)->fog);
    EXPECT_EQ(FindQualityLevel(2), nullptr);
}

TEST(PlayerName, IsTrimmedCutAndCleanedOfWhatCouldHarm) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"  Ayla  ", "Ayla"},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"...", std::nullopt},
        {"a\nb\tc\x7f", "abc"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},  // 16 characters
        {"ÇağlarÖzgürŞahinİyi", "ÇağlarÖzgürŞahin"},         // whole characters, not bytes
        {"[FF0000FF]red[-]/../x", "[FF0000FF]red[-]"},       // shown literally, so tags are harmless
        {"\xff\xfeok", "ok"},                                // bytes that start no character
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(AcceptedName(typed, 16), expected) << typed;
}

}  // namespace
}  // namespace fv::lobby

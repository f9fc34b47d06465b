/*
 * Tests the settings from plain rules up to live components. Slider conversion, quality lookup and
 * name cleaning are called directly, while MainSetting and GraphicManager run in an engine with a
 * temporary save store. For those two, the tests check both directions: a stored value is applied
 * when the component starts, and a change made through it reaches the store.
 */
#include "game/lobby/settings.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"
#include "game/core/save_manager.h"
#include "game/lobby/player_name.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv::lobby {
namespace {

// A product that is too small is replaced by 0.3: 0.04 gives 0.12 and is kept, but 0.03 would give
// 0.09 and becomes 0.3. The lowest slider position therefore still turns the view.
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
    // A number outside the three levels gives a null pointer, so callers must check before reading
    // the result.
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
    // The limit counts characters after trimming. "[FF0000FF]red[-]" is exactly 16 long, so the
    // text behind it is cut off. A name with nothing usable left gives no value.
    for (const auto& [typed, expected] : cases) EXPECT_EQ(AcceptedName(typed, 16), expected) << typed;
}

TEST(MenuMusic, PlaysAtTheSavedVolumeAndFollowsTheSlider) {
    testing::TempFolder folder;
    DataFolder::Choose(folder.path());
    {
        // The inner scope destroys the engine and its objects before the data folder is forgotten
        // and the temporary folder goes.
        Engine engine{std::make_unique<SimulatedClock>()};
        Object::Create("SaveManager")->Add<SaveManager>();
        // Stored before MainSetting exists, so its start finds 0.4 and passes it to the music
        // source in the first frame.
        SaveManager::SetFloat(keys::kMusicValue, 0.4f);
        auto holder = Object::Create("Settings");
        Ref<AudioSource> music(&Object::Create("MenuMusic", &holder->transform())->Add<AudioSource>());
        Ref<ui::Slider> slider(&Object::Create("Slider", &holder->transform())->Add<ui::Slider>());
        Ref<MainSetting> settings(&holder->AddWith<MainSetting>([&](MainSetting& s) {
            s.menuMusicSource = music;
            s.musicSlader = slider;
        }));
        engine.Frame();
        EXPECT_FLOAT_EQ(music->volume, 0.4f);
        slider->SetValue(0.7f, false);
        // Carries the slider's value to both the playing source and the store, which the two
        // checks below look at separately.
        settings->SettingSave();
        EXPECT_FLOAT_EQ(music->volume, 0.7f);
        EXPECT_FLOAT_EQ(SaveManager::GetFloat(keys::kMusicValue, 0), 0.7f);
    }
    DataFolder::Forget();
}

TEST(GraphicManager, ShowsItsEffectsOnlyOnHighAndLeavesAStoredMidAsTheSceneMadeIt) {
    testing::TempFolder folder;
    DataFolder::Choose(folder.path());
    {
        Engine engine{std::make_unique<SimulatedClock>()};
        Object::Create("SaveManager")->Add<SaveManager>();
        // Effects begin hidden, so one that is active later must have been shown by a
        // GraphicManager.
        auto effect = [] {
            Ref<Object> o = Object::Create("Effect");
            o->SetActive(false);
            return o;
        };
        auto settings = [](std::vector<Ref<Object>> effects) {
            return Ref<GraphicManager>(&Object::Create("Graphics")->AddWith<GraphicManager>([&](GraphicManager& g) {
                g.graphicObjects = std::move(effects);
            }));
        };
        // Mid is stored by default and is not applied at the start: the effect stays hidden.
        Ref<Object> first = effect();
        Ref<GraphicManager> g = settings({first, Ref<Object>()});  // an absent entry is skipped
        engine.Frame();
        EXPECT_FALSE(first->activeSelf());
        g->High();
        EXPECT_TRUE(first->activeSelf());
        EXPECT_EQ(SaveManager::GetInt(keys::kQualityLevel, 0), 1);
        g->Low();
        EXPECT_FALSE(first->activeSelf());
        // High comes first so that Mid has a visible effect to hide. Calling Mid does apply it,
        // unlike finding it stored at the start.
        g->High();
        g->Mid();
        EXPECT_FALSE(first->activeSelf());
        // A stored High is applied when the next scene's settings start.
        g->High();
        // The new effect is hidden and nobody calls High on its manager, so only the stored level
        // can make it visible in the next frame.
        Ref<Object> next = effect();
        settings({next});
        engine.Frame();
        EXPECT_TRUE(next->activeSelf());
    }
    DataFolder::Forget();
}

}  // namespace
}  // namespace fv::lobby

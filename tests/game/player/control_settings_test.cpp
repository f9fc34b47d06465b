/*
 * Checks how ControlSettings places, saves and restores the on-screen buttons. The fixture builds
 * a screen with sample buttons, and the tests move those, call DefaultAyarlar or KontrolKaydet,
 * and then read positions, stored values and the panel shown next. Positions are stored as
 * fractions of half the screen's height, which is 360 units here.
 */
#include "game/player/screens/control_settings.h"

#include "engine/os/folders.h"
#include "engine/scene/engine.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct ControlSettingsTest : ::testing::Test {
    ControlSettingsTest() {
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
        screen = Object::Create("kontrolSettingPanel");
        entry = Object::Create("girisEkrani");
        controls = Object::Create("ControlSettings")->AddWith<ControlSettings>([&](ControlSettings& c) {
            // The samples are children of the settings screen, as the code under test gets them,
            // and they need the screen object to exist first.
            for (auto& sample : c.samples) sample = Object::Create("Sample", &screen->transform())->Add<ui::Button>();
            c.kontrolSettingPanel = screen;
            c.girisPanel = entry;
            c.ulkeSecimAc = [this] { ++pickerOpened; };
        });
        // Every button gets a place of its own, so a test can tell an untouched button from one
        // that was moved: button 5 sits at -105.
        for (int i = 0; i < kLayoutButtons; ++i) controls->samples[i]->position = {-100.0f - i, 50};
        engine.Frame();
    }
    ~ControlSettingsTest() override { DataFolder::Forget(); }
    Vec2 At(int i) const { return controls->samples[i]->position; }

    testing::TempFolder folder;
    Engine engine;
    Ref<Object> screen, entry;
    Ref<ControlSettings> controls;
    int pickerOpened = 0;
};

TEST_F(ControlSettingsTest, TheDefaultButtonPlacesFiveButtonsAndLeavesTheHealthKit) {
    EXPECT_EQ(At(0), Vec2(-100, 50)) << "nothing stored: the screen's own placement stays";
    controls->DefaultAyarlar();
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(At(i).x, kLayout[i].defaultPlace.x * 360, 0.01f) << kLayout[i].prefix;
        EXPECT_NEAR(At(i).y, kLayout[i].defaultPlace.y * 360, 0.01f) << kLayout[i].prefix;
    }
    EXPECT_EQ(At(5), Vec2(-105, 50)) << "the health kit keeps its place";
}

// Half the width is 360 * 1024 / 768 = 480 units here, against 640 at 1280 by 720, so a default
// place near the right edge has to be pulled in. The height stays 360 units, hence the unchanged
// y.
TEST_F(ControlSettingsTest, OnA4By3ScreenTheDefaultArrangementStaysInside) {
    ui::Ui::SetScreenSize(1024, 768);
    controls->DefaultAyarlar();
    float halfWidth = 360.f * 1024 / 768;
    for (int i = 0; i < 5; ++i) {
        EXPECT_LE(At(i).x + controls->samples[i]->size.x / 2, halfWidth) << kLayout[i].prefix;
        EXPECT_NEAR(At(i).y, kLayout[i].defaultPlace.y * 360, 0.01f) << kLayout[i].prefix;
    }
    // The screen size is static and would otherwise carry over into the tests that follow.
    ui::Ui::SetScreenSize(1280, 720);
}

TEST_F(ControlSettingsTest, ASavedArrangementWinsOverTheDefaultsAndLeadsOnByCountry) {
    // With 360 units to half the height, 180 is stored as 0.5, -90 as -0.25 and -360 as -1.
    controls->samples[0]->position = {180, -90};
    controls->samples[5]->position = {-360, 0};
    screen->SetActive(true);
    controls->KontrolKaydet();
    EXPECT_EQ(SaveManager::GetInt("Kayitli"), 1);
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("FireX"), 0.5f);
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("FireY"), -0.25f);
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("HealthX"), -1);
    EXPECT_EQ(pickerOpened, 1) << "no country yet: the picker comes next";
    EXPECT_FALSE(screen->activeSelf());

    // Moved away from the saved place first; otherwise a default button that did nothing would
    // pass.
    controls->samples[0]->position = {0, 0};
    controls->DefaultAyarlar();
    EXPECT_EQ(At(0), Vec2(180, -90)) << "the default button restores what was saved";

    // With a country stored, the same save takes the other branch: the picker's count stays at 1
    // and the entry panel, hidden just below, is shown again.
    SaveManager::SetInt("UlkeInt", 3);
    entry->SetActive(false);
    controls->KontrolKaydet();
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_TRUE(entry->activeSelf()) << "later saves lead back to the menu";
}

}  // namespace
}  // namespace fv

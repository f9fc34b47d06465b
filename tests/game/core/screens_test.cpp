/*
 * Drives the dialogs, toasts, loading overlay and screen fader frame by frame on a simulated
 * clock. Tests call the static functions, press buttons by raising their clicked event, and let
 * Seconds run the tweens that end toasts and fades. The loaded UI is shared by the process, so it
 * is loaded once and reset after each test.
 */
#include "engine/ui/widget.h"
#include "game/core/screens/dialog_system.h"
#include "game/core/screens/screen_fader.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct ScreensTest : ::testing::Test {
    ScreensTest() {
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        ui::Ui::SetScreenSize(1280, 720);
    }
    ~ScreensTest() override {
        ui::Tweens::KillAll();
        ui::Ui::Reset();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    Engine engine{std::make_unique<SimulatedClock>()};
};

TEST_F(ScreensTest, DialogsRunTheirActionAndCloseWhenAsked) {
    int ran = 0;
    auto closing = DialogSystem::ShowDialog(true, "Error", "The game data is not synced", "OK", [&] { ++ran; });
    auto staying = DialogSystem::ShowDialog(false, "Title", "Body", "Go", [&] { ++ran; });
    EXPECT_NE(closing, staying) << "a busy dialog is not reused";
    EXPECT_FALSE(closing->Button2->shown());
    closing->Button1->clicked.Raise();
    staying->Button1->clicked.Raise();
    EXPECT_EQ(ran, 2);
    // Both actions ran, but only the dialog opened with true is free again; the other stays busy
    // until CloseAllDialogs.
    EXPECT_TRUE(closing->isUseable);
    EXPECT_FALSE(staying->isUseable);
    EXPECT_TRUE(DialogSystem::Instance()->IsAnyActiveDialog());
    DialogSystem::CloseAllDialogs();
    EXPECT_FALSE(DialogSystem::Instance()->IsAnyActiveDialog());
}

TEST_F(ScreensTest, ToastsOverlapOnTheirOwnObjectsAndEndAfterTheirSequence) {
    auto first = DialogSystem::Notify("one");
    Seconds(0.2f);
    auto second = DialogSystem::Notify("two");
    EXPECT_NE(first, second);
    Seconds(2.6f);
    // The first toast is now 2.8 s old and the second 2.6 s, on either side of 2.68 s; another 0.3
    // s takes the second to 2.9 s.
    EXPECT_TRUE(first->isUseable) << "2.68 s after it began";
    EXPECT_FALSE(second->isUseable);
    Seconds(0.3f);
    EXPECT_TRUE(second->isUseable);
}

TEST_F(ScreensTest, TheLoadingOverlayHidesWhateverCameBefore) {
    DialogSystem::HideLoading();
    DialogSystem::ShowLoading("Logging in as guest");
    // Shown twice and hidden once: calls are not counted, so one HideLoading is enough however
    // many came before it.
    DialogSystem::ShowLoading("Logging in as guest");
    EXPECT_TRUE(DialogSystem::Instance()->LoadingArea->activeSelf());
    DialogSystem::HideLoading();
    EXPECT_FALSE(DialogSystem::Instance()->LoadingArea->activeSelf());
}

TEST_F(ScreensTest, FadesCompleteAtOnceWhenDoneAndANewFadeStopsTheOld) {
    auto fader = ScreenFader::Create();
    engine.Frame();
    bool first = false, second = false;
    ScreenFader::FadeToBlack([&] { first = true; });
    Seconds(0.1f);
    ScreenFader::FadeToTransparent([&] { second = true; });
    Seconds(1);
    EXPECT_FALSE(first) << "a stopped fade's completion never runs";
    EXPECT_TRUE(second);
    EXPECT_FALSE(fader->fadeImage->raycastTarget);

    ScreenFader::Fade(0.0f, true);
    // Asking with 0.0f still leaves a duration of 0.4 s, so the 0.5 s below is enough to reach
    // black.
    EXPECT_FLOAT_EQ(fader->duration, 0.4f);
    Seconds(0.5f);
    bool immediate = false;
    ScreenFader::FadeToBlack([&] { immediate = true; });
    // No frame has run since the call, so the completion was called from inside FadeToBlack.
    EXPECT_TRUE(immediate) << "already black";
}

}  // namespace
}  // namespace fv

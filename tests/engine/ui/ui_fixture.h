#pragma once
// A UI on a simulated engine, a 1280 x 720 screen and fingers to touch it with.
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"
#include "engine/ui/localization.h"

#include <gtest/gtest.h>

namespace fv::ui {

struct UiTest : ::testing::Test {
    UiTest() : engine(std::make_unique<SimulatedClock>()) {
        Ui::Reset();
        if (!Ui::loaded()) {
            Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
            Localization::Load(FRONTVEIL_BUILD_DATA_DIR);
        }
        Localization::SetLanguage("en");
        Ui::SetScreenSize(1280, 720);
    }
    ~UiTest() override { Ui::Reset(); }

    /// Lays out and draws, as the end of a frame does.
    void Draw(float dt = 1.0f / 60) { Ui::Frame(dt); }
    /// Touch positions are pixels from the top left here, as on the pictures.
    void Touch(int id, TouchPhase phase, Vec2 topLeft) {
        Ui::Touch({id, phase, {topLeft.x, static_cast<float>(Ui::screenHeight()) - topLeft.y}});
    }
    void Tap(Vec2 topLeft, int id = 0) {
        Touch(id, TouchPhase::Began, topLeft);
        Touch(id, TouchPhase::Ended, topLeft);
    }
    Engine engine;
};

}  // namespace fv::ui

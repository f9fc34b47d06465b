// The menu's figure turns with a finger on the 3D view, and only with one that began there.
#include "game/lobby/mouse_rotation.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"
#include "engine/ui/localization.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct MouseRotationTest : ::testing::Test {
    MouseRotationTest() {
        ui::Ui::Reset();
        // Skips reading the files when an earlier test in the same process has already loaded
        // them.
        if (!ui::Ui::loaded()) {
            ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
            ui::Localization::Load(FRONTVEIL_BUILD_DATA_DIR);
        }
        // The expected angles below are worked out from this width of 1280.
        InstallInput(engine, {.systemEvents = false, .screenSize = {1280, 720}});
        ui::Ui::SetScreenSize(1280, 720);
        figure = Object::Create("maskot");
        // A yaw of 30 matches none of the angles the fingers below lead to, so a figure that was
        // not turned is told apart from one that was. The pitch of 10 shows whether a turn
        // disturbs the other axes.
        figure->transform().SetLocalEulerAngles({10, 30, 0});
        figure->AddWith<MouseRotationScript>([](MouseRotationScript& r) { r.middleYaw = 90; });
    }
    // Input and Ui keep their state outside the fixture, so both are cleared for the next test.
    ~MouseRotationTest() override {
        Input::Reset();
        ui::Ui::Reset();
    }
    /// A finger at pixels from the bottom left, then a frame.
    void Finger(InputEvent::Kind kind, int id, float x, float y = 360) {
        InputEvent e;
        e.kind = kind;
        e.id = id;
        e.position = {x, y};
        // Push only queues the event and the frame after it handles it, so each call is one event
        // in one frame.
        Input::Push(e);
        engine.Frame();
    }
    float Yaw() const { return figure->transform().localEulerAngles().y; }
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<Object> figure;
    using K = InputEvent::Kind;
};

// The yaw is the middle yaw plus 360 degrees times the finger's distance from the centre, as a
// share of the width. At 320 of 1280 that is a quarter to the left, so 90 - 90 = 0. A width of 0
// cannot be divided by and gives the middle yaw.
TEST(MouseRotationRule, AWholeTurnFromEdgeToEdge) {
    EXPECT_FLOAT_EQ(MouseRotationScript::YawFor(0, 1280, 0), -180);
    EXPECT_FLOAT_EQ(MouseRotationScript::YawFor(640, 1280, 0), 0);
    EXPECT_FLOAT_EQ(MouseRotationScript::YawFor(1280, 1280, 0), 180);
    EXPECT_FLOAT_EQ(MouseRotationScript::YawFor(320, 1280, 90), 0);
    EXPECT_FLOAT_EQ(MouseRotationScript::YawFor(100, 0, 90), 90) << "no screen yet: the figure stays";
}

TEST_F(MouseRotationTest, AFingerOnTheViewTurnsTheFigureUntilItLifts) {
    engine.Frame();
    EXPECT_NEAR(Yaw(), 30, 0.01f) << "nothing turns it before a finger comes";
    Finger(K::TouchDown, 1, 640);
    EXPECT_NEAR(Yaw(), 90, 0.01f);
    // 960 is a quarter of the width right of the centre: 90 + 90 = 180.
    Finger(K::TouchMove, 1, 960);
    EXPECT_NEAR(Yaw(), 180, 0.01f);
    EXPECT_NEAR(figure->transform().localEulerAngles().x, 10, 0.01f) << "the pitch stays";
    Finger(K::TouchUp, 1, 960);
    Finger(K::TouchDown, 2, 1280, 0);
    Finger(K::TouchUp, 2, 1280, 0);
    EXPECT_NEAR(Yaw(), 270, 0.01f) << "a new finger takes over once the first lifted";
}

TEST_F(MouseRotationTest, AFingerThatBeganOnAWidgetTurnsNothing) {
    // The button covers the left 400 pixels over the full height, so x = 200 lies on it and 900
    // lies on the view.
    ui::build::ScreenSpec("S")
        .Children(ui::build::Button("Play").At({0, 0}, {0, 0}).Pivot({0, 0}).Size(400, 720))
        .Build();
    engine.Frame();
    Finger(K::TouchDown, 1, 200);
    Finger(K::TouchMove, 1, 900);
    EXPECT_NEAR(Yaw(), 30, 0.01f) << "a press on the button, dragged onto the view, is the button's";
    Finger(K::TouchUp, 1, 900);
    // The first finger's press has ended, so a new one that begins beside the button turns the
    // figure again.
    Finger(K::TouchDown, 2, 960);
    EXPECT_NEAR(Yaw(), 180, 0.01f);
}

}  // namespace
}  // namespace fv

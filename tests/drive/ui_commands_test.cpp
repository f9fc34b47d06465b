// tap, type, buttons, texts and until shown against a real frame loop and the input layer.
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/builder.h"
#include "tools/drive/driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fv::drive {
namespace {

/// Shows its label a second after it starts.
class LateBanner : public Component {
public:
    Ref<ui::Label> label;
    void Start() override { StartRoutine(Reveal()); }
    // A coroutine resumed by the engine's frames, so its second is simulated time. The label has
    // to be set before Start, which is why the test fills it in through AddWith.
    Routine Reveal() {
        co_await Seconds(1);
        label->Show();
    }
};

class UiCommandsTest : public ::testing::Test {
protected:
    UiCommandsTest() {
        // The UI is static state shared by all tests, so it is cleared before the engine is made
        // and again after it is gone.
        ui::Ui::Reset();
        auto made = std::make_unique<SimulatedClock>();
        clock = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        InstallInput(*engine, {.systemEvents = false});
        driver = std::make_unique<Driver>(*engine, clock);
    }
    ~UiCommandsTest() override {
        driver.reset();
        engine.reset();
        Input::Reset();
        ui::Ui::Reset();
    }
    // Returns only the replies and drops the result code; a failed command shows up as its error
    // line.
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        driver->RunScript(in, out);
        return out.str();
    }
    SimulatedClock* clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
};

TEST_F(UiCommandsTest, ScriptTapsTypesAndWaitsThroughTheInputLayer) {
    using namespace ui::build;
    int joins = 0;
    Ref<ui::Label> late;
    Ref<ui::InputField> name;
    // One button answers to two names here: tap finds it by its action, QuickJoinTDM, and by its
    // text, Join. That makes two joins, while buttons lists it under its widget name.
    Screen("Menu")
        .Children(Button("JoinButton").Text("Join").Pos(0, 150).OnClick({"QuickJoinTDM", [&] { ++joins; }}),
                  TextField("NameField").Into(name), Label("Later").Text("Ready").Pos(0, -150).Hidden().Into(late))
        .Build();
    Object::Create("Banner")->AddWith<LateBanner>([&](LateBanner& b) { b.label = late; });
    // The field is tapped before typing so that it receives the text. Ready appears in texts only
    // once the banner has shown it, and tapping it still fails because a label takes no clicks.
    EXPECT_EQ(Run("wait 0.1\n"
                  "tap QuickJoinTDM\n"
                  "tap Join\n"
                  "buttons\n"
                  "tap NameField\n"
                  "type Kaan\n"
                  "until shown Ready 5\n"
                  "texts\n"
                  "tap Ready\n"),
              "ok\nok\nok\nok [\"JoinButton\",\"NameField\"]\nok\nok\nok\nok [\"Join\",\"Kaan\",\"Ready\"]\n"
              "error nothing to tap called Ready\n");
    EXPECT_EQ(joins, 2);
    EXPECT_EQ(name->text(), "Kaan");
    // The banner shows the label about 1 s in, well before the 5 s limit of until shown.
    EXPECT_LT(clock->Now(), 1.5) << "until shown stops waiting once it is shown";
    EXPECT_EQ(Run("until shown Never 0.5\n"), "error Never was not shown within 0.5 s\n");
}

/// Where finger 3 came down and last moved to, pixels from the bottom left.
class FingerWatcher : public Component {
public:
    // Starts at -1, outside the screen, so a finger that never arrived cannot pass for one at an
    // expected place.
    Vec2 began{-1}, moved{-1};
    void Update() override {
        for (auto& t : Input::touches()) {
            if (t.fingerId != 3) continue;
            if (t.phase == TouchPhase::Began) began = t.position;
            if (t.phase == TouchPhase::Moved) moved = t.position;
        }
    }
};

TEST_F(UiCommandsTest, AFingerGoesToAShownWidgetAndMovesByReferenceUnits) {
    using namespace ui::build;
    // The ring's lower left corner is at 48 and its side is 220, so its middle lies at 48 + 110 =
    // 158 on both axes.
    Screen("Hud")
        .Children(Sprite("StickRing").At({0, 0}, {48, 48}).Pivot({0, 0}).Size(220, 220),
                  Sprite("Hint").At({0, 0}).Size(10, 10).Hidden())
        .Build();
    auto& watcher = Object::Create("Watcher")->Add<FingerWatcher>();
    // Naming a widget aims at its middle plus an optional offset; two bare numbers, as in the lift
    // at 5 5, are a point in pixels. A hidden widget is refused.
    EXPECT_EQ(Run("wait 0.1\ntouch 3 down StickRing\ntouch 3 move StickRing 0 90\ntouch 3 up 5 5\n"
                  "touch 3 down Hint\n"),
              "ok\nok\nok\nok\nerror Hint is hidden\n");
    // Layout units are 1/720 of the screen height. Scaling by this keeps the expected pixels right
    // at any window size; the move ends at 158 + 90 = 248 units.
    float unit = static_cast<float>(ui::Ui::screenHeight()) / 720;
    EXPECT_NEAR(watcher.began.x, 158 * unit, 1.5f);
    EXPECT_NEAR(watcher.began.y, 158 * unit, 1.5f);
    EXPECT_NEAR(watcher.moved.x, 158 * unit, 1.5f);
    EXPECT_NEAR(watcher.moved.y, (158 + 90) * unit, 1.5f);
}

}  // namespace
}  // namespace fv::drive

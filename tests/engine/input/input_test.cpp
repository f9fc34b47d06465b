/*
 * Drives the engine's input frame by frame: events are queued with Input::Push or through SDL,
 * engine.Frame() takes them in, and the resulting touches, keys and window state are read back
 * from Input. The later tests cover StandIn, which turns keys and the mouse into touches with
 * finger ids of its own, so that they can be looked up like real ones. Input and StandIn are
 * reached through static calls and keep their state between frames, so tests install input first
 * and reset it at the end. Positions are in pixels from the bottom left.
 */
#include "engine/input/input.h"

#include "engine/input/stand_in.h"
#include "engine/input/window.h"
#include "engine/scene/scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace fv {
namespace {

using K = InputEvent::Kind;

InputEvent Finger(K kind, int id, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = {x, y};
    return e;
}
// The key's name travels in the event's text, and Push refuses a name it does not know.
InputEvent Key(K kind, std::string name) {
    InputEvent e;
    e.kind = kind;
    e.text = std::move(name);
    return e;
}
// The button goes in the id. Position and movement are given separately because a captured mouse
// moves without its pointer changing place.
InputEvent Mouse(K kind, int button, Vec2 at, Vec2 delta = Vec2(0)) {
    InputEvent e;
    e.kind = kind;
    e.id = button;
    e.position = at;
    e.delta = delta;
    return e;
}

// Installs input on a fresh engine with system events off, so that what a test sees comes from
// what it pushed. The reset afterwards keeps held keys and fingers out of the next test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { InstallInput(engine, {.systemEvents = false, .screenSize = {800, 600}}); }
    void TearDown() override { Input::Reset(); }
    // Looks a touch up by finger, as its index in the list can change when others lift. Null means
    // the finger is not there, which several tests check for. Ask again after a Frame instead of
    // keeping the pointer.
    const Touch* Find(int id) {
        for (auto& t : Input::touches()) {
            if (t.fingerId == id) return &t;
        }
        return nullptr;
    }
    Engine engine{std::make_unique<SimulatedClock>()};
};

TEST_F(InputTest, TouchesKeepTheirFingerThroughEveryPhase) {
    Input::Push(Finger(K::TouchDown, 0, 10, 20));
    Input::Push(Finger(K::TouchDown, 1, 500, 300));
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(500, 300));

    Input::Push(Finger(K::TouchMove, 1, 530, 290));
    engine.Frame();
    // Finger 0 had no event this frame and is reported as stationary, not dropped.
    EXPECT_EQ(Find(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Find(1)->phase, TouchPhase::Moved);
    // From (500, 300) to (530, 290).
    EXPECT_EQ(Find(1)->deltaPosition, Vec2(30, -10));

    Input::Push(Finger(K::TouchUp, 0, 12, 20));
    Input::Push(Finger(K::TouchCancel, 1, 530, 290));
    engine.Frame();
    EXPECT_EQ(Find(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Find(1)->phase, TouchPhase::Cancelled);
    // A lifted or cancelled touch stays listed for the one frame that reports it and is gone in
    // the next, where index 0 is out of range.
    engine.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenOverTwo) {
    // Five events are queued before a single frame. The finger needs three frames to play them
    // out: began, ended, then began again at the second place. Merging them would lose a quick tap
    // for code that looks once per frame.
    Input::Push(Finger(K::TouchDown, 3, 10, 10));
    Input::Push(Finger(K::TouchUp, 3, 10, 10));
    Input::Push(Finger(K::TouchDown, 3, 40, 40));  // a second tap of the same finger waits its turn
    Input::Push(Key(K::KeyDown, "Space"));
    // Key names are matched without regard to case: "Space" goes down, "space" comes up, and
    // "SPACE" is asked for below.
    Input::Push(Key(K::KeyUp, "space"));
    engine.Frame();
    ASSERT_NE(Find(3), nullptr);
    EXPECT_EQ(Find(3)->phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("SPACE"));
    engine.Frame();
    EXPECT_EQ(Find(3)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    engine.Frame();
    EXPECT_EQ(Find(3)->phase, TouchPhase::Began);
    EXPECT_EQ(Find(3)->position, Vec2(40, 40));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    // The error comes from Push itself, at the caller's line, not from a later frame.
    EXPECT_THROW(Input::Push(Key(K::KeyDown, "no such key")), std::invalid_argument);
}

TEST_F(InputTest, WindowEventsReachTheEngine) {
    Vec2 resized{0};
    // The handler writes to a local variable, so the subscription is cleared at the end, before
    // that variable goes out of scope.
    Input::Resized().Subscribe([&](Vec2 size) { resized = size; });
    InputEvent focus;
    focus.kind = K::Focus;
    focus.on = false;
    InputEvent resize;
    resize.kind = K::Resize;
    resize.position = {1024, 768};
    Input::Push(focus);
    Input::Push(resize);
    Input::Push(InputEvent{.kind = K::Pause, .on = true});
    Input::Push(InputEvent{.kind = K::Quit});
    // One frame takes in all four window events, and focus, pause, size and quit are read after
    // it.
    engine.Frame();
    EXPECT_FALSE(engine.focused());
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(Input::screenSize(), Vec2(1024, 768));
    EXPECT_EQ(resized, Vec2(1024, 768));
    EXPECT_TRUE(engine.quitting());
    Input::Resized().Clear();
}

// The system's own events, through SDL's queue, on an offscreen window.
TEST(SystemInputTest, TheEventPumpTranslatesFingersKeysTextAndTheMouse) {
    auto window = Window::Open({.width = 400, .height = 200, .offscreen = true});
    Engine engine(std::make_unique<SimulatedClock>());
    InstallInput(engine, {.systemEvents = true});
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again. The
    // second finger keeps the y of the first.
    SDL_Event ev{};
    ev.type = SDL_FINGERDOWN;
    ev.tfinger.fingerId = 777;
    ev.tfinger.x = 0.25f;
    ev.tfinger.y = 0.25f;  // from the top
    SDL_PushEvent(&ev);
    ev.tfinger.fingerId = 778;
    ev.tfinger.x = 0.75f;
    SDL_PushEvent(&ev);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Just the scancode is filled in, and it is what has to become the name "left shift".
    key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ğ");
    SDL_PushEvent(&text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The system's ids 777 and 778 become 0 and 1, in the order the fingers came down.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // SDL gives fractions of the window from the top left: 0.25 of 400 is 100 across, and 0.25 of
    // 200 is 50 from the top, which is 150 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 150));  // pixels from the bottom left
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    EXPECT_EQ(Input::inputString(), "ğ");
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));

    ev.type = SDL_FINGERUP;
    ev.tfinger.fingerId = 777;
    SDL_PushEvent(&ev);
    // Typed text lasts one frame, while a key counts as held until its release arrives, so the
    // string is empty here and the shift is still down.
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetKey("left shift"));
    EXPECT_EQ(Input::inputString(), "");
    // This test has no fixture to reset the shared input for it.
    Input::Reset();
}

// Adds a touch layout on top of the installed input: a stick, a place for the look finger and two
// buttons. Fire answers to the f key and mouse button 0, Jump to the space key, with -1 in place
// of a mouse button.
class StandInTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        StandIn::SetLayout({.stick = {60, 60},
                            .stickTravel = 75,
                            .lookAnchor = {600, 300},
                            .buttons = {{"Fire", {700, 100}, {"f"}, 0}, {"Jump", {700, 200}, {"space"}, -1}}});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

TEST_F(StandInTest, MovementKeysHoldTheStickInsideItsRectangleFirst) {
    Input::Push(Key(K::KeyDown, "w"));
    Input::Push(Key(K::KeyDown, "a"));
    Frames(2);
    const Touch* stick = Find(StandIn::kStickFinger);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->phase, TouchPhase::Began);
    // The finger first lands on the stick's centre and is pushed out a frame later. A touch that
    // began at its final place would start outside the stick.
    EXPECT_EQ(stick->position, Vec2(60, 60));
    Frames(1);
    stick = Find(StandIn::kStickFinger);
    // Each axis gets the full travel of 75, with no shortening on the diagonal: 60 - 75 is -15 and
    // 60 + 75 is 135. The point may lie off the screen.
    EXPECT_EQ(stick->position, Vec2(-15, 135));
    Input::Push(Key(K::KeyUp, "w"));
    Input::Push(Key(K::KeyUp, "a"));
    Frames(2);
    EXPECT_EQ(Find(StandIn::kStickFinger)->phase, TouchPhase::Ended);
}

TEST_F(StandInTest, TheCapturedMouseDragsTheLookAndItsButtonsPressTheHud) {
    // The first frame captures the mouse, and the look finger appears in the second.
    Frames(1);
    EXPECT_TRUE(Input::mouseCaptured());
    Frames(1);
    ASSERT_NE(Find(StandIn::kLookFinger), nullptr);
    Input::Push(Mouse(K::MouseMove, 0, {0, 0}, {11, -4}));
    Input::Push(Mouse(K::MouseDown, 0, {0, 0}));
    Frames(2);
    // The mouse's movement is passed on to the look finger unscaled, though the event's position
    // stayed at 0.
    EXPECT_EQ(Find(StandIn::kLookFinger)->deltaPosition, Vec2(11, -4));
    // Button fingers are numbered from kFirstButtonFinger in layout order, so Fire has the first
    // and Jump the next.
    const Touch* fire = Find(StandIn::kFirstButtonFinger);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->position, Vec2(700, 100));
    EXPECT_EQ(Find(StandIn::kMouseFinger), nullptr) << "a captured mouse is not a finger";
    Input::Push(Key(K::KeyDown, "space"));
    Frames(2);
    EXPECT_NE(Find(StandIn::kFirstButtonFinger + 1), nullptr);

    // Something to click frees the pointer: the look lets go and the left button is a finger.
    StandIn::SetPointerWanted(true);
    // The button was still down from firing; it is released first, so that the next press is a new
    // one made with a free pointer.
    Input::Push(Mouse(K::MouseUp, 0, {0, 0}));
    Frames(2);
    EXPECT_FALSE(Input::mouseCaptured());
    Input::Push(Mouse(K::MouseDown, 0, {123, 45}));
    Frames(2);
    ASSERT_NE(Find(StandIn::kMouseFinger), nullptr);
    EXPECT_EQ(Find(StandIn::kMouseFinger)->position, Vec2(123, 45));
    EXPECT_EQ(Find(StandIn::kLookFinger), nullptr);
    // The wish for a pointer is shared state as well, so the test puts it back.
    StandIn::SetPointerWanted(false);
}

TEST_F(StandInTest, HeldOffItLiftsItsFingersAndLeavesTheTouchesAlone) {
    Input::Push(Key(K::KeyDown, "w"));
    Frames(2);
    // Both fingers have to be down first, or finding them gone later would prove nothing.
    ASSERT_NE(Find(StandIn::kLookFinger), nullptr);
    ASSERT_NE(Find(StandIn::kStickFinger), nullptr);
    StandIn::SetHeldOff(true);
    Frames(2);
    EXPECT_FALSE(Input::mouseCaptured());
    EXPECT_EQ(Find(StandIn::kLookFinger), nullptr);
    EXPECT_EQ(Find(StandIn::kStickFinger), nullptr) << "the held key no longer holds the stick";
    // A touch on the right half is the only finger there.
    Input::Push(Finger(K::TouchDown, 3, 650, 300));
    Frames(1);
    // Two frames were enough for the lifted fingers to leave the list, so the real touch stands
    // alone under its own id.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // No new key event is sent: w was never released, so the stick has to come back from the key
    // still being held.
    StandIn::SetHeldOff(false);
    Frames(2);
    EXPECT_TRUE(Input::mouseCaptured());
    EXPECT_NE(Find(StandIn::kStickFinger), nullptr);
}

TEST_F(StandInTest, OnATouchDeviceTheMouseIsOneFingerAndNothingElse) {
    // SetUp has already installed input for a mouse and keyboard, so that is undone before
    // installing it again as a touch device.
    Input::Reset();
    InstallInput(engine, {.systemEvents = false, .touchDevice = true, .screenSize = {800, 600}});
    StandIn::SetLayout({.stick = {60, 60}, .lookAnchor = {600, 300}});
    Input::Push(Key(K::KeyDown, "w"));
    Input::Push(Mouse(K::MouseDown, 0, {300, 200}));
    Frames(2);
    EXPECT_FALSE(Input::mouseCaptured());
    // The held w gives no stick and there is no look finger, which leaves the pressed mouse button
    // as the single touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, StandIn::kMouseFinger);
    Input::Push(Mouse(K::MouseMove, 0, {320, 200}, {20, 0}));
    Frames(2);
    // On a touch device the finger follows the pointer's position, where the captured mouse above
    // passed on only its movement.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(320, 200));
}

}  // namespace
}  // namespace fv

/*
 * Turns key and mouse state into finger events pushed back into Input, so they take the same path
 * as real touches. The setters change one shared state; Step compares it and the current input
 * with the fingers already down, and pushes what differs. Each finger has a flag in that state,
 * which must change together with its down or up event, or a touch would stick or begin twice.
 */
#include "engine/input/stand_in.h"

#include "engine/input/input.h"
#include "engine/scene/engine.h"

#include <optional>

namespace fv {
namespace {

struct State {
    std::optional<StandInLayout> layout;
    bool pointerWanted = false;
    bool heldOff = false;
    bool mouseFinger = false;
    bool stickDown = false;
    bool lookDown = false;
    Vec2 lookAt{0};
    // Runs parallel to layout->buttons: entry i tells whether finger kFirstButtonFinger + i is
    // down.
    std::vector<bool> pressed;
};

State& S() {
    static State state;
    return state;
}

// Pushed events are applied at the next input step, so a stand-in touch is seen one frame after
// the key or mouse event that made it; that frame matches a finger's own latency.
void Finger(InputEvent::Kind kind, int finger, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.id = finger;
    e.position = at;
    Input::Push(std::move(e));
}

// Opposite keys cancel and doubled keys count once: w with up gives (0, 1), w with d gives (1, 1),
// and w with s gives (0, 0), which lifts the stick.
Vec2 StickDirection() {
    Vec2 d{0};
    if (Input::GetKey("w") || Input::GetKey("up")) d.y += 1;
    if (Input::GetKey("s") || Input::GetKey("down")) d.y -= 1;
    if (Input::GetKey("d") || Input::GetKey("right")) d.x += 1;
    if (Input::GetKey("a") || Input::GetKey("left")) d.x -= 1;
    return d;
}

// Lifts the stick, look and button fingers where the current layout puts them, so it must run
// before that layout is replaced or reset. The mouse finger is left to Step.
void EndAll() {
    auto& s = S();
    using K = InputEvent::Kind;
    if (s.stickDown) Finger(K::TouchUp, StandIn::kStickFinger, s.layout ? s.layout->stick : Vec2(0));
    if (s.lookDown) Finger(K::TouchUp, StandIn::kLookFinger, s.lookAt);
    for (size_t i = 0; i < s.pressed.size(); ++i) {
        if (s.pressed[i] && s.layout) {
            Finger(K::TouchUp, StandIn::kFirstButtonFinger + static_cast<int>(i), s.layout->buttons[i].position);
        }
    }
    s.stickDown = s.lookDown = false;
    s.pressed.assign(s.pressed.size(), false);
}

}  // namespace

void StandIn::SetLayout(StandInLayout layout) {
    EndAll();
    S().pressed.assign(layout.buttons.size(), false);
    S().layout = std::move(layout);
}

void StandIn::ClearLayout() {
    EndAll();
    S().layout.reset();
    S().pressed.clear();
}

bool StandIn::active() {
    return S().layout.has_value();
}

void StandIn::SetPointerWanted(bool wanted) {
    S().pointerWanted = wanted;
}

void StandIn::SetHeldOff(bool heldOff) {
    // Fingers are lifted on the change only; Step returns early while held off and would not lift
    // them.
    if (heldOff && !S().heldOff) EndAll();
    S().heldOff = heldOff;
}

void StandIn::Reset() {
    S() = State{};
}

void StandIn::Step() {
    using K = InputEvent::Kind;
    auto& s = S();
    bool focused = !Engine::Exists() || Engine::Current().focused();
    bool capture = !Input::touchDevice() && s.layout && !s.pointerWanted && !s.heldOff && focused;
    if (capture != Input::mouseCaptured()) {
        // The look finger is driven only under capture, so it must come up as capture ends.
        if (!capture && s.lookDown) {
            Finger(K::TouchUp, kLookFinger, s.lookAt);
            s.lookDown = false;
        }
        Input::SetMouseCaptured(capture);
    }

    // A free pointer is one finger: its left button touches, its motion drags.
    if (!capture) {
        Vec2 at = Input::mousePosition();
        if (Input::GetMouseButtonDown(MouseButton::Left) && !s.mouseFinger) {
            Finger(K::TouchDown, kMouseFinger, at);
            s.mouseFinger = true;
        } else if (s.mouseFinger && !Input::GetMouseButton(MouseButton::Left)) {
            Finger(K::TouchUp, kMouseFinger, at);
            s.mouseFinger = false;
        } else if (s.mouseFinger && Input::mouseDelta() != Vec2(0)) {
            Finger(K::TouchMove, kMouseFinger, at);
        }
    } else if (s.mouseFinger) {
        // Capture began while the free pointer was touching; its finger ends here, as the branch
        // above no longer runs.
        Finger(K::TouchUp, kMouseFinger, Input::mousePosition());
        s.mouseFinger = false;
    }
    if (Input::touchDevice() || !s.layout || s.heldOff) return;
    const StandInLayout& layout = *s.layout;

    Vec2 direction = StickDirection();
    if (direction != Vec2(0)) {
        // With the stick at (200, 200) and a travel of 75, w and d together aim at (275, 275).
        Vec2 target = layout.stick + direction * layout.stickTravel;
        // The finger comes down inside the stick first and moves in a later frame: a touch that
        // began outside the stick's rectangle would not be the stick's.
        if (!s.stickDown) {
            Finger(K::TouchDown, kStickFinger, layout.stick);
            s.stickDown = true;
        } else {
            Finger(K::TouchMove, kStickFinger, target);
        }
    } else if (s.stickDown) {
        Finger(K::TouchUp, kStickFinger, layout.stick);
        s.stickDown = false;
    }

    if (capture) {
        if (!s.lookDown) {
            s.lookAt = layout.lookAnchor;
            Finger(K::TouchDown, kLookFinger, s.lookAt);
            s.lookDown = true;
        }
        // Motion adds up: from (900, 300) with a scale of 2, a mouse delta of (5, 0) drags the
        // finger to (910, 300).
        Vec2 delta = Input::mouseDelta() * layout.lookScale;
        if (delta != Vec2(0)) {
            s.lookAt += delta;
            Finger(K::TouchMove, kLookFinger, s.lookAt);
        }
    }

    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const StandInButton& button = layout.buttons[i];
        // Mouse buttons count only under capture, since a free pointer's click belongs to the
        // mouse finger; bound keys count either way.
        bool held = capture && button.mouseButton >= 0 && button.mouseButton <= 2 &&
                    Input::GetMouseButton(static_cast<MouseButton>(button.mouseButton));
        for (auto& key : button.keys) held = held || Input::GetKey(key);
        if (held == s.pressed[i]) continue;
        s.pressed[i] = held;
        Finger(held ? K::TouchDown : K::TouchUp, kFirstButtonFinger + static_cast<int>(i), button.position);
    }
}

}  // namespace fv

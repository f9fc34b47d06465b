#pragma once
// The desktop's stand-in for the touch screen. The game reads touches only; on a desktop this
// turns the keyboard and mouse into the touches a thumb would make. During a match (while a layout
// is set): the movement keys hold the move stick, the captured mouse drags the look, and the mouse
// buttons and bound keys press the HUD's buttons. The pointer is free, and the left button is a
// finger, whenever there is something to click (`SetPointerWanted`) or no layout is set. With
// --touch the mouse is always one finger and nothing else is stood in for.
#include "engine/base/math.h"

#include <string>
#include <vector>

namespace fv {

struct StandInButton {
    std::string name;               // the HUD button ("Fire")
    Vec2 position{0};               // its centre, pixels from the bottom left
    std::vector<std::string> keys;  // key names that press it
    int mouseButton = -1;           // 0 left, 1 right, 2 middle; -1 none
};

struct StandInLayout {
    Vec2 stick{0};           // a point inside the move stick's rectangle
    float stickTravel = 75;  // pixels the stick moves to its full deflection
    Vec2 lookAnchor{0};      // where the look finger comes down (right half of the screen)
    float lookScale = 1;     // touch pixels per mouse pixel
    std::vector<StandInButton> buttons;
};

class StandIn {
public:
    /// Set by the HUD while a match is on; cleared when it goes.
    static void SetLayout(StandInLayout layout);
    static void ClearLayout();
    static bool active();
    static void SetPointerWanted(bool wanted);
    /// While held off the stand-in lifts its fingers and makes no touches, and the pointer is
    /// free: touches alone play, as on a phone (the driver's autoplay).
    static void SetHeldOff(bool heldOff);

    // Finger ids that the stand-in uses, apart from those of real touches.
    static constexpr int kMouseFinger = 90;
    static constexpr int kStickFinger = 91;
    static constexpr int kLookFinger = 92;
    static constexpr int kFirstButtonFinger = 100;

    /// Runs at the end of the input step.
    static void Step();
    static void Reset();
};

}  // namespace fv

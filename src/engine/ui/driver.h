#pragma once
// What the driver asks of the UI. WHAT names a widget by its object's name, its visible text or the
// name of the handler bound to it; immediate-mode controls go by their text. A tap touches the
// centre of what it names through the same path as a finger, so a hidden, covered, disabled or
// off-screen target is an error rather than a silent success.
#include "engine/base/math.h"

#include <functional>
#include <string>
#include <string_view>

namespace fv::ui::driver {

struct Result {
    bool ok = true;
    std::string value;  // a JSON value when ok, else the reason
    Vec2 position{0};   // Locate, Centre: where to touch, pixels from the bottom left
};

/// Where a finger would touch WHAT now, or why it cannot.
Result Locate(std::string_view what);
/// The centre of a shown widget that matches WHAT, tappable or not (a hint card, the stick's ring),
/// for a finger put down there: pixels from the bottom left, or why there is none.
Result Centre(std::string_view what);
/// Touches WHAT straight through Ui::Touch; `betweenDownAndUp` runs a frame between the finger
/// going down and up. (frontveil-drive's tap goes through the input layer instead.)
Result Tap(std::string_view what, const std::function<void()>& betweenDownAndUp = {});
/// Sends text to the focused field.
Result Type(std::string_view text);
/// True when something that matches WHAT was drawn last frame and can be seen.
bool Shown(std::string_view what);
/// JSON arrays: what can be tapped now, and every visible text.
std::string Buttons();
std::string Texts();

}  // namespace fv::ui::driver

#pragma once
// What the UI takes from the input layer: touches (on a desktop the stand-in's mouse finger),
// typed text and the few editing keys. Once a canvas exists, the UI reads them from Input at the
// input step and hands them to Ui::Touch, Ui::Type and Ui::Edit; tests call those directly with
// synthetic touches.
#include "engine/base/math.h"
#include "engine/input/input.h"

namespace fv::ui {

using fv::TouchPhase;

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};  // pixels from the bottom left of the screen
};

enum class EditKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace fv::ui

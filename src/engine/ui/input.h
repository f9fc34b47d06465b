#pragma once
// What the UI needs from the input layer: touches (the mouse is finger 0 on a desktop), typed text
// and the few editing keys. The input layer calls Ui::Touch, Ui::Type and Ui::Edit as they arrive;
// tests and the driver call the same functions with synthetic touches.
#include "engine/base/math.h"

namespace fv::ui {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};  // pixels from the bottom left of the screen
};

enum class EditKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace fv::ui

#pragma once
// Cursor-lock requests from the match's screens, each with a reason. The desktop's input layer
// frees the pointer whenever there is something to click, so a request changes nothing; it is
// kept so that a platform with a real lock has one place to do it.
#include <string_view>

namespace fv {

class CursorManager {
public:
    static void SetCursor(bool lockCursor, std::string_view reason);
    static bool lastRequest;  // the most recent request, for the screens that show a pointer
};

}  // namespace fv

#pragma once
// What the player does this frame: touches, keys, typed text and the mouse. The input step of the
// frame (Step::Input, before everything else) turns the system's events, and those that the driver
// injects, into this state; game code only reads it. Positions are pixels from the bottom left.
//
// Touches keep their finger id from Began to Ended or Cancelled; a finger that does not move in a
// frame is Stationary. Keys are named as the keyboard labels them, in lower case ("w", "space",
// "escape", "left shift", "return"). A press and a release of the same key or finger within one
// frame are seen over two frames, so a quick tap is never lost.
#include "engine/base/math.h"
#include "engine/scene/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace fv {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// One raw event, from the system or from the driver; both take the same path.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Text,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Resize,
        Focus,
        Pause,
        Quit,
    };
    Kind kind = Kind::Quit;
    int id = 0;        // finger id, or mouse button
    Vec2 position{0};  // touches and the mouse: pixels from the bottom left; Resize: the size
    Vec2 delta{0};     // MouseMove: relative motion; Wheel: the scroll
    std::string text;  // KeyDown, KeyUp: the key's name; Text: what was typed
    bool on = false;   // Focus: gained; Pause: paused
};

class Input {
public:
    // Touches of this frame, in the order their fingers came down.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& GetTouch(int index);  // throws on a bad index

    static bool GetKey(std::string_view name);      // held
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // came up this frame
    static const std::string& inputString();        // text typed this frame (UTF-8)
    /// While a text field has the focus: on a phone this brings up the screen keyboard.
    static void SetTextEntry(bool active);

    static Vec2 mousePosition();
    static Vec2 mouseDelta();        // relative motion this frame
    static Vec2 mouseScrollDelta();  // wheel this frame
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    /// While captured the pointer is hidden and held, and only relative motion comes in.
    static bool mouseCaptured();
    static void SetMouseCaptured(bool captured);

    static Vec2 screenSize();
    static void SetScreenSize(Vec2 size);
    /// True with --touch: the device counts as a phone and the mouse is one finger.
    static bool touchDevice();

    /// The canonical name of a key ("Left Shift" -> "left shift"); empty when no key has that name.
    static std::string KeyName(std::string_view name);

    /// Queues an event for the next input step.
    static void Push(InputEvent event);

    /// Raised in the input step when the screen's size changed.
    static Event<Vec2>& Resized();

    static void Reset();  // forgets all state and queued events (tests, and a new Engine)
};

struct InputOptions {
    bool systemEvents = true;  // pump the window system's events; false in the driver and tests
    bool touchDevice = false;  // --touch
    Vec2 screenSize{1280, 720};
};

/// Adds the input step to the Engine. Call once after the Engine (and the window, if any) exist.
void InstallInput(Engine& engine, const InputOptions& options);

}  // namespace fv

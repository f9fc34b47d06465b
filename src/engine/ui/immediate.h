#pragma once
// Immediate-mode windows (the in-match buy menu, the options window) drawn with Dear ImGui in the
// kit's theme and typeface, sized for fingers, and written into the same draw list on top of the
// canvases. A component derives from ImmediateGui and draws in OnGui, which runs once a frame
// while it is active and enabled. Rectangles are in reference units from the top left of the
// screen (the screen is 720 high), so windows scale with it like the rest of the UI. The im::
// helpers record what they draw, so the driver can read and tap it.
#include "engine/scene/component.h"
#include "engine/ui/painter.h"

#include <string>
#include <vector>

namespace fv::ui {

class ImmediateGui : public Component {
public:
    int guiDepth = 0;  // a lower depth draws on top
    void Awake() override;
    virtual void OnGui() = 0;
};

/// One control drawn by the im:: helpers last frame, in pixels from the top left.
struct ImmediateItem {
    std::string text;
    Rect rect;
    bool tappable = false;
    bool enabled = true;
};

class ImmediateLayer {
public:
    /// Runs the windows' OnGui and appends their drawing to `out`.
    static void Frame(float deltaTime, DrawList& out);
    /// Takes a touch when it lands on a window (or belongs to a finger that did).
    static bool Touch(int id, bool down, bool up, Vec2 pixel);
    static const std::vector<ImmediateItem>& items();
    static bool Covers(Vec2 pixel);
    static void Reset();
};

namespace im {

/// How a label or button of a window looks. The defaults draw it as the window would.
struct Style {
    float fontSize = 0;  // reference units; 0 the windows' own size
    Color text{1, 1, 1, 1};
    Vec2 alignment{0, 0.5f};   // of the text in its rectangle: 0 left or top, 1 right or bottom
    float padding = 0;         // reference units, on every side
    bool background = false;   // fill the rectangle (a label) or replace the button's colours
    Color normal{0, 0, 0, 0};  // the fill, or a button's colour at rest
    Color hover{0, 0, 0, 0};   // a button's colour under the pointer
};

/// Starts a window at `rect`; returns false when it is collapsed. Always call End.
/// The screen in reference units, to centre windows.
Vec2 Screen();
bool Begin(const char* id, Rect rect);
void End();
void Label(Rect rect, const std::string& text, Color color = Color{1, 1, 1, 1});
bool Button(Rect rect, const std::string& text, bool enabled = true);
void Label(Rect rect, const std::string& text, const Style& style);
bool Button(Rect rect, const std::string& text, const Style& style, bool enabled = true);
/// A flowing button, `size` in reference units (0 fills the width).
bool Button(const std::string& text, Vec2 size, bool enabled = true);
void Text(const std::string& text, Color color = Color{1, 1, 1, 1});
bool Slider(Rect rect, const char* id, float& value, float minimum, float maximum);
void Space(float height);
/// A horizontal scrolling area; drag it with a finger.
void BeginRow(const char* id, float height);
/// How far the current window or row is scrolled, in reference units.
Vec2 Scroll();
void EndRow();
void BeginBox(const char* id, Vec2 size);
void EndBox();
}  // namespace im

}  // namespace fv::ui

#pragma once
// The retained UI. A widget is a component on an object under a Canvas; the object tree gives the
// nesting and the sibling order gives the drawing order (later on top), refined by `depth`. Only
// active objects are laid out, drawn and touched, so a hidden panel costs nothing.
//
// Layout is anchored, in reference units (the screen is 720 high, so a layout scales with the
// screen's height): a widget's anchors are fractions of its parent's rectangle (0,0 its bottom
// left), `position` is the pivot's offset from the anchor point (y up), and `size` is its size, or
// the amount added to the stretch between anchors that differ. Scale and turn come from the
// object's transform (local scale x/y, the z angle), about the pivot.
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/input.h"
#include "engine/ui/painter.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fv::ui {

class Canvas;
class InputField;

/// A named action bound to a control; the driver can tap a control by its handler's name.
struct Handler {
    std::string name;
    std::function<void()> run;
};
/// Binds a member function of `this` by its own name: `OnClick(FV_HANDLER(QuickJoinTDM))`.
#define FV_HANDLER(method)                  \
    ::fv::ui::Handler {                     \
        #method, [this] { this->method(); } \
    }

struct PaintContext {
    float scale = 1;  // pixels per reference unit
    float alpha = 1;  // the product of the alphas above
    float time = 0;   // real seconds, for blinking and spinning
    float deltaTime = 0;
};

struct Pointer {
    int id = 0;
    Vec2 position{0};  // pixels from the top left
    Vec2 start{0};
    Vec2 previous{0};
};

class Widget : public Component {
public:
    // Layout, in reference units.
    Vec2 anchorMin{0.5f}, anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0};
    Vec2 size{100, 100};
    int depth = 0;  // among siblings, a higher depth draws later and so on top
    float alpha = 1;
    Color color{1, 1, 1, 1};
    bool raycastTarget = false;  // catches touches (controls always do)
    bool interactable = true;    // false disables this widget and everything under it
    bool clipsChildren = false;
    /// The finger drags the widget itself (the HUD layout editor moves buttons this way); it stays
    /// on screen.
    bool draggable = false;
    Event<Vec2> dragged;  // the new position
    Event<> dropped;

    void Anchor(Vec2 at) { anchorMin = anchorMax = pivot = at; }
    void Stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {-2 * inset, -2 * inset};
        position = {0, 0};
    }
    void SetAnchorPosY(float y) { position.y = y; }
    void SetSizeDeltaX(float x) { size.x = x; }
    /// The pivot in UI world space: the screen is 2 units high, its centre at the origin.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool shown() const { return gameObject().activeInHierarchy(); }
    /// Drawn last frame, with some opacity.
    bool visible() const;
    /// Interactable here and in every widget above.
    bool enabledInHierarchy() const;

    // Where it ended up last frame, in pixels from the top left.
    const Rect& screenRect() const { return rect_; }
    const Affine& toScreen() const { return toScreen_; }
    const Rect& clipRect() const { return clip_; }
    Vec2 ScreenCentre() const { return toScreen_(rect_.center()); }
    /// The same centre in touch pixels, from the bottom left.
    Vec2 TouchCentre() const;
    bool HitsPoint(Vec2 pixel) const;
    float effectiveAlpha() const { return effectiveAlpha_; }

    // Touch. A control takes the finger on down and keeps it until up or cancel, so several
    // fingers work at once on several controls.
    virtual bool WantsPointer() const { return draggable; }
    /// Follows the finger from the first move; a scroll view does not take the finger from it.
    virtual bool FollowsDrag() const { return draggable; }
    /// A scroll view takes over a finger that starts on a control inside it and then drags.
    virtual bool TakesOverDrags() const { return false; }
    virtual void PointerDown(const Pointer&) {}
    virtual void PointerMove(const Pointer& p);
    virtual void PointerUp(const Pointer&, bool inside);
    virtual void PointerCancel(const Pointer&) {}

    // What the driver sees.
    virtual std::string VisibleText() const { return {}; }
    virtual std::string HandlerName() const { return {}; }
    virtual bool Tappable() const { return WantsPointer(); }

protected:
    friend class Ui;
    friend class UiPass;
    /// Draws this widget; children are drawn after, on top.
    virtual void Paint(Painter& painter, const PaintContext& context) {}
    /// Lets a container place its children before they lay themselves out.
    virtual void Arrange(float scale) {}
    /// Runs once a frame while shown.
    virtual void Tick(const PaintContext& context) {}
    Rect localRect() const { return rect_; }
    /// Lays this widget out from its ancestors now, without waiting for the frame.
    void LayoutNow() const;

private:
    void Place(const Rect& parent, const Affine& parentToScreen, float scale) const;
    mutable Rect rect_;
    mutable Affine toScreen_;
    Rect clip_;
    float effectiveAlpha_ = 0;
    int64_t paintedFrame_ = -1;
};

class Canvas : public Component {
public:
    int sortingOrder = 0;  // canvases with a higher order draw on top and are touched first
    void Awake() override;
};

/// The kit as a whole: its atlas and fonts, the screen, touch routing and the per-frame pass that
/// lays out every canvas and writes one draw list.
class Ui {
public:
    /// Loads the fonts from `<dataFolder>/fonts` and remembers the folder for flags and pictures.
    static void Load(const std::string& dataFolder);
    static bool loaded();
    static const std::string& dataFolder();
    static Atlas& atlas();
    static Fonts& fonts();

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    static float scale();  // pixels per reference unit

    /// Lays out and draws every shown canvas; runs by itself at the Draw step when an engine
    /// exists, and hands the list to the renderer (which draws after it in that step).
    static void Frame(float deltaTime);
    static const DrawList& drawList();
    /// Every widget drawn last frame, bottom first.
    static const std::vector<Ref<Widget>>& drawn();

    // Input, as the input layer delivers it.
    static void Touch(const ui::Touch& touch);
    static void Type(std::string_view utf8);
    static void Edit(EditKey key);
    /// The topmost widget that catches a touch at `pixel` (from the top left), if any.
    static Ref<Widget> HitTest(Vec2 pixel);
    /// The control that a touch at `pixel` would go to.
    static Ref<Widget> ControlAt(Vec2 pixel);
    static void Focus(InputField* field);
    static Ref<InputField> focused();
    /// Told when a text field wants the on-screen keyboard (true) or is done with it.
    static std::function<void(bool)>& textInputWanted();
    static int fingersDown();
    /// Forgets every finger and focus (between tests, on a scene change).
    static void Reset();
};

/// The touch centre of the first widget named `name` under `root`, shown or not; zero when there
/// is none. The desktop stand-in finds a HUD's buttons with it.
Vec2 TouchCentreOf(const Object& root, std::string_view name);

}  // namespace fv::ui

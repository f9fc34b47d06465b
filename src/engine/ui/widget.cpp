/*
 * Lays out, paints and routes input for the widget tree. Each Ui::Frame runs the tweens, then
 * walks the canvases from back to front; every widget gets its rectangle from its parent, paints
 * itself and joins the drawn list. Hit testing reads that list backwards, so touches are judged
 * against what was last painted. A touch that lands on a control stays bound to it until release,
 * unless an ancestor takes over the drag. All of this shares one State, and the first Canvas to
 * awake loads the fonts and hooks input and drawing into the engine.
 */
#include "engine/ui/widget.h"

#include "engine/input/input.h"
#include "engine/input/window.h"
#include "engine/os/folders.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/fields.h"
#include "engine/ui/immediate.h"
#include "engine/ui/localization.h"
#include "engine/ui/tween.h"

#include <algorithm>
#include <map>

namespace fv::ui {

namespace {

// One held touch and the widget that receives its events. handedOver means the search for an
// ancestor to take the drag has been made, whether or not it found one.
struct Finger {
    Ref<Widget> target;
    Pointer pointer;
    bool handedOver = false;
};

struct State {
    Atlas atlas;
    Fonts fonts;
    Sprites sprites;
    std::string dataFolder;
    bool loaded = false;
    int width = 1280, height = 720;
    DrawList list;
    // In painting order, parents before their children; HitTest depends on it.
    std::vector<Ref<Widget>> drawn;
    std::vector<Ref<Canvas>> canvases;
    std::map<int, Finger> fingers;
    Ref<InputField> focus;
    std::function<void(bool)> textInputWanted;
    float time = 0;
    int64_t frame = 0;
    // The engine that already has the UI hooks, so that further canvases do not add them again.
    const Engine* hooked = nullptr;
};

State& S() {
    static State state;
    return state;
}

// Touches arrive with y growing upwards, while layout and painting use y growing downwards: at
// height 720, y = 100 becomes 620.
Vec2 FromBottomLeft(Vec2 p) {
    return {p.x, static_cast<float>(S().height) - p.y};
}

/// Past this many reference units of travel a drag is no longer a tap.
constexpr float kTapSlop = 14;

// The upright box around all four transformed corners. For a turned rectangle it is larger than
// the rectangle itself.
Rect Bounds(const Affine& t, const Rect& r) {
    Vec2 c[4] = {t({r.x0, r.y0}), t({r.x1, r.y0}), t({r.x1, r.y1}), t({r.x0, r.y1})};
    Rect b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

}  // namespace

// ---- Widget ----

void Widget::Place(const Rect& parent, const Affine& parentToScreen, float scale) const {
    // Anchors, pivot and position count y upwards, rect_ counts it downwards. In a 1280 x 720
    // parent at scale 1, anchors and pivot at (0.5, 0), size 200 x 88 and position (0, 16) give px
    // = 640, py = 704 and a rectangle from (540, 616) to (740, 704). With anchors apart, size is
    // added to the span between them, so a negative size leaves margins.
    const float pw = parent.width(), ph = parent.height();
    const float w = (anchorMax.x - anchorMin.x) * pw + size.x * scale;
    const float h = (anchorMax.y - anchorMin.y) * ph + size.y * scale;
    const float px = parent.x0 + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * pw + position.x * scale;
    const float pyUp = (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * ph + position.y * scale;
    const float py = parent.y1 - pyUp;
    rect_ = {px - pivot.x * w, py - (1 - pivot.y) * h, px + (1 - pivot.x) * w, py + pivot.y * h};
    const Transform& t = transform();
    Vec3 s = t.localScale();
    float angle = EulerAngles(t.localRotation()).z;
    // rect_ stays free of the widget's own scale and rotation; they live in toScreen_, applied
    // about the pivot and inherited by the children.
    toScreen_ = (s.x == 1 && s.y == 1 && angle == 0) ? parentToScreen
                                                     : parentToScreen * Affine::About({px, py}, {s.x, s.y}, angle);
}

// Brings this widget's rectangle up to date outside a paint. The chain is gathered upwards but
// placed from the root down, since each rectangle needs its parent's. Objects without a widget are
// passed over, and their children use the nearest widget above.
void Widget::LayoutNow() const {
    std::vector<const Widget*> chain;
    for (const Transform* t = &transform(); t; t = t->parent().Get()) {
        if (auto w = t->gameObject().Get<Widget>()) chain.push_back(w.Get());
    }
    Rect r{0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
    Affine a;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Place(r, a, Ui::scale());
        r = (*it)->rect_;
        a = (*it)->toScreen_;
    }
}

// Gives the pivot's place with the screen's centre as origin, y upwards and half the screen's
// height as one unit. On 1280 x 720 the pixel (1000, 180) becomes (1, 0.5).
Vec2 Widget::WorldPosition() const {
    LayoutNow();
    Vec2 p = toScreen_({rect_.x0 + pivot.x * rect_.width(), rect_.y1 - pivot.y * rect_.height()});
    float half = S().height / 2.0f;
    return {(p.x - S().width / 2.0f) / half, (half - p.y) / half};
}

void Widget::SetWorldPosition(Vec2 world) {
    Vec2 now = WorldPosition();
    // One world unit is half the screen's height: 360 reference units.
    position += (world - now) * (theme::kReferenceHeight / 2);
}

bool Widget::visible() const {
    return paintedFrame_ == S().frame && effectiveAlpha_ > 0.001f && shown();
}

// A single ancestor with interactable off disables everything below it.
bool Widget::enabledInHierarchy() const {
    for (const Transform* t = &transform(); t; t = t->parent().Get()) {
        if (auto w = t->gameObject().Get<Widget>(); w && !w->interactable) return false;
    }
    return true;
}

Vec2 Widget::TouchCentre() const {
    // A widget never drawn yet (hidden so far) has no place of its own until it is laid out.
    if (paintedFrame_ < 0) LayoutNow();
    Vec2 c = ScreenCentre();
    // Flipped back to y upwards, the form Ui::Touch takes, so the result can be used as a touch
    // position directly.
    return {c.x, static_cast<float>(Ui::screenHeight()) - c.y};
}

// Returns the first match in traversal order. An unknown name gives (0, 0), which looks the same
// as a real point in the corner.
Vec2 TouchCentreOf(const Object& root, std::string_view name) {
    for (auto& w : root.GetAllInChildren<Widget>(true))
        if (w->name() == name) return w->TouchCentre();
    return Vec2(0);
}

// The clip is in screen pixels and is tested first, so the part of a child cut off by its panel
// cannot be hit. The point is then taken back through the transform, which makes the test exact
// for turned and scaled widgets.
bool Widget::HitsPoint(Vec2 pixel) const {
    if (!clip_.Contains(pixel)) return false;
    return rect_.Contains(toScreen_.Inverse()(pixel));
}

void Widget::PointerMove(const Pointer& p) {
    if (!draggable) return;
    // Pixels become reference units, and y is negated below because position counts upwards.
    Vec2 delta = (p.position - p.previous) / Ui::scale();
    position += Vec2{delta.x, -delta.y};
    // Keep the whole widget on screen.
    LayoutNow();
    Rect b = Bounds(toScreen_, rect_);
    float s = Ui::scale();
    // The overshoot is in pixels and position is not: at scale 1.5, a left edge at -30 moves the
    // widget right by 20. The vertical signs are opposite, since y is flipped.
    if (b.x0 < 0) position.x -= b.x0 / s;
    if (b.x1 > S().width) position.x -= (b.x1 - S().width) / s;
    if (b.y0 < 0) position.y += b.y0 / s;
    if (b.y1 > S().height) position.y += (b.y1 - S().height) / s;
    dragged.Raise(position);
}

void Widget::PointerUp(const Pointer&, bool) {
    if (draggable) dropped.Raise();
}

// ---- Canvas ----

namespace {
/// Hands this frame's touches, text and editing keys from the input layer to the UI.
void ForwardInput() {
    for (const fv::Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Stationary) continue;
        Ui::Touch({t.fingerId, t.phase, t.position});
    }
    // Asked after the touches, which may have just moved the focus, so text typed in the same
    // frame reaches the newly chosen field.
    if (!Ui::focused()) return;
    if (!Input::inputString().empty()) Ui::Type(Input::inputString());
    struct Binding {
        const char* key;
        EditKey edit;
    };
    for (Binding b : {Binding{"backspace", EditKey::Backspace}, Binding{"delete", EditKey::Delete},
                      Binding{"return", EditKey::Enter}, Binding{"keypad enter", EditKey::Enter},
                      Binding{"escape", EditKey::Escape}}) {
        if (Input::GetKeyDown(b.key)) Ui::Edit(b.edit);
    }
}
}  // namespace

void Canvas::Awake() {
    State& s = S();
    std::erase_if(s.canvases, [](const Ref<Canvas>& c) { return !c; });
    s.canvases.push_back(Ref<Canvas>(this));
    if (!s.loaded) {
        Ui::Load(DataRoot::Path());
        Localization::Load(DataRoot::Path());
    }
    if (Engine::Exists() && s.hooked != &Engine::Current()) {
        s.hooked = &Engine::Current();
        // After the input layer's own step, which runs first.
        Engine::Current().AddHook(fv::Step::Input, "ui input", ForwardInput, 0);
        Engine::Current().AddHook(
            fv::Step::Draw, "ui",
            [] {
                // With a window, Ui::Frame takes the size from it; otherwise the input layer
                // supplies the size here.
                if (!Window::Current()) {
                    Vec2 size = Input::screenSize();
                    Ui::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
                }
                // Unscaled time keeps the UI and its tweens moving at normal speed whatever the
                // game's time scale is.
                Ui::Frame(Engine::Current().unscaledDeltaTime);
                if (Renderer* renderer = Renderer::Current()) renderer->SubmitUi(Ui::drawList());
            },
            -100);
    }
}

// ---- Ui ----

void Ui::Load(const std::string& dataFolder) {
    State& s = S();
    s.fonts.Load(dataFolder, s.atlas);
    s.dataFolder = dataFolder;
    s.loaded = true;
}
bool Ui::loaded() {
    return S().loaded;
}
const std::string& Ui::dataFolder() {
    return S().dataFolder;
}
Atlas& Ui::atlas() {
    return S().atlas;
}
Fonts& Ui::fonts() {
    return S().fonts;
}

// Never below 1, because scale() and half the height are used as divisors.
void Ui::SetScreenSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
int Ui::screenWidth() {
    return S().width;
}
int Ui::screenHeight() {
    return S().height;
}
// Depends on the height alone: 1080 pixels give 1.5, and a wider screen only adds room at the
// sides.
float Ui::scale() {
    return S().height / theme::kReferenceHeight;
}
const DrawList& Ui::drawList() {
    return S().list;
}
const std::vector<Ref<Widget>>& Ui::drawn() {
    return S().drawn;
}
std::function<void(bool)>& Ui::textInputWanted() {
    return S().textInputWanted;
}
int Ui::fingersDown() {
    return static_cast<int>(S().fingers.size());
}

class UiPass {
public:
    UiPass(Painter& painter, PaintContext context) : painter_(painter), base_(context) {}

    // Places and paints one object, then its children. The context is passed by value, so alpha
    // multiplied here reaches the descendants but not the siblings. A disabled widget is neither
    // placed nor painted, yet its children are still visited, within the rectangle of the widget
    // above.
    void Visit(Transform& t, const Rect& parent, const Affine& parentToScreen, PaintContext context) {
        Object& object = t.gameObject();
        if (!object.activeSelf()) return;
        Rect rect = parent;
        Affine toScreen = parentToScreen;
        bool clipped = false;
        Ref<Widget> widget = object.Get<Widget>();
        if (widget && widget->enabled()) {
            Widget& w = *widget;
            w.Place(parent, parentToScreen, context.scale);
            context.alpha *= w.alpha;
            // Returns before paintedFrame_ is set, so a faded-out widget and its whole subtree are
            // neither painted nor hit.
            if (context.alpha <= 0.001f) return;
            // Stored before the widget pushes a clip of its own, so it is limited only by those of
            // its ancestors.
            w.clip_ = painter_.clip();
            w.effectiveAlpha_ = context.alpha;
            w.paintedFrame_ = S().frame;
            painter_.SetTransform(w.toScreen_);
            w.Tick(context);
            w.Paint(painter_, context);
            S().drawn.push_back(widget);
            if (w.clipsChildren) {
                painter_.PushClip(Bounds(w.toScreen_, w.rect_));
                clipped = true;
            }
            // Runs before the children are gathered and placed, so changes it makes to them count
            // in this same frame.
            w.Arrange(context.scale);
            rect = w.rect_;
            toScreen = w.toScreen_;
        }
        // Depth first, then sibling order (std::stable_sort is not usable with this library).
        std::vector<std::tuple<int, int, Transform*>> children;
        // The index makes each tuple unique, which keeps siblings of equal depth in order and
        // stops the sort from ever comparing pointers. Depths 0, -1, 0 paint as second, first,
        // third.
        children.reserve(t.children().size());
        int index = 0;
        for (Transform* child : t.children()) {
            ++index;
            if (!child->gameObject().activeSelf()) continue;
            auto cw = child->gameObject().Get<Widget>();
            children.push_back({cw ? cw->depth : 0, index, child});
        }
        std::sort(children.begin(), children.end());
        for (auto& [depth, order, child] : children) Visit(*child, rect, toScreen, context);
        if (clipped) painter_.PopClip();
    }

private:
    Painter& painter_;
    PaintContext base_;
};

void Ui::Frame(float deltaTime) {
    State& s = S();
    if (Window* window = Window::Current()) SetScreenSize(window->width(), window->height());
    s.time += deltaTime;
    ++s.frame;
    // Before painting, so the widgets are drawn with this frame's values.
    Tweens::Update(deltaTime);

    std::erase_if(s.canvases, [](const Ref<Canvas>& c) { return !c; });
    // Canvases with the same sortingOrder keep the order in which they awoke.
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(s.canvases.size());
    for (size_t i = 0; i < s.canvases.size(); ++i) keys.push_back({s.canvases[i]->sortingOrder, i});
    std::sort(keys.begin(), keys.end());
    std::vector<Ref<Canvas>> order;
    order.reserve(keys.size());
    for (auto& [sorting, i] : keys) order.push_back(s.canvases[i]);

    for (int attempt = 0; attempt < 2; ++attempt) {
        // A changed generation after the walk means that glyphs already in the list refer to
        // places in the atlas that were wiped.
        uint64_t generation = s.atlas.generation();
        s.list.Clear();
        s.drawn.clear();
        Painter painter(s.list, s.atlas, s.sprites, static_cast<float>(s.width), static_cast<float>(s.height));
        PaintContext context{scale(), 1, s.time, deltaTime};
        UiPass pass(painter, context);
        Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        for (auto& canvas : order) {
            if (!canvas->gameObject().activeInHierarchy() || !canvas->enabled()) continue;
            pass.Visit(canvas->transform(), screen, Affine{}, context);
        }
        if (generation == s.atlas.generation()) {
            ImmediateLayer::Frame(attempt == 0 ? deltaTime : 0, s.list);
            break;
        }
        // The atlas filled up and was wiped part way: draw again with fresh glyphs.
        s.fonts.Forget();
        context.deltaTime = 0;
    }
}

// The topmost widget wins. One that is a raycastTarget but wants no pointer is still returned, and
// so shields whatever lies behind it.
Ref<Widget> Ui::HitTest(Vec2 pixel) {
    auto& drawn = S().drawn;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Ref<Widget>& w = *it;
        if (!w || !w->visible()) continue;
        if ((w->raycastTarget || w->WantsPointer()) && w->HitsPoint(pixel)) return w;
    }
    return {};
}

// Climbs from the hit to the nearest widget that wants the pointer, so a touch on a label inside a
// button finds the button. The climb ends at the canvas and never falls through to controls behind
// the hit.
Ref<Widget> Ui::ControlAt(Vec2 pixel) {
    Ref<Widget> hit = HitTest(pixel);
    if (!hit) return {};
    for (Transform* t = &hit->transform(); t; t = t->parent().Get()) {
        if (auto w = t->gameObject().Get<Widget>(); w && w->WantsPointer()) return w;
        if (t->gameObject().Get<Canvas>()) break;
    }
    return {};
}

void Ui::Touch(const ui::Touch& touch) {
    State& s = S();
    Vec2 p = FromBottomLeft(touch.position);
    // Immediate-mode windows sit above every canvas.
    if (!s.fingers.count(touch.id) &&
        ImmediateLayer::Touch(touch.id, touch.phase == TouchPhase::Began,
                              touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled, p))
        return;
    switch (touch.phase) {
        case TouchPhase::Stationary: return;
        case TouchPhase::Began: {
            if (s.fingers.count(touch.id)) return;  // a repeated down for a finger already held
            Ref<Widget> control = ControlAt(p);
            // Touching anything but the focused field drops the focus, even when no control is
            // hit. It happens before PointerDown, so a newly pressed field can take the focus
            // afterwards.
            if (s.focus && control.Get() != s.focus.Get()) Focus(nullptr);
            // A disabled control swallows the touch: no finger is recorded, and its later moves
            // and release find nothing.
            if (!control || !control->enabledInHierarchy()) return;
            Finger finger{control, {touch.id, p, p, p}};
            s.fingers[touch.id] = finger;
            Guard("ui touch", [&] { control->PointerDown(finger.pointer); });
            break;
        }
        case TouchPhase::Moved: {
            auto it = s.fingers.find(touch.id);
            if (it == s.fingers.end()) return;
            Finger& f = it->second;
            f.pointer.previous = f.pointer.position;
            f.pointer.position = p;
            if (!f.target) return;
            // The slop grows with the screen: at height 1080 a finger has to travel more than 21
            // pixels. Targets that follow drags themselves keep the finger.
            if (!f.handedOver && !f.target->FollowsDrag() && glm::length(p - f.pointer.start) > kTapSlop * scale()) {
                for (Transform* t = f.target->transform().parent().Get(); t; t = t->parent().Get()) {
                    auto w = t->gameObject().Get<Widget>();
                    if (w && w->TakesOverDrags() && w->enabledInHierarchy()) {
                        Ref<Widget> old = f.target;
                        // Cancelled rather than released, so the old target does not take the drag
                        // for a tap.
                        Guard("ui touch", [&] { old->PointerCancel(f.pointer); });
                        f.target = w;
                        Pointer from = f.pointer;
                        // The new target gets its press where the finger first landed, then the
                        // current move, so it can measure the drag from its true start.
                        from.position = from.previous = from.start;
                        Guard("ui touch", [&] { w->PointerDown(from); });
                        break;
                    }
                }
                f.handedOver = true;
            }
            // Copies stay valid even if the handler empties the finger map.
            Ref<Widget> target = f.target;
            Pointer pointer = f.pointer;
            Guard("ui touch", [&] { target->PointerMove(pointer); });
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            auto it = s.fingers.find(touch.id);
            if (it == s.fingers.end()) return;
            Finger f = it->second;
            // Removed before the handler runs, so fingersDown() no longer counts this finger
            // inside it.
            s.fingers.erase(it);
            f.pointer.previous = f.pointer.position;
            f.pointer.position = p;
            if (!f.target) return;
            // A target hidden during the press gets a cancel in place of a release.
            if (touch.phase == TouchPhase::Cancelled || !f.target->shown()) {
                Guard("ui touch", [&] { f.target->PointerCancel(f.pointer); });
            } else {
                bool inside = f.target->HitsPoint(p);
                Guard("ui touch", [&] { f.target->PointerUp(f.pointer, inside); });
            }
            break;
        }
    }
}

// Text for a focused field that is not shown is dropped, though the field keeps the focus.
void Ui::Type(std::string_view utf8) {
    if (auto field = S().focus; field && field->shown()) field->Insert(utf8);
}

void Ui::Edit(EditKey key) {
    if (auto field = S().focus; field && field->shown()) field->Edit(key);
}

// The old field is told while it still counts as focused, the new one after the switch. Going from
// one field to another calls textInputWanted with true again, without a false in between.
void Ui::Focus(InputField* field) {
    State& s = S();
    if (s.focus.Get() == field) return;
    if (auto old = s.focus) old->FocusChanged(false);
    s.focus = Ref<InputField>(field);
    if (field) field->FocusChanged(true);
    if (s.textInputWanted) s.textInputWanted(field != nullptr);
}

Ref<InputField> Ui::focused() {
    return S().focus;
}

// Clears what belongs to the running scene but keeps the loaded fonts, atlas and screen size, so
// the next canvas does not load again. With hooked cleared, that canvas adds the hooks anew.
// Pending tweens are dropped without their completions, and the focus goes without a FocusChanged
// call.
void Ui::Reset() {
    State& s = S();
    s.fingers.clear();
    s.focus.Reset();
    s.drawn.clear();
    s.list.Clear();
    s.canvases.clear();
    s.hooked = nullptr;
    Tweens::KillAll();
    ImmediateLayer::Reset();
}

}  // namespace fv::ui

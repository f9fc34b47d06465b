/*
 * Arranges child widgets in rows, columns and grids, scrolls a child larger than its view, and
 * reads a finger as a stick. Layout and scrolling work in reference units, so pixel rectangles and
 * pointer movements are divided by the UI scale first, while painting multiplies back to pixels.
 * Positions hang from the top left with y pointing up, so going down the screen means a negative y
 * for a placed child and a positive scroll offset reveals lower content. Pointer events move the
 * scrolled content directly and leave a velocity behind, which Tick spends once the finger is up.
 */
#include "engine/ui/containers.h"

#include <cmath>

namespace fv::ui {

namespace {
// Keeps child order, and leaves out inactive children and those without a Widget, so neither takes
// up a slot or spacing.
std::vector<Ref<Widget>> ShownChildren(const Transform& t) {
    std::vector<Ref<Widget>> out;
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto w = child->gameObject().Get<Widget>()) out.push_back(w);
    }
    return out;
}
}  // namespace

// ---- Layout ----

void Layout::Arrange(float scale) {
    auto children = ShownChildren(transform());
    // Only the padding is taken off here; both inner sizes are in reference units, like the
    // children's own sizes.
    const float inner = localRect().width() / scale - 2 * padding;
    const float innerH = localRect().height() / scale - 2 * padding;
    auto place = [](Widget& w, float x, float y) {
        // Children of a layout hang from its top left corner.
        w.anchorMin = w.anchorMax = {0, 1};
        w.pivot = {0, 1};
        w.position = {x, -y};
    };
    float extent = 0;
    if (kind == Kind::Grid) {
        // One spacing is added to the width because the last column needs none after it: 1000
        // inner with 160 cells and 16 spacing gives 1016 / 176, so 5 columns. The floor of 1 keeps
        // a container narrower than a cell from dividing by zero below.
        int cols = columns > 0 ? columns
                               : std::max(1, static_cast<int>(std::floor((inner + spacing) / (cellSize.x + spacing))));
        float rowWidth = cols * cellSize.x + (cols - 1) * spacing;
        float x0 = padding + (align == Align::Middle ? (inner - rowWidth) / 2
                              : align == Align::End  ? inner - rowWidth
                                                     : 0);
        for (size_t i = 0; i < children.size(); ++i) {
            int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
            children[i]->size = cellSize;
            place(*children[i], x0 + c * (cellSize.x + spacing), padding + r * (cellSize.y + spacing));
        }
        // Rounds up, so 7 children in 3 columns make 3 rows; no children make 0 rows and leave an
        // extent of just the padding.
        int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
        extent = 2 * padding + rows * cellSize.y + std::max(0, rows - 1) * spacing;
        if (fitContent) size.y = extent;  // grids grow downwards
        return;
    }
    const bool row = kind == Kind::Row;
    float total = 0;
    for (auto& c : children) total += row ? c->size.x : c->size.y;
    // There is one gap fewer than there are children, and the max stops an empty run from going
    // negative.
    total += spacing * std::max(0, static_cast<int>(children.size()) - 1);
    float at = padding + (justify ? ((row ? inner : innerH) - total) / 2 : 0);
    for (auto& c : children) {
        // Room left over beside this child; it is negative when the child is larger than the
        // container, and middle or end alignment then shifts it past the near edge.
        float across = row ? innerH - c->size.y : inner - c->size.x;
        float off = padding + (align == Align::Middle ? across / 2 : align == Align::End ? across : 0);
        if (row)
            place(*c, at, off);
        else
            place(*c, off, at);
        at += (row ? c->size.x : c->size.y) + spacing;
    }
    extent = total + 2 * padding;
    // Only the main direction is written, so the size across stays as the owner set it.
    if (fitContent) {
        if (row)
            size.x = extent;
        else
            size.y = extent;
    }
}

// ---- ScrollView ----

Vec2 ScrollView::Overflow() const {
    // Zero on an axis where the content fits, which collapses the scroll range there to a single
    // point.
    if (!content) return {0, 0};
    float s = Ui::scale();
    Rect view = localRect();
    return {std::max(0.0f, content->size.x - view.width() / s), std::max(0.0f, content->size.y - view.height() / s)};
}

void ScrollView::PointerDown(const Pointer&) {
    dragging_ = true;
    velocity_ = {0, 0};
    lastMove_ = {0, 0};
}

void ScrollView::PointerMove(const Pointer& p) {
    if (!content) return;
    float s = Ui::scale();
    Vec2 d = (p.position - p.previous) / s;
    // Pointer y grows downwards and content y upwards, hence the sign. An axis that is switched
    // off gets no step and so no velocity.
    Vec2 step{horizontal ? d.x : 0, vertical ? -d.y : 0};
    // Past an end the content follows the finger only halfway: the edge feels elastic.
    Vec2 over = Overflow();
    Vec2 pos = content->position;
    auto resist = [](float value, float lo, float hi, float delta) {
        // A step that would end outside is halved as a whole: from 2 with a lower end of 0, a step
        // of -6 moves by -3 and lands on -1.
        return (value + delta < lo || value + delta > hi) ? delta * 0.5f : delta;
    };
    pos.x += resist(pos.x, -over.x, 0, step.x);
    pos.y += resist(pos.y, 0, over.y, step.y);
    content->position = pos;
    // The clock advances only in Tick, so several moves in one frame would otherwise divide by
    // zero.
    float dt = std::max(1.0f / 240, time_ - lastMoveTime_);
    // Smooths out jitter between moves: 4 units in 1/60 s is 240 a second, which adds 168 to 30%
    // of the old velocity. The full step counts, even where the edge halved the movement.
    velocity_ = velocity_ * 0.3f + (step / dt) * 0.7f;
    lastMoveTime_ = time_;
}

// Needs content, either named by the owner or found by the first Tick; without it the call does
// nothing. Clearing the velocity stops an earlier fling from carrying the view away from the new
// place.
void ScrollView::ScrollTo(float normalised) {
    if (!content) return;
    Vec2 over = Overflow();
    normalised = Clamp01(normalised);
    if (horizontal) content->position.x = -over.x * normalised;
    if (vertical) content->position.y = over.y * normalised;
    velocity_ = {0, 0};
}

// Clamped, so content pulled past an end still reads 0 or 1. The vertical axis wins when both can
// scroll.
float ScrollView::normalisedPosition() const {
    if (!content) return 0;
    Vec2 over = Overflow();
    if (vertical && over.y > 0) return Clamp01(content->position.y / over.y);
    if (horizontal && over.x > 0) return Clamp01(-content->position.x / over.x);
    return 0;
}

void ScrollView::Tick(const PaintContext& context) {
    // Advanced before any early return, because PointerMove times its steps against this clock.
    time_ += context.deltaTime;
    if (!content) {
        // The content is the first child widget unless one was named.
        for (Transform* child : transform().children()) {
            if (auto w = child->gameObject().Get<Widget>()) {
                content = w;
                break;
            }
        }
        if (!content) return;
        // Matches the ranges used below: x runs from -over.x to 0 and y from 0 to over.y. Content
        // named by the owner keeps its own anchors.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    }
    if (dragging_) {
        if (time_ - lastMoveTime_ > 0.1f) velocity_ = {0, 0};  // a finger that rests has no fling
        return;
    }
    float dt = context.deltaTime;
    if (dt <= 0) return;
    Vec2 over = Overflow();
    Vec2& pos = content->position;
    pos += velocity_ * dt;
    // Raising to the power of dt makes the slowdown independent of frame rate: at 0.135, half a
    // second leaves about 37% of the speed. The cut below 5 ends a decay that would otherwise
    // creep on.
    velocity_ *= std::pow(deceleration, dt);
    if (glm::length(velocity_) < 5) velocity_ = {0, 0};
    // Spring back within the ends.
    auto settle = [&](float& v, float lo, float hi, float& vel) {
        if (v < lo || v > hi) {
            float target = v < lo ? lo : hi;
            // Closes a fifth of the gap per frame at 60 frames a second; the cap at 1 makes a long
            // frame land on the end instead of jumping past it.
            v += (target - v) * std::min(1.0f, dt * 12);
            if (std::abs(target - v) < 0.5f) v = target;
            vel *= 0.5f;
        }
    };
    settle(pos.x, -over.x, 0, velocity_.x);
    settle(pos.y, 0, over.y, velocity_.y);
    if (!horizontal) pos.x = 0;
    if (!vertical) pos.y = 0;
}

void ScrollView::Paint(Painter& painter, const PaintContext& context) {
    // A thin bar shows where the view is when the content is longer than it.
    Vec2 over = Overflow();
    if (!vertical || over.y <= 0 || !content) return;
    Rect r = localRect();
    float s = context.scale;
    float viewH = r.height();
    // The bar is to the view as the view is to the content: a 400 pixel view over 1000 pixels of
    // content gets 160. The minimum keeps it visible for very long content.
    float barH = std::max(24 * s, viewH * viewH / (viewH + over.y * s));
    float t = normalisedPosition();
    float y = r.y0 + (viewH - barH) * t;
    painter.RoundedRect({r.x1 - 6 * s, y, r.x1 - 2 * s, y + barH}, 2 * s, Color{1, 1, 1, 0.25f * context.alpha});
}

// ---- Joystick ----

void Joystick::PointerDown(const Pointer& p) {
    // The id doubles as the held flag, with negative meaning no finger.
    finger_ = p.id;
    // Movement is measured from where the finger lands, not from the centre of the base, so a
    // touch near the rim starts at zero.
    origin_ = now_ = p.position;
}

void Joystick::PointerMove(const Pointer& p) {
    now_ = p.position;
}

Vec2 Joystick::value() const {
    if (finger_ < 0) return {0, 0};
    Vec2 d = (now_ - origin_) / Ui::scale();
    d.y = -d.y;
    // The dead zone cuts off without rescaling: with radius 75 and dead zone 19, 18 units give 0
    // and 19 give about 0.25. Each axis is limited separately, so a diagonal can reach 1 on both.
    auto axisValue = [&](float v) { return std::abs(v) < deadZone ? 0.0f : Clamp(v / radius, -1.0f, 1.0f); };
    return {axisValue(d.x), axisValue(d.y)};
}

void Joystick::Paint(Painter& painter, const PaintContext& context) {
    Rect r = localRect();
    float s = context.scale, a = context.alpha;
    Vec2 c = r.center();
    float base = std::min(r.width(), r.height()) / 2;
    painter.Disc(c, base, Color{0.02f, 0.03f, 0.05f, 0.35f * a});
    painter.Ring(c, base, Color{1, 1, 1, 0.28f * a});
    Vec2 offset{0, 0};
    if (finger_ >= 0) {
        offset = now_ - origin_;
        float max = radius * s;
        // The drawn knob is kept within a circle, unlike value(); the length test also keeps a
        // zero offset away from normalize.
        if (glm::length(offset) > max) offset = glm::normalize(offset) * max;
    }
    float knob = base * 0.42f;
    painter.Disc(c + offset + Vec2{0, 3 * s}, knob, theme::kShadow.WithAlpha(theme::kShadow.a * a));
    painter.Disc(c + offset, knob, Color{1, 1, 1, (finger_ >= 0 ? 0.85f : 0.6f) * a});
}

}  // namespace fv::ui

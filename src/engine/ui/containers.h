#pragma once
// Containers that place their children: rows, columns and grids, and scroll views that clip and
// drag their content with inertia.
#include "engine/ui/controls.h"

namespace fv::ui {

/// Places the shown children in a row, a column or a grid, top left first, in reference units.
/// With `fitContent` the container grows or shrinks along its main direction to hold them.
class Layout : public Widget {
public:
    enum class Kind { Row, Column, Grid } kind = Kind::Row;
    float spacing = theme::kGrid * 2;
    float padding = 0;
    Vec2 cellSize{160, 160};     // grid cells; rows and columns keep each child's own size
    int columns = 0;             // grid: 0 fits as many as the width holds
    Align align = Align::Start;  // across the main direction
    bool justify = false;        // rows and columns: centre the run along the main direction
    bool fitContent = false;

protected:
    void Arrange(float scale) override;
};

class ScrollView : public Widget {
public:
    bool horizontal = false, vertical = true;
    float deceleration = 0.135f;  // velocity left after one second of coasting
    Ref<Widget> content;          // the child that moves; its size is what scrolls

    ScrollView() {
        clipsChildren = true;
        raycastTarget = true;
    }
    /// 0 at the start (top or left), 1 at the end.
    void ScrollTo(float normalised);
    float normalisedPosition() const;
    Vec2 velocity() const { return velocity_; }

    bool WantsPointer() const override { return true; }
    bool FollowsDrag() const override { return true; }
    bool TakesOverDrags() const override { return true; }
    bool Tappable() const override { return false; }
    void PointerDown(const Pointer& p) override;
    void PointerMove(const Pointer& p) override;
    void PointerUp(const Pointer&, bool) override { dragging_ = false; }
    void PointerCancel(const Pointer&) override { dragging_ = false; }

protected:
    void Tick(const PaintContext& context) override;
    void Paint(Painter& painter, const PaintContext& context) override;

private:
    Vec2 Overflow() const;  // how far the content reaches past the view, per axis
    bool dragging_ = false;
    Vec2 velocity_{0};  // reference units a second
    Vec2 lastMove_{0};
    float lastMoveTime_ = 0;
    float time_ = 0;
};

/// A move stick: the knob follows the finger within its base; value() is -1..1 on each axis
/// with a dead zone near the centre, and returns to zero when the finger lifts.
class Joystick : public Widget {
public:
    float radius = 75;    // reference units of travel for a full push
    float deadZone = 19;  // travel that does nothing
    Joystick() { raycastTarget = true; }
    Vec2 value() const;
    bool held() const { return finger_ >= 0; }

    bool WantsPointer() const override { return true; }
    bool FollowsDrag() const override { return true; }
    bool Tappable() const override { return false; }
    void PointerDown(const Pointer& p) override;
    void PointerMove(const Pointer& p) override;
    void PointerUp(const Pointer&, bool) override { finger_ = -1; }
    void PointerCancel(const Pointer&) override { finger_ = -1; }

protected:
    void Paint(Painter& painter, const PaintContext& context) override;

private:
    Vec2 origin_{0}, now_{0};  // pixels
    int finger_ = -1;
};

/// A look area: delta() is how far its finger has moved this frame, in pixels (y up); the UI's
/// pass at the end of the frame starts the next.
class TouchPad : public Widget {
public:
    TouchPad() { raycastTarget = true; }
    Vec2 delta() const { return pending_; }
    bool held() const { return held_; }

    bool WantsPointer() const override { return true; }
    bool FollowsDrag() const override { return true; }
    bool Tappable() const override { return false; }
    void PointerDown(const Pointer&) override { held_ = true; }
    void PointerMove(const Pointer& p) override {
        pending_ += Vec2{p.position.x - p.previous.x, p.previous.y - p.position.y};
    }
    void PointerUp(const Pointer&, bool) override { held_ = false; }
    void PointerCancel(const Pointer&) override { held_ = false; }

protected:
    void Tick(const PaintContext&) override { pending_ = {0, 0}; }

private:
    Vec2 pending_{0};
    bool held_ = false;
};

}  // namespace fv::ui

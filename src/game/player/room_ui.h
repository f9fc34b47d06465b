#pragma once
// The match's touch layer: turns the screen's touches into the shared move and look inputs. A
// finger that comes down in the stick's rectangle (lower left) holds the move stick; one that comes
// down right of the screen's middle drags the look; a tap near the top middle asks for ammunition
// at an ammo spot. Each is held by its finger until that finger lifts. The look is a per-frame
// step: a resting finger turns nothing, and a finger that lands turns nothing until it moves, so
// the view never jumps when a thumb comes down.
//
// The stick's drawn knob, a widget of the HUD named "StickKnob", follows its finger within the
// stick's ring and springs back when the finger lifts.
//
// It also flashes the screen's edges toward where the own soldier was hit from: each hit lights the
// edges facing its attacker, and the light fades out over a little more than half a second.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

#include <array>

namespace fv {

namespace ui {
class Widget;
}
class HitEdge;
class PlayerNetwork;

class RoomUI : public Component {
public:
    struct TouchMovements {
        Vec2 areaCorner{5, 5};  // the stick's rectangle, pixels from the lower left
        Vec2 areaSize{0};       // 0: two fifths of the screen's height, square
        Vec2 touchOffset{0};
        Vec2 currentTouchPos{0};
        Vec2 knob{0};                // the knob's corner in pixels: the corner moved by the finger's travel
        Ref<ui::Widget> mainButton;  // the knob as drawn, if the screen has one
        Vec2 mainButtonRest{0};      // its place at rest
        int touchID = -1;
        bool isActive = false;
    };
    TouchMovements moveTouch, fpsLookTouch;
    int refillAmmoTapID = -1;

    // The hit-direction edges: 0 top, 1 bottom, 2 left, 3 right.
    std::array<Ref<HitEdge>, 4> hitDetectorSet;
    float hitTopFade = 0, hitBottomFade = 0, hitLeftFade = 0, hitRightFade = 0;
    bool doingHitDetector = false;     // some edge is lit
    bool previousHitDetector = false;  // the edges were drawn last frame

    void Start() override;
    void Update() override;
    /// Builds the screen of the hit-direction edges.
    void InitializeGUI();
    /// Lights the edges that face `from`, a place in the world, as seen by `player`.
    void ShowHitFrom(Vec3 from, const Transform& player);
    /// Claims a touch that began, for the stick, the look drag or the refill tap.
    void MobileButtonsCheck(Vec2 touchPos, int touchID);
    void MobileButtonStop(int touchID);

private:
    void WatchLocalSoldier();
    void FindKnob();
    void PlaceKnob();
    void UpdateHitDetector();
    Ref<PlayerNetwork> watched_;
    Ref<Object> hitScreen_;
    float lookAgainIn_ = 0;
    float knobAgainIn_ = 0;
};

}  // namespace fv

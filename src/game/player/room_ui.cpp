/*
 * Touches become stick and look directions in GameSettings, and hits on the local soldier become
 * glows along the screen edges. Update first finds the soldier and fades the glows, then lets the
 * frame's touches claim, move or release the two touch records, and only then derives the
 * directions from them. The soldier and the stick's knob may appear later than this component, so
 * both are searched for at intervals until found.
 */
#include "game/player/room_ui.h"

#include "engine/input/input.h"
#include "engine/ui/builder.h"
#include "engine/ui/widget.h"
#include "game/core/game_settings.h"
#include "game/player/network/local_soldier.h"
#include "game/player/network/player_network.h"
#include "game/player/screens/hit_edge.h"
#include "game/player/touch_rules.h"

#include <algorithm>

namespace fv {

namespace {
// Edges count as inside.
bool Inside(Vec2 p, Vec2 corner, Vec2 size) {
    return p.x >= corner.x && p.y >= corner.y && p.x <= corner.x + size.x && p.y <= corner.y + size.y;
}

constexpr const char* kKnobName = "StickKnob";
constexpr float kKnobReach = 68;  // reference units: the ring's radius less the knob's
}  // namespace

void RoomUI::Start() {
    InitializeGUI();
}

void RoomUI::InitializeGUI() {
    using namespace ui::build;
    using Side = HitEdge::Side;
    // A band a fifth of the screen deep along each edge, over the world and under the HUD's controls.
    auto edge = [this](int i, Side side) {
        auto e = HitEdgeGlow("HitDetector " + std::to_string(i)).Facing(side).Alpha(0);
        switch (side) {
            case Side::Top: e.Anchors({0, 0.8f}, {1, 1}).Size(0, 0); break;
            case Side::Bottom: e.Anchors({0, 0}, {1, 0.2f}).Size(0, 0); break;
            case Side::Left: e.Anchors({0, 0}, {0.2f, 1}).Size(0, 0); break;
            case Side::Right: e.Anchors({0.8f, 0}, {1, 1}).Size(0, 0); break;
        }
        // The index ties each band to its fade: UpdateHitDetector lists its values in this same
        // order of top, bottom, left, right.
        return e.Into(hitDetectorSet[static_cast<size_t>(i)]);
    };
    hitScreen_ = Screen("HitDetectors")
                     .Order(-1)
                     .Children(edge(0, Side::Top), edge(1, Side::Bottom), edge(2, Side::Left), edge(3, Side::Right))
                     .Build(&transform());
}

void RoomUI::ShowHitFrom(Vec3 from, const Transform& player) {
    // In the player's own space the direction of the hit is relative to where the soldier faces.
    HitEdges lit = HitEdgesFrom(player.InverseTransformPoint(from));
    // Takes the larger value, so a new hit can brighten an edge but never dims one still glowing
    // from an earlier hit.
    hitTopFade = std::max(hitTopFade, lit.top);
    hitBottomFade = std::max(hitBottomFade, lit.bottom);
    hitLeftFade = std::max(hitLeftFade, lit.left);
    hitRightFade = std::max(hitRightFade, lit.right);
    doingHitDetector = true;
}

void RoomUI::WatchLocalSoldier() {
    // The soldier of this client is made when it first spawns and kept through its respawns; it is
    // listened to once, and looked for again only once it is gone.
    if (watched_) return;
    // Looked for a few times a second until there is one: the look-up walks every soldier.
    lookAgainIn_ -= Time::unscaledDeltaTime();
    if (lookAgainIn_ > 0) return;
    lookAgainIn_ = 0.2f;
    Ref<PlayerNetwork> soldier = LocalSoldier();
    if (!soldier) return;
    watched_ = soldier;
    // Subscribed once per soldier, as the check of watched_ above returns early while it exists; a
    // second subscription would handle each hit twice.
    soldier->damageIndicator.Subscribe(*this, [this](Vec3 from) {
        if (watched_) ShowHitFrom(from, watched_->transform());
    });
}

void RoomUI::FindKnob() {
    // The HUD that draws the knob is built and shown after this component starts, and a scene may
    // have none: looked for a few times a second while there is none.
    if (moveTouch.mainButton) return;
    knobAgainIn_ -= Time::unscaledDeltaTime();
    if (knobAgainIn_ > 0) return;
    knobAgainIn_ = 0.25f;
    auto knob = Object::Find(kKnobName);
    if (!knob) return;
    moveTouch.mainButton = knob->Get<ui::Widget>();
    // The rest place is read before PlaceKnob first moves the widget, since every later offset is
    // added to it.
    if (moveTouch.mainButton) moveTouch.mainButtonRest = moveTouch.mainButton->position;
}

void RoomUI::PlaceKnob() {
    FindKnob();
    if (!moveTouch.mainButton) return;
    Vec2 travel = moveTouch.knob - moveTouch.areaCorner;
    // Added to the rest place and not to the current position, otherwise the offset would pile up
    // frame after frame.
    moveTouch.mainButton->position = moveTouch.mainButtonRest + KnobOffset(travel, ui::Ui::scale(), kKnobReach);
}

void RoomUI::UpdateHitDetector() {
    if (doingHitDetector) {
        // A full fade of 1 lasts kHitEdgeSeconds whatever the frame rate.
        float step = Time::deltaTime() / kHitEdgeSeconds;
        for (float* fade : {&hitTopFade, &hitBottomFade, &hitLeftFade, &hitRightFade})
            *fade = std::max(*fade - step, 0.0f);
        doingHitDetector = hitTopFade > 0 || hitBottomFade > 0 || hitLeftFade > 0 || hitRightFade > 0;
    }
    // On the frame the last fade reaches 0, doingHitDetector is already false but
    // previousHitDetector is still true, so the alphas are written once more, as 0. After that the
    // widgets are left alone until the next hit.
    if (doingHitDetector || previousHitDetector) {
        const float fades[] = {hitTopFade, hitBottomFade, hitLeftFade, hitRightFade};
        for (size_t i = 0; i < hitDetectorSet.size(); ++i)
            if (hitDetectorSet[i]) hitDetectorSet[i]->alpha = doingHitDetector ? fades[i] : 0;
    }
    previousHitDetector = doingHitDetector;
}

void RoomUI::MobileButtonsCheck(Vec2 touchPos, int touchID) {
    Vec2 screen = Input::screenSize();
    // Without a set size the stick area is a square of 40% of the screen height, 432 pixels on a
    // screen 1080 high.
    Vec2 size = moveTouch.areaSize.x > 0 ? moveTouch.areaSize : Vec2(screen.y * 0.4f);
    // The three tests are independent, so one touch may take several roles. A stick or look
    // already held by a finger ignores further ones.
    if (Inside(touchPos, moveTouch.areaCorner, size) && !moveTouch.isActive) {
        moveTouch.isActive = true;
        moveTouch.touchID = touchID;
        // Remembers where in the area the finger landed, so the stick measures movement from
        // there. With the corner at (50, 50), a touch at (150, 120) dragged to (190, 120) puts the
        // knob at (90, 50), a travel of (40, 0).
        moveTouch.touchOffset = touchPos - moveTouch.areaCorner;
        moveTouch.currentTouchPos = touchPos;
    }
    if (touchPos.x > screen.x / 2 && !fpsLookTouch.isActive) {
        fpsLookTouch.isActive = true;
        fpsLookTouch.touchID = touchID;
        fpsLookTouch.touchOffset = fpsLookTouch.currentTouchPos = touchPos;
    }
    // On a screen 1920 wide this is the strip from x = 860 to 1060, so a tap in its right half
    // also begins a look.
    if (std::abs(touchPos.x - screen.x / 2) <= 100 && touchPos.y > 140 && !GameSettings::menuOpened) {
        refillAmmoTapID = touchID;
        GameSettings::refillingAmmo = true;
    }
}

void RoomUI::MobileButtonStop(int touchID) {
    for (TouchMovements* t : {&moveTouch, &fpsLookTouch}) {
        // Matched by finger, so lifting one leaves the other control running.
        if (t->isActive && t->touchID == touchID) {
            t->isActive = false;
            t->touchOffset = Vec2(0);
            t->touchID = -1;
        }
    }
}

void RoomUI::Update() {
    WatchLocalSoldier();
    UpdateHitDetector();
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
            case TouchPhase::Began: MobileButtonsCheck(touch.position, touch.fingerId); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (moveTouch.isActive && touch.fingerId == moveTouch.touchID)
                    moveTouch.currentTouchPos = touch.position;
                if (fpsLookTouch.isActive && touch.fingerId == fpsLookTouch.touchID)
                    fpsLookTouch.currentTouchPos = touch.position;
                break;
            case TouchPhase::Ended:
            // The record is released before the directions are worked out below, so the stick
            // centres in the same frame the finger lifts.
            case TouchPhase::Cancelled: MobileButtonStop(touch.fingerId); break;
        }
    }

    if (moveTouch.isActive) {
        moveTouch.knob = moveTouch.currentTouchPos - moveTouch.touchOffset;
        Vec2 travel = moveTouch.knob - moveTouch.areaCorner;
        GameSettings::moveDirection = {StickAxis(travel.x), StickAxis(travel.y)};
    } else {
        moveTouch.knob = moveTouch.areaCorner;
        GameSettings::moveDirection = {0, 0};
    }
    PlaceKnob();

    // For the look, touchOffset holds the last position already used, not the start of the touch.
    if (fpsLookTouch.isActive && fpsLookTouch.currentTouchPos != fpsLookTouch.touchOffset) {
        Vec2 moved = fpsLookTouch.currentTouchPos - fpsLookTouch.touchOffset;
        GameSettings::lookDirection = {LookAxis(moved.x), LookAxis(moved.y)};
        // Moves the reference up to the finger so each movement turns the view once; a finger that
        // then rests gives zero through the branch below.
        fpsLookTouch.touchOffset = fpsLookTouch.currentTouchPos;
    } else {
        GameSettings::lookDirection = {0, 0};
    }
}

}  // namespace fv

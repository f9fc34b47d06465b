#include "game/player/room_ui.h"

#include "engine/input/input.h"
#include "game/core/game_settings.h"
#include "game/player/touch_rules.h"

namespace fv {

namespace {
bool Inside(Vec2 p, Vec2 corner, Vec2 size) {
    return p.x >= corner.x && p.y >= corner.y && p.x <= corner.x + size.x && p.y <= corner.y + size.y;
}
}  // namespace

void RoomUI::MobileButtonsCheck(Vec2 touchPos, int touchID) {
    Vec2 screen = Input::screenSize();
    Vec2 size = moveTouch.areaSize.x > 0 ? moveTouch.areaSize : Vec2(screen.y * 0.4f);
    if (Inside(touchPos, moveTouch.areaCorner, size) && !moveTouch.isActive) {
        moveTouch.isActive = true;
        moveTouch.touchID = touchID;
        moveTouch.touchOffset = touchPos - moveTouch.areaCorner;
        moveTouch.currentTouchPos = touchPos;
    }
    if (touchPos.x > screen.x / 2 && !fpsLookTouch.isActive) {
        fpsLookTouch.isActive = true;
        fpsLookTouch.touchID = touchID;
        fpsLookTouch.touchOffset = fpsLookTouch.currentTouchPos = touchPos;
    }
    if (std::abs(touchPos.x - screen.x / 2) <= 100 && touchPos.y > 140 && !GameSettings::menuOpened) {
        refillAmmoTapID = touchID;
        GameSettings::refillingAmmo = true;
    }
}

void RoomUI::MobileButtonStop(int touchID) {
    for (TouchMovements* t : {&moveTouch, &fpsLookTouch}) {
        if (t->isActive && t->touchID == touchID) {
            t->isActive = false;
            t->touchOffset = Vec2(0);
            t->touchID = -1;
        }
    }
}

void RoomUI::Update() {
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

    if (fpsLookTouch.isActive && fpsLookTouch.currentTouchPos != fpsLookTouch.touchOffset) {
        Vec2 moved = fpsLookTouch.currentTouchPos - fpsLookTouch.touchOffset;
        GameSettings::lookDirection = {LookAxis(moved.x), LookAxis(moved.y)};
        fpsLookTouch.touchOffset = fpsLookTouch.currentTouchPos;
    } else {
        GameSettings::lookDirection = {0, 0};
    }
}

}  // namespace fv

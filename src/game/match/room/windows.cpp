// The three windows on the controller's object (scoreboard, buy menu, options) and the cursor.
#include "game/match/buy/buy_menu.h"
#include "game/match/dressing/cursor_manager.h"
#include "game/match/room/room_controller.h"

namespace fv {

void RoomController::ShowScoreboard() {
    showBuyMenu = showOptions = false;
    showScoreBoard = !showScoreBoard;
    if (showScoreBoard) RefreshPlayerList_AI();
}

void RoomController::OpenBuyMenu() {
    // The purchase window runs out 30 s after a spawn; before the first spawn the menu always opens.
    if (ourPlayer && timeToPurchase <= 0) return;
    showScoreBoard = showOptions = false;
    showBuyMenu = !showBuyMenu;
    if (bm) bm->buySection = BuyMenu::BuySection::Primary;
}

void RoomController::OpenOptions() {
    showScoreBoard = showBuyMenu = false;
    showOptions = !showOptions;
}

void RoomController::LockCursor(bool lockCursor) {
    CursorManager::SetCursor(lockCursor, "RoomController.LockCursor");
}

bool RoomController::MenuOpen() const {
    if (showScoreBoard || showBuyMenu || showOptions) return true;
    if (currentGameStatus >= 1 && currentGameStatus <= 3) return true;
    return hud_ && hud_->MenuScreenShown();
}

}  // namespace fv

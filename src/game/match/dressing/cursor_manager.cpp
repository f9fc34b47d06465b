/*
 * Remembers the latest cursor-lock request in one shared flag and logs it with its reason.
 */
#include "game/match/dressing/cursor_manager.h"

#include "engine/base/log.h"

namespace fv {

bool CursorManager::lastRequest = false;

void CursorManager::SetCursor(bool lockCursor, std::string_view reason) {
    lastRequest = lockCursor;
    log::Debug("cursor {} ({})", lockCursor ? "locked" : "free", reason);
}

}  // namespace fv

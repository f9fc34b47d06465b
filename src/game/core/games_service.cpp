/*
 * Keeps one component across scene loads: the first to wake takes Static, a later one has its game
 * object destroyed, and Start reads the saved level with 1 as the fallback.
 */
#include "game/core/games_service.h"

#include "game/core/save_manager.h"

namespace fv {

void GPS_AKI::Awake() {
    if (Static && Static.Get() != this) {
        Object::Destroy(Ref<Object>(gameObject()));
    } else {
        Static = Ref<GPS_AKI>(this);
    }
    Object::DontDestroyOnLoad(gameObject());
}

void GPS_AKI::Start() {
    playerLevel = SaveManager::GetInt("PlayerLVL", 1);
}

void GPS_AKI::LoadData(const std::string& data) {
    log::Info("Data Loaded: {}", data);
}

}  // namespace fv

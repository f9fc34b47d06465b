/*
 * Runs the campaign menu from values kept in SaveManager: the unlocked level, the difficulty and
 * the finished flag decide which panel shows and which toggles can be used. Start settles those
 * values before drawing, and MapToggleDuzenle reads the unlocked level again, so a change must be
 * saved before it is called. Starting a level goes from the selected toggle to SingleBaslat, which
 * stores the level's keys, takes the client offline, creates the room and hands over to Loading.
 * Claiming the completion reward resets progress and redraws the menu at the new difficulty.
 */
#include "game/ai/campaign/single_player.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/ui/controls.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/screen_bindings.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/wallet.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/room_rules.h"
#include "services/rooms/rooms.h"

namespace fv {

namespace {

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

rooms::RoomClient& Client() {
    return rooms::Rooms::client();
}

}  // namespace

void SinglePlayer::Start() {
    zorlukLevel = campaign::ClampDifficulty(SaveManager::GetInt(campaign::keys::kZorlukLevel, 0));
    if (auto migrated = campaign::MigratedLevelLast(SaveManager::HasKey(campaign::keys::kSingleLevelLast),
                                                    SaveManager::HasKey(campaign::keys::kSingleMapLast),
                                                    SaveManager::GetInt(campaign::keys::kSingleMapLast, 0)))
        SaveManager::SetInt(campaign::keys::kSingleLevelLast, *migrated);
    // Comes after the migration so that the test level has the last word over whatever was stored
    // or migrated.
    if (testMode) SaveManager::SetInt(campaign::keys::kSingleLevelLast, testLevel);
    if (SaveManager::GetInt(campaign::keys::kFromSingle, 0) == 1 &&
        SaveManager::GetInt(campaign::keys::kUlkeInt, -1) != -1) {
        campaign::Show(singlePlayerEkrani, true);
        campaign::Show(girisEkrani, false);
    }
    // Runs after the panel choice above because a pending reward must hide both panels, including
    // one just opened.
    OdulKontrol();
    MapToggleDuzenle();
}

void SinglePlayer::SinglePlayerEkraniAc() {
    Click();
    campaign::Show(girisEkrani, false);
    campaign::Show(singlePlayerEkrani, true);
    MapToggleDuzenle();
}

void SinglePlayer::Back() {
    Click();
    // Clearing the key keeps a later Start from opening the campaign panel by itself.
    SaveManager::SetInt(campaign::keys::kFromSingle, 0);
    campaign::Show(singlePlayerEkrani, false);
    campaign::Show(girisEkrani, true);
}

void SinglePlayer::OdulKontrol() {
    if (SaveManager::GetInt(campaign::keys::kOyunBitti, 0) != 1 || odulAldi) return;
    campaign::Show(odulAlEkrani, true);
    campaign::Show(singlePlayerEkrani, false);
    campaign::Show(girisEkrani, false);
}

void SinglePlayer::MapToggleDuzenle() {
    int unlocked = SaveManager::GetInt(campaign::keys::kSingleLevelLast, 0);
    int n = static_cast<int>(singleMaps.size());
    lastMap = campaign::SelectedToggle(unlocked, n);
    auto states = campaign::LevelToggles(unlocked, n);
    for (int k = 0; k < n; ++k) {
        auto& toggle = singleMaps[static_cast<size_t>(k)];
        if (!toggle) continue;
        toggle->interactable = states[static_cast<size_t>(k)].enabled;
        toggle->color = states[static_cast<size_t>(k)].completed ? completedLevelColor : activeLevelColor;
    }
    // The selected index is checked against the list, since with no toggles there is nothing to
    // switch on, and an entry may be null.
    if (lastMap >= 0 && lastMap < n && singleMaps[static_cast<size_t>(lastMap)])
        singleMaps[static_cast<size_t>(lastMap)]->SetOn(true);
    log::Info("lastLevel : {} selected toggle : {}", unlocked, lastMap);
    GiftGunIconDuzenle();
}

void SinglePlayer::GiftGunIconDuzenle() {
    int l = zorlukLevel;
    for (size_t k = 0; k < gunIconAtMenu.size(); ++k) {
        // The difficulty doubles as the icon index: at difficulty 1 only the second icon of each
        // list shows.
        bool shown = static_cast<int>(k) == l;
        // The outer loop follows the length of gunIconAtMenu, so the other two lists need their
        // own bound check when they are shorter.
        for (auto* icons : {&gunIconAtMenu, &gunIconAtMap, &gunIconAtGetGun})
            if (k < icons->size()) campaign::Show((*icons)[k], shown);
    }
    campaign::DifficultyDisplay shown = campaign::DifficultyShown(l);
    for (size_t k = 0; k < difficulty.size(); ++k)
        if (difficulty[k]) {
            // The count lights indicators from the front: with enabledIndicators at 2, indexes 0
            // and 1 are lit and the rest are dimmed.
            bool on = static_cast<int>(k) < shown.enabledIndicators;
            difficulty[k]->interactable = on;
            difficulty[k]->alpha = on ? 1.0f : 0.22f;  // a flame not yet reached stays dim
        }
    if (zorlukText) zorlukText->SetText(shown.label);
}

std::string SinglePlayer::GetLevelSceneName(int level) const {
    return campaign::LevelSceneName(level, levelSceneNames);
}

void SinglePlayer::StartSinglePlayer() {
    Click();
    // The unlocked level is the fallback when no toggle is on; kSingleMap is written only for a
    // toggle that was found.
    int level = SaveManager::GetInt(campaign::keys::kSingleLevelLast, 0);
    for (size_t k = 0; k < singleMaps.size(); ++k)
        if (singleMaps[k] && singleMaps[k]->isOn()) {
            level = static_cast<int>(k);
            SaveManager::SetInt(campaign::keys::kSingleMap, level);
            break;
        }
    int n = static_cast<int>(singleMaps.size());
    // With 27 toggles, a stored level of 27 becomes 26. The inner max keeps the upper bound at 0
    // for an empty list, because std::clamp requires the upper bound not to be below the lower.
    StartRoutine(SingleBaslat(std::clamp(level, 0, std::max(n - 1, 0))), "SingleBaslat");
}

Routine SinglePlayer::SingleBaslat(int level) {
    // The second limit counts whole scenes: with lastMapDevelopment at 5, levels 0 to 14 start and
    // level 15 stops here, before any key is written.
    if (level >= TOTAL_LEVELS || level >= lastMapDevelopment * LEVELS_PER_SCENE) {
        ConnectMenu::SinglePlayerStarting = false;
        campaign::Show(underDevelopment, true);
        campaign::Show(mapPanel, false);
        log::Info("UNDER DEVELOPMENT");
        co_return;
    }
    SaveManager::SetInt(campaign::keys::kGhostMode, 0);
    SaveManager::SetInt(campaign::keys::kSingleMode, 1);
    SaveManager::SetInt(campaign::keys::kSingleLevelCurrent, level);
    SaveManager::SetInt(campaign::keys::kCheckpoint, campaign::StartCheckpointOfLevel(level));
    // Stays true across the waits below and is cleared only once the room has been requested.
    ConnectMenu::SinglePlayerStarting = true;
    // Back from a level the client is still offline: only a connection to the service is left.
    if (Client().IsConnected() && !Client().offlineMode()) {
        log::Info("Server a bagli");
        Client().Disconnect();
    }
    co_await EndOfFrame{};
    campaign::Show(levelSelectPanel, false);
    campaign::Show(loadingBarGO, true);
    co_await Seconds(0.1f);
    Click();
    // A client left in offline mode without a connection is first taken out of it, so that the
    // next call really switches the mode on.
    if (Client().offlineMode() && !Client().IsConnected()) Client().SetOfflineMode(false);
    Client().SetOfflineMode(true);
    co_await Seconds(0.3f);
    net::RoomOptions options;
    options.props.Set(lobby::kMapName, GetLevelSceneName(level));
    options.props.Set(lobby::kGameMode, std::string("Offline"));
    options.props.Set(lobby::kRoundDuration, 60000.0f);
    std::string name = "Oda" + std::to_string(Random::Range(0, 1000000));
    co_await EndOfFrame{};
    Client().CreateRoom(name, options);
    ConnectMenu::SinglePlayerStarting = false;
    StartRoutine(Loading(), "Loading");
}

// The bar runs on a timer, not on real loading progress: it gains one point every 0.1 seconds, so
// loadingFloat reaches 50 after about 4.9 seconds and sets the slider to 0.5.
Routine SinglePlayer::Loading() {
    loadingFloat = 0;
    for (;;) {
        loadingFloat += 1;
        if (loadingBarUISlider) loadingBarUISlider->value = loadingFloat / 100;
        if (loadingText) loadingText->SetText("%" + std::to_string(static_cast<int>(loadingFloat)));
        if (loadingFloat > 100) break;
        co_await Seconds(0.1f);
    }
    co_await NextFrame{};
}

void SinglePlayer::OduluAl() {
    Click();
    campaign::Show(odulAlEkrani, false);
    campaign::Show(singlePlayerEkrani, true);
    // The reward must be worked out before zorlukLevel is replaced, as it belongs to the
    // difficulty just finished.
    campaign::Reward reward = campaign::CompletionReward(zorlukLevel);
    if (reward.cash > 0 && CoinController::Static) CoinController::Static->AddCoin(reward.cash);
    // A negative weapon means none is granted. Otherwise the index is appended to the key, so each
    // weapon has its own entry.
    if (reward.weapon >= 0) SaveManager::SetInt(campaign::keys::kSilahAlindi + std::to_string(reward.weapon), 1);
    zorlukLevel = reward.newDifficulty;
    SaveManager::SetInt(campaign::keys::kZorlukLevel, zorlukLevel);
    SaveManager::SetInt(campaign::keys::kSingleMapLast, 0);
    SaveManager::SetInt(campaign::keys::kSingleLevelLast, 0);
    // Without this reset OdulKontrol would offer the same reward again at the next Start.
    SaveManager::SetInt(campaign::keys::kOyunBitti, 0);
    MapToggleDuzenle();
}

// Reverses the panel swap SingleBaslat makes when it turns a level down.
void SinglePlayer::UnderDevelopmentOK() {
    campaign::Show(mapPanel, true);
    campaign::Show(underDevelopment, false);
    Click();
}

void SinglePlayer::TestPastLevel() {
    int next = SaveManager::GetInt(campaign::keys::kSingleLevelLast, 0) + 1;
    SaveManager::SetInt(campaign::keys::kSingleLevelLast, next);
    // The last level has index 26, so moving on from it gives 27 and marks the campaign finished.
    // The flag has to be stored before OdulKontrol reads it.
    if (next > TOTAL_LEVELS - 1) SaveManager::SetInt(campaign::keys::kOyunBitti, 1);
    OdulKontrol();
    MapToggleDuzenle();
}

}  // namespace fv

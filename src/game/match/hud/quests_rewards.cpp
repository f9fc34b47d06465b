// The quest panel (the three quest slots' progress, read from the saved quest state), the coin
// pop-up of every coin earned during play, and the rewarded pick-ups of single-player levels.
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/rules/save_keys.h"
#include "game/match/session/combo_manager.h"

#include <fmt/format.h>

namespace fv {

using hud::SetShown;
using hud::SetText;
using hud::Shown;

namespace {

/// A quest type's saved counter and its title on the board.
struct QuestType {
    // This is the saved key holding the progress. It belongs to the type, not to the slot, so two
    // slots with the same type show the same count.
    const char* counter;
    const char* title;  // with {} for the goal
};
// The saved "QuestType" number is an index into this table: 0 is the kill quest and 5 the damage
// quest. Reordering the rows would change the meaning of quests already saved, so a new type
// belongs at the end.
constexpr QuestType kQuestTypes[] = {{"Kill", "KILL {} ENEMIES !"},
                                     {"killDouble_Count", "{} Double Kills !"},
                                     {"killTriple_Count", "{} Triple Kills !"},
                                     {"win_Count", "{} WINS !"},
                                     {"headshot_Count", "{} Headshot !"},
                                     {"damage_Count", "Deal {} damage with any weapon !"}};

struct SlotState {
    int current = 0, goal = 0;
    std::string title;
    bool active = false;
};

// Missing keys read as 0, so a slot with nothing saved comes back inactive, with type 0 and goal
// 0. A type outside the table returns early with no progress and an empty title, but keeps its
// active flag and goal.
SlotState ReadSlot(int n) {
    SlotState s;
    std::string i = std::to_string(n);
    s.active = SaveManager::GetInt("Qactive" + i, 0) == 1;
    int type = SaveManager::GetInt("QuestType" + i, 0);
    s.goal = SaveManager::GetInt("QuestGoal" + i, 0);
    if (type < 0 || type >= static_cast<int>(std::size(kQuestTypes))) return s;
    s.current = SaveManager::GetInt(kQuestTypes[type].counter, 0);
    // The format string is picked from the table at run time, so fmt cannot check it while
    // compiling and needs the runtime wrapper. Type 3 with goal 10 gives "10 WINS !".
    s.title = fmt::format(fmt::runtime(kQuestTypes[type].title), s.goal);
    return s;
}

}  // namespace

// Polls the saved counters once a second for as long as the routine lives. The state kept between
// passes is questTitleBelirle, which marks the first pass as done, and questWasComplete, which
// lets a pass notice a quest that has just been finished. questSliderValue and questWasComplete
// are indexed by slot, so they need an entry for each one in questSlots.
Routine NGUI_Control::QuestUpdate() {
    while (true) {
        bool anyComplete = false;
        for (int n = 0; n < static_cast<int>(questSlots.size()); ++n) {
            QuestSlotWidgets& w = questSlots[static_cast<size_t>(n)];
            SlotState state = ReadSlot(n);
            if (!questTitleBelirle) SetText(w.title, state.title);
            match::QuestSlotView view = match::QuestSlot(state.current, state.goal);
            questSliderValue[static_cast<size_t>(n)] = view.ratio;
            SetText(w.progress, view.label);
            if (!view.complete && w.slider) w.slider->value = view.ratio;
            // The banner needs a change from incomplete to complete. The first pass only records
            // the state, so a quest that was already finished when the routine started raises no
            // banner.
            if (view.complete && state.active && questTitleBelirle && !questWasComplete[static_cast<size_t>(n)])
                GorevTamam();
            questWasComplete[static_cast<size_t>(n)] = view.complete;
            anyComplete = anyComplete || view.complete;
        }
        // Set after the loop, not inside it, so that each slot gets its title and its starting
        // state on the first pass.
        questTitleBelirle = true;
        SetShown(questIcon_Aktif, anyComplete);
        SetShown(questIcon_Pasif, !anyComplete);
        co_await Seconds{1};
    }
}

// The feed is shown exactly when the quest panel is not, so the two swap places.
void NGUI_Control::Quests_Ac_Kapa() {
    bool open = !Shown(QuestlerGO);
    SetShown(QuestlerGO, open);
    SetShown(feedGO, !open);
    if (open) Pop(QuestlerGO);
    Click();
}

void NGUI_Control::GorevTamam() {
    StartRoutine(Banner(questCompletedGO, 2.5f));
}

Routine NGUI_Control::Banner(Ref<ui::Widget> banner, float seconds) {
    SetShown(banner, true);
    Pop(banner);
    co_await Seconds{seconds};
    SetShown(banner, false);
}

void NGUI_Control::OdulVerOyunIci(int gelenOdul) {
    StartRoutine(CoinPopUp(gelenOdul));
    hud::PlayOver(coinPopUpLabel, &ParticleManager::killCashParticle, &ParticleManager::PlayKillCashParticles);
}

Routine NGUI_Control::CoinPopUp(int amount) {
    co_await Seconds{0.2f};
    SetText(coinPopUpLabel, fmt::format("+{}", amount));
    if (coinPopUpLabel) {
        // A previous pop-up may still be moving the label, and a finished one leaves it raised and
        // transparent. The old tween is stopped and the start values are set again before the new
        // one plays.
        ui::Tweens::Kill(*coinPopUpLabel);
        SetShown(coinPopUpLabel, true);
        coinPopUpLabel->alpha = 1;
        coinPopUpLabel->position.y = 0;
        // The fade starts at 0.5 and lasts 0.35, so it ends together with the 0.85 second rise.
        // The wait below has the same length.
        ui::Sequence()
            .Append(ui::MoveY(coinPopUpLabel, 60, 0.85f))
            .Insert(0.5f, ui::Fade(coinPopUpLabel, 0, 0.35f))
            .Play();
    }
    co_await Seconds{0.85f};
    if (SoundController::Static) SoundController::Static->PlayCoinSeveral();
    for (int i = 0; i < 4; ++i) {
        SetShown(odulEffectSprite, true);
        co_await Seconds{0.02f};
        SetShown(odulEffectSprite, false);
        co_await Seconds{0.02f};
    }
    // The match's counters carry coins to the wallet at the match's end; without them they go now.
    if (MatchSession::Static) {
        MatchSession::Static->AddMatchCoins(amount);
    } else {
        SaveManager::SetInt(match::keys::kTotalCoin, SaveManager::GetInt(match::keys::kTotalCoin, 0) + amount);
        SaveManager::Save();
    }
    // The display adds the coins of the running match to the wallet: 1000 saved and 50 earned show
    // as 1050. With no session the amount is already in the wallet.
    toplamCoin = SaveManager::GetInt(match::keys::kTotalCoin, 0) +
                 (MatchSession::Static ? MatchSession::Static->GetMatchCoins() : 0);
    SetText(toplamCoinText, std::to_string(toplamCoin));
}

// This only asks for the video and takes the button away. The coins are paid by
// MoneyBagVideoIzlendi.
void NGUI_Control::MoneyBagVideoIzle() {
    if (GameAds::Static) GameAds::Static->VideoReklami_MoneyBag();
    SetShown(moneyBagVideoButton, false);
}

void NGUI_Control::HealthVideoIzle() {
    if (GameAds::Static) GameAds::Static->VideoReklami_HealthKit();
    SetShown(healthKitButton, false);
}

void NGUI_Control::MoneyBagVideoIzlendi() {
    if (SoundController::Static) SoundController::Static->PlayRegisterCash();
    SetShown(moneyBagVideoButton, false);
    OdulVerOyunIci(200);
}

void NGUI_Control::HealthVideoIzlendi() {
    SetShown(healthKitButton, false);
    // The video is the kit: the player's own kits stay as they are.
    CanVer(false);
}

}  // namespace fv

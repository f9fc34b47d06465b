/*
 * Keeps three quest slots in the saved values and mirrors them on the menu's board.
 * QuestRandomlariDagit is the central pass: it loads the slots, picks types for the free ones and
 * has GorevKontrolQuest write and draw each, which also counts the complete ones. Start, opening
 * the screen by hand and collecting all go through it. The per-slot fields are therefore a copy
 * refreshed there, while Collectable and StoredReward read the store itself.
 */
#include "game/economy/quests/quest_board.h"

#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/quests/quest_controller.h"
#include "game/economy/reward_screens.h"
#include "game/economy/saved_values.h"

namespace fv {

using namespace quests;

bool QuestManager::Collectable(int slot) {
    if (saved::Int(keys::Qactive(slot), 0) != 1) return false;
    auto type = TypeOf(saved::Int(keys::QuestType(slot), 0));
    if (!type) return false;
    // A goal missing from the store reads as 0, which Complete refuses.
    return Complete(saved::Int(CounterKey(*type), 0), saved::Int(keys::QuestGoal(slot), 0));
}

int QuestManager::StoredReward(int slot) {
    return Reward(saved::Float(keys::QuestOdul(slot), 0), saved::Int(keys::QuestGoal(slot), 0));
}

void QuestManager::Start() {
    Hide(questCompleted);
    Show(questNotCompleted);
    QuestRandomlariDagit();
    if (tamamlananGorevSayisi > 0) OpenScreen(false);
}

void QuestManager::QuestRandomlariDagit() {
    // Both arrays are filled before any dealing, because a free slot is compared with the two
    // others, later ones included.
    for (int n = 0; n < kSlots; ++n) {
        questActive[n] = saved::Int(keys::Qactive(n), 0) == 1;
        random[n] = saved::Int(keys::QuestType(n), 0);
    }
    const int types = static_cast<int>(Tables().size());
    for (int n = 0; n < kSlots; ++n) {
        if (questActive[n]) continue;
        // A free neighbour still counts with its last type. In an empty store every type reads 0,
        // so slot 0 draws from 1 to 5, say 3; slot 1 then avoids 0 and 3, and slot 2 avoids the
        // two just dealt.
        auto dealt = DealType(types, random[(n + 1) % kSlots], random[(n + 2) % kSlots],
                              [](int count) { return Random::Range(0, count); });
        random[n] = dealt.value_or(-1);
    }
    // GorevKontrolQuest switches these two only towards the completed state, so they and the count
    // start over on each pass.
    Hide(questCompleted);
    Show(questNotCompleted);
    tamamlananGorevSayisi = 0;
    for (int n = 0; n < kSlots; ++n) GorevKontrolQuest(n);
    if (tamamlananGorevSayisi > 0) {
        Show(bildirimGO);
        if (bildirimText) bildirimText->SetText(std::to_string(tamamlananGorevSayisi) + " REWARD(s)");
    } else {
        Hide(bildirimGO);
    }
}

void QuestManager::GorevKontrolQuest(int n) {
    auto type = TypeOf(random[n]);
    if (!type) return;
    if (saved::Int(keys::Qactive(n), 0) != 1) {
        Slot slot = Dealt(Tables(), *type, Random::Range(0, kGoalsPerTable));
        SaveManager::SetInt(keys::QuestType(n), *type);
        SaveManager::SetInt(keys::QuestGoal(n), slot.goal);
        SaveManager::SetFloat(keys::QuestOdul(n), slot.goldPerUnit);
        // The counter belongs to the type, not the slot: 12 kills left from an earlier quest would
        // complete a new 10-kill one at once.
        SaveManager::SetInt(CounterKey(*type), 0);
        SaveManager::SetInt(keys::Qactive(n), 1);
        // The controller counts head shots in memory, so zeroing the stored counter alone would
        // leave it with the old count.
        if (*type == kHeadshot && QuestController::instance) QuestController::instance->ResetHeadshotCount();
    }
    counts[n] = saved::Int(CounterKey(*type), 0);
    goalInt[n] = saved::Int(keys::QuestGoal(n), 0);
    odul[n] = saved::Float(keys::QuestOdul(n), 0);
    if (odulText[n]) odulText[n]->SetText("+" + std::to_string(Reward(odul[n], goalInt[n])) + " GOLDS");
    if (!Complete(counts[n], goalInt[n])) {
        // A goal of 0 is never complete and so lands here; the test avoids dividing by it. 3 of 10
        // fills 0.3.
        if (questSlider[n]) questSlider[n]->value = goalInt[n] > 0 ? float(counts[n]) / float(goalInt[n]) : 0;
        if (sliderText[n]) sliderText[n]->SetText(std::to_string(counts[n]) + "/" + std::to_string(goalInt[n]));
        Hide(getButton[n]);
        Show(questProgress[n]);
    } else {
        ++tamamlananGorevSayisi;
        Show(questCompleted, getButton[n]);
        Hide(questNotCompleted, questProgress[n]);
    }
    if (questAciklama[n]) questAciklama[n]->SetText(Description(*type, goalInt[n]));
    static constexpr const char* kIcons[kTypes] = {
        "gps_fixed", "filter_2", "filter_3", "emoji_events", "center_focus_strong", "local_fire_department"};
    if (questIcon[n]) questIcon[n]->SetIcon(kIcons[*type]);
}

void QuestManager::OpenScreen(bool click) {
    if (click) economy::Click();
    Show(hangarPerde);
    Hide(maskot, girisEkrani);
    economy::Pop(questEkrani);
}

void QuestManager::QuestEkraniAc() {
    QuestRandomlariDagit();  // the counters may have moved since the menu started
    OpenScreen(true);
}

void QuestManager::QuestEkraniKapa() {
    economy::Click();
    Hide(hangarPerde, questEkrani);
    Show(maskot);
    economy::Pop(girisEkrani);
}

// The slot is freed in the store before the wallet pays and saves, so a crash after the save can
// not pay the same quest again; a slot that is not complete pays nothing.
void QuestManager::Collect(int slot, int multiplier) {
    if (!Collectable(slot)) return;
    // Read before the slot is freed, since the new deal overwrites goal and rate. The product is
    // taken in 64 bits, as twice the largest reward exceeds an int.
    int gold = saved::Sum(0, int64_t(StoredReward(slot)) * multiplier);
    SaveManager::SetInt(keys::Qactive(slot), 0);
    QuestRandomlariDagit();
    economy::PayGold(gold);
}

void QuestManager::GetReward(int slot) {
    economy::Click();
    Collect(slot, 1);
}

void QuestManager::GetReward_Double(int slot) {
    economy::Click();
    Ref<GameAds> ads = GameAds::Static;
    if (!ads) return;
    // The callback may outlive the board, so it holds a handle it can test; Collect checks the
    // slot at that later moment.
    Ref<QuestManager> self(this);
    ads->ShowRewarded(
        [self, slot](bool watched) {
            if (watched && self) self->Collect(slot, 2);
        },
        "quest_double_" + std::to_string(slot));
}

}  // namespace fv

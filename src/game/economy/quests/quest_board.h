#pragma once
// The menu's quest board. When the menu starts it deals a new quest into every free slot, shows
// each slot's description, progress and reward, and opens itself when rewards wait. A complete
// quest is collected for its gold, or for twice as much after a watched video; the slot is freed,
// written, and dealt anew before the wallet saves.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/economy/quests/quest_rules.h"

#include <array>

namespace fv {

class QuestManager : public Component {
public:
    static inline Ref<QuestManager> Static;

    Ref<Object> hangarPerde, maskot, bildirimGO, questCompleted, questNotCompleted, girisEkrani, questEkrani;
    Ref<ui::Label> bildirimText;
    // Per slot.
    std::array<Ref<ui::ProgressBar>, quests::kSlots> questSlider;
    std::array<Ref<ui::Label>, quests::kSlots> sliderText, odulText, questAciklama;
    std::array<Ref<Object>, quests::kSlots> getButton, questProgress;
    std::array<Ref<ui::Sprite>, quests::kSlots> questIcon;  // the type's icon

    std::array<bool, quests::kSlots> questActive{};
    std::array<int, quests::kSlots> random{};
    std::array<int, quests::kSlots> goalInt{};
    std::array<float, quests::kSlots> odul{};
    std::array<int, quests::kSlots> counts{};
    int tamamlananGorevSayisi = 0;

    void Awake() override { Static = Ref<QuestManager>(this); }
    void Start() override;

    void QuestRandomlariDagit();
    void GorevKontrolQuest(int slot);
    void QuestEkraniAc();
    void QuestEkraniKapa();
    void GetReward(int slot);
    void GetReward_Double(int slot);

    /// Whether slot's quest is dealt and its count has reached its goal, as stored.
    static bool Collectable(int slot);
    /// The gold a slot pays, from what is stored.
    static int StoredReward(int slot);

    /// Builds the quest screen under `screen`, wired to a new QuestManager on `holder`.
    static Ref<QuestManager> Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde);

private:
    void OpenScreen(bool click);
    void Collect(int slot, int multiplier);
};

}  // namespace fv

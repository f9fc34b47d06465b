/*
 * Counts match events towards the quests in the three slots and announces each one as its goal is
 * met. QuestTypeReset has to load the slots' types first, because an event is not counted for a
 * type whose flag is off. An event then raises its counter, in the store or, for head shots, in
 * memory, and CheckAll compares every slot with its saved goal.
 */
#include "game/economy/quests/quest_controller.h"

#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/quests/quest_rules.h"
#include "game/economy/saved_values.h"

namespace fv {

using namespace quests;

void QuestController::Keep() {
    if (!instance) instance = Object::Create("QuestController")->Add<QuestController>();
}

void QuestController::Awake() {
    // A second controller destroys its own object and leaves the kept one registered.
    if (instance && instance.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    instance = Ref<QuestController>(this);
    Object::DontDestroyOnLoad(gameObject());
}

void QuestController::OnDestroy() {
    // A discarded duplicate ends here too and must not clear the kept one's registration.
    if (instance.Get() == this) instance = {};
}

// Any index other than 0 or 1 gives the last slot's field, as in the accessors below.
int& QuestController::questType(int slot) {
    return slot == 0 ? questType0 : slot == 1 ? questType1 : questType2;
}
int& QuestController::goalInt(int slot) {
    return slot == 0 ? goalInt0 : slot == 1 ? goalInt1 : goalInt2;
}
int& QuestController::currentInt(int slot) {
    return slot == 0 ? currentInt0 : slot == 1 ? currentInt1 : currentInt2;
}
bool& QuestController::gorevTamam(int slot) {
    return slot == 0 ? gorevTamam0 : slot == 1 ? gorevTamam1 : gorevTamam2;
}
std::string& QuestController::questTitle(int slot) {
    return slot == 0 ? questTitle_0 : slot == 1 ? questTitle_1 : questTitle_2;
}

int QuestController::Bump(const char* key, int64_t by) {
    int n = saved::Sum(saved::Int(key, 0), by);
    SaveManager::SetInt(key, n);
    return n;
}

void QuestController::QuestTypeReset() {
    // Indexed by type number, so the order must follow QuestType.
    bool* flags[kTypes] = {&kill, &killDouble, &killTriple, &win, &headshot, &damageQuest};
    for (int slot = 0; slot < kSlots; ++slot) {
        int type = saved::Int(keys::QuestType(slot), 0);
        questType(slot) = type;
        if (!TypeOf(type)) continue;
        *flags[type] = true;
        questTitle(slot) = Title(type);
    }
    CheckAll();
}

void QuestController::QuestVeriReset() {
    // While a mark stands, Announce stays silent for that slot, even for a newly dealt quest.
    gorevTamam0 = gorevTamam1 = gorevTamam2 = false;
}

int QuestController::GetHeadshotCount() {
    // Loads the stored count once; from then on memory leads, and a later write to the store alone
    // goes unnoticed.
    if (!_headshotCountSynced) {
        headshot_Count = saved::Int(keys::kHeadshotCount, 0);
        _headshotCountSynced = true;
    }
    return headshot_Count;
}

void QuestController::ResetHeadshotCount() {
    headshot_Count = 0;
    _headshotCountSynced = true;
}

void QuestController::KillEkle(int /*map*/, bool headShotKill) {
    if (kill) kill_count = Bump(keys::kKillCount, 1);
    if (killAtMap) killAtMap_Count = Bump(keys::kKillAtMapCount, 1);
    // Going through GetHeadshotCount loads the stored count first: with 7 stored, the first head
    // shot gives 8, not 1.
    if (headshot && headShotKill) headshot_Count = saved::Sum(GetHeadshotCount(), 1);
    CheckAll();
}

void QuestController::DamageEkle(int damage) {
    if (!damageQuest) return;
    damage_Count = Bump(keys::kDamageCount, damage);
    CheckAll();
}

void QuestController::DoubleEkle() {
    if (!killDouble) return;
    killDouble_Count = Bump(keys::kDoubleCount, 1);
    CheckAll();
}

void QuestController::tripleEkle() {
    if (!killTriple) return;
    killTriple_Count = Bump(keys::kTripleCount, 1);
    CheckAll();
}

void QuestController::WinEkle(int /*map*/) {
    // Counts every win, whether or not a win quest is tracked.
    prizeDurum = Bump(keys::kPrize, 1);
    if (win) {
        win_Count = Bump(keys::kWinCount, 1);
        CheckAll();
    }
    if (windAtMap) {
        windAtMap_Count = Bump(keys::kWinAtMapCount, 1);
        CheckAll();
    }
}

void QuestController::CheckAll() {
    for (int slot = 0; slot < kSlots; ++slot) GorevKontrol(slot);
}

void QuestController::GorevKontrol(int slot) {
    int type = questType(slot);
    if (!TypeOf(type)) return;
    int count = 0;
    if (type == kHeadshot) {
        count = GetHeadshotCount();
    } else {
        count = saved::Int(CounterKey(type), 0);
        // The null entry is the head-shot type, which the branch above has already taken.
        int* mirror[kTypes] = {&kill_count, &killDouble_Count, &killTriple_Count, &win_Count, nullptr, &damage_Count};
        *mirror[type] = count;
    }
    currentInt(slot) = count;
    goalInt(slot) = saved::Int(keys::QuestGoal(slot), 0);
    // With a goal of 10 this fires at 10. Events of other types check the slot again while it
    // still stands at 10, and the mark silences those.
    if (Announce(count, goalInt(slot), gorevTamam(slot))) {
        GorevTamam();
        gorevTamam(slot) = true;
    }
}

void QuestController::GorevTamam() {
    if (SoundController::Static) SoundController::Static->PlayGorevTamam();
    if (onGorevTamam) onGorevTamam();
}

}  // namespace fv

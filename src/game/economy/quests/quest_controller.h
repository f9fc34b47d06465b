#pragma once
// The quest counters of a match. The soldier, weapon and match code feed it kills, hits, streaks
// and wins; it advances the saved counter of every type it tracks and announces a slot's quest
// once when its count meets the goal. It is kept across scene loads (one instance, on the object
// "QuestController"); the start-up scene drops the one of an earlier run. Callers check that
// `instance` exists. The rules and keys are in quest_rules.h.
#include "engine/scene/scene.h"

#include <functional>
#include <string>

namespace fv {

class QuestController : public Component {
public:
    static inline Ref<QuestController> instance;
    /// Shows the match screen's quest-completed banner; the match screen sets it while it lives.
    static inline std::function<void()> onGorevTamam;

    int questType0 = 0, questType1 = 0, questType2 = 0;
    // Tracking flags of the six types: set when a slot of that type is seen, never cleared.
    bool kill = false, killDouble = false, killTriple = false, win = false, headshot = false, damageQuest = false;
    bool killAtMap = false, windAtMap = false;  // no code sets these two
    int kill_count = 0, killAtMap_Count = 0, killDouble_Count = 0, killTriple_Count = 0, win_Count = 0,
        windAtMap_Count = 0, damage_Count = 0;
    int headshot_Count = 0;  // in memory; the match's end writes it to "headshot_Count"
    bool _headshotCountSynced = false;
    int goalInt0 = 0, goalInt1 = 0, goalInt2 = 0;
    int currentInt0 = 0, currentInt1 = 0, currentInt2 = 0;
    bool gorevTamam0 = false, gorevTamam1 = false, gorevTamam2 = false;
    std::string questTitle_0, questTitle_1, questTitle_2;
    int prizeDurum = 0;

    /// Makes the kept controller when the run has none yet.
    static void Keep();

    void Awake() override;
    void OnDestroy() override;

    void QuestTypeReset();
    void QuestVeriReset();
    void KillEkle(int map, bool headShotKill);
    void DamageEkle(int damage);
    void DoubleEkle();
    void tripleEkle();
    void WinEkle(int map);
    int GetHeadshotCount();
    /// Sets the in-memory head-shot count, as dealing a new head-shot quest does.
    void ResetHeadshotCount();
    void GorevKontrol0() { GorevKontrol(0); }
    void GorevKontrol1() { GorevKontrol(1); }
    void GorevKontrol2() { GorevKontrol(2); }
    void GorevTamam();

    // The slots' fields by index, for the match screen's quest panel.
    int& questType(int slot);
    int& goalInt(int slot);
    int& currentInt(int slot);
    bool& gorevTamam(int slot);
    std::string& questTitle(int slot);

private:
    void GorevKontrol(int slot);
    void CheckAll();
    /// "key" := stored + by; returns the new value.
    static int Bump(const char* key, int64_t by);
};

}  // namespace fv

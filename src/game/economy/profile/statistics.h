#pragma once
// The player's lifetime statistics, ten counters that the match code advances at each match's
// end, shown on the menu's profile screen with the matches fought and the player's name. The
// old web database's client reads and writes them through the getters and setters.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <array>
#include <string>

namespace fv {

class StatisticManager : public Component {
public:
    static inline Ref<StatisticManager> Static;

    /// The counters in the screen's order: their keys, as stored.
    static constexpr std::array<const char*, 10> kKeys{
        "Kills_Stat",     "Deaths_Stat",    "DoubleKillStat", "TripleKill_Stat", "QuadroKill_Stat",
        "PentaKill_Stat", "HeadShots_Stat", "Win_Stat",       "Lose_Stat",       "Draw_Stat"};
    enum Counter { kKills, kDeaths, kDouble, kTriple, kQuadro, kPenta, kHeadShots, kWins, kLosses, kDraws };

    // killsCountLabel .. drawCountLabel, in the order of kKeys.
    std::array<Ref<ui::Label>, 10> countLabels;
    Ref<ui::Label> fightCountLabel, playerNameUI, playerNameUIStats, playerNameProfileLabel;
    std::string playerName;

    void Awake() override { Static = Ref<StatisticManager>(this); }
    void Start() override;
    void StatGuncelle();

    static int Get(Counter c);
    static void Set(Counter c, int value);
    int GetKillCount() { return Get(kKills); }
    void SetKillCount(int v) { Set(kKills, v); }
    int GetDeathCount() { return Get(kDeaths); }
    void SetDeathCount(int v) { Set(kDeaths, v); }
    int GetDoubleKillStat() { return Get(kDouble); }
    void SetDoubleKillStat(int v) { Set(kDouble, v); }
    int GetTripleKill_Stat() { return Get(kTriple); }
    void SetTripleKill_Stat(int v) { Set(kTriple, v); }
    int GetQuadroKill_Stat() { return Get(kQuadro); }
    void SetQuadroKill_Stat(int v) { Set(kQuadro, v); }
    int GetPentaKill_Stat() { return Get(kPenta); }
    void SetPentaKill_Stat(int v) { Set(kPenta, v); }
    int GetHeadShots_Stat() { return Get(kHeadShots); }
    void SetHeadShots_Stat(int v) { Set(kHeadShots, v); }
    int GetWin_Stat() { return Get(kWins); }
    void SetWin_Stat(int v) { Set(kWins, v); }
    int GetLose_Stat() { return Get(kLosses); }
    void SetLose_Stat(int v) { Set(kLosses, v); }
    int GetDraw_Stat() { return Get(kDraws); }
    void SetDraw_Stat(int v) { Set(kDraws, v); }

    /// Wins, losses and draws, held within an int.
    static int Fights();
};

}  // namespace fv

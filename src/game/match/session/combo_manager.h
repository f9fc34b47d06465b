#pragma once
// What the local player achieves in a match. MatchSession keeps this match's experience, head
// shots, deaths and coins in memory and writes them into the profile in one go when the rewards
// are settled. ComboManager counts the kill streak since the last respawn, announces it with a
// banner and a sound, and keeps the lifetime kill and multi-kill totals.
#include "engine/scene/scene.h"
#include "game/match/hud/reward_system.h"

#include <string>

namespace fv {

class MatchSession : public Component {
public:
    static inline Ref<MatchSession> Static;

    int _matchToplananEXP = 0;
    int _matchHeadShotsStat = 0;
    int _matchDeathsStat = 0;
    int _matchCoinsEarned = 0;

    void Awake() override;
    void OnDestroy() override;

    void AddEXP(int amount) { _matchToplananEXP += amount; }
    void AddMatchCoins(int amount) { _matchCoinsEarned += amount; }
    void AddHeadshotStat() { ++_matchHeadShotsStat; }
    void AddDeathStat() { ++_matchDeathsStat; }
    int GetMatchEXP() const { return _matchToplananEXP; }
    int GetMatchCoins() const { return _matchCoinsEarned; }

    /// Writes the lifetime totals and this match's counts into the profile, then starts afresh.
    void FlushToSave();
};

/// One row of the streak table: what the n-th kill in a row announces.
struct StreakCall {
    int code = 0;  // the banner's code, 1..9
    const char* text = "";
    int sound = -1;  // the combo sound's index; -1: the kill announcer
};
/// The banner and sound of the n-th kill in a row (n from 1).
StreakCall StreakFor(int n);

class ComboManager : public Component {
public:
    static inline Ref<ComboManager> Static;
    static inline int comboSayisi = 0;         // kills since the last respawn
    static inline bool headShotAktif = false;  // the kill being counted was a head shot: no banner

    int totalKillSayisi = 0, totalDeathSayisi = 0;
    int totalDoubleKill = 0, totalTripleKill = 0, totalQuadroKill = 0, totalPentaKill = 0;
    int totalHeadShotSayisi = 0;

    void Start() override;
    /// Counts one kill of the local player.
    void ComboCheck();

    int GetTotalKillSayisi() const { return totalKillSayisi; }
    int GetTotalDoubleKill() const { return totalDoubleKill; }
    int GetTotalTripleKill() const { return totalTripleKill; }
    int GetTotalQuadroKill() const { return totalQuadroKill; }
    int GetTotalPentaKill() const { return totalPentaKill; }
};

}  // namespace fv

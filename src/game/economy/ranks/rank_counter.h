#pragma once
// Rank cash: while the game runs, the player's rank earns 1 to 6 cash by its band every 2 s, kept
// in `rankPrize` and written to "RankPrize" every 30 ticks. Kept across scene loads (one instance,
// on the object "RankCounter"); the start-up scene drops the one of an earlier run. The match code
// calls RankLevelHesapla after every change of rank.
#include "engine/scene/scene.h"

namespace fv {

class RankCounter : public Component {
public:
    static inline Ref<RankCounter> instance;
    static inline int rankPrize = 0;  // accrued and not yet collected; the live value

    int rankLevel = 1;
    int rankType = 0;
    int _counterTicks = 0;

    static void Keep();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RankLevelHesapla();
    /// Empties the accrued cash, in memory and in the store, and returns what it held.
    static int Collect();

private:
    Routine Tick();
};

}  // namespace fv

/*
 * Accrues rank cash in a static value that the rank panel reads and empties. Start loads the
 * rank's pay and the stored cash before it starts Tick, which adds the pay at once and again after
 * every wait.
 */
#include "game/economy/ranks/rank_counter.h"

#include "game/core/save_manager.h"
#include "game/economy/ranks/rank_rules.h"
#include "game/economy/saved_values.h"

namespace fv {

void RankCounter::Keep() {
    if (!instance) instance = Object::Create("RankCounter")->Add<RankCounter>();
}

void RankCounter::Awake() {
    if (instance && instance.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    instance = Ref<RankCounter>(this);
    Object::DontDestroyOnLoad(gameObject());
}

void RankCounter::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

void RankCounter::Start() {
    RankLevelHesapla();
    rankPrize = saved::Int(ranks::keys::kRankPrize, ranks::kStartingPrize);
    StartRoutine(Tick(), "Tick");
}

void RankCounter::RankLevelHesapla() {
    rankType = saved::Int(ranks::keys::kRankType, rankType);
    rankLevel = ranks::CashPerTick(ranks::BandOf(rankType, rankLevel - 1));
}

int RankCounter::Collect() {
    int sum = rankPrize;
    rankPrize = 0;
    // Without this write the next run could load the collected cash again.
    SaveManager::SetInt(ranks::keys::kRankPrize, 0);
    return sum;
}

Routine RankCounter::Tick() {
    for (;;) {
        ++_counterTicks;
        rankPrize = saved::Sum(rankPrize, rankLevel);
        // At 30 ticks of 2 s the store is written about once a minute, so up to 29 ticks exist in
        // memory only.
        if (_counterTicks >= ranks::kTicksPerWrite) {
            _counterTicks = 0;
            SaveManager::SetInt(ranks::keys::kRankPrize, rankPrize);
        }
        co_await Seconds(ranks::kTickSeconds);
    }
}

}  // namespace fv

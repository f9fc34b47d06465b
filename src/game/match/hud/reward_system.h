#pragma once
// The round's reward counters on the UI root: the local player's kills, kill streaks and head-shot
// kills of the round being played. The kill handling counts them; the reward table reads and
// clears them when it is built.
#include "engine/scene/scene.h"

namespace fv {

class RewardSystem : public Component {
public:
    static inline Ref<RewardSystem> Static;
    int killSayisi = 0, doubleSayisi = 0, tripleSayisi = 0, quadroSayisi = 0, pentaSayisi = 0, headshotSayisi = 0;

    void Awake() override { Static = Ref<RewardSystem>(this); }
    void RewardResetle() { killSayisi = doubleSayisi = tripleSayisi = quadroSayisi = pentaSayisi = headshotSayisi = 0; }
};

}  // namespace fv

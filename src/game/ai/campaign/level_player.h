#pragma once
// What the level's pick-ups and monsters do to the local soldier and to the match's counters.
// A level's cash, experience and deaths go into the match's counters (`MatchSession`) and its
// kills into the round's (`RewardSystem`); the level's finish books them, once.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace fv {

class PlayerNetwork;

namespace level {

/// The local soldier: the object tagged "Player", or none.
Ref<PlayerNetwork> LocalSoldier();
/// Adds health up to the soldier's full 1000 (the heal of a health pick-up).
void Vampire(int gelenCan);
/// Adds armor up to the soldier's full armor.
void VampireArmor(int gelenArmor);
/// Cash earned in the level: into the match's counters, or straight to the saved cash when the
/// scene keeps none.
void OdulVerOyunIci(int gelenOdul);
/// Experience earned in the level: into the match's counters, or into "ToplananEXP" when the
/// scene keeps none.
void AddEXP(int amount);
/// A monster killed by the player: the round's kill count.
void CountKill();
/// The soldier's death in the level: the match's death count.
void CountDeath();

struct Booking {
    int coins = 0;
    int experience = 0;
    int deaths = 0;
};
/// The finish's booking of the match's counters: their cash goes to the wallet and their
/// experience into "ToplananEXP", where the finish panel's bar takes it up. What the counters
/// held is returned; they are empty afterwards, so booking again books nothing.
Booking BookMatchCounters();

}  // namespace level

}  // namespace fv

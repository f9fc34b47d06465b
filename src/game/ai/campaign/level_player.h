#pragma once
// What the level's pick-ups, traps and monsters do to the local soldier, and the counters of the
// level being played. The counters hold the cash and experience a level earns until its finish
// books them, once, into the wallet and the experience total.
#include "engine/base/math.h"
#include "engine/scene/event.h"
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

}  // namespace level

/// The counters of one level: cash and experience earned since it started. Booked once.
class LevelCounters : public Component {
public:
    static inline Ref<LevelCounters> Static;

    int coins = 0;
    int experience = 0;
    int kills = 0;
    int deaths = 0;
    bool booked = false;

    /// Raised with each cash reward, for the "+" pop-up.
    Event<int> cashAdded;

    void Awake() override { Static = Ref<LevelCounters>(this); }

    /// Cash earned in the level ("+" pop-up); paid at the finish.
    void OdulVerOyunIci(int gelenOdul);
    void AddEXP(int amount) { experience += amount; }

    struct Booking {
        int coins = 0;
        int experience = 0;
    };
    /// Pays the level's cash into the wallet and its experience into "ToplananEXP" for the
    /// finish panel's bar; a second call books nothing.
    Booking Book();
};

}  // namespace fv

#pragma once
// Two small pieces of the soldier's world. GunRentSystem is a trigger zone that offers a weapon
// for rent while the local soldier stands in it; BulletAutoDestroy removes its object a fixed
// time after it starts (spent shells, thrown things).
#include "engine/scene/event.h"
#include "engine/scene/scene.h"

#include <optional>

namespace fv {

class GunRentSystem : public Component {
public:
    enum class Type { mp5 = 0, ump45 = 1, p90 = 2 };
    Type gun = Type::mp5;
    int weaponID = 0;

    /// The HUD shows (true) or hides (false) the rent offer for a weapon number.
    static inline Event<bool, int> offer;

    /// The weapon number a zone's gun offers: its type plus 2; nothing for a type it does not know.
    static std::optional<int> WeaponFor(int type) {
        if (type < 0 || type > 2) return std::nullopt;
        return type + 2;
    }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

class BulletAutoDestroy : public Component {
public:
    float timeOut = 5;
    void Start() override;
};

}  // namespace fv

#pragma once
// The menu's profile screen: the player's name, level and rank, and the lifetime statistics.
#include "engine/scene/scene.h"

namespace fv {

class ProfileScreen : public Component {
public:
    Ref<Object> panel, girisEkrani, perde;

    void ProfileEkraniAc();
    void ProfileEkraniKapa();

    /// Builds the screen under `screen` with its StatisticManager on `holder`.
    static Ref<ProfileScreen> Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde);
};

}  // namespace fv

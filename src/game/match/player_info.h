#pragma once
// One row of a score table: rank, name, kills, deaths and the country's flag.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace fv {

class PlayerInfo : public Component {
public:
    Ref<ui::Label> rank, name, kill, deaths;
    Ref<ui::Sprite> flag;

    /// The flag of a country number ("UlkeInt"); an unknown number shows none.
    void SetCountry(int country);
};

}  // namespace fv

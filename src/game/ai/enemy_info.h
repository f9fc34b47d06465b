#pragma once
// What an enemy is called, as its template names it ("Skeleton_Archer_0"). Data only.
#include "engine/scene/scene.h"

#include <string>

namespace fv::RilvexAI {

class Enemy_Info : public Component {
public:
    std::string enemyName;
};

}  // namespace fv::RilvexAI

#pragma once
// Who a soldier, bot or monster is: team, name, id and, for bots, their round's counts. Plain data:
// the soldier's set-up, the bot spawner and the room's buffered calls write it; detection, attack,
// the kill feed and the scoreboard read it.
#include "engine/scene/scene.h"

#include <string>

namespace fv {

/// A bot's id is this plus its slot, 0 to 5; a soldier's is its owner's actor number.
inline constexpr int kBotIdBase = 500000;
inline constexpr int kBotCount = 6;
inline bool IsBotId(int playerID) {
    return playerID >= kBotIdBase && playerID < kBotIdBase + kBotCount;
}

class PlayerNetworkInfo : public Component {
public:
    int teamID = 0;  // 1 team A (police), 2 team B (rebels)
    std::string playerName;
    int playerID = 0;
    int killCount = 0;
    int deathCount = 0;
    int countryID = 0;
    int strike = 0;
    int weaponIndex = 0;
};

}  // namespace fv

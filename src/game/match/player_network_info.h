#pragma once
// The identity record on every soldier and bot object, read by the scoreboard and the kill feed:
// who it is, its side and its counts in this round. A bot's record is filled by the bot spawner and
// the match's remote calls; a soldier's follows its player's room properties.
#include "engine/scene/scene.h"

#include <string>

namespace fv {

class PlayerNetworkInfo : public Component {
public:
    int playerID = 0;  // actor number, or 500000..500005 for a bot
    int teamID = 0;
    std::string playerName;
    int countryID = 0;
    int killCount = 0, deathCount = 0, strike = 0;
    bool isBot = false;
    int weaponIndex = 0;  // a bot's weapon model, 0..15

    /// A soldier's record from its player's "Team", "Kills", "Deaths", "Strike" and country.
    void FollowPlayer(int actor);
};

/// The name a player goes by in the kill feed: its nickname in the room, else its soldier's record,
/// else, for this client's own player, the profile's (an offline room has no nicknames).
std::string PlayerFeedName(int actor);

}  // namespace fv

#pragma once
// What the bots need of the match they play in: the spawn points, the list of soldiers and bots,
// the room's bot records and the score. The match controller of a room implements it; so does any
// scene that runs bots on its own. `BotMatch::Current()` is the one in the loaded scene, if any.
#include "engine/scene/scene.h"

#include <string>
#include <vector>

namespace fv {

class BotMatch {
public:
    virtual ~BotMatch() = default;

    /// A match of this client's own, set while it lives; it goes before the room's.
    static inline BotMatch* current = nullptr;
    /// The local match, else the room's match controller, else none.
    static BotMatch* Current();

    virtual std::vector<Ref<Transform>> SpawnPoints(int teamID) const = 0;
    /// Every object tagged "Player" as found at the list's last refresh: soldiers and bots.
    virtual std::vector<Ref<Object>> PlayersAI() = 0;

    // The room's bot records, each keyed by the bot's id.
    virtual bool IsRespanwable() = 0;
    virtual void AIRespawn() = 0;
    virtual void AddBotsInfoToRoom(int playerID, const std::string& playerName, int countryID, int teamID,
                                   int weaponIndex) = 0;
    virtual std::string GetAIName(int playerID) = 0;
    virtual int GetAICountryID(int playerID) = 0;
    virtual int GetAIKillCount(int playerID) = 0;
    virtual int GetAIDeathCount(int playerID) = 0;
    virtual int GetAIWeaponIndex(int playerID) = 0;

    // The score and the kill feed.
    virtual void AddTeamScoreAI(int teamID) = 0;
    virtual void AddAIKill(int playerID, int killCount) = 0;
    virtual void UpdateStrikeForAI(int playerID, int strikeCount) = 0;
    virtual void AddAIDeath(int playerID, int deathCount) = 0;
    virtual void GhostReportKill(const std::string& killerName, const std::string& killedName, int weaponID,
                                 int killedTeam, int killerTeam, int strike) = 0;
    virtual void ShowScoreboard() {}
};

}  // namespace fv

// The room's match controller seen as the bots' match: its spawn points, its player list and the
// bot records it keeps in the room's properties.
#include "game/ai/bot_match.h"
#include "game/match/room/room_controller.h"

namespace fv {

namespace {

// Passes each call on to the room controller and keeps no state of its own, so one object can
// serve every match in turn.
class RoomBotMatch final : public BotMatch {
public:
    // Looked up on each call, so it follows a change of controller. It must not be called while
    // there is none; Current checks that only at the moment it is asked.
    RoomController& rc() const { return *RoomController::Static; }

    std::vector<Ref<Transform>> SpawnPoints(int teamID) const override {
        // Any team other than 1 gets team B's points.
        return teamID == 1 ? rc().teamASpawnPoints : rc().teamBSpawnPoints;
    }
    std::vector<Ref<Object>> PlayersAI() override { return rc().playersAI; }
    bool IsRespanwable() override { return rc().IsRespanwable(); }
    void AIRespawn() override { rc().AIRespawn(); }
    void AddBotsInfoToRoom(int playerID, const std::string& name, int countryID, int teamID, int weapon) override {
        rc().AddBotsInfoToRoom(playerID, name, countryID, teamID, weapon);
    }
    std::string GetAIName(int playerID) override { return rc().GetAIName(playerID); }
    int GetAICountryID(int playerID) override { return rc().GetAICountryID(playerID); }
    int GetAIKillCount(int playerID) override { return rc().GetAIKillCount(playerID); }
    int GetAIDeathCount(int playerID) override { return rc().GetAIDeathCount(playerID); }
    int GetAIWeaponIndex(int playerID) override { return rc().GetAIWeaponIndex(playerID); }
    void AddTeamScoreAI(int teamID) override { rc().AddTeamScoreAI(teamID); }
    void AddAIKill(int playerID, int killCount) override { rc().AddAIKill(playerID, killCount); }
    void UpdateStrikeForAI(int playerID, int strikeCount) override { rc().UpdateStrikeForAI(playerID, strikeCount); }
    void AddAIDeath(int playerID, int deathCount) override { rc().AddAIDeath(playerID, deathCount); }
    // The killer's name comes before the victim's, but the victim's team before the killer's;
    // swapping the two ints would still compile.
    void GhostReportKill(const std::string& killerName, const std::string& killedName, int weaponID, int killedTeam,
                         int killerTeam, int strike) override {
        rc().GhostReportKill(killerName, killedName, weaponID, killedTeam, killerTeam, strike);
    }
    void ShowScoreboard() override { rc().ShowScoreboard(); }
};

}  // namespace

// A match set in `current` takes precedence over the room's. The result may be null and can go
// stale with the controller, so callers ask again after a wait rather than keep the pointer.
BotMatch* BotMatch::Current() {
    if (current) return current;
    static RoomBotMatch room;
    return RoomController::Static ? &room : nullptr;
}

}  // namespace fv

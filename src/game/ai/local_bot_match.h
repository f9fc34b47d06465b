#pragma once
// A match of bots kept on this client: the spawn points of an arena's markers, the bot records in
// memory and both teams' scores. Ghost-mode rounds and the bot arena run on it; a room's match
// controller keeps the same records in the room instead.
#include "game/ai/bot_match.h"

#include <map>

namespace fv {

class LocalBotMatch : public Component, public BotMatch {
public:
    std::vector<Ref<Transform>> teamASpawnPoints, teamBSpawnPoints;
    int teamAScore = 0, teamBScore = 0;
    bool aiSpawned = false;
    struct Record {
        std::string name;
        int country = 0, kills = 0, deaths = 0, weapon = 0, strike = 0;
    };
    std::map<int, Record> records;  // by bot id
    std::vector<std::string> feed;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }

    std::vector<Ref<Transform>> SpawnPoints(int teamID) const override {
        return teamID == 1 ? teamASpawnPoints : teamBSpawnPoints;
    }
    std::vector<Ref<Object>> PlayersAI() override { return Object::FindAllWithTag("Player"); }
    bool IsRespanwable() override { return !aiSpawned; }
    void AIRespawn() override { aiSpawned = true; }
    void AddBotsInfoToRoom(int playerID, const std::string& name, int countryID, int teamID, int weapon) override {
        records[playerID] = {name, countryID, 0, 0, weapon, 0};
        feed.push_back(name + " joined");
    }
    std::string GetAIName(int id) override { return Find(id).name; }
    int GetAICountryID(int id) override { return Find(id).country; }
    int GetAIKillCount(int id) override { return Find(id).kills; }
    int GetAIDeathCount(int id) override { return Find(id).deaths; }
    int GetAIWeaponIndex(int id) override { return Find(id).weapon; }
    void AddTeamScoreAI(int teamID) override {
        if (teamID == 1) ++teamAScore;
        if (teamID == 2) ++teamBScore;
    }
    void AddAIKill(int playerID, int killCount) override;
    void UpdateStrikeForAI(int playerID, int strikeCount) override;
    void AddAIDeath(int playerID, int deathCount) override;
    void GhostReportKill(const std::string& killer, const std::string& killed, int weaponID, int killedTeam,
                         int killerTeam, int strike) override {
        feed.push_back(killer + " [" + std::to_string(weaponID) + "] " + killed);
    }

private:
    Record Find(int id) const {
        auto it = records.find(id);
        return it == records.end() ? Record{} : it->second;
    }
};

}  // namespace fv

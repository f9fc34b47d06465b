#pragma once
// Fills a room with six bots, three a side, run by the master. Bots are made once per room: the
// match's "AIspawn" record tells a later master that they exist, and it then only collects them.
// Private rooms get none. Outside a room the same bots are made on this client alone. In a
// quick-play room the spawner starts when the master's own soldier has joined its side. A master
// that leaves before all six are made leaves the rest to the next one.
#include "engine/scene/scene.h"
#include "game/match/room/room_controller.h"

#include <array>
#include <string>
#include <vector>

namespace fv::RilvexAI {

class Mob;

class Networked_Spawner : public BotSpawnerLink, public rooms::RoomCallbacks {
public:
    static constexpr int BotCount = 6;
    static inline Ref<Networked_Spawner> Static;

    std::array<std::string, BotCount> olusanNames;
    std::array<Ref<Object>, BotCount> playersCurrent;
    std::vector<Ref<Mob>> mobs;
    int gelenPos = 0;
    int teamAsayisi = 0, teamBsayisi = 0;
    std::array<int, BotCount> countryID{};
    float spawnSayac = 0;
    bool isRespawnable = false;
    bool privateRoom = false;
    int randomWeaponIndex = 0;
    /// The waits of the spawn routine: before the first bot, and between two.
    float firstWaitMin = 1, firstWaitMax = 2, betweenMin = 1, betweenMax = 2;

    ~Networked_Spawner() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SpawnMobs(int masterTeamID);
    void SyncBotInfosToNewJoiners() override;
    void SetBotsStopped(bool stopped) override;
    bool GhostScore(int& ghostKill, int& ghostDeath, int& ghostTeamID) const override;
    void ResetGhostScore() override;
    void Update() override;
    void IsimVer(int slot, int teamID);
    /// Makes the bot of `slot` at once.
    Ref<Object> CreateMod(int teamID, int slot);
    /// This client has become the master: it makes the bots of the room that are still missing.
    void MasterDegisti();
    void OnMasterClientSwitched(const rooms::Player& newMaster) override;

private:
    Routine SpawnRoutine(int masterTeamID);
    void Collect();
    Routine ScoreboardUpdate();
    Routine CompleteBots();
    /// A slot of the room with no bot, -1 when none is missing, -2 while a bot's slot is unknown.
    int MissingSlot() const;
    bool spawning_ = false;
    bool asked_ = false;
};

}  // namespace fv::RilvexAI

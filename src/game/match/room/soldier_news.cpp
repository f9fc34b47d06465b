// What the soldiers' deaths tell the match: the kill counters and streaks of the room's players,
// the kill feed, the kill cash, and a bot's kill of a player. The soldier raises each on the client
// named for it (the master counts, the killer reports); the controller turns them into its calls.
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_health.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "game/player/network/player_network.h"
#include "services/rooms/rooms.h"

namespace fv {

using rooms::Rooms;

void RoomController::HearSoldierNews() {
    SoldierNews::killReported.Subscribe(*this, [this](const KillFeedLine& line) {
        if (line.nation)
            ReportKill_Nation(line.killedActor, line.weaponID, line.killedTeam);
        else
            ReportKill(line.killedName, line.weaponID, line.killedTeam, 0);
    });
    SoldierNews::killCounted.Subscribe(*this, [this](int killer, int kills) { AddKillForPlayer(killer, kills); });
    SoldierNews::strikeCounted.Subscribe(*this,
                                         [this](int killer, int strike) { UpdateStrikeForPlayer(killer, strike); });
    SoldierNews::killCash.Subscribe(*this, [this](int bodyPart) { AddKillCash(bodyPart); });
    SoldierNews::killedByBot.Subscribe(*this, [this](int victim, int botID) { CountBotKill(victim, botID); });
    SoldierNews::botKillCam = [self = Ref<RoomController>(this)](int botID) -> std::optional<KillCamInfo> {
        if (!self) return std::nullopt;
        return self->BotKillCam(botID);
    };
}

Ref<PlayerNetworkInfo> RoomController::FindBot(int botID) {
    RefreshPlayerList_AI();
    // The last entry of that id: a bot made again after a change of master replaces its old record.
    Ref<PlayerNetworkInfo> found;
    for (const Ref<Object>& o : playersAI) {
        if (!o) continue;
        if (auto info = o->Get<PlayerNetworkInfo>(); info && info->isBot && info->playerID == botID) found = info;
    }
    return found;
}

std::optional<KillCamInfo> RoomController::BotKillCam(int botID) {
    Ref<PlayerNetworkInfo> bot = FindBot(botID);
    if (!bot) return std::nullopt;  // a trap, or a bot gone meanwhile: no kill cam
    KillCamInfo cam;
    cam.killerID = botID;
    cam.killerName = bot->playerName;
    cam.gunLevel = cam.armorLevel = "0";
    cam.gunID = bot->weaponIndex + 5;
    cam.byBot = true;
    Object& body = bot->gameObject();
    if (auto attack = body.Get<RilvexAI::Enemy_Attack>()) cam.damage = attack->AttackDamage;
    if (auto health = body.Get<RilvexAI::Enemy_Health>()) cam.enemyHealth = health->enemyHealth;
    return cam;
}

void RoomController::CountBotKill(int victim, int botID) {
    Ref<PlayerNetworkInfo> bot = FindBot(botID);
    if (!bot || victim == botID) return;
    const rooms::Player* player = Rooms::client().FindPlayer(victim);
    int victimTeam = player ? player->props.Get<int>(match::player::kTeam).Or(-1) : -1;
    // A bot's kill scores for its side only where the room keeps that side's score.
    if (currentGameMode == "TDM" && Rooms::client().InRoom()) {
        const char* key = bot->teamID == 1   ? match::room::kTeamAScore
                          : bot->teamID == 2 ? match::room::kTeamBScore
                                             : nullptr;
        if (key)
            if (auto score = Rooms::client().roomProperties().Get<int>(key))
                Rooms::client().SetRoomProperties({{key, score.value + 1}});
    }
    AddAIKill(botID, bot->killCount);
    UpdateStrikeForAI(botID, bot->strike);
    GhostReportKill(bot->playerName, PlayerFeedName(victim), bot->weaponIndex + 5, victimTeam, victimTeam == 1 ? 2 : 1,
                    bot->strike);
}

}  // namespace fv

/*
 * Writes kills, strikes and deaths both to the stored record and to the live bot's info, so either
 * can be read.
 */
#include "game/ai/local_bot_match.h"

#include "game/ai/bot_ids.h"
#include "game/match/player_network_info.h"

namespace fv {

namespace {
Ref<PlayerNetworkInfo> Bot(int playerID) {
    for (auto& o : Object::FindAllWithTag("Player"))
        if (auto info = o->Get<PlayerNetworkInfo>(); info && info->playerID == playerID) return info;
    return {};
}
}  // namespace

void LocalBotMatch::AddAIKill(int playerID, int killCount) {
    // Without this check, operator[] would create an empty record for an unknown id.
    if (!records.count(playerID)) return;
    // A kill passes the count before it, so 4 is stored as 5. A death passes the finished total,
    // so 4 stays 4.
    records[playerID].kills = killCount + 1;
    if (auto info = Bot(playerID)) info->killCount = killCount + 1;
}

void LocalBotMatch::UpdateStrikeForAI(int playerID, int strikeCount) {
    if (!records.count(playerID)) return;
    records[playerID].strike = strikeCount + 1;
    if (auto info = Bot(playerID)) info->strike = strikeCount + 1;
}

void LocalBotMatch::AddAIDeath(int playerID, int deathCount) {
    if (!records.count(playerID)) return;
    records[playerID].deaths = deathCount;
    records[playerID].strike = 0;
    if (auto info = Bot(playerID)) info->deathCount = deathCount, info->strike = 0;
}

}  // namespace fv

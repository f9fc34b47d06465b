/*
 * Makes a match's bots one at a time, each tied to a slot from 0 to 5 that fixes its id and its
 * side. Update starts SpawnRoutine once, and CreateMod turns each slot into a named, armed bot at
 * a random spawn point. When the master changes, CompleteBots looks for empty slots and fills them
 * through the same CreateMod. Both routines ask for the match and the master role again after
 * their waits, since either may have changed meanwhile.
 */
#include "game/ai/networked_spawner.h"

#include "engine/base/random.h"
#include "game/ai/ai_rules.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/bot_match.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_reset.h"
#include "game/ai/ghost_spawner.h"
#include "game/ai/mob.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/match/player_network_info.h"
#include "game/player/network/player_network.h"

namespace fv::RilvexAI {

void Networked_Spawner::Awake() {
    Static = Ref<Networked_Spawner>(this);
}

Networked_Spawner::~Networked_Spawner() {
    rooms::Rooms::client().RemoveCallbacks(this);
}

void Networked_Spawner::OnEnable() {
    rooms::Rooms::client().AddCallbacks(this);
}

void Networked_Spawner::OnDisable() {
    rooms::Rooms::client().RemoveCallbacks(this);
}

void Networked_Spawner::Start() {
    // Read once; SpawnMobs and CompleteBots both go by this copy, so a later change of the saved
    // value has no effect here.
    privateRoom = SaveManager::GetInt("PrivateRoom", 0) != 0;
}

void Networked_Spawner::Update() {
    // The master's own soldier on its side is the cue, once per match scene.
    if (asked_ || !RoomController::Static) return;
    RoomController& rc = *RoomController::Static;
    auto& client = rooms::Rooms::client();
    if (!client.InRoom() || !client.isMasterClient() || !rc.ourPlayer || rc.singleMode) return;
    if (SaveManager::GetInt("SingleMode", 0) != 0) return;
    // Set before the branches, so the ghost match and the bots share one start and neither is
    // asked for twice.
    asked_ = true;
    if (SaveManager::GetInt("ghostMode", 0) != 0) {
        // The ghost spawner numbers the sides differently: team B is 0 there and 2 here, while
        // team A is 1 in both.
        if (Spawner::Static) Spawner::Static->RakipOlustur(rc.ourTeam == 2 ? 0 : 1);
        return;
    }
    SpawnMobs(rc.ourTeam == 2 ? 2 : 1);
}

// Every bot is reset on both calls, when it is stopped and when it is released.
void Networked_Spawner::SetBotsStopped(bool stopped) {
    for (auto& mob : Object::FindObjectsOfType<Mob>()) {
        if (auto hub = mob->Get<Enemy_Master>()) hub->stopAI = stopped;
        if (auto reset = mob->Get<Enemy_Reset>()) reset->CallEnemyReset();
    }
}

// Without a ghost spawner the three outputs are left untouched, so a caller may read them only
// when the result is true.
bool Networked_Spawner::GhostScore(int& ghostKill, int& ghostDeath, int& ghostTeamID) const {
    if (!Spawner::Static) return false;
    ghostKill = Spawner::Static->ghostKill;
    ghostDeath = Spawner::Static->ghostDeath;
    // As the match reads them: with the player on team A (1) team A scores `ghostDeath`, the fallen
    // of the other side; with the player on team B (0) team A scores `ghostKill`.
    ghostTeamID = Spawner::Static->ghostTeamID;
    return Spawner::Static->ghostMode;
}

void Networked_Spawner::ResetGhostScore() {
    if (Spawner::Static) Spawner::Static->Resetle();
}

void Networked_Spawner::SpawnMobs(int masterTeamID) {
    // spawning_ holds from the routine's first step to its end, so a second call meanwhile cannot
    // make a second set of bots.
    if (privateRoom || spawning_) return;
    StartRoutine(SpawnRoutine(masterTeamID), "SpawnRoutine");
}

Routine Networked_Spawner::SpawnRoutine(int masterTeamID) {
    spawning_ = true;
    BotMatch* match = BotMatch::Current();
    isRespawnable = match && match->IsRespanwable();
    co_await Seconds{0.5f};
    auto& client = rooms::Rooms::client();
    bool master = !client.InRoom() || client.isMasterClient();
    // Fetched again because the match scene may have gone during the half second; the pointer from
    // before the wait must not be used.
    match = BotMatch::Current();
    if (!master || !isRespawnable || !match) {
        Collect();
        spawning_ = false;
        co_return;
    }
    match->AIRespawn();
    // A master on team 2 waits two seconds longer for the first bot: 3 to 4 seconds with the
    // default waits instead of 1 to 2.
    float extra = masterTeamID == 2 ? 2.0f : 0.0f;
    spawnSayac = Random::Range(firstWaitMin + extra, firstWaitMax + extra);
    co_await Seconds{spawnSayac};
    auto order = SpawnOrder(masterTeamID);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) {
            spawnSayac = Random::Range(betweenMin, betweenMax);
            co_await Seconds{spawnSayac};
        }
        // A client that is master no more leaves the rest to the one that is.
        if (client.InRoom() && !client.isMasterClient()) break;
        int slot = order[i];
        Guard("bot creation", [&] { CreateMod(SlotTeam(slot), slot); });
    }
    spawning_ = false;
}

void Networked_Spawner::OnMasterClientSwitched(const rooms::Player&) {
    if (rooms::Rooms::client().isMasterClient()) MasterDegisti();
}

// Stopping the running routine first keeps two of them from filling the same slot, and starts the
// three-second wait afresh.
void Networked_Spawner::MasterDegisti() {
    StopRoutine("CompleteBots");
    StartRoutine(CompleteBots(), "CompleteBots");
}

// Marks the slot of each bot found and returns the lowest one left. With ids 500000 and 500002
// present, slots 0 and 2 are taken and the answer is 1.
int Networked_Spawner::MissingSlot() const {
    std::array<bool, BotCount> there{};
    auto found = Object::FindObjectsOfType<Mob>();
    // Tested before the ids are read, so a full set counts as complete even while some bots are
    // still unidentified.
    if (found.size() >= static_cast<size_t>(BotCount)) return -1;
    for (auto& mob : found) {
        auto info = mob->Get<PlayerNetworkInfo>();
        if (!info || !IsBotId(info->playerID)) return -2;
        there[static_cast<size_t>(info->playerID - kBotIdBase)] = true;
    }
    for (int slot = 0; slot < BotCount; ++slot)
        if (!there[static_cast<size_t>(slot)]) return slot;
    return -1;
}

Routine Networked_Spawner::CompleteBots() {
    // The bots already there make themselves known first: their identities are buffered calls.
    co_await Seconds{3};
    // Bounded: a bot that cannot be made (no spawn point of its side) is not tried for ever.
    for (int tries = 0; tries < 2 * BotCount; ++tries) {
        auto& client = rooms::Rooms::client();
        BotMatch* match = BotMatch::Current();
        if (privateRoom || !client.InRoom() || !client.isMasterClient() || !match) co_return;
        // Bots that were never begun are the new master's own spawn, once its soldier has a side.
        auto begun = client.roomProperties().Get<int>(match::room::kAIspawn);
        if (!begun.ok() || begun.value != 1) co_return;
        int slot = MissingSlot();
        if (slot == -1) co_return;
        // A bot whose id has not arrived may hold the very slot that looks empty, so nothing is
        // made yet. Each such wait also uses up one of the 12 tries.
        if (slot == -2) {
            co_await Seconds{1};
            continue;
        }
        Guard("bot creation", [&] { CreateMod(SlotTeam(slot), slot); });
        co_await Seconds{Random::Range(betweenMin, betweenMax)};
    }
}

// The slot indexes the arrays unchecked and has to be 0 to 5, which CreateMod makes sure of. The
// weapon index drawn here is written into the match's record under the bot's id, together with its
// name, country and team.
void Networked_Spawner::IsimVer(int slot, int teamID) {
    std::string key = "rakipName" + std::to_string(slot);
    // A saved name that is empty names no one: such a bot gets a number, as one without a name.
    std::string name = SaveManager::GetString(key);
    if (name.empty()) name = "Player " + std::to_string(Random::Range(0, 100000));
    olusanNames[static_cast<size_t>(slot)] = name;
    countryID[static_cast<size_t>(slot)] = SaveManager::GetInt("rakipUlke" + std::to_string(slot), 0);
    randomWeaponIndex = Random::Range(0, 16);
    if (BotMatch* match = BotMatch::Current())
        match->AddBotsInfoToRoom(kBotIdBase + slot, name, countryID[static_cast<size_t>(slot)], teamID,
                                 randomWeaponIndex);
}

Ref<Object> Networked_Spawner::CreateMod(int teamID, int slot) {
    if (slot < 0 || slot >= BotCount) return {};
    auto& client = rooms::Rooms::client();
    BotMatch* match = BotMatch::Current();
    if (!match) return {};
    // Both arrays are emptied for each bot, so afterwards they hold the name and country of this
    // slot alone.
    olusanNames = {};
    countryID = {};
    IsimVer(slot, teamID);
    auto points = match->SpawnPoints(teamID);
    // Empty references go first, so that the random index below can only land on a point that
    // still exists.
    std::erase_if(points, [](const Ref<Transform>& t) { return !t; });
    if (points.empty()) return {};
    gelenPos = Random::Range(0, static_cast<int>(points.size()));
    Vec3 at = points[static_cast<size_t>(gelenPos)]->position();
    const char* templ = teamID == 1 ? kSoldierATemplate : kSoldierBTemplate;
    Ref<Object> bot = client.InRoom() ? rooms::Rooms::InstantiateRoomObject(templ, at, Quat(1, 0, 0, 0))
                                      : Object::Instantiate(templ, at);
    if (!bot) return {};
    playersCurrent[static_cast<size_t>(slot)] = bot;
    auto info = bot->Get<PlayerNetworkInfo>();
    auto mob = bot->Get<Mob>();
    // A bot lacking either component is still returned and stays in playersCurrent, but gets no
    // identity.
    if (!info || !mob) return bot;
    info->playerName = olusanNames[static_cast<size_t>(slot)];
    info->teamID = teamID;
    mob->SendInfoToOthers(kBotIdBase + slot);
    info->countryID = countryID[static_cast<size_t>(slot)];
    if (auto reset = bot->Get<Enemy_Reset>()) reset->SetColliderTags();
    mob->SetNameFlag();
    mob->GetWeaponIndex();
    (teamID == 1 ? teamAsayisi : teamBsayisi) = 3;
    return bot;
}

// Bots without a valid id are passed over, since there is no identity of theirs to send yet.
void Networked_Spawner::SyncBotInfosToNewJoiners() {
    if (!rooms::Rooms::client().isMasterClient()) return;
    for (auto& mob : Object::FindObjectsOfType<Mob>()) {
        auto info = mob->Get<PlayerNetworkInfo>();
        if (info && IsBotId(info->playerID)) mob->SendInfoToOthers(info->playerID);
    }
}

// Here playersCurrent is filled in the order the bots are found, so its index is not the bot's
// slot as it is after CreateMod.
void Networked_Spawner::Collect() {
    mobs = Object::FindObjectsOfType<Mob>();
    for (size_t i = 0; i < mobs.size() && i < playersCurrent.size(); ++i)
        if (mobs[i]) playersCurrent[i] = Ref<Object>(&mobs[i]->gameObject());
    StartRoutine(ScoreboardUpdate(), "ScoreboardUpdate");
}

Routine Networked_Spawner::ScoreboardUpdate() {
    co_await Seconds{0.2f};
    // Shows the scoreboard five times, 0.2 to 1 second after the start, and asks for the match
    // each time because it may end in between.
    for (int i = 0; i < 5; ++i) {
        if (BotMatch::Current()) BotMatch::Current()->ShowScoreboard();
        if (i < 4) co_await Seconds{0.2f};
    }
}

}  // namespace fv::RilvexAI

// The match's room state as this client holds it: cash, scores, the player lists and the calls
// that the controller answers.
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "game/core/game_settings.h"
#include "game/lobby/room_rules.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/chat/multiplayer_chat.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "game/player/hit_box.h"
#include "game/player/network/player_network.h"
#include "services/rooms/net_view.h"

#include <algorithm>

namespace fv {

using namespace match;
using rooms::CallInfo;
using rooms::Rooms;

namespace {

/// Calls that only the master sends, and calls that a player sends about itself.
bool FromMaster(const CallInfo& info) {
    return info.senderWasMaster;
}
// Bot ids start at 500000 and belong to no sender, so only the master's word counts for them. A
// player with actor number 3 may report on 3, but not on 4 or 500001.
bool AboutSender(const CallInfo& info, int playerID) {
    return info.senderWasMaster || (playerID < kFirstBotId && info.sender == playerID);
}

}  // namespace

// Binds each remote call's name and argument types to a handler on the controller's own view.
// Without a NetView nothing is bound and the controller hears no calls.
void RoomController::WireCalls() {
    view = Get<rooms::NetView>();
    if (!view) return;
    view->On<>(match::calls::kSendMasterState, [this](const CallInfo& info) {
        if (FromMaster(info)) SendMasterState();
    });
    view->On<std::string, int, std::string, int, int, int>(
        match::calls::kPostActivityRemote,
        [this](const CallInfo&, const std::string& left, int middle, const std::string& right, int lc, int rc,
               int strike) { PostActivityRemote(left, middle, right, lc, rc, strike); });
    view->On<int, int, int, int, int>(match::calls::kPostActivityRemote_Nation,
                                      [this](const CallInfo&, int killer, int middle, int killed, int lc, int rc) {
                                          PostActivityRemote_Nation(killer, middle, killed, lc, rc);
                                      });
    // Applies a change to every listed soldier or bot with this id; an unknown id changes nothing.
    // It sees only what the last RefreshPlayerList_AI put into playersAI. The handlers below copy
    // this lambda, so it outlives the method. They assign totals instead of adding, so hearing the
    // same call twice leaves the same count.
    auto each = [this](int playerID, const std::function<void(PlayerNetworkInfo&)>& change) {
        for (auto it = playersAI.rbegin(); it != playersAI.rend(); ++it) {
            if (!*it) continue;
            if (auto info = (*it)->Get<PlayerNetworkInfo>(); info && info->playerID == playerID) change(*info);
        }
    };
    view->On<int, int>(match::calls::kAddAIKillToPlayerInfo, [each](const CallInfo& info, int id, int kills) {
        if (AboutSender(info, id)) each(id, [kills](PlayerNetworkInfo& p) { p.killCount = kills; });
    });
    view->On<int, int>(match::calls::kUpdateStrikeToPlayerInfo, [each](const CallInfo& info, int id, int strike) {
        if (AboutSender(info, id)) each(id, [strike](PlayerNetworkInfo& p) { p.strike = strike; });
    });
    view->On<int, int>(match::calls::kAddAIStrikeToPlayerInfo, [each](const CallInfo& info, int id, int strike) {
        if (FromMaster(info)) each(id, [strike](PlayerNetworkInfo& p) { p.strike = strike; });
    });
    view->On<int, int>(match::calls::kAddAIDeathPlayerInfo, [each](const CallInfo& info, int id, int deaths) {
        if (!FromMaster(info)) return;
        // A death also ends the bot's streak here, so no separate strike call is needed to zero
        // it.
        each(id, [deaths](PlayerNetworkInfo& p) {
            p.deathCount = deaths;
            p.strike = 0;
        });
    });
    view->On<std::string, std::string, int, bool>(
        match::calls::kSendChatRemote,
        [this](const CallInfo& info, const std::string&, const std::string& text, int, bool teamChat) {
            // The chat line is credited to the call's own sender number; the first string and the
            // number among the arguments are ignored.
            if (mc) mc->Receive(info.sender, text, teamChat);
        });
}

int RoomController::GetCash() const {
    // Spending raises totalCash and so lowers the cash: if cnst() were 5000, a totalCash of 4200
    // would mean 800 to spend, and a purchase of 100 would make it 4300 and 700.
    return GameSettings::cnst() - totalCash;
}

// Type -1 is a flat charge of 100, refused without a sound when less is left. Any other type is a
// weapon priced by the buy menu.
void RoomController::SubstractCash(int type) {
    auto play = [this](const std::string& clip) {
        if (!audioSource) return;
        // Cuts off whatever the source is still playing, even when the new clip turns out not to
        // exist.
        audioSource->Stop();
        if (AudioClip::Exists(clip)) audioSource->PlayOneShot(AudioClip::Find(clip));
    };
    if (type == -1) {
        if (GetCash() < 100) return;
        totalCash += 100;
        play(buySound);
        return;
    }
    int cost = bm ? bm->GetWeaponCost(type) : -1;
    // A missing buy menu or a negative price ends here, before any charge or sound.
    if (cost < 0) return;
    totalCash += cost;
    play(cashRegisterSound);
}

void RoomController::GetTeamScores() {
    auto& client = Rooms::client();
    if (!client.IsConnected() || !client.InRoom()) return;
    const net::Properties& props = client.roomProperties();
    // A score the room doesn't hold yet leaves the last known value in place.
    if (auto a = props.Get<int>(match::room::kTeamAScore)) teamAScore = a.value;
    if (auto b = props.Get<int>(match::room::kTeamBScore)) teamBScore = b.value;
}

// The result is the member list itself, which the next call overwrites, so a caller that keeps it
// must copy it. Don't pass newPlayerList in: it is cleared before the input is read.
std::vector<Ref<Object>>& RoomController::AddPlayersToList(const std::vector<Ref<Object>>& objects) {
    newPlayerList.clear();
    newPlayerList.insert(newPlayerList.end(), objects.begin(), objects.end());
    return newPlayerList;
}

// Rebuilds two sets of lists: scene objects by side, read from each object's PlayerNetworkInfo,
// and actor numbers by side, read from the room's player properties. The info components must be
// in place first, because the side, name and kill count of each object come from them.
void RoomController::RefreshPlayerList_AI() {
    // Every soldier and bot: the tagged ones, and the remote soldiers, which carry no tag.
    std::vector<Ref<Object>> found = Object::FindAllWithTag(tags::kPlayer);
    for (auto& pn : Object::FindObjectsOfType<PlayerNetwork>())
        if (std::find(found.begin(), found.end(), Ref<Object>(&pn->gameObject())) == found.end())
            found.emplace_back(&pn->gameObject());
    for (auto& o : found) {
        auto pn = o->Get<PlayerNetwork>();
        // Objects without a PlayerNetwork keep whatever info they have; only soldiers get one
        // added and tied to their player id.
        if (!pn) continue;
        auto info = o->Get<PlayerNetworkInfo>();
        if (!info) info = Ref<PlayerNetworkInfo>(&o->Add<PlayerNetworkInfo>());
        info->FollowPlayer(pn->playerID);
    }
    playersAI = AddPlayersToList(found);
    teamAPlayersAll.clear();
    teamBPlayersAll.clear();
    spectatorNames.clear();
    auto kills = [](const Ref<Object>& o) {
        auto info = o ? o->Get<PlayerNetworkInfo>() : Ref<PlayerNetworkInfo>();
        return info ? info->killCount : 0;
    };
    for (auto& o : playersAI) {
        auto info = o->Get<PlayerNetworkInfo>();
        int team = info ? info->teamID : 0;
        if (team == 1) {
            teamAPlayersAll.push_back(o);
        } else if (team == 2) {
            teamBPlayersAll.push_back(o);
        } else {
            // The separator goes in before every name but the first, as in "Ann, Bob". An object
            // without info counts as side 0 and is listed by its object name.
            if (!spectatorNames.empty()) spectatorNames += ", ";
            spectatorNames += info ? info->playerName : o->name();
        }
    }
    // The comparison has to stay strict, since std::sort is undefined with one that calls equal
    // elements less than each other.
    auto most = [&](const Ref<Object>& a, const Ref<Object>& b) { return kills(a) > kills(b); };
    std::sort(teamAPlayersAll.begin(), teamAPlayersAll.end(), most);
    std::sort(teamBPlayersAll.begin(), teamBPlayersAll.end(), most);

    // The room's players by kills: in a free-for-all everyone stands in A, its first the leader.
    auto& client = Rooms::client();
    std::vector<Ranked> a, b;
    for (const rooms::Player* p : client.players()) {
        Ranked r{p->actor, p->props.Get<int>(match::player::kKills).Or(0)};
        int team = p->props.Get<int>(match::player::kTeam).Or(0);
        // Outside a free-for-all, a player whose Team is neither 1 nor 2 goes into neither list.
        if (currentGameMode == lobby::kFreeForAllMode || team == 1)
            a.push_back(r);
        else if (team == 2)
            b.push_back(r);
    }
    teamAPlayers = ByKills(a);
    teamBPlayers = ByKills(b);

    if (const rooms::Player* me = Me())
        if (auto team = me->props.Get<int>(match::player::kTeam)) {
            // The side is kept twice, here and in GameSettings, and both change together. While
            // the own player has no Team property, both keep their former value.
            ourTeam = team.value;
            GameSettings::ourTeam = ourTeam;
        }
}

}  // namespace fv

/*
 * Keeps a match of bots running from two lists of places, one for each side, where an empty
 * reference means that a bot is due. Picking a side clears and refills the lists, and a single
 * endless routine then looks for empty places and fills them through the same placing step. Falls
 * reach the code as events and become the two scores. The lists get their size on waking, before
 * anything is placed, while missing spawn points can still come from the room controller on start.
 * A picked side is numbered 1 or 0, but a bot's team is 1 or 2.
 */
#include "game/ai/ghost_spawner.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/label.h"
#include "engine/render/mesh_renderer.h"
#include "game/ai/bot_ids.h"
#include "game/ai/bot_match.h"
#include "game/ai/enemy_health.h"
#include "game/ai/mob.h"
#include "game/ai/templates/bot_template.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "game/player/network/player_network.h"

namespace fv::RilvexAI {

namespace {
constexpr Color kFoe{1, 0, 0, 1};
constexpr Color kFriend{0, 1, 0, 1};
constexpr Color kFoeOutline{0.8f, 0, 0, 1};
constexpr Color kFriendOutline{0, 0.58f, 0, 1};
constexpr float kOutlineWidth = 0.02f;  // metres

std::shared_ptr<Material> OutlineMaterial(const char* name) {
    auto m = std::make_shared<Material>(name);
    m->SetFloat("_Outline", kOutlineWidth);
    return m;
}

// A look without these properties counts as width 0 and black, so the copy then shows no outline
// width rather than keeping its old one.
void TakeOutline(const Material& from, Material& to) {
    to.SetFloat("_Outline", from.GetFloat("_Outline", 0));
    to.SetColor("_OutlineColor", from.GetColor("_OutlineColor", Color{0, 0, 0, 1}));
}
}  // namespace

void Spawner::Awake() {
    Static = Ref<Spawner>(this);
    if (teamAplayers.empty()) teamAplayers = {kSoldierATemplate, kSoldierATemplate, kSoldierATemplate};
    if (teamBplayers.empty()) teamBplayers = {kSoldierBTemplate, kSoldierBTemplate, kSoldierBTemplate};
    // One place for each template, all empty at first. Nothing fills them until a side is picked,
    // because the watch starts only then.
    teamAplayersCurrent.resize(teamAplayers.size());
    teamBplayersCurrent.resize(teamBplayers.size());
    if (!teamAmaterial) teamAmaterial = OutlineMaterial("Team A outline");
    if (!teamBmaterial) teamBmaterial = OutlineMaterial("Team B outline");
    if (!bosOyuncu) {
        bosOyuncu = Object::Create("BosOyuncu", &transform());
        bosOyuncu->SetActive(false);
    }
    // The player's place is claimed whenever a soldier has been set up, which can come after the
    // bots were made, so TeamNewUpdate has to cope with a bot already standing there.
    SoldierNews::setUp.Subscribe(*this, [this] { TeamNewUpdate(); });
    Enemy_Health::botKilled.Subscribe(*this, [this](const Ref<Enemy_Health>& bot, int) {
        if (bot) Count(bot->gameObject());
    });
    // The master counts each fall of a soldier; in "VS" that is the player, on the bots' side.
    SoldierNews::deathCounted.Subscribe(*this, [this](int) {
        if (ghostMode) PlayerDied();
    });
}

void Spawner::Start() {
    ghostMode = SaveManager::GetInt("ghostMode", 0) != 0;
    singleMode = SaveManager::GetInt("SingleMode", 0) != 0;
    // A ghost-mode match holds the player's own place among its side's bots.
    if (ghostMode) ghostModeTest = true;
    // On the match controller the bots appear where the soldiers of their side do.
    if (RoomController::Static) {
        // Points already set on the component win; only an empty list is filled from the room
        // controller.
        if (teamApos.empty()) teamApos = RoomController::Static->teamASpawnPoints;
        if (teamBpos.empty()) teamBpos = RoomController::Static->teamBSpawnPoints;
    }
}

// Finds the bot by address in the two lists, which also tells its side. An object in neither list
// scores nothing.
void Spawner::Count(const Object& bot) {
    // Each ghost bot's fall scores once, for the side that felled it.
    for (bool teamA : {true, false})
        for (auto& b : teamA ? teamAplayersCurrent : teamBplayersCurrent)
            if (b.Get() == &bot) {
                // With the player on team A (ghostTeamID 1), a fallen team B bot gives false !=
                // true, a foe, and raises ghostDeath; a fallen team A bot gives true != true and
                // raises ghostKill.
                bool foe = teamA != (ghostTeamID == 1);
                (foe ? ghostDeath : ghostKill) += 1;
                return;
            }
}

void Spawner::RakipOlustur(int teamID) {
    if (ghostMode && !singleMode) {
        // A new pick replaces the bots of the last one.
        for (auto* list : {&teamAplayersCurrent, &teamBplayersCurrent})
            for (auto& bot : *list) {
                if (bot && bot != bosOyuncu) Object::DestroyImmediate(bot);
                if (bot != bosOyuncu) bot = {};
            }
        bool playerA = teamID != 0;
        ghostTeamID = playerA ? 1 : 0;
        auto& foes = playerA ? teamBplayers : teamAplayers;
        auto& friends = playerA ? teamAplayers : teamBplayers;
        for (size_t i = 0; i < foes.size(); ++i) Create(!playerA, i, true);
        // The player takes the last place of its side.
        for (size_t i = 0; i + 1 < friends.size(); ++i) Create(playerA, i, false);
    }
    // One watch for the whole match: a second pick must not double the bots.
    if (!watching_) {
        watching_ = true;
        StartRoutine(OleniYarat(), "OleniYarat");
    }
}

// Fills both lists at the size they already have, so Create must size a list first. A name saved
// under "rakip" plus the index wins; an empty one is replaced by "Player" and a random number.
void Spawner::IsimVer() {
    for (auto* names : {&olusanNamesA, &olusanNamesB})
        for (size_t i = 0; i < names->size(); ++i) {
            std::string key = "rakip" + std::to_string(i);
            std::string saved = SaveManager::GetString(key);
            (*names)[i] = !saved.empty() ? saved : "Player " + std::to_string(Random::Range(0, 100000));
        }
}

void Spawner::Create(bool teamA, size_t i, bool foe) {
    log::Debug("{}", teamA ? "Team A Bot" : "Team B Bot");
    auto& names = teamA ? olusanNamesA : olusanNamesB;
    // Names are drawn once per match, so a bot's label, the scoreboard and its respawn agree.
    if (names.size() != (teamA ? teamAplayers : teamBplayers).size()) {
        names.assign((teamA ? teamAplayers : teamBplayers).size(), "");
        IsimVer();
    }
    // The bot is placed before the colour is set: Place gives it the shared copies, and
    // SetOutlineColor then pushes the right colour into all copies of that side, including those
    // just made.
    Place(teamA, i);
    (teamA ? teamAsayisi : teamBsayisi) = foe ? 2 : 1;
    SetOutlineColor(teamA, foe ? kFoeOutline : kFriendOutline);
}

void Spawner::SetOutlineColor(bool teamA, Color colour) {
    const auto& look = teamA ? teamAmaterial : teamBmaterial;
    if (!look) return;
    look->SetColor("_OutlineColor", colour);
    // The copies hold their own values, so changing the side's look alone would not show on bots
    // already dressed.
    for (auto& [original, copy] : outlined_[teamA ? 0 : 1]) TakeOutline(*look, *copy);
}

// Swaps each fitting material for a copy carrying the side's outline. A material has one copy per
// side, shared by all bots wearing it, so the number of copies does not grow with respawns.
void Spawner::Outline(Object& bot, bool teamA) {
    const auto& look = teamA ? teamAmaterial : teamBmaterial;
    if (!look) return;
    auto& worn = outlined_[teamA ? 0 : 1];
    // Passing true takes in inactive children as well, so parts that are switched on later, such
    // as another weapon, are already outlined.
    for (auto& renderer : bot.GetAllInChildren<MeshRenderer>(true))
        for (auto& m : renderer->materials) {
            // Glass and lit-less things (a flag over the head) keep their own look.
            if (!m || m->transparent || m->unlit || copies_.count(m.get())) continue;
            // The map is keyed by the original and owns both materials. That keeps the raw
            // pointers in copies_ valid, and the check above against copies_ stops a copy from
            // being copied again.
            auto& copy = worn[m];
            if (!copy) {
                copy = m->Clone();
                copies_.insert(copy.get());
            }
            TakeOutline(*look, *copy);
            m = copy;
        }
}

void Spawner::TeamNewUpdate() {
    if (!ghostModeTest || !bosOyuncu) return;
    int ourTeam = RoomController::Static ? RoomController::Static->ourTeam : GameSettings::ourTeam;
    bool teamA = ourTeam == 1;
    auto& current = teamA ? teamAplayersCurrent : teamBplayersCurrent;
    // The smaller of the two sizes keeps the index inside the list even if templates were changed
    // after waking. Zero has to return here, since count - 1 would wrap.
    size_t count = std::min(current.size(), (teamA ? teamAplayers : teamBplayers).size());
    if (count == 0) return;
    // A bot made there before the player came in gives its place up.
    Ref<Object>& last = current[count - 1];
    if (last && last != bosOyuncu) Object::Destroy(last);
    last = bosOyuncu;
}

// Makes one bot at a random spawn point of its side and stores it in its place. With no points, a
// bad index or a lost point it returns early and the place stays as it was, so the watch tries
// again if it is empty.
void Spawner::Place(bool teamA, size_t i) {
    auto& points = teamA ? teamApos : teamBpos;
    auto& templates = teamA ? teamAplayers : teamBplayers;
    auto& current = teamA ? teamAplayersCurrent : teamBplayersCurrent;
    auto& names = teamA ? olusanNamesA : olusanNamesB;
    if (points.empty() || i >= templates.size()) return;
    gelenPos = Random::Range(0, static_cast<int>(points.size()));
    Ref<Transform> at = points[static_cast<size_t>(gelenPos)];
    if (!at) return;
    auto bot = Object::Instantiate(templates[i], at->position(), at->rotation());
    current[i] = bot;
    int team = teamA ? 1 : 2;
    // Slots run on across the sides, three to each: place 1 of team A is slot 1, place 1 of team B
    // is slot 4. Together with kBotIdBase this gives ids that differ between the sides.
    int slot = static_cast<int>(i) + (teamA ? 0 : 3);
    auto info = bot->Get<PlayerNetworkInfo>();
    if (info) {
        info->playerName = i < names.size() ? names[i] : std::string();
        info->isBot = true;
    }
    // The match keeps the bot's record as it does a room bot's, so its label, the scoreboard and
    // its later lives read one name.
    if (BotMatch* match = BotMatch::Current())
        match->AddBotsInfoToRoom(kBotIdBase + slot, info ? info->playerName : "", 0, team, Random::Range(0, 16));
    if (auto mob = bot->Get<Mob>()) {
        // Called directly and not over the network, as this bot exists on this client alone. It
        // sets the id that GetWeaponIndex uses, so it has to come first.
        mob->Remote_SendInfoToOthers(kBotIdBase + slot, team);
        mob->SetNameFlag();
        mob->GetWeaponIndex();
    }
    Outline(*bot, teamA);
    auto label = bot->GetInChildren<WorldLabel>(true);
    if (label) {
        auto& tag = label->gameObject();
        auto isim = tag.Get<RakipIsimB>();
        if (!isim) isim = Ref<RakipIsimB>(&tag.AddWith<RakipIsimB>([&](RakipIsimB& r) { r.nameText = label; }));
        isim->teamID = team;
        label->text = info ? info->playerName : "";
        // The colour depends on teamID, which a newly added label has only received just above, so
        // it is worked out again here.
        isim->IsimColor();
        tag.SetActive(true);
    }
}

// Checks once a second and handles empty places one after another. If two bots are gone at once,
// the second appears about 2 s after the first, not together with it.
Routine Spawner::OleniYarat() {
    for (;;) {
        log::Debug("{}", "OleniYarat()");
        co_await Seconds{1};
        for (bool teamA : {true, false}) {
            auto& current = teamA ? teamAplayersCurrent : teamBplayersCurrent;
            for (size_t i = 0; i < current.size(); ++i) {
                if (current[i] || !ghostMode) continue;
                log::Debug("{}", teamA ? "Gebermis A" : "Gebermis B");
                co_await Seconds{2};
                // The place may have been taken meanwhile, by the player's stand-in.
                if (!current[i]) Place(teamA, i);
            }
        }
    }
}

void Spawner::Resetle() {
    ghostKill = 0;
    ghostDeath = 0;
}

void Spawner::RakipNameColorUpdate() {
    if (!ghostMode) return;
    for (auto* list : {&teamAplayersCurrent, &teamBplayersCurrent})
        for (auto& bot : *list)
            if (bot)
                if (auto label = bot->GetInChildren<RakipIsimB>(true)) label->IsimColor();
}

// Single mode shows a fixed red "Enemy" whatever the team. Otherwise the colour follows the side,
// and Static points to the label that woke last.
void RakipIsimB::Awake() {
    Static = Ref<RakipIsimB>(this);
    if (!nameText) nameText = Get<WorldLabel>();
    if (singleMode && nameText) {
        nameText->text = "Enemy";
        nameText->color = kFoe;
    } else {
        IsimColor();
    }
}

void RakipIsimB::IsimColor() {
    if (nameText) nameText->color = GameSettings::ourTeam == teamID ? kFriend : kFoe;
}

}  // namespace fv::RilvexAI

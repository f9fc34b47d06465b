/*
 * Gives the driver a `bots` source for reading the bots' state and a `watch` command that moves a
 * camera behind one of them. Both take the bots from one sorted list, so entry N of a listing and
 * N in `watch bot N` mean the same bot as long as the set of bots is unchanged. The camera object
 * is found by name, so it is kept between commands and reused.
 */
#include "game/ai/bot_drive.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/ai/enemy_health.h"
#include "game/ai/mob.h"
#include "game/match/player_network_info.h"
#include "game/player/network/kill_credit.h"
#include "services/rooms/rooms.h"
#include "tools/drive/driver.h"

#include <nlohmann/json.hpp>

namespace fv {

namespace {

using RilvexAI::Mob;

// Sorts by player id, which for bots is a base plus the slot, so the order follows the slots. N is
// a position in this list, not a slot: with slot 0 absent, entry 0 is the bot of slot 1. A bot
// without network info counts as id 0 and comes first.
std::vector<Ref<Mob>> Bots() {
    auto bots = Object::FindObjectsOfType<Mob>();
    std::sort(bots.begin(), bots.end(), [](const Ref<Mob>& a, const Ref<Mob>& b) {
        auto ia = a->Get<PlayerNetworkInfo>(), ib = b->Get<PlayerNetworkInfo>();
        return (ia ? ia->playerID : 0) < (ib ? ib->playerID : 0);
    });
    return bots;
}

/// Follows one bot from behind its shoulder.
class BotWatch : public Component {
public:
    Ref<Transform> bot;
    void LateUpdate() override {
        if (!bot) return;
        Vec3 at = bot->position();
        Vec3 back = bot->forward();
        back.y = 0;
        // A bot facing straight up or down has no level heading, so a fixed one stands in for it;
        // normalising zero would give NaN.
        back = glm::length(back) > 1e-3f ? glm::normalize(back) : Vec3(0, 0, 1);
        // Over the shoulder, pulled in where a wall stands behind the bot.
        Vec3 head = at + Vec3(0, 1.7f, 0);
        Vec3 wanted = at - back * 4.5f + Vec3(0.8f, 2.4f, 0);
        RaycastHit hit;
        // The line starts at the head, so the wall nearest the bot is the one that counts, and the
        // camera stops at 85 percent of the way to it: a wall 2 units off puts it at 1.7.
        if (Physics::Linecast(head, wanted, hit, kDefaultRaycastLayers, QueryTriggers::Ignore))
            wanted = head + (hit.point - head) * 0.85f;
        transform().SetPosition(wanted);
        transform().LookAt(at + Vec3(0, 1.1f, 0) + back * 3.0f);
    }
};

/// The room's board summed up: kills and deaths of the bots and the players, and both sides'
/// scores. In a team round where no one falls by their own hand the three agree.
nlohmann::json Tally(const std::vector<Ref<Mob>>& bots) {
    int kills = 0, deaths = 0;
    for (auto& b : bots)
        if (auto info = b->Get<PlayerNetworkInfo>()) kills += info->killCount, deaths += info->deathCount;
    auto& client = rooms::Rooms::client();
    for (const rooms::Player* p : client.players()) {
        kills += p->props.Get<int>(keys::kKills).Or(0);
        deaths += p->props.Get<int>(keys::kDeaths).Or(0);
    }
    const auto& room = client.roomProperties();
    int score = room.Get<int>(keys::kTeamAScore).Or(0) + room.Get<int>(keys::kTeamBScore).Or(0);
    return {{"kills", kills}, {"deaths", deaths}, {"score", score}};
}

std::optional<std::string> BotValue(const drive::Args& keys) {
    if (keys.size() != 1) throw std::invalid_argument("bots takes one key");
    auto bots = Bots();
    const std::string& k = keys[0];
    nlohmann::json out = nlohmann::json::array();
    if (k == "count") return std::to_string(bots.size());
    if (k == "tally") return Tally(bots).dump();
    if (k == "tallyGap") {
        // How far the sides' scores and the deaths are from the kills: 0 when the board adds up.
        auto t = Tally(bots);
        int kills = t["kills"], deaths = t["deaths"], score = t["score"];
        // With 10 kills, 9 deaths and a score of 10 this gives 0 + 1 = 1. The gaps are added as
        // absolute values so that one cannot cancel the other.
        return std::to_string(std::abs(score - kills) + std::abs(deaths - kills));
    }
    for (auto& b : bots) {
        // Each key adds one entry per bot even where a component is missing, so the lists for
        // different keys line up.
        auto info = b->Get<PlayerNetworkInfo>();
        auto health = b->Get<RilvexAI::Enemy_Health>();
        if (k == "names")
            out.push_back(info ? info->playerName : "");
        else if (k == "alive")
            out.push_back(health && health->isLive);
        else if (k == "teams")
            out.push_back(info ? info->teamID : 0);
        else if (k == "kills")
            out.push_back(info ? info->killCount : 0);
        else if (k == "deaths")
            out.push_back(info ? info->deathCount : 0);
        else if (k == "places") {
            Vec3 at = b->transform().position();
            out.push_back({std::round(at.x * 10) / 10, std::round(at.y * 10) / 10, std::round(at.z * 10) / 10});
        } else if (k == "targets") {
            auto hub = b->Get<RilvexAI::Enemy_Master>();
            out.push_back(hub && hub->myTarget ? hub->myTarget->gameObject().name() : "");
        } else
            throw std::invalid_argument(
                "bots knows count, names, alive, teams, kills, deaths, targets, places, tally and tallyGap");
    }
    return out.dump();
}

}  // namespace

void AddBotDriveCommands(drive::Driver& driver) {
    driver.AddSource("bots", {BotValue, {}});
    driver.Add("watch", "watch bot N | watch off", [](drive::Driver&, const drive::Args& a) {
        auto old = Object::Find("BotWatchCamera");
        if (a.size() == 1 && a[0] == "off") {
            if (old) Object::Destroy(old);
            return drive::Reply::Ok();
        }
        if (a.size() != 2 || a[0] != "bot") return drive::Reply::Error("watch bot N, or watch off");
        auto bots = Bots();
        int n = std::atoi(a[1].c_str());
        if (n < 0 || n >= static_cast<int>(bots.size())) return drive::Reply::Error("no bot " + a[1]);
        Ref<Object> camera = old ? old : Object::Create("BotWatchCamera");
        if (!old) {
            camera->AddWith<Camera>([](Camera& c) {
                c.depth = 50;
                c.fieldOfView = 55;
            });
            camera->Add<BotWatch>();
        }
        camera->Get<BotWatch>()->bot = Ref<Transform>(&bots[static_cast<size_t>(n)]->transform());
        // Places the camera now, so it does not wait for the next LateUpdate to reach the new bot.
        camera->Get<BotWatch>()->LateUpdate();
        return drive::Reply::Ok();
    });
}

}  // namespace fv

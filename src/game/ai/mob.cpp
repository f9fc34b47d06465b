/*
 * Ties a bot's parts to the match and carries its movement between clients. The master runs the
 * AI; the other clients learn the bot's id and team by a call, then read its name, counts and
 * weapon from the match record after a short wait. Once the id is known, label, flag and weapon
 * follow from it, so it has to be set before they are refreshed. Movement takes a separate path:
 * the owner writes small snapshots, and the others buffer them and replay them slightly in the
 * past. When the master changes, the new one switches the AI on and sends the bot's identity
 * again.
 */
#include "game/ai/mob.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/label.h"
#include "engine/render/mesh_renderer.h"
#include "game/ai/bot_calls.h"
#include "game/ai/bot_ids.h"
#include "game/ai/bot_match.h"
#include "game/ai/enemy_attack.h"
#include "game/ai/enemy_detection.h"
#include "game/ai/enemy_dismemberment.h"
#include "game/ai/enemy_health.h"
#include "game/ai/enemy_navigation.h"
#include "game/ai/enemy_presentation.h"
#include "game/ai/enemy_reset.h"
#include "game/ai/ghost_spawner.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/match/player_network_info.h"
#include "game/player/templates/soldier_dress.h"
#include "net/wire.h"

#include <cmath>

namespace fv::RilvexAI {

void Mob::Awake() {
    auto view = gameObject().Get<rooms::NetView>();
    if (!view) return;
    view->On<int, int>(calls::kRemoteSendInfoToOthers, [this](const rooms::CallInfo& info, int id, int team) {
        // Identity comes only from the master; the same call from another client is dropped.
        if (!info.senderWasMaster) return;
        // A bot's id is one of the six bot slots, and its team one of the two.
        if (!IsBotId(id) || (team != 1 && team != 2)) return;
        Remote_SendInfoToOthers(id, team);
    });
}

void Mob::OnEnable() {
    RoomBehaviour::OnEnable();
    // The parts are looked up before listening, because the handlers hang on enemyMaster's events.
    // OnDisable drops them all, so enabling the bot again does not make a handler run twice.
    LookUpParts(*this);
    if (!enemyMaster) return;
    // The capsule that keeps soldiers out of a bot goes with its life: the fallen body lies free
    // instead of being pushed out of it all the while.
    if (auto capsule = Get<CapsuleCollider>()) capsule->SetEnabled(true);
    listen_.Listen(*this, enemyMaster->EventEnemyDie, [this] {
        if (nameLabelTransform) nameLabelTransform->SetActive(false);
        if (auto capsule = Get<CapsuleCollider>()) capsule->SetEnabled(false);
    });
    listen_.Listen(*this, enemyMaster->EventEnemyReset, [this] {
        if (enemyAttack) enemyAttack->waitForAttack = Random::Range(0.5f, 1.0f);
        // LabelShown decides again at each reset, so a foe's name in a room stays hidden when the
        // bot comes back.
        if (nameLabelTransform && playerNetworkInfo) nameLabelTransform->SetActive(LabelShown());
    });
}

void Mob::OnDisable() {
    RoomBehaviour::OnDisable();
    listen_.DropAll();
}

// Switches on whichever AI parts the bot has. The attack is left out when a bot starts and
// included when a new master takes over.
void Mob::EnableAI(bool withAttack) {
    for (Component* c :
         std::initializer_list<Component*>{enemyNavPause.Get(), enemyNavWander.Get(), enemyDetection.Get(),
                                           enemyDestinationReached.Get(), enemyNavPursue.Get()})
        if (c) c->SetEnabled(true);
    if (withAttack && enemyAttack) enemyAttack->SetEnabled(true);
}

void Mob::Start() {
    if (IsMaster(enemyMaster ? enemyMaster->pv : Ref<rooms::NetView>()))
        EnableAI(false);
    else
        StartRoutine(GetInfoFromServer(), "GetInfoFromServer");
}

void Mob::Update() {
    // Friend or foe is this client's own side; when that changes, so do the tags and the label.
    if (GameSettings::ourTeam != seenTeam_) {
        seenTeam_ = GameSettings::ourTeam;
        if (enemyReset) enemyReset->RefreshTagsFromTeamID();
        SetNameFlag();
    }
    FlagNamePositionUpdate();
}

namespace {

/// The camera whose picture is on top: the one the player is looking through.
Camera* ViewingCamera() {
    Camera* best = nullptr;
    // Cameras that draw into a texture or cover only part of the screen are passed over. Of the
    // rest the greatest depth wins, and on a tie the first one found.
    for (Camera* c : Camera::All())
        if (!c->targetTexture && c->rect.z >= 1 && c->rect.w >= 1 && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace

void Mob::FlagNamePositionUpdate() {
    if (!nameLabelTransform || !nameLabelTransform->activeInHierarchy()) return;
    Camera* camera = ViewingCamera();
    if (!camera) return;
    Vec3 at = camera->transform().position();
    Transform& label = nameLabelTransform->transform();
    // Dropping the height leaves only the heading. A camera straight above the label would give a
    // vector near zero that cannot be normalized, so the last rotation is then kept.
    Vec3 away = at - label.position();
    away.y = 0;
    // Upright, so the flag stands over the name from any height.
    if (glm::length(away) > 0.01f) label.SetRotation(LookRotation(glm::normalize(away)));
}

// Looks everything up by playerID, so the id must be set first. The weapon is not read here;
// GetWeaponIndex fetches it.
void Mob::ReadFromRoom() {
    BotMatch* match = BotMatch::Current();
    if (!match || !playerNetworkInfo) return;
    int id = playerNetworkInfo->playerID;
    playerNetworkInfo->playerName = match->GetAIName(id);
    playerNetworkInfo->countryID = match->GetAICountryID(id);
    playerNetworkInfo->killCount = match->GetAIKillCount(id);
    playerNetworkInfo->deathCount = match->GetAIDeathCount(id);
}

Routine Mob::GetInfoFromServer() {
    co_await Seconds{0.5f};
    ReadFromRoom();
    co_await Seconds{0.15f};
    SetNameFlag();
    GetWeaponIndex();
}

void Mob::SendInfoToOthers(int playerID) {
    if (!enemyMaster) LookUpParts(*this);
    int team = playerNetworkInfo ? playerNetworkInfo->teamID : 0;
    // Without network info the team goes out as 0, which the receiving handler refuses, since it
    // takes only 1 or 2.
    if (enemyMaster) SendToAll(enemyMaster->pv, calls::kRemoteSendInfoToOthers, true, playerID, team);
}

// Reached from the network handler and also directly from the ghost-mode spawner, which has no
// other client to tell. The team is stored before the tags are refreshed because they depend on
// it.
void Mob::Remote_SendInfoToOthers(int playerID, int teamID) {
    if (!playerNetworkInfo) LookUpParts(*this);
    if (!playerNetworkInfo) return;
    playerNetworkInfo->playerID = playerID;
    playerNetworkInfo->teamID = teamID;
    playerNetworkInfo->isBot = true;
    if (enemyReset) enemyReset->RefreshTagsFromTeamID();
    // A second call within the wait restarts it, so just one refresh runs, with the latest id.
    StopRoutine("RefreshBotInfoFromRoom");
    StartRoutine(RefreshBotInfoFromRoom(), "RefreshBotInfoFromRoom");
}

Routine Mob::RefreshBotInfoFromRoom() {
    co_await Seconds{0.1f};
    // The info is tested again because the bot's parts may have changed during the wait.
    if (!playerNetworkInfo) co_return;
    ReadFromRoom();
    SetNameFlag();
    GetWeaponIndex();
}

bool Mob::LabelShown() const {
    // A ghost-mode bot's label names friends and foes alike, each in its colour.
    bool ghost = nameLabelTransform && nameLabelTransform->Get<RakipIsimB>();
    return playerNetworkInfo && (playerNetworkInfo->teamID == GameSettings::ourTeam || ghost);
}

void Mob::SetNameFlag() {
    if (!playerNetworkInfo) LookUpParts(*this);
    if (!playerNetworkInfo || !nameLabelTransform) return;
    bool mate = playerNetworkInfo->teamID == GameSettings::ourTeam;
    // Only a team-mate shows its country's flag, over its name and on its sleeve.
    if (playerFlagMeshRenderer) playerFlagMeshRenderer->gameObject().SetActive(mate);
    if (!LabelShown()) {
        nameLabelTransform->SetActive(false);
        return;
    }
    if (nameLabel) {
        nameLabel->text = playerNetworkInfo->playerName;
        // Green suits a team-mate, the usual case for a shown label. A ghost-mode foe is also
        // shown, so IsimColor has to run after this line to turn its name red.
        nameLabel->color = {0, 1, 0, 1};
    }
    if (auto ghost = nameLabelTransform->Get<RakipIsimB>()) ghost->IsimColor();
    // A refresh can arrive while the bot lies dead, and the label must not reappear over the body.
    // A bot without a health part counts as alive.
    nameLabelTransform->SetActive(!enemyHealth || enemyHealth->isLive);
    if (!mate) return;
    if (playerFlagMeshRenderer)
        if (auto texture = CountryFlagTexture(playerNetworkInfo->countryID))
            playerFlagMeshRenderer->material(0)->SetMainTexture(texture);
    SetSleeveFlag(transform(), playerNetworkInfo->countryID);
}

// Takes the weapon from the match record if there is a match, else from the bot's own info, then
// shows that weapon alone and hands its values to the attack and sound parts.
void Mob::GetWeaponIndex() {
    if (!playerNetworkInfo) LookUpParts(*this);
    if (!playerNetworkInfo) return;
    int index = BotMatch::Current() ? BotMatch::Current()->GetAIWeaponIndex(playerNetworkInfo->playerID)
                                    : playerNetworkInfo->weaponIndex;
    playerNetworkInfo->weaponIndex = index;
    // A bad index or an empty entry returns before any weapon is hidden, so the bot keeps the one
    // it holds instead of ending up with none.
    if (index < 0 || index >= static_cast<int>(weapons.size()) || !weapons[static_cast<size_t>(index)]) return;
    for (auto& w : weapons)
        if (w) w->SetActive(false);
    selectedWeapon = weapons[static_cast<size_t>(index)];
    selectedWeapon->SetActive(true);
    auto record = selectedWeapon->Get<Enemy_Weapon>();
    if (!record) return;
    if (record->furnish) {
        // The callable is taken out and the field cleared before it runs, so a weapon is furnished
        // once, however often it is selected.
        auto furnish = std::move(record->furnish);
        record->furnish = nullptr;
        furnish(*selectedWeapon);
    }
    rankStar = SaveManager::GetInt("RankStar", 0);
    if (enemyAttack) {
        enemyAttack->bulletMuzzle = record->muzzleFlash;
        // Each star adds 5: a weapon with damage 20 at 3 stars gives 35. The sum starts from the
        // weapon's own value, so repeated calls do not pile up.
        enemyAttack->AttackDamage = record->damage + 5 * rankStar;
        enemyAttack->bulletClip = record->bulletClip;
        enemyAttack->attackRate = record->attackRate;
    }
    if (enemySound) enemySound->attack = record->fireSound;
}

// Runs on every client but acts only on the new master. It switches everything on first and then,
// for a dead bot, switches movement, detection and attack off again, so these two steps must keep
// their order.
void Mob::OnMasterClientSwitched(const rooms::Player&) {
    if (!rooms::Rooms::client().isMasterClient()) return;
    EnableAI(true);
    // A bot that is dead stays down; its death's routine brings it back under this master.
    if (myAnimator) myAnimator->SetEnabled(true);
    if (dismemberment) dismemberment->MemberObject();
    if (navMashAgent && (!enemyHealth || enemyHealth->isLive)) {
        navMashAgent->SetEnabled(true);
        // Until now the stream moved this transform, not the agent. Warping sets the agent to
        // where the bot is seen before it starts to steer.
        navMashAgent->Warp(transform().position());
    }
    if (enemyHealth && !enemyHealth->isLive) {
        for (Component* c : std::initializer_list<Component*>{enemyNavWander.Get(), enemyDetection.Get(),
                                                              enemyDestinationReached.Get(), enemyNavPursue.Get(),
                                                              enemyAttack.Get(), navMashAgent.Get()})
            if (c) c->SetEnabled(false);
    }
    StartRoutine(GetInfoFromServer(), "GetInfoFromServer");
    // Sent again so that all clients hold the same id and team under the new master.
    if (playerNetworkInfo) SendInfoToOthers(playerNetworkInfo->playerID);
    if (enemyReset) enemyReset->SetColliderTags();
}

// ---- The stream --------------------------------------------------------------------------------

namespace {

int Tenths(float degrees) {
    // Rounds to the nearest tenth: 12.34 degrees becomes 123 and is read back as 12.3.
    return static_cast<int>(std::lround(degrees * 10));
}

/// The yaw and pitch of a rotation's forward direction, in degrees (positive pitch looks down).
Vec2 YawPitch(Quat q) {
    Vec3 f = q * Vec3(0, 0, 1);
    // A forward of (1, 0, 0) gives yaw 90, and one straight down gives pitch 90. Rounding can push
    // f.y slightly past 1, where asin would return NaN, hence the clamp.
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(-std::asin(std::clamp(f.y, -1.0f, 1.0f)))};
}

}  // namespace

void Enemy_Serialize::Start() {
    if (!playerAnimator) playerAnimator = gameObject().GetInChildren<Animator>(true);
    if (!chest && playerAnimator) chest = playerAnimator->GetBoneTransform(HumanBone::Chest);
    if (!agent) agent = Get<NavMeshAgent>();
    attack = Get<Enemy_Attack>();
    auto view = gameObject().Get<rooms::NetView>();
    if (!view) return;
    // The bot's NetView calls these two for its stream, so a bot without a view sends and receives
    // no movement.
    view->writeStream = [this](net::Writer& out) { return Write(out); };
    view->readStream = [this](net::Reader& in, const rooms::StreamInfo& info) { Read(in, info.sendTime); };
}

bool Enemy_Serialize::Write(net::Writer& out) const {
    // A few whole numbers a bot: its place, its heading, its chest's aim and whether it moves.
    Vec3 at = transform().position();
    // Read takes the values in exactly this order and with these types: a vector, three whole
    // numbers and a byte. A change here needs the same change there.
    out.Vec(at);
    out.Int(Tenths(YawPitch(transform().rotation()).x));
    Vec2 aim = attack ? YawPitch(attack->last_world_rotation) : Vec2(0);
    out.Int(Tenths(aim.x));
    out.Int(Tenths(aim.y));
    uint8_t moves = 0;
    if (agent && agent->enabled()) {
        float speed = glm::length(agent->velocity());
        // A speed of 4 gives 2 (pursuing), 1 gives 1 (wandering) and 0.2 gives 0 (standing).
        // Exactly 3 still counts as wandering.
        moves = speed > 3 ? 2 : speed > 0.3f ? 1 : 0;
    }
    out.U8(moves);
    return true;
}

void Enemy_Serialize::Read(net::Reader& in, double sendTime) {
    State s;
    s.position = in.Vec();
    float yaw = static_cast<float>(in.Int32()) / 10;
    float chestYaw = static_cast<float>(in.Int32()) / 10;
    float chestPitch = static_cast<float>(in.Int32()) / 10;
    s.moves = in.U8();
    // The whole snapshot is read before it is judged, and a bad one is dropped without touching
    // the buffer, so the bot goes on from its earlier states.
    if (!in.ok() || !std::isfinite(sendTime) || !SaneState(s.position, s.position)) return;
    // Write sends yaws within 180 degrees and pitches within 90 either way, so these limits leave
    // its own values ample room.
    if (std::abs(yaw) > 720 || std::abs(chestYaw) > 720 || std::abs(chestPitch) > 180) return;
    s.time = sendTime;
    s.rotation = Euler({0, yaw, 0});
    s.chest = Euler({chestPitch, chestYaw, 0});
    // Moves the states back by one, starting at the end so that none is overwritten before it is
    // copied. Index 0 is the newest, and a full buffer loses its oldest.
    for (int i = static_cast<int>(states_.size()) - 1; i > 0; --i)
        states_[static_cast<size_t>(i)] = states_[static_cast<size_t>(i - 1)];
    states_[0] = s;
    count_ = std::min(count_ + 1, static_cast<int>(states_.size()));
}

// Finds the bot's state at time t between two snapshots. Past the newest it holds that one and
// does not guess ahead; before the oldest it returns the oldest. It is false only while nothing
// has been received.
bool Enemy_Serialize::Sample(double t, State& out) const {
    if (count_ == 0) return false;
    if (t >= states_[0].time || count_ == 1) {
        out = states_[0];
        return true;
    }
    for (int i = 0; i + 1 < count_; ++i) {
        const State& newer = states_[static_cast<size_t>(i)];
        const State& older = states_[static_cast<size_t>(i) + 1];
        if (older.time > t) continue;
        double span = newer.time - older.time;
        // With snapshots at 9.9 and 10.0 and t at 9.925, k is 0.25, a quarter of the way to the
        // newer one. Two nearly equal times would divide by almost zero, so the newer is taken
        // whole.
        float k = span > 1e-6 ? static_cast<float>((t - older.time) / span) : 1.0f;
        // Copied first so that the moves value, which cannot be blended, comes from the newer
        // state.
        out = newer;
        out.position = glm::mix(older.position, newer.position, k);
        out.rotation = glm::slerp(older.rotation, newer.rotation, k);
        out.chest = glm::slerp(older.chest, newer.chest, k);
        return true;
    }
    out = states_[static_cast<size_t>(count_ - 1)];
    return true;
}

void Enemy_Serialize::Update() {
    auto view = gameObject().Get<rooms::NetView>();
    if (!InRoom(view) || view->isMine()) return;
    State s;
    // Looking interpolationBackTime behind the room's clock makes it likely that a later snapshot
    // is already here to blend towards.
    if (!Sample(rooms::Rooms::client().roomTime() - interpolationBackTime, s)) return;
    transform().SetPositionAndRotation(s.position, s.rotation);
    chestNow_ = s.chest;
    haveChest_ = true;
    if (playerAnimator && playerAnimator->enabled()) {
        playerAnimator->SetBool("isPursuing", s.moves == 2);
        playerAnimator->SetBool("Wander", s.moves == 1);
    }
}

void Enemy_Serialize::LateUpdate() {
    // The aim turns the chest after the animation has posed it, as on the master.
    if (haveChest_ && chest) chest->SetRotation(chestNow_ * chest->rotation());
}

}  // namespace fv::RilvexAI

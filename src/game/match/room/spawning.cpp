// Placing the local soldier: the side choice and the death that lead to a respawn countdown, and
// the spawn itself, which makes the soldier the first time and reuses it afterwards; in a
// single-player level it comes in at the checkpoint in use.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "game/ai/campaign/checkpoints.h"
#include "game/lobby/room_rules.h"
#include "game/match/buy/buy_menu.h"
#include "game/match/player_network_info.h"
#include "game/match/room/room_controller.h"
#include "game/player/fps_mouse_look.h"
#include "game/player/network/player_network.h"
#include "game/player/player_weapons.h"
#include "services/rooms/rooms.h"

namespace fv {

using namespace match;
using rooms::Rooms;

namespace {

/// The own soldier's eye: off while the spectator camera shows its death, since drawn after the
/// spectator's it would cover that view with the fallen soldier's and cost the world drawn twice.
void UseOwnEye(const Ref<PlayerNetwork>& soldier, bool on) {
    if (!soldier) return;
    if (auto eye = soldier->gameObject().GetInChildren<Camera>(true)) eye->SetEnabled(on);
}

}  // namespace

void RoomController::ParkCamera() {
    if (!welcomeCamera) return;
    welcomeCamera->transform().SetPositionAndRotation(defaultCamPos, defaultCamRot);
    welcomeCamera->SetActive(true);
}

void RoomController::PrepareRespawn(int team, bool wasSwitched) {
    if (!wasSwitched && bm) bm->ResetSelectedWeapons();
    if (team < 0) {
        // Killed: the spectator camera orbits the killer, or the soldier's own body.
        int killer = -team;
        Ref<Transform> target;
        std::erase_if(playersAI, [](const Ref<Object>& o) { return !o; });
        for (auto it = playersAI.rbegin(); it != playersAI.rend(); ++it)  // the one nearest the start wins
            if (auto info = (*it)->Get<PlayerNetworkInfo>(); info && info->playerID == killer)
                target = Ref<Transform>(&(*it)->transform());
        if (ourPlayer && welcomeCamera) {
            welcomeCamera->transform().SetPosition(ourPlayer->transform().position() + Vec3(0, 1.6f, 0));
            if (!target) target = Ref<Transform>(&ourPlayer->transform());
        }
        if (welcomeCamera) {
            welcomeCamera->SetActive(true);
            UseOwnEye(ourPlayer, false);
        }
        if (cameraMouseLook) cameraMouseLook->AssignTarget(target);
        team = killer;
    } else {
        if (ourPlayer) ourPlayer->gameObject().SetActive(false);
        ParkCamera();
        if (cameraMouseLook) cameraMouseLook->AssignTarget({});
        if (const rooms::Player* me = Me())
            Rooms::client().SetPlayerProperties(
                me->actor,
                {{match::player::kTeam, team}, {match::player::kPlayerHP, -1}, {match::player::kPlayerArmor, -1}});
        ourTeam = team;
    }
    if (currentGameStatus == kPlaying) {
        StopRoutine("RespawnCountdown");
        StartRoutine(RespawnCountdown(), "RespawnCountdown");
    }
    if (wasSwitched) JoinedTeam(team);
}

Routine RoomController::RespawnCountdown() {
    if (auto h = hud()) h->SpawnButtonlariniKapat();
    currentRespawnTime = waitBeforeRespawn;
    while (true) {
        if (currentRespawnTime < 2) {
            currentRespawnTime = -1;
            if (auto h = hud()) {
                h->SpawnButtonlariniAcZorunlu();
            } else {
                // No HUD with spawn buttons: the automatic spawn comes at once.
                const rooms::Player* me = Me();
                SpawnPlayer(me ? me->props.Get<int>(match::player::kTeam).Or(ourTeam) : ourTeam);
            }
            co_return;
        }
        --currentRespawnTime;
        co_await Seconds{1};
    }
}

void RoomController::SpawnPlayer(int team) {
    log::Debug("[Match] spawn team {} mode {} points {} {}", team, currentGameMode, teamASpawnPoints.size(),
               teamBSpawnPoints.size());
    auto& client = Rooms::client();
    if (ourPlayer) ourPlayer->gameObject().SetActive(false);
    if (team != 1 && team != 2) {
        ParkCamera();
        if (cameraMouseLook) cameraMouseLook->AssignTarget({});
        team = 0;
    } else {
        if (const rooms::Player* me = Me()) client.SetPlayerProperties(me->actor, {{match::player::kMatchReady, 1}});
        Ref<Transform> point;
        auto draw = [](int lo, int hi) { return Random::Range(lo, hi); };
        if (currentGameMode == lobby::kTeamMode && !teamASpawnPoints.empty()) {
            auto& side = team == 1 ? teamASpawnPoints : teamBSpawnPoints;
            if (auto i = TeamSpawnIndex(static_cast<int>(side.size()), draw)) point = side[static_cast<size_t>(*i)];
        } else if (currentGameMode == lobby::kFreeForAllMode) {
            int a = static_cast<int>(teamASpawnPoints.size()), b = static_cast<int>(teamBSpawnPoints.size());
            if (auto i = FreeForAllSpawnIndex(a, b, draw))
                point =
                    *i < a ? teamASpawnPoints[static_cast<size_t>(*i)] : teamBSpawnPoints[static_cast<size_t>(*i - a)];
        }
        // A single-player level: the checkpoint's chain starts again and the soldier comes in
        // at the checkpoint, whatever the mode's own points.
        auto checkpoints = singleMode ? CheckpointManager::Instance : Ref<CheckpointManager>();
        if (checkpoints) {
            checkpoints->StartCheckpoints();
            point = checkpoints->lastCheckPoint;
        }
        if (point) {
            if (ourPlayer) {
                ourPlayer->transform().SetPositionAndRotation(point->position(), point->rotation());
                if (auto look = ourPlayer->Get<FPSMouseLook>()) look->TakeHeading();
                ourPlayer->gameObject().SetActive(true);
                if (ourPlayer->playerWeapons) ourPlayer->playerWeapons->gameObject().SetActive(true);
                ourPlayer->PoolSpawn();
            } else if (client.IsConnected() && client.InRoom()) {
                if (auto soldier = Rooms::Instantiate(soldierTemplate, point->position(), point->rotation())) {
                    ourPlayer = soldier->Get<PlayerNetwork>();
                    if (auto look = soldier->Get<FPSMouseLook>()) look->TakeHeading();
                    // Every death of the one soldier leads to the next respawn, watched from its killer.
                    if (ourPlayer) {
                        ourPlayer->died.Subscribe(*this, [this](int killer) { PrepareRespawn(-killer, false); });
                        ourPlayer->damageIndicator.Subscribe(*this, [this](Vec3 from) {
                            if (auto h = hud(); h && ourPlayer) h->ShowDamageIndicator(from, &ourPlayer->transform());
                        });
                        if (auto pw = ourPlayer->playerWeapons) {
                            pw->sniperCharge.Subscribe(*this, [this](float charge) {
                                if (auto h = hud()) h->ShowSniperCharge(charge);
                            });
                            // Every shot opens the crosshair; every hit shows its marker, its
                            // number and the target's bar.
                            pw->shotFired.Subscribe(*this, [this](FPSWeapon&) { distance = kShotCrosshairGap; });
                            pw->hitMarker.Subscribe(*this, [this](bool head) {
                                if (auto h = hud()) h->StartAimHitEffect(head);
                            });
                            pw->damageNumber.Subscribe(*this, [this](const std::string& text, bool red) {
                                if (auto h = hud()) h->Hud_Text_Goster(text, red);
                            });
                            pw->targetHit.Subscribe(*this, [this](Object& hit) {
                                if (auto h = hud()) h->ShowTargetBar(hit);
                            });
                            pw->adBoardInView.Subscribe(*this, [this](bool on) {
                                if (auto h = hud()) h->ShowScreenShotButton(on);
                            });
                        }
                    }
                }
            }
        }
        if (bm) {
            bm->lastSelectedWeapon = 1;
            bm->Invoke("ApplySelectedWeapons", 0.035f);
        }
        UseOwnEye(ourPlayer, true);
        if (welcomeCamera) welcomeCamera->SetActive(false);
        StopRoutine("PurchaseWindow");
        StartRoutine(PurchaseWindow(), "PurchaseWindow");
    }
    if (const rooms::Player* me = Me()) {
        auto current = me->props.Get<int>(match::player::kTeam);
        if (me->props.Has(match::player::kTeam) && (!current.ok() || current.value != team))
            client.SetPlayerProperties(me->actor, {{match::player::kTeam, team}});
    }
    currentRespawnTime = -1;
}

Routine RoomController::PurchaseWindow() {
    timeToPurchase = 30;
    while (timeToPurchase > 0) {
        --timeToPurchase;
        if (timeToPurchase <= 0) break;
        co_await Seconds{1};
    }
}

}  // namespace fv

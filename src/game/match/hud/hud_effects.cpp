// Short displays that other code triggers: the damage direction, the hit marker, floating damage
// numbers, the kill-streak banner, the kill cam's weapon and the player properties it is learnt
// from, the country badges of a nation match and the best-team markers.
#include "engine/base/log.h"
#include "engine/ui/localization.h"
#include "game/ai/enemy_health.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/economy/quests/quest_controller.h"
#include "game/economy/social/facebook_manager.h"
#include "game/lobby/countries.h"
#include "game/lobby/save_keys.h"
#include "game/match/dressing/cursor_manager.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/hud/reward_system.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/session/combo_manager.h"
#include "game/player/fps_weapon.h"
#include "game/player/network/player_network.h"
#include "game/player/network/soldier_rules.h"
#include "game/player/player_weapons.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>
#include <algorithm>

namespace fv {

using hud::SetShown;
using hud::SetText;

namespace {

// Runs the HUD's brief displays on widgets that already exist: each call fills them, shows them,
// and leaves a coroutine or a tween sequence to fade or hide them. Kill-cam and kill-reward news
// arrives through the subscriptions made in NGUI_Control::Start, the rest by direct calls.
// Displays that can be retriggered stop their old animation before resetting scale and alpha. The
// weapon numbers travel separately, written as player properties under the three keys here, and
// the country badges are filled from saves and the player's own team.
inline constexpr const char* kGunID = "GunID";
inline constexpr const char* kGunLv = "GunLv";
inline constexpr const char* kGunDmg = "GunDmg";

/// A pop and fade-in for a banner that has just been shown.
void Burst(const Ref<ui::Widget>& w) {
    if (!w) return;
    // An older sequence still running would go on changing scale and alpha under the new one, so
    // it goes before the reset.
    ui::Tweens::Kill(*w);
    w->transform().SetLocalScale(Vec3(1.6f, 1.6f, 1));
    w->alpha = 0;
    // The fade-in runs beside the pop, so the whole takes 0.3 + 1.6 + 0.4 = 2.3 s. It ends at
    // alpha 0 with the widget still active, which is why each start sets the alpha afresh.
    ui::Sequence()
        .Append(ui::ScaleTo(w, 1.0f, 0.3f, ui::Ease::OutBack))
        .Join(ui::Fade(w, 1, 0.2f))
        .AppendInterval(1.6f)
        .Append(ui::Fade(w, 0, 0.4f))
        .Play();
}

}  // namespace

void NGUI_Control::ShowDamageIndicator(Vec3 target, const Transform* playerTransform) {
    if (!playerTransform) return;
    // The hit's source is taken into the player's own space first, so the angle is relative to
    // where the player faces and not to the map.
    float angle = match::IndicatorAngle(playerTransform->InverseTransformPoint(target));
    // The UI turns counter-clockwise: a hit from the right points the arrow right.
    if (IndicatorTransform) IndicatorTransform->transform().SetLocalEulerAngles({0, 0, -(angle + aciTest)});
    // A second hit restarts the fade. Two fades running together would both subtract from the same
    // alpha and end it early.
    if (IndicatorSpriteReferance) StopRoutine(IndicatorSpriteReferance);
    IndicatorSpriteReferance = StartRoutine(IndicatorFade());
}

void NGUI_Control::ShowSniperCharge(float charge) {
    if (!fireSlider) return;
    fireSlider->value = Clamp01(charge);
    // The bar exists only while something is charged; 0 or less hides it.
    SetShown(fireSlider, charge > 0);
}

Routine NGUI_Control::IndicatorFade() {
    if (!IndicatorTransform) co_return;
    SetShown(IndicatorTransform, true);
    IndicatorTransform->alpha = 1;
    // Ten steps of 0.05 s, each taking 0.1 off the alpha: the arrow is gone after half a second.
    for (int i = 0; i < 10; ++i) {
        co_await Seconds{0.05f};
        // The widget is tested again because it can go away during the wait.
        if (IndicatorTransform) IndicatorTransform->alpha -= 0.1f;
    }
    SetShown(IndicatorTransform, false);
}

void NGUI_Control::StartAimHitEffect(bool head) {
    StartRoutine(AimHit(head));
}

// The marker stays up for 0.02 + 0.05 = 0.07 s, reddish for a head shot and white otherwise, with
// its sound 0.02 s after it appears.
Routine NGUI_Control::AimHit(bool head) {
    SetShown(aimHitGO, true);
    if (aimHitGO) aimHitGO->color = head ? Color{1, 0.25f, 0.2f, 1} : Color{1, 1, 1, 1};
    co_await Seconds{0.02f};
    if (SoundController::Static) {
        if (head)
            SoundController::Static->PlayHitMarker_Head();
        else
            SoundController::Static->PlayHitMarker();
    }
    co_await Seconds{0.05f};
    SetShown(aimHitGO, false);
}

// EnergyBarAc opens the bar for about two seconds and the code below fills it. The hit object is
// usually a part of the target, so its owner is looked for up the parents, a soldier before a
// computer enemy. Anything else leaves the bar with its last values.
void NGUI_Control::ShowTargetBar(Object& hit) {
    EnergyBarAc();
    if (Ref<PlayerNetwork> soldier = hit.GetInParent<PlayerNetwork>()) {
        // The victim's health arrives a moment after the hit; the bar follows it for a short while.
        StartRoutine(TargetBarRefresh(soldier));
    } else if (Ref<RilvexAI::Enemy_Health> enemy = hit.GetInParent<RilvexAI::Enemy_Health>()) {
        // Each enemy fills the bar against its own maximum: 30 of 120 gives 0.25. The floor of 1
        // keeps a maximum of 0 from dividing by zero, and the clamp shows health below zero as
        // empty.
        if (enemyBar)
            enemyBar->value =
                Clamp01(static_cast<float>(enemy->enemyHealth) / static_cast<float>(std::max(enemy->maxHealth, 1)));
        // Enemies bring no armor value here, so the bar is emptied of what an earlier soldier left
        // in it.
        if (armorBarScript) armorBarScript->value = 0;
    }
}

Routine NGUI_Control::TargetBarRefresh(Ref<PlayerNetwork> victim) {
    // Rereads the victim about every 0.01 s for some 0.15 s, then leaves the bar at the last value
    // seen.
    for (float t = 0; t < 0.15f; t += 0.01f) {
        // The victim can leave or be removed between two waits.
        if (!victim) co_return;
        // Remote health and armor count to 1000, so 250 fills a quarter of the bar.
        if (enemyBar) enemyBar->value = Clamp01(static_cast<float>(victim->currentHP_remote) / 1000.0f);
        if (armorBarScript) armorBarScript->value = Clamp01(static_cast<float>(victim->currentArmor_remote) / 1000.0f);
        co_await Seconds{0.01f};
    }
}

void NGUI_Control::PlaceCrosshair() {
    // Update calls this each frame. Without a room controller or all four arms, the crosshair
    // stays where it is.
    if (!rc || crosshairs.size() < 4) return;
    // Each arm's middle sits half its length past the gap; a closed crosshair keeps the old look.
    float g = 8 + std::max(rc->distance, 0.0f) + 9;
    // With no spread g is 8 + 0 + 9 = 17; a distance of 10 moves the arms out to 27. The places
    // run up, down, left, right, and the crosshairs list must be in that order.
    const Vec2 at[4] = {{0, g}, {0, -g}, {-g, 0}, {g, 0}};
    for (size_t i = 0; i < 4; ++i)
        if (crosshairs[i]) crosshairs[i]->position = at[i];
}

void NGUI_Control::ShowScreenShotButton(bool on) {
    SetShown(screenShotGo, on);
}

void NGUI_Control::ScreenShotAl() {
    Click();
    FacebookManager::Instance()->ScreenShot();
}

void NGUI_Control::Hud_Text_Goster(const std::string& damage, bool red) {
    if (hudTexts.empty()) return;
    // The labels are used in turn and the index wraps before use, so when they run out the oldest
    // number on screen is replaced.
    if (hudExtra >= static_cast<int>(hudTexts.size())) hudExtra = 0;
    Ref<ui::Label> label = hudTexts[static_cast<size_t>(hudExtra)];
    ++hudExtra;
    if (!label) return;
    // The label may still be in flight with its previous number; that sequence would drag the new
    // one along and fade it out.
    ui::Tweens::Kill(*label);
    label->SetText(damage);
    label->caption.color = red ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
    // Each number rises from just right of the crosshair and fades; the ring staggers them.
    float x = 130 + 14.0f * static_cast<float>(hudExtra % 3);
    // hudExtra has already moved on, so labels 0, 1 and 2 start at 144, 158 and 130.
    label->position = {x, 20};
    label->alpha = 1;
    label->transform().SetLocalScale(Vec3(1.4f, 1.4f, 1));
    SetShown(label, true);
    // The climb takes 0.8 s and the fade fills its second half, from 0.4 s to 0.8 s, so both end
    // together.
    ui::Sequence()
        .Append(ui::Move(label, {x + 20, 80}, 0.8f))
        .Join(ui::ScaleTo(label, 1.0f, 0.25f))
        .Insert(0.4f, ui::Fade(label, 0, 0.4f))
        .Play();
}

void NGUI_Control::ComboTextGoster(int gelenCombo, const std::string& comboText) {
    match::ComboBanner banner;
    // A combo for which the rules give no banner leaves the screen unchanged.
    if (!match::ComboBannerOf(gelenCombo, banner)) return;
    // The head-shot banner and the counted one exclude each other: each branch hides the other's
    // widget before starting its own burst.
    if (banner.headshot) {
        SetShown(comboKill_Headshot, true);
        SetShown(comboKillGO, false);
        Burst(comboKill_Headshot);
        return;
    }
    SetShown(comboKill_Headshot, false);
    SetShown(comboKillGO, true);
    Burst(comboKillGO);
    // Only the sprite whose place equals banner.sprite shows; a number outside the list hides them
    // all.
    for (int i = 0; i < static_cast<int>(comboSprites.size()); ++i)
        SetShown(comboSprites[static_cast<size_t>(i)], i == banner.sprite);
    SetText(combotext, comboText);
    SetText(comboKillSayisitext, banner.count);
}

void NGUI_Control::ComboLabelKapa() {
    SetShown(comboKillGO, false);
}

void NGUI_Control::KillCam_Order(int gunID) {
    // gunNames was filled in the weapon table's order, so the weapon's id is its index. An id
    // outside it hides the name and the card instead of reading past the list.
    bool known = gunID >= 0 && gunID < static_cast<int>(gunNames.size());
    if (known) SetText(gunName, gunNames[static_cast<size_t>(gunID)]);
    SetShown(gunName, known);
    // The killer's weapon turns on the card; an id outside the table shows no model.
    if (killCamGuns && known) killCamGuns->ShowWeapon(gunID);
    SetShown(killCamGunCard, known);
}

void NGUI_Control::ShowKillCam(const KillCamInfo& cam) {
    // Without a kill-cam card nothing below happens: no banner, and the touch controls stay up.
    if (!killCamGO) return;
    SetShown(killCamGO, true);
    CursorManager::SetCursor(false, cam.byBot ? "PlayerNetwork.ShowKillcam_PvE" : "PlayerNetwork.ShowKillcam_PvP");
    if (GameAds::Static)
        GameAds::Static->ShowBanner(false, "killcam");
    else
        log::Warn("[Killcam] GameAds.Static is null, banner not shown.");
    SetText(killerName, cam.killerName);
    // The level pattern is a translated text known only at run time, hence fmt::runtime. An empty
    // level gives an empty label and skips the formatting.
    SetText(gunLevel, cam.gunLevel.empty()
                          ? std::string()
                          : fmt::format(fmt::runtime(ui::Localization::Text("hud.gun_level")), cam.gunLevel));
    KillCam_Order(cam.gunID);
    // The fill is held between 0 and 1, while the text shows the number as it came, even beyond
    // the maximum.
    auto bar = [](const Ref<ui::ProgressBar>& slider, const Ref<ui::Label>& text, int value) {
        if (slider) slider->value = std::clamp(static_cast<float>(value) / match::kMaxHealth, 0.f, 1.f);
        SetText(text, std::to_string(value));
    };
    bar(damageSlider, damageText, cam.damage);
    bar(enemyHealthSlider, enemyHealth_Text, cam.enemyHealth);
    bar(enemyArmorSlider, enemyArmor_Text, cam.enemyArmor);
    // The death view takes the controls' place: the buttons and the vitals go, the sights close.
    SetShown(playerHealthArmorGO, false);
    // UIRESET keeps the controls down for as long as the card is up and the soldier has not
    // respawned.
    SetShown(canvasObje, false);
    AimKapat();
}

void NGUI_Control::KillRewarded(const KillReward& reward) {
    // Set on every kill, so a plain kill clears the mark left by an earlier head shot.
    ComboManager::headShotAktif = reward.headShot;
    if (reward.headShot) {
        if (RewardSystem::Static) ++RewardSystem::Static->headshotSayisi;
        // A head shot passes a combo of 0 and lets the rules pick its banner; plain kills show no
        // banner from here.
        ComboTextGoster(0, reward.comboText);
    }
    OdulVerOyunIci(reward.cash);
    if (QuestController::instance) QuestController::instance->KillEkle(mapIndex, reward.headShot);
}

void NGUI_Control::Start_Gun_SetCustomProperties() {
    StartRoutine(GunProperties());
}

Routine NGUI_Control::GunProperties() {
    // The weapon is read only after a second's wait, so it is the one selected by then. Soldier,
    // weapon and room player are all looked up after the wait, since none is certain before it.
    co_await Seconds{1};
    Ref<PlayerNetwork> soldier = Soldier();
    const rooms::Player* me = rooms::Rooms::client().localPlayer();
    if (!me || !soldier || !soldier->playerWeapons || !soldier->playerWeapons->currentSelectedWeapon) co_return;
    const FPSWeapon& w = *soldier->playerWeapons->currentSelectedWeapon;
    net::Properties p;
    p.Set(kGunID, w.weaponIndex);
    p.Set(kGunLv, w.silahLevel);
    p.Set(kGunDmg, w.damage);
    // The three values go out in one call, so id, level and damage describe the same weapon.
    rooms::Rooms::client().SetPlayerProperties(me->actor, p);
}

void NGUI_Control::UlkeIsimUpdate() {
    // The kit count is refreshed in every mode; everything after the next check belongs to nation
    // matches.
    SetText(healthKalanLabel, "+" + std::to_string(toplamCanKutusu));
    if (!rc || !rc->nationFight) return;
    SetShown(scoreboardPanelFFA, false);
    SetShown(teamASpriteInGame, true);
    SetShown(teamBSpriteScoreInGame, true);
    ulkeInt = SaveManager::GetInt(lobby::keys::kUlkeInt, 0);
    rakipUlkeInt = SaveManager::GetInt(lobby::keys::kGelenUlke, 0);
    playerTeam = ReadOwn(keys::kTeam, 0);
    // The player's own country goes to the side they play on. With own country 5 and rival 9, team
    // 1 gives A = 5 and B = 9; any other team number gives A = 9 and B = 5.
    int a = playerTeam == 1 ? ulkeInt : rakipUlkeInt;
    int b = playerTeam == 1 ? rakipUlkeInt : ulkeInt;
    // Country numbers come from saves and other players: one outside the table shows no badge.
    const auto& countries = lobby::Countries::All();
    // Fills one side's name and both its flags. An unknown country empties the name and hides the
    // flags, so nothing of an earlier country stays.
    auto badge = [&](int country, const Ref<ui::Sprite>& flag, const Ref<ui::Sprite>& inGame,
                     const Ref<ui::Label>& name) {
        bool known = country >= 0 && country < static_cast<int>(countries.size());
        const lobby::Country* c = known ? &countries[static_cast<size_t>(country)] : nullptr;
        SetText(name, c ? c->name : std::string());
        for (const Ref<ui::Sprite>& s : {flag, inGame}) {
            if (!s) continue;
            if (c) s->SetFlag(c->flag);
            SetShown(s, c != nullptr);
        }
    };
    badge(a, teamASprite, teamASpriteInGame, teamAtext);
    badge(b, teamBSprite, teamBSpriteScoreInGame, teamBtext);
}

// 0 clears both markers, 1 marks team A and 2 team B; any other number leaves the markers as they
// are.
void NGUI_Control::MVP(int teamID) {
    if (teamID == 0) {
        SetShown(mvp_A, false);
        SetShown(mvp_B, false);
    } else if (teamID == 1) {
        SetShown(mvp_A, true);
        SetShown(mvp_B, false);
    } else if (teamID == 2) {
        SetShown(mvp_A, false);
        SetShown(mvp_B, true);
    }
}

}  // namespace fv

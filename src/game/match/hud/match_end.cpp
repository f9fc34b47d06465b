// The round's end on this client: the result and its statistics, the reward table (paid when it is
// built), the experience bar, the auto-next countdowns, the post-match screen with its
// interstitial, and the double reward of a rewarded video.
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/ads_manager.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/wallet.h"
#include "game/lobby/save_keys.h"
#include "game/match/hud/hud_widgets.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/rules/hud_rules.h"
#include "game/match/rules/save_keys.h"
#include "game/match/screens/match_ui.h"
#include "game/match/screens/scoreboard.h"
#include "game/match/session/combo_manager.h"
#include "game/player/loadout.h"
#include "game/player/network/soldier_rules.h"
#include "services/rooms/rooms.h"

#include <fmt/format.h>
#include <cmath>
#include <utility>

namespace fv {

using hud::SetShown;
using hud::SetText;

namespace {

// Amounts of zero or less change nothing. The coin controller takes the payment when there is one;
// otherwise the sum is added to the saved total and written out here. Callers that animate the
// wallet read the saved total before this call, because afterwards the old value is gone.
void PayCash(int amount) {
    if (amount <= 0) return;
    if (CoinController::Static) {
        CoinController::Static->AddCoin(amount);
        return;
    }
    SaveManager::SetInt(match::keys::kTotalCoin, SaveManager::GetInt(match::keys::kTotalCoin, 0) + amount);
    SaveManager::Save();
}

// The casts cut off fractions instead of rounding, so 199.7 of 200 reads "199/200" and the text
// shows a full bar only when it is full.
std::string LevelBarText(float xp, float need) {
    return fmt::format("{}/{}", static_cast<int>(xp), static_cast<int>(need));
}

/// Shows `marker` at `from` and sends it to `to`; whoever started it hides it again.
void Fly(const Ref<ui::Widget>& marker, Vec2 from, Vec2 to, float seconds) {
    if (!marker) return;
    // An earlier flight of the same marker is stopped first, or two moves would pull at its
    // position at once.
    ui::Tweens::Kill(*marker);
    marker->position = from;
    SetShown(marker, true);
    ui::Play(ui::Move(marker, to, seconds, ui::Ease::InOutQuad));
}

}  // namespace

// Runs once for each arming: sonucAnnouncerAktif is cleared at the end, and NativeSliderRun sets
// it again for the next round. victoryState is left as it is, because RewardTabloHazirla still
// needs it to build the table.
void NGUI_Control::SonucAnnouncer() {
    if (!sonucAnnouncerAktif) return;
    ZorunluSpawnlariKapat();
    SetShown(PanelTDMscoreboard, true);
    SetShown(scoreboardBack_Ingame, false);
    // The board stands as the round's result: its tables (the players as the round ended) and scores
    // are the final ones, though the scoreboard window itself stays closed in the end phase.
    if (rc)
        if (auto board = rc->gameObject().Get<Scoreboard>()) board->ScoreboardWindowNGUI();
    if (_didPauseTimeScale) {
        // A remembered scale of zero would leave the game frozen after the round, so 1 stands in
        // for it.
        Time::SetTimeScale(_timeScaleBeforePause > 0 ? _timeScaleBeforePause : 1);
        _didPauseTimeScale = false;
    }
    SetShown(settingsEkrani, false);
    ShowResult(victoryState);
    sonucAnnouncerAktif = false;
    roundPlayed = false;
}

void NGUI_Control::ShowResult(int state) {
    const char* stat = match::ResultStatKey(state);
    if (!stat) return;  // a round not played books nothing
    // The reference picks the counter that belongs to the state. The saved number is the one
    // counted from, so with 11 wins saved both the save and totalWin become 12, whatever the field
    // held before.
    int& total = state == match::kWon ? totalWin : state == match::kLost ? totalLose : totalDraw;
    total = SaveManager::GetInt(stat, 0) + 1;
    SaveManager::SetInt(stat, total);
    // A win passes (true, true), a loss (true, false) and a draw (false, false).
    if (rankedGame) StartRankSystem(state != match::kDraw, state == match::kWon);
    if (state == match::kWon)
        hud::PlayOver(PanelTDMscoreboard, &ParticleManager::confetti, &ParticleManager::PlayConfetti);
    // With no sound controller the method ends here, so anything that must happen without sound
    // belongs above this line.
    if (!SoundController::Static) return;
    if (state == match::kWon)
        SoundController::Static->PlayVictory();
    else if (state == match::kLost)
        SoundController::Static->PlayDefeat();
    else
        SoundController::Static->PlayDraw();
}

void NGUI_Control::SkipScoreBoard() {
    skipBoardRoutine_ = StartRoutine(SkipBoard());
}

void NGUI_Control::CatchUpRoundEnd() {
    // The end phase's last moment passed while this client stalled: its rewards and the way back
    // into the round still run, once.
    if (!coinVerdi) SkipScoreBoard();
}

// The path from scoreboard to post-match screen: after 0.1 seconds the reward table replaces the
// board, 3 seconds later the spawn button appears, and a 7 second countdown then moves on by
// itself.
Routine NGUI_Control::SkipBoard() {
    co_await Seconds{0.1f};
    // A forced-spawn countdown still running is stopped, so that it does not run on underneath the
    // result.
    if (zorunluSpawnAktif) {
        StopRoutine(_zorunluSpawn);
        zorunluSpawnAktif = false;
    }
    SetShown(result_SpawnButton, false);
    // The table is filled before its panel is shown, so the panel does not open with the last
    // round's numbers.
    RewardTabloHazirla();
    Click();
    SetShown(PanelTDM, true);
    SetShown(PanelTDMscoreboard, false);
    SetShown(PanelTDMresualt, true);
    SetShown(canvasObje, false);
    if (rooms::Rooms::client().InRoom() && rooms::Rooms::client().localPlayer()) WriteOwn(keys::kMatchReady, 0);
    Pop(PanelTDMresualt);
    co_await Seconds{3};
    SetShown(result_SpawnButton, true);
    _zorunluSpawnSkip = StartRoutine(ZorunluSpawnSkip(7));
}

// Hands over the round's counts and empties them, so a second call finds them already reset. The
// copy has to come before the reset. Without a reward system the result is a default RoundCounts.
match::RoundCounts NGUI_Control::TakeRoundCounts() {
    match::RoundCounts c;
    Ref<RewardSystem> r = RewardSystem::Static;
    if (!r) return c;
    c = {r->killSayisi, r->doubleSayisi, r->tripleSayisi, r->quadroSayisi, r->pentaSayisi, r->headshotSayisi};
    r->RewardResetle();
    return c;
}

int NGUI_Control::RoundExperience() {
    // The soldier's kills are in the match's tally; a bot's experience is credited to the saved
    // "ToplananEXP" by the bot itself. Both belong to this round.
    int tally = MatchSession::Static ? MatchSession::Static->GetMatchEXP() : 0;
    return tally + SaveManager::GetInt(match::keys::kToplananEXP, 0);
}

// Builds and pays the table once for each round. While coinVerdi is set, a further call only
// refreshes the double button; OdulVerEfect clears the flag. ResetLevelBar must run before the
// labels are written, since it fills the toplananXp they show.
void NGUI_Control::RewardTabloHazirla() {
    SetShown(doubleButton, GameAds::Static && GameAds::Static->gostermeyeHazir);
    if (coinVerdi) return;
    ResetLevelBar();

    CountDownRentals();  // a rented primary or pistol has one round fewer

    toplananCoinDouble = toplananXpDouble = 0;
    coinVerdi = true;
    randomMode = SaveManager::GetInt(lobby::keys::kRandomMode, 0) == 1;
    // This call uses up the round's counts, and it needs victoryState before the reset at the end
    // of the method.
    match::RewardTable table = match::BuildRewardTable(TakeRoundCounts(), victoryState, randomMode, autoFire);
    for (int i = 0; i < match::RewardTable::kRows; ++i) {
        SetText(rewardRows[static_cast<size_t>(i)].count, std::to_string(table.rows[static_cast<size_t>(i)].count));
        SetText(rewardRows[static_cast<size_t>(i)].reward, std::to_string(table.rows[static_cast<size_t>(i)].shown));
    }
    // An empty victory text leaves the label as it was, unlike the two bonus labels below, which
    // are written each time.
    if (!table.victory.empty()) SetText(victory_reward, table.victory);
    SetText(random_reward, table.random);
    SetText(manuelFire_reward, table.manualFire);
    SetText(toplamRewardText, std::to_string(table.total));
    SetText(toplamXPText, fmt::format("+{} EXP.", toplananXp));

    // The table's total is paid as it is shown, so the double-reward video pays it a second time;
    // the wallet counts up to it while the coin flies in.
    int walletBefore = SaveManager::GetInt(match::keys::kTotalCoin, 0);
    ShowWallet(walletBefore);
    // With 500 saved and a total of 120, the label stays at 500 while the save moves on;
    // OdulVerEfect later counts the label up to the new total.
    PayCash(table.total);
    StartRoutine(OdulVerEfect(table.total, walletBefore));
    SetText(X2totalCoinText, std::to_string(2 * table.total));
    SetText(X2totalXPText, std::to_string(2 * toplananXp));
    // Kept for DoubleOdulVer, because toplananXp and victoryState are cleared just below for the
    // next round.
    toplananCoinDouble = table.total;
    toplananXpDouble = toplananXp;
    toplananXp = 0;
    victoryState = match::kNoResult;
}

// The experience is summed before the flush and before the saved part is zeroed. Zeroing it keeps
// the same experience from being counted again in the next round.
void NGUI_Control::ResetLevelBar() {
    toplananXp = RoundExperience();
    BookExperience(toplananXp, xpGidenGo);
    // The match's counts (statistics and the coins of its kills) reach the save with the table.
    if (MatchSession::Static)
        MatchSession::Static->FlushToSave();
    else
        SaveManager::SetInt(match::keys::kToplananEXP, 0);
}

// Works out the new level, saves it, sets the bar to its starting point and leaves the filling to
// LevelBar. The gain must hold at least one stretch, as the first one is read without a check.
void NGUI_Control::BookExperience(int gained, Ref<ui::Widget> marker) {
    match::Experience before{SaveManager::GetInt(match::keys::kPlayerLVL, 1),
                             SaveManager::GetFloat(match::keys::kPlayerXP, 0)};
    match::ExperienceGain gain = match::GainExperience(before, static_cast<float>(gained), levelCurve);
    // Booked at once: a bar cut short by the next round loses nothing.
    SaveManager::SetInt(match::keys::kPlayerLVL, gain.after.level);
    SaveManager::SetFloat(match::keys::kPlayerXP, gain.after.xp);
    const match::BarStretch& first = gain.bar.front();
    playerLevel = first.level;
    maxlvlEXP = first.need;
    SetText(playerLevelText, fmt::format("LEVEL {}", playerLevel));
    if (levelSlider) levelSlider->value = first.from / first.need;
    SetText(expLevel, LevelBarText(first.from, first.need));
    // The move comes last because `first` refers into the same vector. With nothing gained an
    // empty marker is passed, which Fly and SetShown skip, so no star flies.
    StartRoutine(LevelBar(std::move(gain.bar), gained > 0 ? std::move(marker) : Ref<ui::Widget>()));
}

// Both parameters are taken by value, since the routine goes on after BookExperience has returned.
Routine NGUI_Control::LevelBar(std::vector<match::BarStretch> stretches, Ref<ui::Widget> marker) {
    co_await Seconds{1};
    Fly(marker, match_ui::kXpFrom, match_ui::kXpTo, 0.45f);
    for (const match::BarStretch& s : stretches) {
        playerLevel = s.level;
        maxlvlEXP = s.need;
        SetText(playerLevelText, fmt::format("LEVEL {}", s.level));
        float shown = s.from;
        for (float timer = 0; shown < s.to;) {
            timer += 0.05f;
            // Each pass covers a growing share of what is left: from 0 to 100 the bar stands at 5,
            // then 14.5, then about 27.3. The next line snaps it to the end once under 0.5 remains
            // or the timer reaches 1, so a stretch takes about a second at most.
            shown += (s.to - shown) * std::clamp(timer, 0.0f, 1.0f);
            if (timer >= 1 || s.to - shown < 0.5f) shown = s.to;
            if (levelSlider) levelSlider->value = shown / s.need;
            SetText(expLevel, LevelBarText(shown, s.need));
            SetShown(expEffect, !hud::Shown(expEffect));
            co_await Seconds{0.05f};
        }
        if (s.levelUp) {
            // The new level is shown at once: a stretch of level 4 that ends in a level-up writes
            // "LEVEL 5" before the next stretch begins.
            SetText(playerLevelText, fmt::format("LEVEL {}", s.level + 1));
            LvlUP();
            co_await Seconds{0.4f};
        }
    }
    SetShown(marker, false);
    SetShown(expEffect, false);
}

void NGUI_Control::LvlUP() {
    SetText(lvlUpLabel, "LEVEL UP !");
    SetShown(lvlUpLabel, true);
    if (lvlUpLabel) {
        // The sequence lasts about 2 seconds and ends with the label faded out. A second level-up
        // can come sooner, so the old run is stopped and alpha and scale are set back, or the
        // label could stay invisible.
        ui::Tweens::Kill(*lvlUpLabel);
        lvlUpLabel->alpha = 1;
        lvlUpLabel->transform().SetLocalScale(Vec3(1.5f, 1.5f, 1));
        ui::Sequence()
            .Append(ui::ScaleTo(lvlUpLabel, 1.0f, 0.35f, ui::Ease::OutBack))
            .AppendInterval(1.2f)
            .Append(ui::Fade(lvlUpLabel, 0, 0.5f))
            .Play();
    }
    hud::PlayOver(levelSlider, &ParticleManager::levelUpParticle, &ParticleManager::PlayLevelUpParticles);
    if (SoundController::Static) SoundController::Static->PlayLvlUp();
}

void NGUI_Control::ShowWallet(int coins) {
    toplamCoin = coins;
    SetText(toplamCoinText, std::to_string(coins));
}

// Needs the payment to be in the save already, because the target is read as the routine starts.
// Fifteen blinks of 0.1 seconds make about 1.5 seconds, well beyond the coin's half-second flight.
Routine NGUI_Control::CountWalletUp(int walletBefore) {
    int walletAfter = SaveManager::GetInt(match::keys::kTotalCoin, 0);
    Fly(coinGidenGo, match_ui::kCoinFrom, match_ui::kCoinTo, 0.5f);
    constexpr int kBlinks = 15;
    for (int i = 1; i <= kBlinks; ++i) {
        SetShown(odulEffectSprite, true);
        if (SoundController::Static) SoundController::Static->PlayOdul();
        ShowWallet(match::CountUp(walletBefore, walletAfter, i, kBlinks));
        co_await Seconds{0.05f};
        SetShown(odulEffectSprite, false);
        co_await Seconds{0.05f};
    }
    SetShown(coinGidenGo, false);
}

Routine NGUI_Control::OdulVerEfect(int kazanilanOdul, int walletBefore) {
    co_await Seconds{0.5f};
    if (kazanilanOdul > 0) {
        hud::PlayOver(walletIcon, &ParticleManager::cash, &ParticleManager::Cash);
        co_await CountWalletUp(walletBefore);
    }
    // The save is read again, so coins that arrived during the count are shown too, and a round
    // that paid nothing still gets a correct wallet.
    ShowWallet(SaveManager::GetInt(match::keys::kTotalCoin, 0));
    co_await Seconds{15};
    // From here RewardTabloHazirla can build and pay a table again.
    coinVerdi = false;
    toplananXp = 0;
}

// A time of 7 shows 7 down to 1 and leaves spawnTimeSkip at 0. While skip is set,
// NativeEkraninaGec knows that this countdown is still running.
Routine NGUI_Control::ZorunluSpawnSkip(int time) {
    skip = true;
    spawnTimeSkip = time;
    for (int i = 0; i < time; ++i) {
        for (auto* l : {&respawnTimeText_first, &respawnTimeTextDeathInGame, &respawnTimeText_Result})
            SetText(*l, match::AutoNextText(spawnTimeSkip));
        SetText(respawnTimeText, "");
        co_await Seconds{1};
        --spawnTimeSkip;
    }
    // The flag is cleared before NativeEkraninaGec is called; otherwise that method would stop the
    // very routine that is calling it.
    skip = false;
    if (spawnTimeSkip <= 0) {
        for (auto* l : {&respawnTimeText_first, &respawnTimeTextDeathInGame, &respawnTimeText_Result}) SetText(*l, "");
        _zorunluSpawnSkip = {};
        NativeEkraninaGec();
    }
}

void NGUI_Control::NativeEkraninaGec() {
    // If the screen is opened before the countdown has run out, the countdown is stopped, or it
    // would open the screen a second time.
    if (skip) {
        StopRoutine(_zorunluSpawnSkip);
        skip = false;
    }
    SetShown(PanelTDMresualt, false);
    SetShown(PanelTDM, true);
    SetShown(nativeEkrani, true);
    Click();
    NativeShow();
    // Two of these routines side by side would both end in a spawn, so a running one is replaced.
    if (nativeCoroutineActive) StopRoutine(nativeSliderRoutine_);
    nativeSliderRoutine_ = StartRoutine(NativeSliderRun());
    ChooseWeaponToRent();
    GecisVideoHazirla();
}

void NGUI_Control::NativeShow() {
    if (GameAds::Static && GameAds::Static->IsBannerSupported()) GameAds::Static->ShowBanner(false, "post_match");
}

void NGUI_Control::GecisVideoHazirla() {
    // The rental offer keeps what ChooseWeaponToRent decided: no video, no weapon left to offer or a
    // single-player level leave it hidden.
    Ref<ADSManager> ads = ADSManager::Instance();
    bool interstitial = ads && ads->IsInterstitialLoaded();
    SetShown(adsComingLabel, !tutorActive && interstitial && totalMatch >= 1);
}

// Fills the bar in about 2.5 seconds, asks for the interstitial outside the tutorial, then offers
// the spawn button for 10 seconds before it spawns the player itself.
Routine NGUI_Control::NativeSliderRun() {
    nativeCoroutineActive = true;
    SetShown(native_SpawnButton, false);
    SetShown(nativeSliderGO, true);
    float sliderTimer = 0;
    ListWeapons();
    co_await Seconds{0.05f};
    ListWeapons();
    while (sliderTimer < 1) {
        sliderTimer += 0.02f;
        if (nativeSlider) nativeSlider->value = sliderTimer;
        co_await Seconds{0.05f};
    }
    if (!tutorActive && GameAds::Static) GameAds::Static->GecisReklamiGoster();
    co_await Seconds{0.3f};
    if (rc) rc->BotPlay();
    MVP(0);
    SetShown(nativeSliderGO, false);
    SetShown(native_SpawnButton, true);
    // Arms SonucAnnouncer for the end of the coming round.
    sonucAnnouncerAktif = true;
    for (int left = 10; left > 0; --left) {
        SetText(respawnTimeText_Native, match::AutoNextText(left));
        co_await Seconds{1};
    }
    // The flag and handle are cleared before the spawn, so that nothing called from it takes this
    // routine for one still running.
    nativeCoroutineActive = false;
    nativeSliderRoutine_ = {};
    SpawnPlayerNGUI_REPLAY();
}

// Only asks for the video; the payment is made in DoubleOdulVer.
void NGUI_Control::GetDoubleVideo() {
    Click();
    if (GameAds::Static) GameAds::Static->VideoGetDouble();
}

void NGUI_Control::DoubleOdulVer() {
    StartRoutine(DoubleOdul(toplananCoinDouble, toplananXpDouble));
}

// Pays the table's amounts a second time: after a table of 120 coins and 80 experience it adds
// another 120 and 80, which makes the 240 and 160 on the X2 labels. The amounts arrive as copies
// because the fields are zeroed before the first wait, so a repeated call finds nothing left to
// pay.
Routine NGUI_Control::DoubleOdul(int kazanilanOdul, int kazanilanXP) {
    SetShown(doubleButton, false);
    toplananCoinDouble = 0;
    toplananXpDouble = 0;
    int walletBefore = SaveManager::GetInt(match::keys::kTotalCoin, 0);
    PayCash(kazanilanOdul);
    hud::PlayOver(walletIcon, &ParticleManager::cash, &ParticleManager::Cash);
    co_await Seconds{0.5f};
    if (kazanilanOdul >= 1) {
        // BookExperience is called directly, not through ResetLevelBar, because the round's own
        // tally was already booked with the table.
        BookExperience(kazanilanXP, xpGidenGo);
        co_await CountWalletUp(walletBefore);
    }
    ShowWallet(SaveManager::GetInt(match::keys::kTotalCoin, 0));
}

}  // namespace fv

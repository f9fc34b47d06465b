// The menu's offers beside the road into a room: the free weapon upgrade before a quick team search,
// the rate prompt and the rating panel, the gold-to-cash exchange, the free-reward and shortage
// panels, the credits with their outside links and the videos panel.
#include "engine/base/log.h"
#include "engine/os/platform.h"
#include "engine/os/settings.h"
#include "game/core/games_service.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/wallet.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/offer_rules.h"
#include "game/lobby/save_keys.h"
#include "game/player/weapon_table.h"

namespace fv {

namespace {

// Runs the menu's side offers, most of them as pairs of methods that swap panels and play a click.
// The free upgrade is the longest path: CheckForFreeUpgrade fills the popup and decides on the
// offer, GetUpgradeFree hangs a reward on the ad hook and starts the video, and both ways out of
// the offer end in QuickSearchAfterOffer, which starts the room search. The rating methods share
// one saved flag, which RateCheck reads to decide what to show. The exchange checks the saved gold
// before it moves any currency.
constexpr const char* kAnaSilah = "AnaSilah";
constexpr const char* kAnaSilahSonsuz = "AnaSilahSonsuz";
constexpr const char* kSilahSeviye = "SilahSeviye";
constexpr const char* kRatePopUp = "RatePopUp";
constexpr float kRateCheckDelay = 1;

void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

int FinishedMatches() {
    return SaveManager::GetInt("Win_Stat") + SaveManager::GetInt("Lose_Stat") + SaveManager::GetInt("Draw_Stat");
}

void Open(const char* link) {
    std::string address = ConnectMenu::LinkAddress(link);
    if (!address.empty()) Platform::OpenLink(address);
}

// Without an ad controller this is false, the same as when no video is ready.
bool VideoReady() {
    return GameAds::Static && GameAds::Static->gostermeyeHazir;
}

}  // namespace

// The short name is a key under "links." in the settings, so "store" reads "links.store". Open
// ignores an empty address.
std::string ConnectMenu::LinkAddress(const char* name) {
    return Settings::Current().Text(std::string("links.") + name);
}

void ConnectMenu::BackToMain() {
    Show({girisEkrani});
}

// ---- The free upgrade ----

bool ConnectMenu::CheckForFreeUpgrade() {
    equipedGun = SaveManager::GetInt(kAnaSilah, 0);
    ownedGun = SaveManager::GetInt(kAnaSilahSonsuz, 0);
    // Saved main-weapon numbers leave out the pistols at the head of the weapon table. Adding
    // kPistols gives the table index, so a saved 2 means entry kPistols + 2; the level keys use
    // that same index.
    int gun = ownedGun + WeaponTable::kPistols;
    silahSeviye = SaveManager::GetInt(kSilahSeviye + std::to_string(gun), 0);
    // The popup is filled before the decision, so its labels are current whenever the offer is
    // made.
    PrepareFreeUpgradePopup(gun);
    log::Debug("1. AnaSilahSonsuz:{}", SaveManager::GetInt(kAnaSilahSonsuz, 0));
    log::Debug("2. AnaSilah:{}", SaveManager::GetInt(kAnaSilah, 0));
    log::Debug("2. AnaSilah seviye:{}", silahSeviye);
    log::Debug("equipedGun: {}", equipedGun);
    return lobby::OfferFreeUpgrade({equipedGun, ownedGun, silahSeviye, VideoReady(), freeUpgradeOfferActive});
}

void ConnectMenu::PrepareFreeUpgradePopup(int gunIndex) {
    silahSeviye = SaveManager::GetInt(kSilahSeviye + std::to_string(gunIndex), 0);
    // A saved weapon number that the table does not have ends the preparation, quietly.
    const WeaponTable& table = Weapons();
    if (gunIndex < 0 || gunIndex >= static_cast<int>(table.weapons.size())) return;
    lobby::UpgradePreview p = lobby::PreviewUpgrade(table.weapons[static_cast<size_t>(gunIndex)], silahSeviye);
    ShowText(currentSideGunLevel, p.level);
    ShowText(upgradedSideGunLevel, p.nextLevel);
    ShowText(complatedSideGunLevel, p.nextLevel);
    ShowText(currentSideGunDamage, p.damage);
    // Without a next damage value the two labels keep the text they had.
    if (p.nextDamage) {
        ShowText(upgradedSideGunDamage, *p.nextDamage);
        ShowText(complatedSideGunDamage, *p.nextDamage);
    }
    // The icons are numbered without the pistols, so the offset is taken off again. At most one
    // icon stays on, and a pistol's index matches none because the difference is negative.
    for (size_t i = 0; i < currentSideGunIcons.size(); ++i)
        if (currentSideGunIcons[i])
            currentSideGunIcons[i]->SetActive(static_cast<int>(i) == gunIndex - WeaponTable::kPistols);
}

void ConnectMenu::GetUpgradeFree() {
    Click();
    // The weapon screen pays the upgrade while it lives, else the menu pays it the same way; either
    // way the offer shows its completed panel, and the weapon screen gets its hook back.
    auto weaponScreen = GameAds::targets.freeUpgrade;
    // Records whether the menu's own payment is in the hook, as opposed to a wrapper around the
    // weapon screen's.
    ownsFreeUpgradeHook_ = !weaponScreen;
    // The reward comes later, when the menu may be gone, so the hook checks this reference before
    // it touches any panel.
    Ref<ConnectMenu> self(this);
    GameAds::targets.freeUpgrade = [self, weaponScreen] {
        if (!self) return;
        if (weaponScreen) {
            weaponScreen();
        } else {
            std::string key = kSilahSeviye + std::to_string(SaveManager::GetInt(kAnaSilah, 0) + WeaponTable::kPistols);
            // The level rises by one and stops at kMaxWeaponLevel, so a weapon already at the top
            // keeps its level.
            SaveManager::SetInt(key, std::min(SaveManager::GetInt(key, 0) + 1, lobby::kMaxWeaponLevel));
            if (SoundController::Static) SoundController::Static->swithAudioSources(SoundController::Static->upgrade);
        }
        Hide({self->freeUpgradeOffer});
        Show({self->freeUpgradeComplated});
        // This has to stay the last statement: assigning the hook replaces the very lambda that is
        // running, and its captures may go with it.
        if (weaponScreen) GameAds::targets.freeUpgrade = weaponScreen;
    };
    // The hook is set before the video starts, so the reward finds it in place however soon it
    // comes.
    if (GameAds::Static) GameAds::Static->PlayForFreeUpgrade();
    freeUpgradeOfferActive = false;  // taken, whatever the video does
}

void ConnectMenu::QuickSearchAfterOffer(bool writeAlways) {
    namespace k = lobby::keys;
    // The fallback is what a missing key counts as. With writeAlways off, a missing quick-play key
    // counts as 1 and is not written; with it on, every key passed here is stored.
    auto write = [writeAlways](const char* key, int value, int fallback) {
        if (writeAlways || SaveManager::GetInt(key, fallback) != value) SaveManager::SetInt(key, value);
    };
    write(k::kSingleMode, 0, 0);
    write(k::kNationMatch, 0, 0);
    write(k::kQuickPlayMode, 1, 1);
    write(k::kGhostMode, 0, 0);
    write(k::kPrivateRoom, 0, 0);
    // A public round after an offer is ranked as the team search's own start would make it.
    SaveManager::SetInt(k::kRanked, randomMapInt != 0 ? 1 : 0);
    selectedGameMode = 0;
    // The search's card covers the game-select screen; its buttons stay for a cancel to come back to.
    StartRoutine(RefreshRoomsAndPlay(), "RefreshRoomsAndPlay");
}

// Declining the upgrade does not cancel the battle: the search starts all the same, and writes
// just the mode keys that differ.
void ConnectMenu::CancelFreeUpgrade() {
    Hide({freeUpgradeOffer});
    Click();
    QuickSearchAfterOffer(false);
}

void ConnectMenu::Battle_AfterFreeUpgrade() {
    Hide({freeUpgradeComplated});
    Click();
    QuickSearchAfterOffer(true);
}

// ---- Rating ----

void ConnectMenu::RatePopUpGoster() {
    StartRoutine(RateCheck(), "RatePopUpGoster");
}

// The button is hidden during the wait and comes back only if the prompt asks for it. The flag and
// the match count are read after the wait, so a change made in that second still counts.
Routine ConnectMenu::RateCheck() {
    Hide({rateButonu});
    co_await Seconds(kRateCheckDelay);
    ratePopUp = SaveManager::GetInt(kRatePopUp, 0) == 1;
    totalMatch = FinishedMatches();
    lobby::RatePrompt prompt = lobby::RatePromptFor(ratePopUp, totalMatch);
    if (prompt.popup) {
        Click();
        Show({rateEkraniPopUp});
    }
    if (prompt.button) Show({rateButonu});
}

// Sets the saved flag that RateCheck reads at its next run.
void ConnectMenu::GoToRate() {
    Click();
    Hide({rateEkraniPopUp});
    Open("store");
    SaveManager::SetInt(kRatePopUp, 1);
}

// Leaves the saved flag alone, so closing the popup does not count as an answer.
void ConnectMenu::CancelRate() {
    Click();
    Hide({rateEkraniPopUp});
}

// The flag is saved as soon as the panel opens, whether or not a rating follows.
void ConnectMenu::RateUs() {
    SaveManager::SetInt(kRatePopUp, 1);
    Show({rateEkrani, hangarPerde});
    Hide({girisEkrani});
    Click();
}

// This rating leads to the thanks panel alone; GiveRate4_5 opens the store page as well.
void ConnectMenu::GiveRate() {
    Show({tesekkurEkrani});
    Hide({rateEkrani});
    Click();
}

void ConnectMenu::GiveRate4_5() {
    Show({tesekkurEkrani});
    Hide({rateEkrani});
    Click();
    SaveManager::SetInt(kRatePopUp, 1);
    Open("store");
}

// Also hides the rate button, which would otherwise stay on the entry panel until the next
// RateCheck.
void ConnectMenu::RateBitir() {
    SaveManager::SetInt(kRatePopUp, 1);
    Hide({tesekkurEkrani, hangarPerde, rateButonu});
    Click();
    BackToMain();
}

// ---- The exchange ----

void ConnectMenu::Coin_IAP_AC() {
    // The exchange has its own scene objects, so the main ones and the mascot make way for them;
    // Coin_IAP_Back swaps them back.
    Hide({main_Scenes, maskot, girisEkrani});
    Show({IAP_Scenes});
    Click();
    Show({coin_IAP_Ekrani, hangarPerde});
}

void ConnectMenu::Coin_IAP_Back() {
    Show({main_Scenes, maskot});
    Hide({IAP_Scenes});
    Click();
    Hide({coin_IAP_Ekrani, hangarPerde});
    BackToMain();
}

// A balance equal to the price is enough: 10 gold buys a pack that costs 10. With less gold, or
// without a CoinController, neither currency changes and just the click is heard.
void ConnectMenu::BuyPack(int gold, int cash) {
    Click();
    // The stored balance decides, not the wallet's mirror of it.
    if (SaveManager::GetInt("TotalGold", 0) < gold || !CoinController::Static) return;
    CoinController::Static->AddCoin(cash);
    CoinController::Static->DecreaseGold(gold);
}

// This button and the three after it pick their packs by position, entries 0 to 3, so reordering
// kExchangePacks changes what each one sells.
void ConnectMenu::Buy_50_Money() {
    BuyPack(lobby::kExchangePacks[0].gold, lobby::kExchangePacks[0].cash);
}
void ConnectMenu::Buy_100_Money() {
    BuyPack(lobby::kExchangePacks[1].gold, lobby::kExchangePacks[1].cash);
}
void ConnectMenu::Buy_250_Money() {
    BuyPack(lobby::kExchangePacks[2].gold, lobby::kExchangePacks[2].cash);
}
void ConnectMenu::Buy_1000_Money() {
    BuyPack(lobby::kExchangePacks[3].gold, lobby::kExchangePacks[3].cash);
}

// ---- Free rewards and shortages ----

void ConnectMenu::FreeMoneyAC() {
    Hide({maskot});
    Click();
    Hide({girisEkrani, yetersizParaEkrani});
    Show({freeMoneyPanel, hangarPerde});
}

void ConnectMenu::FreeGoldWindowOpen() {
    Click();
    // It opens from the exchange as well, which needs gold.
    Hide({girisEkrani, yetersizParaEkrani, yetersizGoldEkrani, coin_IAP_Ekrani, IAP_Scenes});
    Show({freeGoldPanel, hangarPerde});
    Hide({silahSecimSahnesi, silahSecimEkrani});
}

// Closes both the free-money and the free-gold panel, so one back button handler serves either.
// The weapon selection objects are hidden too, as they are when the gold panel opens.
void ConnectMenu::FreeMoneyBack() {
    Show({maskot});
    Click();
    Hide({freeMoneyPanel, freeGoldPanel});
    BackToMain();
    Show({gold_money_buttons});
    Hide({hangarPerde, silahSecimSahnesi, silahSecimEkrani});
}

void ConnectMenu::YetersizGoldBack() {
    Show({maskot});
    Click();
    Hide({yetersizGoldEkrani});
    BackToMain();
    Show({gold_money_buttons});
    Hide({hangarPerde});
}

// ---- Credits, links, videos and the leaderboard ----

void ConnectMenu::OurTeam() {
    Click();
    Hide({girisEkrani});
    Show({ourTeamEkrani, hangarPerde});
}

void ConnectMenu::OurTeam_Back() {
    Click();
    BackToMain();
    Hide({ourTeamEkrani, hangarPerde});
}

void ConnectMenu::KaldoFB() {
    Click();
    Open("maker_page");
}

void ConnectMenu::KaldoInsta() {
    Click();
    Open("photo_page");
}

void ConnectMenu::SuvekFB() {
    Open("second_maker_page");
    Click();
}

void ConnectMenu::OurPage() {
    Click();
    Open("social_page");
}

// The currency buttons are hidden along with the entry panel, so YoutubeVideoKapa has to show them
// again itself; BackToMain does not.
void ConnectMenu::YoutubeVideoAc() {
    Hide({maskot});
    Show({videolarEkrani});
    Click();
    Hide({girisEkrani, gold_money_buttons});
    Show({hangarPerde});
}

void ConnectMenu::YoutubeVideoKapa() {
    Show({maskot});
    Click();
    Hide({videolarEkrani});
    BackToMain();
    Show({gold_money_buttons});
    Hide({hangarPerde});
}

void ConnectMenu::Video0() {
    Open("video_page");
    Click();
}

void ConnectMenu::ShowLeaderboard() {
    // A platform's games service shows its own board; ours is the social network's.
    if (GPS_AKI::Static) GPS_AKI::Static->ShowLeaderboard();
    // The menu's own panel opens in either case, also after the platform's board was asked for.
    ScoreboardAc();
}

void ConnectMenu::ScoreboardAc() {
    Hide({maskot});
    Show({hangarPerde});
    Click();
    Show({scoreboardEkrani});
    Hide({girisEkrani});
}

void ConnectMenu::ScoreboardKapa() {
    Show({maskot});
    Hide({hangarPerde});
    Click();
    Hide({scoreboardEkrani});
    Show({girisEkrani});
}

}  // namespace fv

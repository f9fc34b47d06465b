/*
 * Drives the social menu: login and logout, the one-time login gold, the friend goal with its
 * payout, and sharing. SocialClient decides whether the player is logged in, while FacebookManager
 * holds the name, picture and score as they arrive. Awake starts routines that poll for those
 * values, and DealWithFBMenus then copies whatever is there to the widgets, so it may be called at
 * any stage. Goal and reward flags live in SaveManager. The saved goal and friend count decide
 * between the invite and the collect button, and Get150Coins checks them again before paying.
 */
#include "game/economy/social/social_menu.h"

#include "engine/base/log.h"
#include "engine/os/platform.h"
#include "engine/os/settings.h"
#include "engine/ui/builder.h"
#include "engine/ui/localization.h"
#include "game/core/save_manager.h"
#include "game/core/screens/dialog_system.h"
#include "game/core/sound_controller.h"
#include "game/economy/social/facebook_manager.h"
#include "game/economy/social/fb_manager.h"
#include "game/economy/wallet.h"
#include "services/social/social_client.h"

namespace fv {

using namespace ui::build;
using social::SocialClient;

namespace {

// Saved as 1 once the login gold has been paid, which stops a second payment and the offer.
constexpr const char* kFacebookReward = "FacebookReward";
// The login offer appears only while this saved value is 1.
constexpr const char* kRatePopUp = "RatePopUp";
// Matches the 3 that a new goal adds to the friends counted, so each friend gained lights one
// icon.
constexpr int kGoalIcons = 3;

bool ClientLoggedIn() {
    return SocialClient::Current().IsLoggedIn();
}

void Show(const Ref<Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Unlike the account panel's function of the same name, this one leaves the sprite's visibility
// alone.
void ShowPicture(const Ref<ui::Sprite>& sprite, const std::shared_ptr<const ui::Image>& image) {
    if (!sprite) return;
    sprite->kind = ui::Sprite::Kind::Picture;
    sprite->image = image;
}

/// A dark tile with a pale head and shoulders: the picture of nobody.
std::shared_ptr<const ui::Image> Placeholder() {
    auto image = std::make_shared<ui::Image>();
    constexpr int kSize = 64;
    image->width = image->height = kSize;
    // Four bytes a pixel in the order red, green, blue, alpha: 64 * 64 * 4 = 16384.
    image->rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The middle lies between columns 31 and 32, hence 31.5. The head is a circle about
            // row 24 with a radius near 11. The body's circle is centred on row 64, just below the
            // last row, so only its upper half shows, as shoulders. Near the middle column the
            // head ends at row 34 and the body starts at row 40, which leaves a dark gap for the
            // neck.
            float dx = x - 31.5f, head = y - 24.0f, body = y - 64.0f;
            bool on = dx * dx + head * head < 120 || dx * dx + body * body < 600;
            uint8_t* p = &image->rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = on ? 0x9A : 0x2B;
            p[1] = on ? 0xA6 : 0x36;
            p[2] = on ? 0xB5 : 0x44;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

void FBscript::Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

// The placeholder must exist before DealWithFBMenus, which shows it to a logged-out player.
void FBscript::Awake() {
    if (!nullPhoto) nullPhoto = Placeholder();
    std::string store = Settings::Current().Text("links.store");
    // An unset store link is replaced by a built-in one, so the shared text does not end without a
    // link.
    body = "JOIN THE BATTLE! \n " + (store.empty() ? std::string("https://frontveil.example/store") : store);
    FacebookManager::Instance()->InitFB();
    DealWithFBMenus(ClientLoggedIn());
    StartRoutine(WaitForPicture(), "WaitForPicture");
    StartRoutine(WaitForName(), "WaitForName");
    StartRoutine(WaitForScore(), "WaitForScore");
    StartRoutine(RefreshLoop(), "Refresh");
    StartRoutine(OfferCheck(), "OfferCheck");
}

// ---- login ----

void FBscript::LogInOut() {
    if (ClientLoggedIn())
        LogoutFB();
    else
        FBlogin();
}

void FBscript::LogOut() {
    Click();
    if (ClientLoggedIn()) LogoutFB();
}

// The client must sign out before the menus are redrawn, as they follow its state. LoggedOut
// clears the manager's values, which also lets the waiting routines start over for the next
// player.
void FBscript::LogoutFB() {
    SocialClient::Current().LogOut();
    FacebookManager::Instance()->LoggedOut();
    DealWithFBMenus(ClientLoggedIn());
}

void FBscript::FBlogin() {
    Login(false);
}

// The offer closes at once, whatever comes of the login; the gold depends on the reply in
// AuthCallBack.
void FBscript::FacebookLoginWithReward() {
    Login(true);
    Click();
    Show(facebookOffer, false);
}

void FBscript::LaterOffer() {
    Show(facebookOffer, false);
    Click();
}

// The reply may come after the menu is destroyed, so self is tested first. withReward travels with
// the request, so an ordinary login never pays the gold.
void FBscript::Login(bool withReward) {
    Ref<FBscript> self(this);
    SocialClient::Current().LogInWithReadPermissions({"public_profile", "user_friends"},
                                                     [self, withReward](const social::LoginResult& r) {
                                                         if (self) self->AuthCallBack(r.cancelled, r.error, withReward);
                                                     });
}

// An error leaves the menus as they are. Otherwise the client's state decides the outcome, and the
// cancelled flag only affects the log.
void FBscript::AuthCallBack(bool cancelled, const std::string& error, bool withReward) {
    if (!error.empty()) {
        log::Info("[FBscript] {}", error);
        if (withReward) log::Info("Error !");
        return;
    }
    if (ClientLoggedIn()) {
        Ref<FacebookManager> manager = FacebookManager::Instance();
        manager->IsLoggedIn = true;
        manager->GetProfile();
        log::Info("FB is logged in");
        if (withReward) RewardLogin();
    } else {
        log::Info("FB is not logged in");
        if (withReward && cancelled) log::Info(" Cancelled");
    }
    DealWithFBMenus(ClientLoggedIn());
}

void FBscript::RewardLogin() {
    log::Info("Success on login");
    // Without a coin controller nothing is paid and the flag stays unset, so a later login through
    // the offer can still earn the gold.
    if (SaveManager::GetInt(kFacebookReward, 0) == 1 || !CoinController::Static) return;
    CoinController::Static->AddFacebookLoginGold(kLoginGold);
    SaveManager::SetInt(kFacebookReward, 1);
    facebookReward = true;
}

// ---- the menus ----

void FBscript::DealWithFBMenus(bool isLoggedIn) {
    // Logged out, the texts are emptied and the placeholder shown. Logged in, each value is copied
    // only if it has arrived; the routines below call again when the next one does.
    Ref<FacebookManager> manager = FacebookManager::Instance();
    if (!isLoggedIn) {
        Show(referLogOn, true);
        Show(menuLogOn, true);
        Show(settingLogOut, false);
        ShowPicture(DialogProfilePic, nullPhoto);
        ShowPicture(multiProfilePic, nullPhoto);
        if (DialogUsername) DialogUsername->SetText("");
        if (userID) userID->SetText("");
        if (scoreText) scoreText->SetText("");
        return;
    }
    // Each call while logged in sends a friends request, so this function should not be run every
    // frame.
    manager->GetFriendsPlayingTheGame();
    Show(menuLogOn, false);
    Show(settingLogOut, true);
    Show(referLogOn, false);
    const auto& profileName = manager->ProfileName;
    if (profileName) {
        if (DialogUsername) DialogUsername->SetText(*profileName);
        if (userID) userID->SetText("ID:" + manager->userFacebookID);
        Profile* active = SM::activeProfile();
        // The player's profile in the game takes over the network name, but not an empty one, and
        // it is written only when the two differ.
        if (active && active->Username() != *profileName && !profileName->empty()) active->SetUsername(*profileName);
    }
    if (manager->ProfilePic) {
        ShowPicture(DialogProfilePic, manager->ProfilePic);
        ShowPicture(multiProfilePic, manager->ProfilePic);
    }
    const auto& score = manager->scoreText;
    if (score && scoreText) scoreText->SetText(*score);
}

// Each waits for its value, puts it on screen, and waits again once a logout has cleared it.
Routine FBscript::WaitForName() {
    for (;;) {
        co_await Until{[] { return FacebookManager::Instance()->ProfileName.has_value(); }};
        DealWithFBMenus(ClientLoggedIn());
        FacebookManager::Instance()->GetFriendsPlayingTheGame();
        // Without this second wait the loop would go round as long as the name is there, asking
        // for the friends on each pass.
        co_await Until{[] { return !FacebookManager::Instance()->ProfileName.has_value(); }};
    }
}

Routine FBscript::WaitForPicture() {
    for (;;) {
        co_await Until{[] { return FacebookManager::Instance()->ProfilePic != nullptr; }};
        DealWithFBMenus(ClientLoggedIn());
        co_await Until{[] { return FacebookManager::Instance()->ProfilePic == nullptr; }};
    }
}

Routine FBscript::WaitForScore() {
    for (;;) {
        co_await Until{[] { return FacebookManager::Instance()->scoreText.has_value(); }};
        DealWithFBMenus(ClientLoggedIn());
        co_await Until{[] { return !FacebookManager::Instance()->scoreText.has_value(); }};
    }
}

// Friend names have no waiting routine of their own, so they are copied here five times a second.
// The logged-out branch also catches a logout made in the account panel, which does not tell this
// menu.
Routine FBscript::RefreshLoop() {
    for (;;) {
        if (ClientLoggedIn()) {
            if (friendNames) friendNames->SetText(FacebookManager::Instance()->friendNames);
        } else {
            Show(menuLogOn, true);
            Show(settingLogOut, false);
            ShowPicture(DialogProfilePic, nullPhoto);
            ShowPicture(multiProfilePic, nullPhoto);
            if (friendNames) friendNames->SetText("");
        }
        co_await Seconds(0.2f);
    }
}

Routine FBscript::OfferCheck() {
    // A player who is signed in by the end of this second is left without the offer.
    co_await Seconds(1);
    if (ClientLoggedIn()) co_return;
    facebookReward = SaveManager::GetInt(kFacebookReward, 0) == 1;
    // The offer needs both an unpaid reward and a saved kRatePopUp of 1; in any other case it is
    // hidden.
    if (facebookReward || SaveManager::GetInt(kRatePopUp, 0) != 1) {
        Show(facebookOffer, false);
    } else {
        Show(facebookOffer, true);
        Click();
    }
}

void FBscript::OpenSocial() {
    Click();
    Show(socialShade, true);
    Show(girisEkrani, true);
}

void FBscript::OpenAccount() {
    Ref<FB_Manager> account = FB_Manager::Instance();
    // Given before Open, which may show it straight away. The panel outlives this menu, so a
    // picture it already has is kept.
    if (!account->nullPhoto) account->nullPhoto = nullPhoto;
    account->Open();
}

// Goes through Static and not Instance(), which would build a new panel just to hide it.
void FBscript::OnDestroy() {
    // The account panel outlives the menu; it does not stay open over the next scene.
    if (FB_Manager::Static && FB_Manager::Static->panel) FB_Manager::Static->panel->SetActive(false);
}

void FBscript::CloseSocial() {
    Click();
    Show(socialShade, false);
    Show(girisEkrani, false);
}

// ---- the friend goal ----

void FBscript::ReferEkraniAc() {
    Click();
    Show(referPrizeEkrani, true);
    Show(girisEkrani, false);
    Show(perde, true);
    Show(maskot, false);
    if (ClientLoggedIn()) FacebookManager::Instance()->GetFriendsPlayingTheGame();
    // Drawn from the count at hand, without waiting for the request just sent.
    GoalIcons(arkadasSayisi, SaveManager::GetInt(FacebookManager::kHedefFriendCount, 0));
    ShowGoalButtons();
}

void FBscript::ReferEkraniKapa() {
    Click();
    Show(socialShade, true);
    Show(girisEkrani, true);
    Show(referPrizeEkrani, false);
    Show(perde, false);
    Show(maskot, true);
}

void FBscript::CheckFriendReferSystem() {
    Click();
    // Ends a check that is still waiting, so repeated presses leave one routine running.
    StopRoutine("FriendCheck");
    StartRoutine(FriendCheck(), "FriendCheck");
}

Routine FBscript::FriendCheck() {
    // A logged-out player is sent to the login and the check ends; it has to be pressed again
    // afterwards.
    if (!ClientLoggedIn()) {
        FBlogin();
        co_return;
    }
    FacebookManager::Instance()->GetFriendsPlayingTheGame();
    // Gives the friends reply a second to arrive. The goal is read after that, since the reply may
    // be the one that sets it.
    co_await Seconds(1);
    hedefArkadasSayisi = SaveManager::GetInt(FacebookManager::kHedefFriendCount, 0);
    ShowGoalButtons();
    GoalIcons(arkadasSayisi, hedefArkadasSayisi);
}

// A goal of 0 means none is set and must not count as reached by 0 friends. friendsKnown keeps a
// count from before the last login or payout from paying. With a goal of 8, 8 friends pass and 7
// do not.
bool FBscript::GoalReached() const {
    int goal = SaveManager::GetInt(FacebookManager::kHedefFriendCount, 0);
    return ClientLoggedIn() && FacebookManager::Instance()->friendsKnown &&
           SaveManager::GetInt(FacebookManager::kFriendSystemRun, 0) == 1 && goal > 0 && arkadasSayisi >= goal;
}

void FBscript::ShowGoalButtons() {
    bool reached = GoalReached();
    Show(getGoldsButton, reached);
    Show(inviteButton, !reached);
}

void FBscript::GoalIcons(int friends, int goal) {
    if (referDetay) referDetay->SetText(std::to_string(friends) + "/" + std::to_string(goal));
    // The two icon lists may differ in length, so each is checked on its own and a missing icon is
    // skipped.
    auto set = [&](size_t i, bool completed) {
        if (i < arkadasCompletedIcons.size()) Show(arkadasCompletedIcons[i], completed);
        if (i < arkadasProgressIcons.size()) Show(arkadasProgressIcons[i], !completed);
    };
    if (goal > 0 && friends >= goal) {
        for (size_t i = 0; i < arkadasCompletedIcons.size(); ++i) set(i, true);
        return;
    }
    // All icons go back to unfinished first, so that a falling friend count puts lit ones out
    // again.
    for (size_t i = 0; i < arkadasProgressIcons.size(); ++i) set(i, false);
    // The goal started 3 above the count, so this is the number gained since. From 5 friends the
    // goal is 8; with 6 friends it gives 6 - 8 + 3 = 1 icon. Below the starting count it is
    // negative and the loop does not run. At most 2 come out here, since a reached goal has
    // returned above.
    int gained = goal > 0 ? friends - goal + kGoalIcons : 0;
    for (int i = 0; i < gained; ++i) set(static_cast<size_t>(i), true);
}

void FBscript::Get150Coins() {
    // Checked again at the press, because the button may have been shown for an earlier state. If
    // there is no coin controller the goal stays open and can be collected later.
    if (!GoalReached() || !CoinController::Static) {
        log::Info("[FBscript] the friend goal is not reached, or not known yet: nothing to collect");
        ShowGoalButtons();
        return;
    }
    Show(inviteButton, true);
    Show(getGoldsButton, false);
    for (size_t i = 0; i < arkadasCompletedIcons.size(); ++i) {
        Show(arkadasCompletedIcons[i], true);
        if (i < arkadasProgressIcons.size()) Show(arkadasProgressIcons[i], false);
    }
    ReferEkraniKapa();
    CoinController::Static->AddGold(kFriendGoalGold);
    // Closes the goal, so GoalReached fails and a second press pays nothing. It also lets the next
    // friends reply set a new goal.
    SaveManager::SetInt(FacebookManager::kFriendSystemRun, 0);
    Ref<FacebookManager> manager = FacebookManager::Instance();
    manager->friendsKnown = false;  // paid: the next goal waits for the next count
    manager->GetFriendsPlayingTheGame();
    hedefArkadasSayisi = SaveManager::GetInt(FacebookManager::kHedefFriendCount, 0);
    GoalIcons(arkadasSayisi, hedefArkadasSayisi);
}

// ---- sharing ----

void FBscript::ShareNative() {
    Click();
    // The player is notified only when the platform reports success; a failure goes to the log
    // alone.
    if (Platform::ShareText(subject, body))
        DialogSystem::Notify(ui::Localization::Text("social.shared"));
    else
        log::Info("[FBscript] the text could not be shared");
}

// From here on the handlers pass straight to FacebookManager. Instance() makes the manager if
// needed, so none of them tests for null, and none plays the click sound.
void FBscript::GetFriends() {
    FacebookManager::Instance()->GetFriendsPlayingTheGame();
}
void FBscript::Share() {
    FacebookManager::Instance()->Share();
}
void FBscript::ShareOG() {
    FacebookManager::Instance()->ShareViaGraph();
}
void FBscript::Request() {
    FacebookManager::Instance()->ShareWithUsers();
}
void FBscript::ScrenShotAl() {
    FacebookManager::Instance()->ScreenShot();
}
void FBscript::Achievement() {
    FacebookManager::Instance()->GiveAchievement();
}
void FBscript::Invite() {
    FacebookManager::Instance()->Invite();
}
void FBscript::RequestPublishAction() {
    FacebookManager::Instance()->RequestPublishAction();
}

}  // namespace fv

#pragma once
// The main menu's social corner: log in and out, the player's social profile (name, id, picture,
// score, friends who play), the offer to log in for 25 gold, the friend goal with its 150 gold, and
// the share buttons. It mirrors FacebookManager every 0.2 s and after each login or logout.
//
// Gold is paid only for what is known: the login reward once per player ("FacebookReward"), and the
// friend goal only while a goal stands, the friends have been counted since, and they meet it.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace fv {

class FBscript : public Component {
public:
    static inline int arkadasSayisi = 0;
    static constexpr int kFriendGoalGold = 150;
    static constexpr int kLoginGold = 25;

    Ref<ui::Label> userID, DialogUsername, friendNames, scoreText, referDetay;
    Ref<ui::Sprite> DialogProfilePic, multiProfilePic;
    std::shared_ptr<const ui::Image> nullPhoto;
    Ref<Object> menuLogOn, settingLogOut, referLogOn, referPrizeEkrani, girisEkrani, perde, maskot;
    Ref<Object> socialShade;  // dims the menu behind the social panel
    Ref<Object> inviteButton, getGoldsButton, facebookOffer;
    std::vector<Ref<Object>> arkadasCompletedIcons, arkadasProgressIcons;
    bool facebookReward = false;
    int hedefArkadasSayisi = 0;
    std::string subject = "FRONTVEIL";
    std::string body;

    /// Builds the menu's social buttons under `corner` and the social screens under `screen`, wired
    /// to a new FBscript.
    static Ref<FBscript> Build(Transform& corner, Transform& screen);

    void Awake() override;
    void OnDestroy() override;

    void LogInOut();
    void LogOut();
    void LogoutFB();
    void FBlogin();
    void FacebookLoginWithReward();
    void LaterOffer();
    void ReferEkraniAc();
    void ReferEkraniKapa();
    void CheckFriendReferSystem();
    void Get150Coins();
    void ShareNative();
    void GetFriends();
    void Share();
    void ShareOG();
    void Request();
    void ShareWithUsers() { Request(); }
    void ScrenShotAl();
    void Achievement();
    void Invite();
    void RequestPublishAction();
    void OpenSocial();
    void CloseSocial();
    /// The social network's own account panel (FB_Manager).
    void OpenAccount();

    void DealWithFBMenus(bool isLoggedIn);
    void GoalIcons(int friends, int goal);
    /// Whether the friend goal's gold may be collected now.
    bool GoalReached() const;

private:
    void Login(bool withReward);
    void AuthCallBack(bool cancelled, const std::string& error, bool withReward);
    void RewardLogin();
    void ShowGoalButtons();
    Routine WaitForName();
    Routine WaitForPicture();
    Routine WaitForScore();
    Routine RefreshLoop();
    Routine OfferCheck();
    Routine FriendCheck();
    void Click();
};

}  // namespace fv

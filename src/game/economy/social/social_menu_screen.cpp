// The social corner's widgets: the menu's button, the social panel, the friend goal and the offer.
#include "engine/ui/builder.h"
#include "game/economy/social/social_menu.h"
#include "services/social/social_client.h"

namespace fv {

using namespace ui::build;

namespace {

// Action gives each button this width unless the call chains a later Size. Three of them with two
// gaps of 10 fill a 920 row: 3 * 300 + 2 * 10.
constexpr float kWide = 300;

// Makes one wired button. `name` names both the widget and its handler, and `key` picks the
// caption. The handler copies `s` and the member pointer at this moment, so `s` must already point
// at the component when Action is called, and the component has to outlive the buttons.
ButtonSpec Action(const char* name, const char* key, const char* icon, FBscript* s, void (FBscript::*run)()) {
    return Button(name).Key(key).Icon(icon).Size(kWide, ui::theme::kTarget).OnClick(ui::Handler{name, [s, run] {
                                                                                                    (s->*run)();
                                                                                                }});
}

}  // namespace

// Works in a fixed order: the component, then the widget trees whose handlers point at it, then
// the widgets copied into its fields, and last the first refresh of what is shown. Moving the
// refresh up would run it on empty fields.
Ref<FBscript> FBscript::Build(Transform& corner, Transform& screen) {
    Ref<Object> root = Object::Create("FBscript", &screen);
    // Fields first, so that the component wakes with its widgets in place.
    struct Parts {
        // Collects the widgets while the trees are put together: each Into names the member to
        // fill. Nothing reads them until the last tree is built, when they are handed to the
        // component's fields.
        Ref<ui::Label> userID, name, friends, score, detay;
        Ref<ui::Sprite> pic, multiPic;
        Ref<ui::Panel> giris, refer, perde, offer;
        Ref<ui::Button> logOn, logOut, referLogOn, invite, golds;
        Ref<ui::Sprite> done[3], todo[3];
        Ref<ui::Sprite> maskot;
    } p;
    FBscript* s = nullptr;
    // The callback runs during AddWith and sets `s`, which every handler below copies. This must
    // therefore stay above the first button; a handler made earlier would hold a null pointer.
    auto& component = root->AddWith<FBscript>([&](FBscript& f) { s = &f; });
    // The component's Awake ran above with no widgets; the menus are dealt with again below.

    Column("SocialCorner")
        .At({0, 1}, {24, -270})
        .Pivot({0, 1})
        .Size(300, 2 * ui::theme::kTarget + 16)
        .Spacing(16)
        .Children(
            Button("OpenSocial")
                .Key("social.menu")
                .Size(300, ui::theme::kTarget)
                .OnClick(ui::Handler{"OpenSocial", [s] { s->OpenSocial(); }})
                .Children(Sprite("MultiProfilePic").At({0, 0.5f}, {48, 0}).Size(56, 56).Radius(8).Into(p.multiPic)),
            Action("FBlogin", "social.login", "login", s, &FBscript::FBlogin).Into(p.logOn))
        .Build(&corner);

    // Built before the social panel under the same parent, so that it comes ahead of the panel and
    // can lie behind it. It has its own local variable and reaches the component as socialShade
    // near the end.
    Ref<ui::Panel> shade;
    Panel("SocialShade").Blocker().Hidden().Into(shade).Build(&screen);
    // FriendNames and ReferLogOn share the spot at {40, -340}: the names and the login button
    // stand in for each other and would overlap if both were shown. The action column at the
    // bottom is two button rows high plus the 16 between them, so a third row needs a larger Size
    // here.
    Panel("SocialPanel")
        .Size(980, 660)
        .Title("social.title", "groups")
        .Close(ui::Handler{"CloseSocial", [s] { s->CloseSocial(); }})
        .Into(p.giris)
        .Hidden()
        .Children(
            Sprite("DialogProfilePic").At({0, 1}, {40, -110}).Pivot({0, 1}).Size(160, 160).Radius(12).Into(p.pic),
            Label("DialogUsername").Title().Literal().At({0, 1}, {230, -120}).Pivot({0, 1}).Size(520, 50).Into(p.name),
            Label("UserID").Literal().Dim().At({0, 1}, {230, -175}).Pivot({0, 1}).Size(520, 36).Into(p.userID),
            Label("ScoreCaption").Key("leaderboard.kills").Dim().At({0, 1}, {230, -220}).Pivot({0, 1}).Size(120, 36),
            Label("ScoreText").Literal().Bold().At({0, 1}, {360, -220}).Pivot({0, 1}).Size(300, 36).Into(p.score),
            Sprite("Maskot")
                .Icon("sports_esports")
                .At({1, 1}, {-60, -120})
                .Pivot({1, 1})
                .Size(120, 120)
                .Tint(ui::theme::kAccent)
                .Into(p.maskot),
            // The account panel of the social network, beside the profile it shows.
            Action("FB_ManagerOpen", "social.account", "manage_accounts", s, &FBscript::OpenAccount)
                .At({1, 1}, {-40, -250})
                .Pivot({1, 1})
                .Size(260, ui::theme::kTarget),
            Label("FriendsTitle").Key("social.friends").Dim().At({0, 1}, {40, -300}).Pivot({0, 1}).Size(600, 36),
            Label("FriendNames").Literal().Wrap().At({0, 1}, {40, -340}).Pivot({0, 1}).Size(900, 70).Into(p.friends),
            Action("ReferLogOn", "social.login_for_friends", "login", s, &FBscript::FBlogin)
                .At({0, 1}, {40, -340})
                .Pivot({0, 1})
                .Size(420, ui::theme::kTarget)
                .Into(p.referLogOn),
            Column("SocialActions")
                .At({0.5f, 0}, {0, 40})
                .Pivot({0.5f, 0})
                .Size(920, ui::theme::kTarget * 2 + 16)
                .Spacing(16)
                .Children(
                    Row("ShareRow")
                        .Size(920, ui::theme::kTarget)
                        .Spacing(10)
                        .Children(
                            Action("ShareNative", "social.share_text", "share", s, &FBscript::ShareNative),
                            Action("Share", "social.share_feed", "campaign", s, &FBscript::Share),
                            Action("ScrenShotAl", "social.screenshot", "photo_camera", s, &FBscript::ScrenShotAl)),
                    Row("FriendRow")
                        .Size(920, ui::theme::kTarget)
                        .Spacing(10)
                        .Children(
                            Action("Request", "social.invite", "person_add", s, &FBscript::Request),
                            Action("ReferEkraniAc", "social.friend_goal", "emoji_events", s, &FBscript::ReferEkraniAc)
                                .Primary(),
                            Action("LogOut", "social.logout", "logout", s, &FBscript::LogOut).Into(p.logOut))))
        .Build(&screen);

    // Comes after the social panel and before the goal and offer panels in the order of building.
    // Keep it there if those two are to stand in front of it.
    Panel("Perde").Blocker().Into(p.perde).Hidden().Build(&screen);
    // One slot of the goal row, with the done and the to-do icon on the same spot; GoalIcons is
    // there to choose between them. `i` indexes the three-element arrays in Parts, so it must stay
    // within 0 to 2. Three slots of 120 with two gaps of 30 make up the row's 420.
    auto goalIcon = [&](int i) {
        return Panel("GoalSlot" + std::to_string(i))
            .Clear()
            .Size(120, 120)
            .Children(
                Icon("check_circle", "Completed").Size(96, 96).Tint(ui::theme::kOurs).Into(p.done[i]),
                Icon("radio_button_unchecked", "Progress").Size(96, 96).Tint(ui::theme::kTextDim).Into(p.todo[i]));
    };
    // The invite and collect buttons are handed to the component, so that they can be shown and
    // hidden apart from the check button. At 300 each with gaps of 20, two buttons take 620 of the
    // row's 740, while all three would take 940.
    Panel("ReferPrizeEkrani")
        .Size(820, 560)
        .Title("social.goal_title", "emoji_events")
        .Close(ui::Handler{"ReferEkraniKapa", [s] { s->ReferEkraniKapa(); }})
        .Into(p.refer)
        .Hidden()
        .Children(
            Label("ReferText").Key("social.goal_text").Wrap().Centered().At({0.5f, 1}, {0, -140}).Size(740, 70),
            Row("GoalIcons")
                .At({0.5f, 0.5f}, {0, -10})
                .Size(420, 120)
                .Spacing(30)
                .Children(goalIcon(0), goalIcon(1), goalIcon(2)),
            Label("ReferDetay").Literal().Title().Centered().At({0.5f, 0}, {0, 150}).Size(300, 50).Into(p.detay),
            Row("GoalButtons")
                .At({0.5f, 0}, {0, 40})
                .Size(740, ui::theme::kTarget)
                .Spacing(20)
                .Children(
                    Action("CheckFriendReferSystem", "social.check", "autorenew", s, &FBscript::CheckFriendReferSystem),
                    Action("InviteFriends", "social.invite", "person_add", s, &FBscript::Request).Into(p.invite),
                    Action("Get150Coins", "social.collect", "paid", s, &FBscript::Get150Coins).Primary().Into(p.golds)))
        .Build(&screen);

    // Has no Close handler, unlike the two titled panels above: the player answers through
    // LaterOffer or FacebookLoginWithReward. The second button's later Size replaces the 300 from
    // Action, and 300 + 20 + 340 fits the row's 680.
    Panel("FacebookOffer")
        .Size(760, 420)
        .Title("social.offer_title", "card_giftcard")
        .Into(p.offer)
        .Hidden()
        .Children(
            Label("OfferText").Key("social.offer_text").Wrap().Centered().At({0.5f, 0.5f}, {0, 30}).Size(680, 120),
            Row("OfferButtons")
                .At({0.5f, 0}, {0, 50})
                .Size(680, ui::theme::kTarget)
                .Spacing(20)
                .Children(Action("LaterOffer", "social.later", "schedule", s, &FBscript::LaterOffer),
                          Action("FacebookLoginWithReward", "social.offer_login", "login", s,
                                 &FBscript::FacebookLoginWithReward)
                              .Primary()
                              .Size(340, ui::theme::kTarget)))
        .Build(&screen);

    // From here the component gets its widgets. Until these assignments its fields are empty, so
    // code that runs in Awake can't count on them.
    FBscript& f = component;
    f.userID = p.userID;
    f.DialogUsername = p.name;
    f.friendNames = p.friends;
    f.scoreText = p.score;
    f.referDetay = p.detay;
    f.DialogProfilePic = p.pic;
    f.multiProfilePic = p.multiPic;
    // The fields that are only shown or hidden hold the widget's Object, not the widget itself,
    // hence the step through gameObject().
    f.menuLogOn = Ref<Object>(&p.logOn->gameObject());
    f.settingLogOut = Ref<Object>(&p.logOut->gameObject());
    f.referLogOn = Ref<Object>(&p.referLogOn->gameObject());
    f.referPrizeEkrani = Ref<Object>(&p.refer->gameObject());
    f.girisEkrani = Ref<Object>(&p.giris->gameObject());
    f.perde = Ref<Object>(&p.perde->gameObject());
    f.socialShade = Ref<Object>(&shade->gameObject());
    f.maskot = Ref<Object>(&p.maskot->gameObject());
    f.inviteButton = Ref<Object>(&p.invite->gameObject());
    f.getGoldsButton = Ref<Object>(&p.golds->gameObject());
    f.facebookOffer = Ref<Object>(&p.offer->gameObject());
    // Both vectors are filled in slot order, so the same index means the same slot in each. The 3
    // must match the arrays in Parts and the number of goalIcon calls.
    for (int i = 0; i < 3; ++i) {
        f.arkadasCompletedIcons.push_back(Ref<Object>(&p.done[i]->gameObject()));
        f.arkadasProgressIcons.push_back(Ref<Object>(&p.todo[i]->gameObject()));
    }
    // Sets the logged-in or logged-out look from the client's present state, now that the fields
    // are filled.
    f.DealWithFBMenus(social::SocialClient::Current().IsLoggedIn());
    // arkadasSayisi is static, so a rebuilt menu starts from the friend count of the earlier one.
    // The goal is passed as 0, as none has been set here.
    f.GoalIcons(arkadasSayisi, 0);
    return Ref<FBscript>(&f);
}

}  // namespace fv

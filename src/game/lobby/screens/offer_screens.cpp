/*
 * Builds the menu's offer popups and reward panels, and the buttons that open them. Most helpers
 * return a Node, a description that creates nothing until it is built under a parent, and Keep
 * ties the built object to a ConnectMenu field so that the controller can show and hide it.
 * BuildOfferScreens puts the opening buttons on the entry panel and the popups on the screen.
 * LinkWeaponShortages then adds free-reward buttons to popups that the weapon screen has already
 * built, so it has to run after that screen exists. BuildNativeCard hands over a closure that
 * makes the promotion card when its canvas asks for it.
 */
#include "game/lobby/screens/offer_screens.h"

#include "engine/ui/builder.h"
#include "game/economy/ads/game_ads.h"
#include "game/economy/ads/in_scene_ads.h"
#include "game/economy/armory/armory_screens.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/weapon_stage.h"
#include "game/economy/rewards/timed_video.h"
#include "game/economy/social/leaderboard.h"
#include "game/economy/social/social_menu.h"
#include "game/economy/wallet.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/offer_rules.h"
#include "game/lobby/screens/menu_kit.h"
#include "game/player/weapon_table.h"

#include <fmt/format.h>

namespace fv::lobby {

using namespace ui::build;
using namespace kit;

namespace {

// Has to hold the widest pair of bottom buttons: 300 and 400 in the free upgrade card take 700,
// which leaves 60 units for both side gaps and the space between them. The 680 wide texts leave 40
// on either side.
constexpr float kCardWidth = 760;
/// Cooldown of each free-reward video button, in milliseconds.
constexpr float kVideoCooldownMs = 5 * 60 * 1000;

// Returns string literals, so the pointer stays valid for the whole run and a builder lambda may
// capture it and use it later. A weapon class without a case of its own gets the default icon.
const char* ClassIcon(WeaponClass c) {
    switch (c) {
        case WeaponClass::Sniper: return "gps_fixed";
        case WeaponClass::Knife: return "content_cut";
        default: return "sports_esports";
    }
}

/// The balances, in the top right of a panel whose rewards change them.
Node Balances() {
    // The inner lambda keeps a reference, not a copy, so the label reads the current balance
    // whenever the binding is evaluated. The argument must therefore be a real int that outlives
    // the label; a local, or a value of another type converted to int, would leave the reference
    // dangling.
    auto amount = [](const int& balance) { return [&balance] { return std::to_string(balance); }; };
    return Row("PanelBalances")
        .Spacing(8)
        .AlignItems(ui::Align::Middle)
        .At({1, 1}, {-24, -24})
        .Pivot({1, 1})
        .Size(300, 52)
        .Children(Icon("payments", "CashIcon").Size(36, 36).Tint(ui::theme::kOurs),
                  Label("Cash").Bind(amount(CoinController::totalCoin)).Literal().Bold().Size(110, 44),
                  Icon("diamond", "GoldIcon").Size(36, 36).Tint(ui::theme::kAccent),
                  Label("Gold").Bind(amount(CoinController::totalGold)).Literal().Bold().Size(100, 44));
}

/// A popup card in the middle of the screen, over the curtain.
PanelSpec Card(const std::string& name, const std::string& titleKey, const std::string& icon, float height) {
    // The suffix keeps the card's object name apart from the popup's, since callers pass the same
    // name to both.
    return Panel(name + "Card").At({0.5f, 0.5f}).Size(kCardWidth, height).Title(titleKey, icon);
}

/// A card over a curtain that dims the menu behind and takes its touches.
PanelSpec Popup(std::string name, Node card) {
    return Panel(std::move(name)).Blocker().Hidden().Children(std::move(card));
}

// Sets no place or size; callers chain At and Size on the returned spec, and that width is where
// the text wraps.
LabelSpec Text(std::string name, const std::string& key) {
    return Label(std::move(name)).Key(key).Wrap().Centered();
}

/// "caption   now  ->  next" for the level and the damage of the offered weapon.
Node Compare(const char* name, const char* key, float y, Ref<ui::Label>& now, Ref<ui::Label>* next) {
    // The y offset counts from the card's top edge, so more negative is lower. Rows are 56 high:
    // offsets -180 and -244 leave 8 units between level and damage. The labels are written through
    // now and next, so both must refer to storage that still exists when the row is built, as the
    // ConnectMenu fields do.
    LayoutSpec row =
        Row(name).Spacing(16).AlignItems(ui::Align::Middle).At({0.5f, 1}, {0, y}).Pivot({0.5f, 1}).Size(560, 56);
    // With both values the row needs 200 + 120 + 40 + 120 plus three gaps of 16, that is 528 of
    // its 560 units. A wider caption or number has 32 units to grow into.
    row.Children(Label("Caption").Key(key).Dim().Size(200, 48),
                 Label("Now").Literal().Bold().Centered().Size(120, 48).Into(now));
    // A null next means there is one value to show, as in the popup after the upgrade, so the
    // arrow is left out along with the second number.
    if (next)
        row.Children(Icon("arrow_forward", "Arrow").Size(40, 40).Tint(ui::theme::kAccent),
                     Label("Next").Literal().Bold().Centered().TextColor(ui::theme::kOurs).Size(120, 48).Into(*next));
    return row;
}

// The column is 72 high, the height of one weapon row, and the rows start hidden, so there is room
// for one offered weapon at a time. It ends at -96 - 72 = -168, 12 units above the level row at
// -180.
Node FreeUpgradePopup(ConnectMenu* m) {
    LayoutSpec guns = Column("Guns").At({0.5f, 1}, {0, -96}).Pivot({0.5f, 1}).Size(560, 72);
    const WeaponTable& table = Weapons();
    // Sized before the loop because Keep is given references to the elements and the rows are
    // built later; growing the vector in between would leave those references dangling. The table
    // must hold at least kPistols weapons, as the subtraction is unsigned. With 3 pistols and 10
    // weapons there would be 7 entries.
    m->currentSideGunIcons.assign(table.weapons.size() - WeaponTable::kPistols, {});
    // Two indexes run side by side: p counts the weapons after the pistols and selects the icon
    // entry, p + kPistols selects the table row. Adding on the left of the comparison avoids an
    // unsigned subtraction that could wrap.
    for (size_t p = 0; p + WeaponTable::kPistols < table.weapons.size(); ++p) {
        const WeaponStats& w = table.weapons[p + WeaponTable::kPistols];
        // The weapon's own model, lent by the weapon screen's stage while the offer shows; its class
        // icon stands in where there is no stage.
        int g = static_cast<int>(p) + WeaponTable::kPistols;
        // A hand-written Node, because the StagePicture component needs the finished sprite and
        // its child icon, which exist only after Build. The lambda runs later than this loop, so
        // it captures the index and the icon by value.
        Node picture([g, icon = ClassIcon(w.weaponClass)](Transform* parent) {
            Ref<Object> made = Sprite("Picture")
                                   .Picture(nullptr)  // empty until the stage draws into it
                                   .Size(190, 72)
                                   .Children(Icon(icon, "Icon").At({0.5f, 0.5f}).Size(56, 56).Tint(ui::theme::kAccent))
                                   .Build(parent);
            // The lookup result is dereferenced without a test, so the child's name has to stay
            // the same as the one given to Icon above.
            Ref<Object> fallback(&made->transform().Find("Icon")->gameObject());
            made->AddWith<StagePicture>([&](StagePicture& s) {
                s.weapon = g;
                s.fallback = fallback;
            });
            return made;
        });
        // The row is filled exactly: picture 190, gap 16 and name 354 make 560. Widening one of
        // them means narrowing another or enlarging the row and its column.
        guns.Child(Keep(m->currentSideGunIcons[p],
                        Row("Gun" + std::to_string(p))
                            .Spacing(16)
                            .AlignItems(ui::Align::Middle)
                            .Size(560, 72)
                            .Hidden()
                            .Children(picture, Label("Name").Text(w.name).Literal().Title().Size(354, 56))));
    }
    return Keep(
        m->freeUpgradeOffer,
        Popup("freeUpgradeOffer",
              Card("freeUpgradeOffer", "offers.free_upgrade", "upgrade", 520)
                  .Children(
                      guns, Compare("Level", "offers.level", -180, m->currentSideGunLevel, &m->upgradedSideGunLevel),
                      Compare("Damage", "offers.damage", -244, m->currentSideGunDamage, &m->upgradedSideGunDamage),
                      Text("Note", "offers.free_upgrade_note").Dim().At({0.5f, 1}, {0, -316}).Size(680, 60),
                      Action("CancelFreeUpgrade", "offers.no_thanks", "close", MENU(CancelFreeUpgrade), 300)
                          .At({0, 0}, {kGap, kGap})
                          .Pivot({0, 0}),
                      Action("GetUpgradeFree", "offers.watch_upgrade", "smart_display", MENU(GetUpgradeFree), 400)
                          .Primary()
                          .At({1, 0}, {-kGap, kGap})
                          .Pivot({1, 0}))));
}

// Passes null for the second value, so both comparison rows show a single number. The labels go
// into the complated fields, separate from those of the offer popup, so filling one popup leaves
// the other's text alone.
Node UpgradeDone(ConnectMenu* m) {
    return Keep(m->freeUpgradeComplated,
                Popup("freeUpgradeComplated",
                      Card("freeUpgradeComplated", "offers.upgraded", "military_tech", 400)
                          .Children(Compare("Level", "offers.level", -110, m->complatedSideGunLevel, nullptr),
                                    Compare("Damage", "offers.damage", -174, m->complatedSideGunDamage, nullptr),
                                    Action("Battle_AfterFreeUpgrade", "lobby.battle", "sports_esports",
                                           MENU(Battle_AfterFreeUpgrade), 360)
                                        .Primary()
                                        .At({0.5f, 0}, {0, kGap})
                                        .Pivot({0.5f, 0}))));
}

Node RatePopup(ConnectMenu* m) {
    return Keep(m->rateEkraniPopUp,
                Popup("rateEkraniPopUp",
                      Card("rateEkraniPopUp", "offers.rate_title", "star", 340)
                          .Children(Text("Question", "offers.rate_question").At({0.5f, 1}, {0, -100}).Size(680, 90),
                                    Action("CancelRate", "offers.later", "schedule", MENU(CancelRate), 280)
                                        .At({0, 0}, {kGap, kGap})
                                        .Pivot({0, 0}),
                                    Action("GoToRate", "offers.rate_now", "star", MENU(GoToRate), 320)
                                        .Primary()
                                        .At({1, 0}, {-kGap, kGap})
                                        .Pivot({1, 0}))));
}

// Builds two sibling popups under the same parent, the stars and the thank-you, and keeps each in
// its own field. Both are closed by RateBitir, so that handler has to work whichever of the two is
// showing.
Node RatingPanel(ConnectMenu* m) {
    // Five stars of 104 and four gaps of 16 give a row 584 wide, which fits the 680 used for the
    // text.
    LayoutSpec stars = Row("Stars").Spacing(16).At({0.5f, 0.5f}, {0, -10}).Size(5 * 104 + 4 * 16, 104);
    for (int n = 1; n <= 5; ++n) {
        // Stars 1 to 3 get GiveRate, 4 and 5 get GiveRate4_5. The star's number is not passed on,
        // so the choice of handler is all that tells a high rating from a low one.
        ui::Handler h = n >= 4 ? MENU(GiveRate4_5) : MENU(GiveRate);
        stars.Child(Button("Star" + std::to_string(n))
                        .Text(std::to_string(n))
                        .Literal()
                        .Icon("star")
                        .Size(104, 104)
                        .OnClick(h));
    }
    return Node([m, stars](Transform* parent) {
        Ref<Object> rating =
            Keep(m->rateEkrani,
                 Popup("rateEkrani",
                       Card("rateEkrani", "offers.rate_title", "star", 400)
                           .Children(Text("Ask", "offers.rate_stars").At({0.5f, 1}, {0, -96}).Size(680, 50), stars,
                                     Action("Back", "menu.back", "arrow_back", MENU(RateBitir), 220)
                                         .At({0, 0}, {kGap, kGap})
                                         .Pivot({0, 0}))))
                .Build(parent);
        // The returned reference can be dropped because Keep has stored the object. A Node yields
        // one object, so the rating popup is the one returned below.
        Keep(m->tesekkurEkrani,
             Popup("tesekkurEkrani",
                   Card("tesekkurEkrani", "offers.thanks_title", "favorite", 320)
                       .Children(Text("Thanks", "offers.thanks").At({0.5f, 1}, {0, -100}).Size(680, 80),
                                 Action("RateBitir", "offers.done", "check", MENU(RateBitir), 280)
                                     .Primary()
                                     .At({0.5f, 0}, {0, kGap})
                                     .Pivot({0.5f, 0}))))
            .Build(parent);
        return rating;
    });
}

Node Exchange(ConnectMenu* m) {
    LayoutSpec packs = Row("Packs").Spacing(20).At({0.5f, 0.5f}, {0, 10}).Size(4 * 190 + 3 * 20, 300);
    // Paired with kExchangePacks by index: the card shows the gold and cash of pack i while the
    // click calls kBuy[i]. Reordering or inserting a pack needs the same change here, or a button
    // would run another pack's purchase. The array length follows the pack table, but a missing
    // initializer compiles as a null member pointer, and the row width above counts four cards.
    static constexpr std::array<void (ConnectMenu::*)(), kExchangePacks.size()> kBuy{
        &ConnectMenu::Buy_50_Money, &ConnectMenu::Buy_100_Money, &ConnectMenu::Buy_250_Money,
        &ConnectMenu::Buy_1000_Money};
    for (size_t i = 0; i < kExchangePacks.size(); ++i) {
        const ExchangePack& pack = kExchangePacks[i];
        // One string serves as the button's object name and the handler's name, and with a suffix
        // as the card's name. The member pointer beside it is copied into the click lambda, which
        // outlives this loop.
        std::string handler = pack.handler;
        auto buy = kBuy[i];
        packs.Child(
            Panel(handler + "Card")
                .Card()
                .Size(190, 300)
                .Children(Row("Gold")
                              .Spacing(8)
                              .AlignItems(ui::Align::Middle)
                              .At({0.5f, 1}, {0, -30})
                              .Pivot({0.5f, 1})
                              .Size(160, 48)
                              .Children(Icon("diamond", "Icon").Size(36, 36).Tint(ui::theme::kAccent),
                                        Label("Amount").Text(std::to_string(pack.gold)).Literal().Bold().Size(110, 44)),
                          Icon("arrow_downward", "Arrow").At({0.5f, 1}, {0, -104}).Size(36, 36),
                          Row("Cash")
                              .Spacing(8)
                              .AlignItems(ui::Align::Middle)
                              .At({0.5f, 1}, {0, -140})
                              .Pivot({0.5f, 1})
                              .Size(170, 48)
                              .Children(Icon("payments", "Icon").Size(36, 36).Tint(ui::theme::kOurs),
                                        Label("Amount").Text(std::to_string(pack.cash)).Literal().Bold().Size(120, 44)),
                          Button(handler)
                              .Key("offers.buy")
                              .Primary()
                              .At({0.5f, 0}, {0, 16})
                              .Pivot({0.5f, 0})
                              .Size(160, ui::theme::kTarget)
                              .OnClick(ui::Handler{handler, [m, buy] { (m->*buy)(); }})));
    }
    return Keep(
        m->coin_IAP_Ekrani,
        Screen("coin_IAP_Ekrani", "offers.exchange", "currency_exchange", MENU(Coin_IAP_Back))
            .Children(Balances(),
                      Action("FreeGoldWindowOpen", "offers.free_gold", "smart_display", MENU(FreeGoldWindowOpen), 300)
                          .At({1, 0}, {-kGap, kGap})
                          .Pivot({1, 0}),
                      Text("Note", "offers.exchange_note").Dim().At({0.5f, 1}, {0, -96}).Size(800, 44), packs));
}

/// Four video buttons, each paying its amount and then cooling down; each unlocks the next.
Node FreePanel(ConnectMenu* m, Ref<Object>& field, const char* name, const char* titleKey, bool gold) {
    // Runs in three steps: describe the cards, build the panel, then attach the components to the
    // built buttons. The field is captured by reference and the names as plain pointers, so
    // callers must pass storage that lives until the Node is built; here those are ConnectMenu
    // members and string literals.
    return Node([m, &field, name, titleKey, gold](Transform* parent) {
        LayoutSpec rows = Row("Videos").Spacing(20).At({0.5f, 0.5f}, {0, 10}).Size(4 * 190 + 3 * 20, 300);
        // Filled by Into while the panel is built, so the entries are empty until the Build call
        // below has returned. That is why the video components are attached after it and not
        // inside the card loop.
        std::array<Ref<ui::Label>, 4> timers;
        std::array<Ref<ui::Button>, 4> buttons;
        for (int i = 0; i < 4; ++i) {
            int amount = gold ? GameAds::GoldFor(i) : GameAds::MoneyFor(i);
            rows.Child(
                Panel("Video" + std::to_string(i))
                    .Card()
                    .Size(190, 300)
                    .Children(
                        Icon(gold ? "diamond" : "payments", "Icon")
                            .At({0.5f, 1}, {0, -50})
                            .Size(64, 64)
                            .Tint(gold ? ui::theme::kAccent : ui::theme::kOurs),
                        Label("Amount")
                            .Text(fmt::format("+{}", amount))
                            .Literal()
                            .Title()
                            .Centered()
                            .At({0.5f, 1}, {0, -120})
                            .Size(170, 50),
                        Label("Timer").Literal().Dim().Centered().At({0.5f, 0}, {0, 120}).Size(170, 40).Into(timers[i]),
                        Button("Watch" + std::to_string(i))
                            .Key("offers.watch")
                            .Icon("smart_display")
                            .Primary()
                            .At({0.5f, 0}, {0, 16})
                            .Pivot({0.5f, 0})
                            .Size(170, ui::theme::kTarget)
                            .Into(buttons[i])));
        }
        // The cash and the gold panel share this handler, so it has to close whichever of them is
        // open.
        ui::Handler back = MENU(FreeMoneyBack);
        Ref<Object> panel =
            Keep(field,
                 Screen(name, titleKey, gold ? "diamond" : "payments", back)
                     .Children(Balances(), Text("Note", "offers.free_note").Dim().At({0.5f, 1}, {0, -96}).Size(800, 44),
                               rows))
                .Build(parent);
        std::array<Ref<TimedVideo>, 4> videos;
        // Counts down so that the next video already exists when it is linked: 3 gets an empty
        // reference, 2 gets videos[3], 1 gets videos[2] and 0 gets videos[1]. Counting up would
        // link all of them to empty references.
        for (int i = 3; i >= 0; --i) {
            Ref<TimedVideo> next = i < 3 ? videos[i + 1] : Ref<TimedVideo>();
            videos[i] = buttons[i]->gameObject().AddWith<TimedVideo>([&](TimedVideo& v) {
                v.id = i;
                v.isMoney = !gold;
                v.isGold = gold;
                // Five minutes, 300000 ms, for all eight buttons of the two panels.
                v.msToWait = kVideoCooldownMs;
                v.videoTimer = timers[i];
                v.videoButton = buttons[i];
                v.sonrakiTimedVideo = next;
            });
            // Copied out of the local array because the click lambda lives on after this function.
            // The test inside the lambda covers a component that is gone by the time of the click.
            Ref<TimedVideo> video = videos[i];
            buttons[i]->OnClick([video] {
                if (video) video->WatchVideo();
            });
        }
        // A house poster of the game's own features, an in-scene placement that takes clicks.
        Ref<Object> poster = Sprite(std::string(name) + "Poster")
                                 .At({1, 0}, {-kGap, kGap})
                                 .Pivot({1, 0})
                                 .Size(176, 88)
                                 .Build(&panel->transform());
        // The poster is a child of the panel itself and not of the video row, so the row's layout
        // does not move it and it keeps to the bottom right corner.
        poster->Add<ui::Button>();
        poster->AddWith<ads::AdPlacement>([](ads::AdPlacement& p) { p.SetEnabled(false); });
        poster->Add<NGUIClickablePlacementUIComponent>();
        poster->Add<AdvertyStatusLogger>();
        // Added last, when the four references are filled. The slots follow the unlock chain, 0
        // first, and each panel has its own manager for its own four videos.
        panel->AddWith<FreeMoneyManager>([&](FreeMoneyManager& f) {
            f.timedVideoScript_0 = videos[0];
            f.timedVideoScript_1 = videos[1];
            f.timedVideoScript_2 = videos[2];
            f.timedVideoScript_3 = videos[3];
        });
        return panel;
    });
}

Node NotEnoughGold(ConnectMenu* m) {
    return Keep(m->yetersizGoldEkrani,
                Popup("yetersizGoldEkrani",
                      Card("yetersizGoldEkrani", "offers.not_enough_gold", "diamond", 340)
                          .Children(Text("Text", "offers.not_enough_gold_text").At({0.5f, 1}, {0, -100}).Size(680, 80),
                                    Action("YetersizGoldBack", "menu.back", "arrow_back", MENU(YetersizGoldBack), 240)
                                        .At({0, 0}, {kGap, kGap})
                                        .Pivot({0, 0}),
                                    Action("FreeGoldWindowOpen", "offers.free_gold", "smart_display",
                                           MENU(FreeGoldWindowOpen), 340)
                                        .Primary()
                                        .At({1, 0}, {-kGap, kGap})
                                        .Pivot({1, 0}))));
}

/// A link button, or nothing when the settings give the link no address.
void AddLink(LayoutSpec& list, const char* link, const char* name, const char* key, const ui::Handler& handler) {
    // Checked once, while the menu is built. Leaving before anything is added means the column
    // closes up without a gap; an address that appears later has no effect until the screen is
    // built again.
    if (ConnectMenu::LinkAddress(link).empty()) return;
    list.Child(Action(name, key, "open_in_new", handler, 400));
}

Node Credits(ConnectMenu* m) {
    LayoutSpec links = Column("Links")
                           .Spacing(12)
                           .AlignItems(ui::Align::Middle)
                           .At({1, 1}, {-24, -96})
                           .Pivot({1, 1})
                           .Size(400, 4 * 100);
    AddLink(links, "maker_page", "KaldoFB", "offers.maker_page", MENU(KaldoFB));
    AddLink(links, "photo_page", "KaldoInsta", "offers.photo_page", MENU(KaldoInsta));
    AddLink(links, "second_maker_page", "SuvekFB", "offers.second_maker_page", MENU(SuvekFB));
    AddLink(links, "social_page", "OurPage", "offers.game_page", MENU(OurPage));
    return Keep(
        m->ourTeamEkrani,
        Screen("ourTeamEkrani", "offers.credits", "groups", MENU(OurTeam_Back))
            .Children(
                Label("Credits").Key("offers.credits_text").Wrap().At({0, 1}, {24, -96}).Pivot({0, 1}).Size(420, 300),
                links));
}

// Built even when there is no video address, so the ConnectMenu field is set either way; it is the
// button on the entry panel that is left out in that case.
Node Videos(ConnectMenu* m) {
    return Keep(m->videolarEkrani,
                Screen("videolarEkrani", "offers.videos", "ondemand_video", MENU(YoutubeVideoKapa))
                    .Children(Text("Text", "offers.videos_text").At({0.5f, 1}, {0, -110}).Size(800, 90),
                              Action("Video0", "offers.watch_videos", "open_in_new", MENU(Video0), 400)
                                  .Primary()
                                  .At({0.5f, 0.5f}, {0, -40})));
}

/// Shows its object only while the screen is wide enough for it, in reference units (720 high): the
/// native card stands between the top corners' cards, and on a narrow screen there is no room.
class ShowWhenWide : public Component {
public:
    float minWidth = 0;
    // A separate object from the one that carries this component, so switching the target off does
    // not switch off the object that does the checking.
    Ref<Object> target;
    void Update() override {
        // A height of zero or less has no usable ratio and would divide by zero, so the target
        // keeps its present state until there is a real size.
        if (!target || ui::Ui::screenHeight() <= 0) return;
        // With a minimum of 1270, a 1920 by 1080 screen gives 1280 units and shows the target,
        // while 1024 by 768 gives 960 and hides it.
        bool wide = ui::Ui::screenWidth() * 720.f / ui::Ui::screenHeight() >= minWidth;
        if (target->activeSelf() != wide) target->SetActive(wide);
    }
};

/// Presses the entry panel's button of that name, as a finger would: the native panel's call to
/// action opens a feature through the same door as its own button.
std::function<void()> Press(Transform& entry, const char* button) {
    // The returned closure can outlive the panel, so it holds a Ref that it tests at each press,
    // and its own copy of the button's name.
    Ref<Transform> at(&entry);
    std::string name = button;
    return [at, name] {
        if (!at) return;
        // The button is looked up at the moment of the press, so it may be created after the
        // closure. The first interactable match is pressed and the search ends; with no match, or
        // with the button disabled, nothing happens.
        for (auto& b : at->gameObject().GetAllInChildren<ui::Button>(false))
            if (b->name() == name && b->interactable) return b->clicked.Raise();
    };
}

}  // namespace

void BuildOfferScreens(ConnectMenu& menu, Transform& screen, Transform& entry) {
    ConnectMenu* m = &menu;
    // On the entry panel: the free rewards and the exchange under the social buttons, and the rate,
    // credits and videos buttons in the bottom right.
    Column("Offers")
        .Spacing(12)
        .At({0, 1}, {24, -476})
        .Pivot({0, 1})
        .Size(300, 2 * ui::theme::kTarget + 12)
        .Children(Action("FreeMoneyAC", "offers.free_cash", "smart_display", MENU(FreeMoneyAC), 300),
                  Action("Coin_IAP_AC", "offers.exchange", "currency_exchange", MENU(Coin_IAP_AC), 300))
        .Build(&entry);
    // The row is as wide as its buttons from the start: it hangs from the right edge, and a row that
    // widened itself later would grow past that edge.
    const bool videos = !ConnectMenu::LinkAddress("video_page").empty();
    // Also fixes where the rate button stands. Three buttons make the row 288 wide, from -312 to
    // -24; the rate button's right edge is at -324, 12 units clear of it. With two buttons the row
    // is 188 wide and the rate button moves to -224.
    const int extraCount = videos ? 3 : 2;
    LayoutSpec extras = Row("Extras").Spacing(12).At({1, 0}, {-24, 24}).Pivot({1, 0}).Size(extraCount * 100.f - 12, 88);
    extras.Child(IconButton("emoji_events", {}, "ShowLeaderboard").OnClick(MENU(ShowLeaderboard)));
    extras.Child(IconButton("groups", {}, "OurTeam").OnClick(MENU(OurTeam)));
    if (videos) extras.Child(IconButton("ondemand_video", {}, "YoutubeVideoAc").OnClick(MENU(YoutubeVideoAc)));
    extras.Build(&entry);
    // The rate button, once it shows, to the left of the row.
    Keep(m->rateButonu, IconButton("star", {}, "RateUs")
                            .At({1, 0}, {-24 - extraCount * 100.f, 24})
                            .Pivot({1, 0})
                            .Hidden()
                            .OnClick(MENU(RateUs)))
        .Build(&entry);

    // The braced list makes all the Nodes first, from left to right, and the loop then builds them
    // in the same order. The ConnectMenu fields are filled during the loop, so code that needs a
    // popup has to come after it.
    for (const Node& node : {FreeUpgradePopup(m), UpgradeDone(m), RatingPanel(m), Exchange(m),
                             FreePanel(m, m->freeMoneyPanel, "freeMoneyPanel", "offers.free_cash", false),
                             FreePanel(m, m->freeGoldPanel, "freeGoldPanel", "offers.free_gold", true),
                             NotEnoughGold(m), Credits(m), Videos(m), RatePopup(m)})
        node.Build(&screen);
    m->scoreboardEkrani = BuildLeaderboardPanel(screen, MENU(ScoreboardKapa),
                                                ui::Handler{"FBlogin", [] {
                                                                // Searched for at the click, not while building, so
                                                                // the script may appear later; if there is none, the
                                                                // click does nothing.
                                                                if (auto s = Object::FindObjectOfType<FBscript>())
                                                                    s->FBlogin();
                                                            }});
    m->maskot = Object::Find("maskot");
    // Relies on the entry panel already having its Balances child; without it the field is left as
    // it was.
    if (Ref<Transform> balances = entry.Find("Balances")) m->gold_money_buttons = Ref<Object>(&balances->gameObject());
}

// Returns without changes when the weapon screen has not been built, so the call has to come after
// that.
void LinkWeaponShortages(ConnectMenu& menu, const std::shared_ptr<armory::WeaponScreen>& armory) {
    if (!armory->screen) return;
    ConnectMenu* m = &menu;
    Ref<ConnectMenu> alive(&menu);
    // Only the cash popup is taken over. The menu's own gold popup, made by NotEnoughGold, stays
    // in its field, and the weapon screen's gold popup gets its extra button below without being
    // stored in the menu.
    menu.yetersizParaEkrani = armory->screen->yetersizParaEkrani;
    for (bool gold : {false, true}) {
        Ref<Object> popup = gold ? armory->screen->yetersizGoldEkrani : armory->screen->yetersizParaEkrani;
        // A missing popup or window skips that currency alone; the other one is still linked.
        Ref<Transform> window = popup ? popup->transform().Find("Window") : Ref<Transform>();
        if (!window) continue;
        if (Ref<Transform> close = window->Find("SatisEkraniKapa"))
            if (auto widget = close->gameObject().Get<ui::Widget>()) {
                // Moves the existing close button to the bottom left corner, since the new reward
                // button takes the bottom right one.
                widget->Anchor({0, 0});
                widget->position = {24, 24};
            }
        // Named apart from the entry panel's own buttons of the same handlers, which the hints mark.
        const char* name = gold ? "FreeGoldWindowOpen" : "FreeMoneyAC";
        Button(gold ? "ShortageFreeGold" : "ShortageFreeCash")
            .Key(gold ? "offers.free_gold" : "offers.free_cash")
            .Icon("smart_display")
            .Primary()
            .At({1, 0}, {-24, 24})
            .Pivot({1, 0})
            .Size(300, 80)
            .OnClick(ui::Handler{name,
                                 [m, alive, armory, popup, gold] {
                                     // Captures keep this working later: the shared pointer holds
                                     // the weapon screen's data, and the raw menu pointer is used
                                     // only after its Ref has been tested. The weapon screen and
                                     // the popup are closed before that test, so they go away even
                                     // if the menu is gone, and the reward panel opens last.
                                     armory::CloseWeaponScreen(*armory);
                                     Hide({popup});
                                     if (!alive) return;
                                     if (gold)
                                         m->FreeGoldWindowOpen();
                                     else
                                         m->FreeMoneyAC();
                                 }})
            .Build(window.Get());
    }
}

void BuildNativeCard(Transform& entry) {
    Ref<Transform> at(&entry);
    Object::Create("CanvasNative", &entry)->AddWith<CanvasNative>([at](CanvasNative& c) {
        c.adPosition = Vec3(0);
        // The closure below looks up buttons on this menu's entry panel and dereferences it when
        // it builds the card. A canvas kept into another scene would outlive that panel.
        c.keepAcrossScenes = false;
        c.showOnStart = true;
        c.nativePanel = [at](Transform& parent) {
            Ref<ui::Label> title, context, action;
            Ref<ui::Sprite> icon;
            Ref<ui::Button> card;
            // An empty panel over the whole parent that carries the components, with the visible
            // card as its child. Inside the 360 wide card the texts run from 80 to 310 and the
            // arrow starts at 360 - 12 - 36 = 312, so longer text boxes would run into it.
            Ref<Object> panel = Panel("NativeAd").Clear().Stretch().Build(&parent);
            // The whole card is its call to action: a fingertip target, not a small link.
            Ref<Object> ad =
                Panel("AdPanel")
                    .Clear()
                    .At({0.5f, 1}, {160, -24})
                    .Pivot({0.5f, 1})
                    .Size(360, 104)
                    .Children(
                        Button("NativeCallToAction")
                            .Text("")
                            .Literal()
                            .Stretch()
                            .Hidden()
                            .Into(card)
                            .Children(
                                Icon("ondemand_video", "Icon")
                                    .At({0, 0.5f}, {16, 0})
                                    .Pivot({0, 0.5f})
                                    .Size(48, 48)
                                    .Tint(ui::theme::kAccent)
                                    .Into(icon),
                                Label("Context")
                                    .Dim()
                                    .FontSize(16)
                                    .At({0, 1}, {80, -14})
                                    .Pivot({0, 1})
                                    .Size(230, 22)
                                    .Into(context),
                                Label("Title")
                                    .Bold()
                                    .FontSize(22)
                                    .At({0, 1}, {80, -38})
                                    .Pivot({0, 1})
                                    .Size(230, 32)
                                    .Into(title),
                                Label("Action")
                                    .FontSize(16)
                                    .TextColor(ui::theme::kAccent)
                                    .At({0, 1}, {80, -72})
                                    .Pivot({0, 1})
                                    .Size(230, 22)
                                    .Into(action),
                                Icon("chevron_right", "Arrow").At({1, 0.5f}, {-12, 0}).Pivot({1, 0.5f}).Size(36, 36)))
                    .Build(&panel->transform());
            panel->AddWith<ShowWhenWide>([&](ShowWhenWide& w) {
                // The card's centre is 160 right of the middle, so it spans -20 to 340. At 1270
                // units the right edge is at 635, which leaves 295 units beside the card for the
                // corner's own content.
                w.minWidth = 1270;
                w.target = ad;
            });
            panel->AddWith<FB_NativeAd>([&](FB_NativeAd& n) {
                n.adPanel = ad;
                n.title = title;
                n.socialContext = context;
                n.iconImage = icon;
                n.callToAction = action;
                n.callToActionButton = card;
                // The names given to Press must match the object names of buttons on the entry
                // panel. A renamed button raises no error; the card would still show and its press
                // would do nothing.
                n.features = {
                    {"ads.feature.rent.title", "ads.native", "military_tech", Press(*at, "SilahSecimAc")},
                    {"ads.feature.wheel.title", "ads.native", "casino", Press(*at, "SpinEkraniAc")},
                    {"ads.feature.quests.title", "ads.native", "assignment", Press(*at, "QuestEkraniAc")},
                    {"ads.feature.campaign.title", "ads.native", "person", Press(*at, "SinglePlayer")},
                };
            });
            // Fetched after the component has been added so that the click lambda can hold a Ref
            // and test it, in case the component is gone when the card is pressed.
            Ref<FB_NativeAd> native = panel->Get<FB_NativeAd>();
            card->OnClick([native] {
                if (native) native->OnCallToAction();
            });
            // Returns the outer panel, not the card, so the caller's handle covers the width check
            // and the card together.
            return panel;
        };
    });
}

}  // namespace fv::lobby

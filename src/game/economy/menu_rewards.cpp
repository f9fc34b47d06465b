/*
 * Assembles the rewards part of the menu: six screens with their controllers, a corner with a
 * level card and six tiles that open them, and the install button. The work runs in a fixed order.
 * The screens are built first because the tile handlers capture their controllers, then the corner
 * is built, and last the finished badges, icons and labels are looked up by path and assigned back
 * to the controllers. The names in the layout and the paths in the lookups must therefore change
 * together.
 */
#include "game/economy/menu_rewards.h"

#include "engine/ui/builder.h"
#include "engine/ui/localization.h"
#include "game/economy/daily_gift/daily_gift.h"
#include "game/economy/prize_box/prize_box.h"
#include "game/economy/profile/profile_screen.h"
#include "game/economy/profile/xp_progress.h"
#include "game/economy/quests/quest_board.h"
#include "game/economy/quests/quest_controller.h"
#include "game/economy/ranks/rank_counter.h"
#include "game/economy/ranks/rank_panel.h"
#include "game/economy/ranks/rank_rules.h"
#include "game/economy/reward_screens.h"
#include "game/economy/spin_wheel/spin_reward.h"
#include "game/economy/spin_wheel/timed_rewards.h"

#include <memory>

namespace fv {

using namespace ui::build;

namespace {

constexpr float kTileW = 104, kTileH = 100, kGap = 8;
// Two tiles of 104 and a gap of 8 make the column 216 wide, the width that the level card, the
// tile grid and the install button share.
constexpr float kColumnW = 2 * kTileW + kGap;

/// A badge over a tile's top right: a pill with a short text.
PanelSpec Badge(std::string name, const std::string& text, Ref<ui::Label>* label = nullptr) {
    LabelSpec l = Label("BadgeText").Text(text).Literal().Bold().FontSize(16).Centered().Stretch();
    // A caller that passes a handle can change the text later, so the pill is also made 100 wide
    // instead of 34 to leave room for it. The handle is written through a pointer and must stay
    // alive until the layout is built.
    if (label) l.Into(*label);
    return Panel(std::move(name))
        .Clear()
        .At({1, 1}, {6, 8})
        .Pivot({1, 1})
        .Size(label ? 100 : 34, 30)
        .Hidden()
        .Children(Sprite("BadgeFill").Fill(ui::theme::kTheirs).Radius(15).Stretch(), l);
}

/// A square tile: an icon over a caption, tapped to open its screen.
ButtonSpec Tile(std::string name, const ui::Handler& open) {
    // The button's own text is left empty because the icon and caption are added by the caller as
    // children.
    return Button(std::move(name)).Text("").Size(kTileW, kTileH).OnClick(open);
}

// The caption sits at the bottom of the tile and is 96 wide, which leaves 4 on each side.
LabelSpec Caption(std::string name) {
    return Label(std::move(name)).Centered().FontSize(18).At({0.5f, 0}, {0, 6}).Pivot({0.5f, 0}).Size(kTileW - 8, 28);
}

// Each icon gets the same place at the top of its tile. Tiles with several icons, such as the
// quest and rank tiles, stack them there and rely on their controller to choose between them.
SpriteSpec TileIcon(const std::string& icon, std::string name, Color tint = ui::theme::kText) {
    return Icon(icon, std::move(name)).At({0.5f, 1}, {0, -12}).Pivot({0.5f, 1}).Size(50, 50).Tint(tint);
}

// A path that matches nothing gives an empty reference instead of stopping the build, so a
// misspelt name shows up later as a controller field that was never filled.
Ref<Object> Find(Object& root, const std::string& path) {
    Ref<Transform> t = root.transform().Find(path);
    return t ? Ref<Object>(&t->gameObject()) : Ref<Object>();
}

template <typename W>
Ref<W> FindWidget(Object& root, const std::string& path) {
    // The result is empty when the object is missing, just as with Find.
    Ref<Object> o = Find(root, path);
    return o ? o->Get<W>() : Ref<W>();
}

}  // namespace

void BuildRewardsCorner(Transform& entry, Transform& screen) {
    QuestController::Keep();
    RankCounter::Keep();
    TimedRewards::Get();
    TimedRewardsPlayTimeRunner::Get();

    // The entry and the curtain are handed to all six screens. The gift screen, for one, hides the
    // entry and shows the curtain while it is open, and reverses both when it closes.
    Ref<Object> giris(&entry.gameObject());
    Ref<Object> perde = Panel("hangarPerde").Blocker().Hidden().Build(&screen);
    // One object carries the controllers of this corner. It hangs under the screen and not under
    // the entry, because the entry is hidden while a screen such as the gift screen is open.
    Ref<Object> holder = Object::Create("Rewards", &screen);

    // These handles are captured by value in the tile handlers below, so the six builds have to
    // come before the corner.
    Ref<QuestManager> quests = QuestManager::Build(screen, *holder, giris, perde);
    Ref<DailyGiftController> gift = DailyGiftController::Build(screen, *holder, giris, perde);
    Ref<SpinReward> spin = SpinReward::Build(screen, *holder, giris, perde);
    Ref<BoxPrizeSystem> box = BoxPrizeSystem::Build(screen, *holder, giris, perde);
    Ref<RankSystem> rank = RankSystem::Build(screen, *holder, giris, perde);
    Ref<ProfileScreen> profile = ProfileScreen::Build(screen, *holder, giris, perde);

    // The height is 392: the level card of 64, a gap of 12, and a grid of three rows of 100 with
    // two gaps of 8. The 12 repeats the column's spacing of kGap + 4, so the two must change
    // together.
    Ref<Object> corner =
        Column("RewardsCorner")
            .Spacing(kGap + 4)
            .At({1, 1}, {-24, -204})
            .Pivot({1, 1})
            .Size(kColumnW, 64 + 3 * kTileH + 2 * kGap + 12)
            .Children(
                Panel("LevelCard")
                    .Card()
                    .Size(kColumnW, 64)
                    .Children(
                        Label("LvlCaption")
                            .Text("LVL")
                            .Literal()
                            .Dim()
                            .FontSize(18)
                            .At({0, 1}, {12, -6})
                            .Pivot({0, 1})
                            .Size(40, 24),
                        Label("playerLevelTextNGUI")
                            .Literal()
                            .Bold()
                            .FontSize(30)
                            .Centered()
                            .At({0, 0}, {10, 4})
                            .Pivot({0, 0})
                            .Size(46, 34),
                        Progress("uiSliderNGUI")
                            .Fill(ui::theme::kAccent)
                            .At({0, 0.5f}, {64, 6})
                            .Pivot({0, 0.5f})
                            .Size(136, 14),
                        Label("expLevel").Literal().Dim().FontSize(18).At({0, 0}, {64, 4}).Pivot({0, 0}).Size(136, 26)),
                Grid("RewardTiles")
                    .Cell(kTileW, kTileH)
                    .Columns(2)
                    .Spacing(kGap)
                    .Size(kColumnW, 3 * kTileH + 2 * kGap)
                    .Children(
                        Tile("QuestEkraniAc", economy::Named("QuestEkraniAc",
                                                             [quests] {
                                                                 // The handle is checked at the tap, not when the
                                                                 // tile is built, so a tap does nothing once the
                                                                 // controller is gone. The other tiles follow the
                                                                 // same pattern.
                                                                 if (quests) quests->QuestEkraniAc();
                                                             }))
                            .Children(TileIcon("assignment", "questNotCompleted"),
                                      TileIcon("assignment_turned_in", "questCompleted", ui::theme::kOurs),
                                      Caption("QuestCaption").Key("quests.tile"),
                                      Badge("bildirimGO", "", &quests->bildirimText)),
                        Tile("GiftEkraniAc", economy::Named("GiftEkraniAc",
                                                            [gift] {
                                                                if (gift) gift->GiftEkraniAc();
                                                            }))
                            .Children(TileIcon("card_giftcard", "GiftIcon", ui::theme::kAccent),
                                      Caption("GiftCaption").Key("gift.tile"), Badge("GiftBadge", "!")),
                        Tile("SpinEkraniAc", economy::Named("SpinEkraniAc",
                                                            [spin] {
                                                                if (spin) spin->SpinEkraniAc();
                                                            }))
                            .Children(TileIcon("casino", "SpinIcon"),
                                      Caption("SpinCaption")
                                          .Bind([]() -> std::string {
                                              // The caption shows the countdown only while there
                                              // is a time text and the spin is not ready yet;
                                              // otherwise it shows the translated name of the
                                              // tile. The timer object is looked up inside the
                                              // function, so a caption bound before it exists
                                              // still works. The text is marked literal because it
                                              // is already translated here.
                                              auto holder = IntegrationTimedRewards::Static;
                                              return holder && !holder->timeString.empty() && !holder->spinHazir
                                                         ? holder->timeString
                                                         : ui::Localization::Text("spin.tile");
                                          })
                                          .Literal(),
                                      Badge("SpinBadge", "!")),
                        Tile("PrizeEkraniniAc", economy::Named("PrizeEkraniniAc",
                                                               [box] {
                                                                   if (box) box->PrizeEkraniniAc();
                                                               }))
                            .Children(TileIcon("inventory_2", "BoxIcon", ui::theme::kAccent),
                                      Progress("prizeSlider").Fill(ui::theme::kOurs).At({0.5f, 0}, {0, 36}).Size(80, 8),
                                      Caption("prizeText").Literal(), Badge("getPrizeButton", "!")),
                        [&] {
                            // The number of icons depends on the number of bands, so this tile is
                            // put together in a lambda that is called on the spot and returns the
                            // finished tile into the list of children.
                            ButtonSpec t = Tile("RankEkraniAc", economy::Named("RankEkraniAc", [rank] {
                                                    if (rank) rank->RankEkraniAc();
                                                }));
                            // One icon is made for each band, named Rank0, Rank1 and so on, and
                            // all of them lie on the same spot. The names are used again below to
                            // collect them.
                            for (int band = 0; band < ranks::kBands; ++band) {
                                ranks::BandLook look = ranks::LookOf(band);
                                // The colour moves up by one byte and the free low byte is filled
                                // with 0xFF, so 0x336699 becomes 0x336699FF.
                                t.Child(TileIcon(look.icon, "Rank" + std::to_string(band),
                                                 Color::Hex((look.colour << 8) | 0xFF)));
                            }
                            return t.Children(Caption("cashText_Menu").Literal(), Badge("RankBadge", "!"));
                        }(),
                        Tile("ProfileEkraniAc", economy::Named("ProfileEkraniAc",
                                                               [profile] {
                                                                   if (profile) profile->ProfileEkraniAc();
                                                               }))
                            .Children(TileIcon("leaderboard", "ProfileIcon"),
                                      Caption("ProfileCaption").Key("stats.tile"))))
            .Build(&entry);
    Object& c = *corner;

    // From here on the controllers are used without a check, so each build above must have
    // returned one. The quest badge's label is not fetched here because Badge was already given
    // the place to store it.
    quests->questCompleted = Find(c, "RewardTiles/QuestEkraniAc/questCompleted");
    quests->questNotCompleted = Find(c, "RewardTiles/QuestEkraniAc/questNotCompleted");
    quests->bildirimGO = Find(c, "RewardTiles/QuestEkraniAc/bildirimGO");
    // The gift badge starts hidden, and RefreshCells shows it whenever CanUserGetGift is true. It
    // is the one field that DailyGiftController::Build leaves for this function to fill.
    gift->badge = Find(c, "RewardTiles/GiftEkraniAc/GiftBadge");
    spin->bildirimGO = Find(c, "RewardTiles/SpinEkraniAc/SpinBadge");
    // The prize tile shows its progress on the tile itself, so its bar and caption go to the
    // controller along with the badge.
    box->prizeSlider = FindWidget<ui::ProgressBar>(c, "RewardTiles/PrizeEkraniniAc/prizeSlider");
    box->prizeText = FindWidget<ui::Label>(c, "RewardTiles/PrizeEkraniniAc/prizeText");
    box->getPrizeButton = Find(c, "RewardTiles/PrizeEkraniniAc/getPrizeButton");
    // The icons are added in rising order, so an icon's position in the list equals its band
    // number. The list is only appended to, which means this must run once for each controller.
    for (int band = 0; band < ranks::kBands; ++band)
        rank->ranks.push_back(Find(c, "RewardTiles/RankEkraniAc/Rank" + std::to_string(band)));
    rank->cashText_Menu = FindWidget<ui::Label>(c, "RewardTiles/RankEkraniAc/cashText_Menu");
    rank->badge = Find(c, "RewardTiles/RankEkraniAc/RankBadge");

    // The label is built under the screen, outside the corner and the entry, and starts hidden.
    // The returned object is not kept; the block below finds it again by its name.
    Label("lvlUpLabel")
        .Literal()
        .Bold()
        .FontSize(ui::theme::kHugeSize)
        .Centered()
        .Wrap()
        .At({0.5f, 0.5f}, {0, 120})
        .Size(700, 160)
        .Hidden()
        .Build(&screen);
    // This component comes after the corner and the level-up label, because its four references
    // point to widgets that must already exist.
    holder->AddWith<XpProgress>([&](XpProgress& x) {
        x.playerLevelTextNGUI = FindWidget<ui::Label>(c, "LevelCard/playerLevelTextNGUI");
        x.uiSliderNGUI = FindWidget<ui::ProgressBar>(c, "LevelCard/uiSliderNGUI");
        x.expLevel = FindWidget<ui::Label>(c, "LevelCard/expLevel");
        // This lookup starts at the screen, since the label is not part of the corner that the
        // other three paths start from.
        x.lvlUpLabel = FindWidget<ui::Label>(*Ref<Object>(&screen.gameObject()), "lvlUpLabel");
    });

    // The install bonus's icon: shown only while the promoted app is missing and its bonus unpaid.
    Ref<Object> icon = Button("GoToDownload")
                           .Icon("install_mobile")
                           .Key("install.tile")
                           .At({1, 0}, {-24, 24})
                           .Pivot({1, 0})
                           .Size(kColumnW, 72)
                           .Hidden()
                           .Build(&entry);
    // The button and this component need each other: the component takes the finished icon, and
    // the icon's handler needs the component. The button is therefore built hidden and without a
    // handler, the component is added next, and the handler is attached last.
    Ref<AppInstalledCheck> install = holder->AddWith<AppInstalledCheck>([&](AppInstalledCheck& a) { a.iconGO = icon; });
    icon->Get<ui::Button>()->SetOnClick(economy::Named("GoToDownload", [install] {
        if (install) install->GoToDownload();
    }));
}

}  // namespace fv

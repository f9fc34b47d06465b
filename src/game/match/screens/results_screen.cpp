// The round's reward table with the experience bar, the rank panel of a ranked game, the double
// reward and the way on to the post-match screen.
#include "engine/ui/theme.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/screens/match_ui.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

constexpr float kLine = 40;

// Builds one row and stores its labels where the caller points, so both targets must be fields
// that outlive the call, as those of NGUI_Control do here. Pass null for count when the row has a
// reward but no number of times it was earned.
Node RewardLine(const char* name, const char* key, int line, Ref<ui::Label>* count, Ref<ui::Label>& reward) {
    PanelSpec row = Panel(name).Clear().At({0, 1}, {24, -72 - kLine * static_cast<float>(line)}).Size(440, kLine);
    row.Child(Label("What").Key(key).FontSize(theme::kSmallSize).At({0, 0.5f}).Size(250, 36));
    // A null count leaves the column empty, while the coin and reward keep their places, so rows
    // of both kinds line up.
    if (count)
        row.Child(Label("Count")
                      .Dim()
                      .FontSize(theme::kSmallSize)
                      .Centered()
                      .At({0, 0.5f}, {260, 0})
                      .Size(70, 36)
                      .Into(*count));
    // Offset from the right edge to clear the reward label: that label takes the last 90 of the
    // row and the coin ends 96 from the edge, leaving 6 between them.
    row.Child(Icon("monetization_on", "Coin").At({1, 0.5f}, {-96, 0}).Size(24, 24).Tint(theme::kAccent));
    row.Child(Label("Reward")
                  .Bold()
                  .FontSize(theme::kSmallSize)
                  .TextColor(theme::kAccent)
                  .Align(ui::Align::End)
                  .At({1, 0.5f})
                  .Size(90, 36)
                  .Into(reward));
    return row;
}

// Builds the rank card hidden, with its icons, stars and up or down captions hidden inside it as
// well. Showing the card alone therefore reveals just the rank name; each other part has to be
// switched on through its handle in n.
Node RankPanel(NGUI_Control& n) {
    // Must match the lengths of kTiers and kTierIcons, since the icon loop runs to this size and
    // indexes both arrays. A seventh slot without a new entry in each would read past their ends.
    n.rankIconlari.resize(6);
    n.rankStars.resize(5);
    // Kept the same length as rankStars: the star loop is bounded by rankStars but also indexes
    // this vector.
    n.rankStarsFilled.resize(5);
    // Paired by index with kTierIcons. Some neighbouring tiers share a symbol, such as 1 and 2
    // with "military_tech", so colour is what tells them apart.
    static const Color kTiers[] = {Color::Hex(0xB08D57FF), Color::Hex(0xC9D1D9FF), Color::Hex(0xFFC83DFF),
                                   Color::Hex(0x5FD3C8FF), Color::Hex(0x6FB3FFFF), Color::Hex(0xE07BFFFF)};
    static const char* kTierIcons[] = {
        "shield", "military_tech", "military_tech", "workspace_premium", "workspace_premium", "emoji_events"};
    PanelSpec icons = Panel("TierIcons").Clear().At({0, 0.5f}, {16, 0}).Size(72, 72);
    // The icons all stretch over the same 72 by 72 square, so whoever shows one tier must hide the
    // one before or they will overlap.
    for (size_t i = 0; i < n.rankIconlari.size(); ++i)
        icons.Child(Icon(kTierIcons[i], "Tier" + std::to_string(i))
                        .Stretch()
                        .Tint(kTiers[i])
                        .Hidden()
                        .With(Keep(n.rankIconlari[i])));
    // Wide enough for five stars at a step of 40. The 5 is written out here, so it has to change
    // together with the sizes set above.
    PanelSpec stars = Panel("Stars").Clear().At({0, 0}, {100, 12}).Size(5 * 40, 40);
    for (size_t i = 0; i < n.rankStars.size(); ++i) {
        // Stars are 36 wide on a step of 40, leaving 4 between them: star 3 covers 120 to 156.
        float x = 40.0f * static_cast<float>(i);
        stars.Child(Icon("star_border", "StarSlot" + std::to_string(i))
                        .At({0, 0.5f}, {x, 0})
                        .Size(36, 36)
                        .Tint(theme::kTextDim)
                        .Hidden()
                        .With(Keep(n.rankStars[i])));
        // Shares position and size with its outline, so a star can be filled by showing this one
        // without moving anything. The two have separate handles because the number of slots and
        // the number filled are set apart.
        stars.Child(Icon("star", "Star" + std::to_string(i))
                        .At({0, 0.5f}, {x, 0})
                        .Size(36, 36)
                        .Tint(theme::kAccent)
                        .Hidden()
                        .With(Keep(n.rankStarsFilled[i])));
    }
    // The top offset of 236 follows from the level card above: 24 + 196 high + a gap of 16. RankUp
    // and RankDown occupy the same rectangle, so at most one of them should be visible at a time.
    return Panel("Rank")
        .Card()
        .At({1, 1}, {-24, -236})
        .Size(372, 112)
        .Hidden()
        .With(Keep(n.rankGO))
        .Children(icons, Label("RankName").Bold().At({0, 1}, {100, -10}).Size(256, 40).Into(n.rankText), stars,
                  Icon("star", "FlyingStar")
                      .At({1, 1}, {-12, -12})
                      .Size(40, 40)
                      .Tint(theme::kAccent)
                      .Hidden()
                      .With(Keep(n.gidenStar)),
                  Label("RankUp")
                      .Key("hud.rank_up")
                      .Bold()
                      .FontSize(theme::kSmallSize)
                      .TextColor(theme::kOurs)
                      .Align(ui::Align::End)
                      .At({1, 0}, {-12, 12})
                      .Size(110, 32)
                      .Hidden()
                      .With(Keep(n.rankUP)),
                  Label("RankDown")
                      .Key("hud.rank_down")
                      .Bold()
                      .FontSize(theme::kSmallSize)
                      .TextColor(theme::kTheirs)
                      .Align(ui::Align::End)
                      .At({1, 0}, {-12, 12})
                      .Size(110, 32)
                      .Hidden()
                      .With(Keep(n.rankDOWN)));
}

}  // namespace

// Builds the hidden results panel: reward table on the left, level, rank, double reward and next
// button in a column on the right. Most texts and bars are stored in n and stay as built until
// other code sets them; the wallet total instead reads its value from n through a binding. The
// double reward and next buttons start hidden too, so they can't be pressed until something shows
// them.
Node Results(NGUI_Control& n) {
    // Indexed by reward row together with kRowKeys and n.rewardRows, so the order here must follow
    // that of match::RewardTable. Both arrays need at least kRows entries.
    static constexpr const char* kRowNames[] = {"Kills",     "DoubleKills", "TripleKills",
                                                "QuadKills", "PentaKills",  "Headshots"};
    static constexpr const char* kRowKeys[] = {"hud.kills",     "hud.double_kill", "hud.triple_kill",
                                               "hud.quad_kill", "hud.penta_kill",  "hud.headshot"};
    // The 520 height leaves 96 of the 640 panel below the card, which holds the leave button and
    // the countdown text beside it.
    PanelSpec table = Panel("RewardTable").Card().At({0, 1}, {24, -24}).Size(488, 520);
    table.Child(Label("RewardsTitle").Key("hud.rewards").Title().At({0, 1}, {24, -12}).Size(440, 48));
    for (int i = 0; i < match::RewardTable::kRows; ++i) {
        // Has to be a reference: the address of labels.count is handed on, and with a copy the
        // row's labels would be stored in a local that is gone after this pass.
        auto& labels = n.rewardRows[static_cast<size_t>(i)];
        table.Child(RewardLine(kRowNames[i], kRowKeys[i], i, &labels.count, labels.reward));
    }
    table.Child(RewardLine("VictoryRow", "hud.victory_reward", 6, nullptr, n.victory_reward));
    table.Child(RewardLine("RandomRow", "hud.random_map", 7, nullptr, n.random_reward));
    table.Child(RewardLine("ManualRow", "hud.manual_fire", 8, nullptr, n.manuelFire_reward));
    // Its top edge, 86 + 2 = 88 from the bottom, meets the end of the last reward row.
    table.Child(Sprite("TotalRule").Fill(theme::kPanelEdge).At({0, 0}, {24, 86}).Size(440, 2));
    table.Child(Label("TotalCaption").Key("hud.total").Bold().At({0, 0}, {24, 38}).Size(200, 44));
    table.Child(Label("TotalReward")
                    .Bold()
                    .FontSize(theme::kTitleSize)
                    .TextColor(theme::kAccent)
                    .Align(ui::Align::End)
                    .At({1, 0}, {-24, 38})
                    .Size(140, 48)
                    .Into(n.toplamRewardText));
    // Sits under the coin total: it spans 4 to 36 from the bottom and the coin total starts at 38.
    table.Child(Label("TotalXP")
                    .Bold()
                    .TextColor(Color::Hex(0x6FB3FFFF))
                    .Align(ui::Align::End)
                    .At({1, 0}, {-24, 4})
                    .Size(220, 32)
                    .Into(n.toplamXPText));

    // The flying icons are children of this panel, not of the table, so kCoinFrom and kXpFrom
    // count from the panel's bottom left corner. Their centre pivot makes those points the middle
    // of the icon. Moving the table's totals means changing these constants as well.
    return Panel("PanelTDMresualt")
        .At({0.5f, 0.5f})
        .Size(920, 640)
        .Hidden()
        .With(Keep(n.PanelTDMresualt))
        .Children(
            table,
            Panel("Level")
                .Card()
                .At({1, 1}, {-24, -24})
                .Size(372, 196)
                .Children(
                    Label("PlayerLevel")
                        .Bold()
                        .FontSize(theme::kTitleSize)
                        .At({0, 1}, {20, -14})
                        .Size(220, 48)
                        .Into(n.playerLevelText),
                    Label("LevelUp")
                        .Bold()
                        .TextColor(theme::kAccent)
                        .Align(ui::Align::End)
                        .At({1, 1}, {-20, -18})
                        .Size(150, 40)
                        .Hidden()
                        .Into(n.lvlUpLabel),
                    // A glow round the bar that blinks while it fills.
                    Sprite("LevelBarGlow")
                        .Fill(Color::Hex(0x6FB3FF66))
                        .Radius(17)
                        .At({0, 1}, {14, -78})
                        .Size(344, 38)
                        .Hidden()
                        .With(Keep(n.expEffect)),
                    Progress("LevelBar")
                        .Fill(Color::Hex(0x6FB3FFFF))
                        .At({0, 1}, {20, -84})
                        .Size(332, 26)
                        .Into(n.levelSlider),
                    Label("LevelXP")
                        .Dim()
                        .FontSize(theme::kSmallSize)
                        .Align(ui::Align::End)
                        .At({1, 1}, {-20, -114})
                        .Size(200, 32)
                        .Into(n.expLevel),
                    Icon("account_balance_wallet", "WalletIcon")
                        .At({0, 0}, {20, 16})
                        .Size(30, 30)
                        .Tint(theme::kAccent)
                        .With(Keep(n.walletIcon)),
                    Label("WalletTotal").Bold().At({0, 0}, {60, 12}).Size(200, 38).Bind([r = Ref<NGUI_Control>(&n)] {
                        // The binding lives on after this function returns, so it captures a Ref
                        // and tests it, giving an empty text once the control is gone. Reading
                        // toplamCoin here lets the wallet follow the count without a label handle
                        // in n.
                        return r ? std::to_string(r->toplamCoin) : std::string();
                    })),
            RankPanel(n),
            Button("DoubleReward")
                .At({1, 0}, {-24, 124})
                .Size(372, 96)
                .Hidden()
                .OnClick(NGUI_HANDLER(n, GetDoubleVideo))
                .Into(n.doubleButton)
                .Children(Icon("smart_display", "DoubleIcon").At({0, 0.5f}, {20, 0}).Size(48, 48).Tint(theme::kAccent),
                          Label("DoubleCaption")
                              .Key("hud.double_reward")
                              .FontSize(theme::kSmallSize)
                              .At({0, 1}, {84, -8})
                              .Size(270, 32),
                          Label("DoubleCoins")
                              .Bold()
                              .TextColor(theme::kAccent)
                              .At({0, 0}, {84, 10})
                              .Size(120, 40)
                              .Into(n.X2totalCoinText),
                          Label("DoubleXP")
                              .Bold()
                              .TextColor(Color::Hex(0x6FB3FFFF))
                              .At({0, 0}, {214, 10})
                              .Size(140, 40)
                              .Into(n.X2totalXPText)),
            Button("ResultNext")
                .Key("hud.next")
                .Icon("arrow_forward")
                .Primary()
                .At({1, 0}, {-24, 24})
                .Size(372, 88)
                .Hidden()
                .OnClick(NGUI_HANDLER(n, NativeEkraninaGec))
                .Into(n.result_SpawnButton),
            Label("ResultAutoNext")
                .Dim()
                .FontSize(theme::kSmallSize)
                .Centered()
                .At({0, 0}, {104, 36})
                .Size(408, 40)
                .Into(n.respawnTimeText_Result),
            IconButton("logout", "", "LeaveResults")
                .At({0, 0}, {24, 24})
                .Size(64, 64)
                .OnClick(NGUI_HANDLER(n, LeaveRoom)),
            // The round's coins and experience fly from the table's totals into the wallet and the
            // bar while those count up.
            Icon("paid", "CoinFlying")
                .At({0, 0}, kCoinFrom)
                .Pivot({0.5f, 0.5f})
                .Size(44, 44)
                .Tint(theme::kAccent)
                .Hidden()
                .With(Keep(n.coinGidenGo)),
            Icon("star", "XpFlying")
                .At({0, 0}, kXpFrom)
                .Pivot({0.5f, 0.5f})
                .Size(40, 40)
                .Tint(Color::Hex(0x6FB3FFFF))
                .Hidden()
                .With(Keep(n.xpGidenGo)));
}

}  // namespace fv::match_ui

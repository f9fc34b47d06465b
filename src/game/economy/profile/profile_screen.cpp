/*
 * Builds the player's profile panel and switches between it and the menu's entry panel. Build
 * first adds a StatisticManager and the ProfileScreen to the holder, because the widgets write
 * their labels straight into the manager's fields and the close button needs a handle to the
 * screen. On opening, the manager refreshes the counters before the panel appears. The level and
 * experience are bound to functions that read the saved values, whereas the rank's icon and name
 * are read once, during Build.
 */
#include "game/economy/profile/profile_screen.h"

#include "game/economy/profile/statistics.h"
#include "game/economy/profile/xp_progress.h"
#include "game/economy/ranks/rank_rules.h"
#include "game/economy/reward_screens.h"
#include "game/economy/saved_values.h"

#include <algorithm>

namespace fv {

using namespace ui::build;

namespace {

/// The bar's fill and its text, from the saved level and experience.
std::pair<float, std::string> Experience() {
    // With 50 gathered of 200 needed the fill is 0.25 and the text 50/200. Only the fill is
    // clamped, so experience above the need shows a full bar beside the true number, and a need of
    // 0 gives an empty bar instead of a division by zero.
    float xp = saved::Float(ranks::keys::kPlayerXP, 0);
    // A player with no saved level counts as level 1, the same default the level text uses below.
    int need = ranks::XpNeeded(saved::Int(ranks::keys::kPlayerLVL, 1), ranks::kOriginXp, ranks::kXpPerLevel);
    return {need > 0 ? std::clamp(xp / float(need), 0.f, 1.f) : 0.f, XpProgress::ExpText(xp, need)};
}

/// A counter's big number at the bottom of its card.
LabelSpec Count(const char* name, float width, Ref<ui::Label>& into) {
    // The label is handed back through the reference, which must outlive the build; the callers
    // pass fields of the StatisticManager, which later writes the numbers.
    return Label(name)
        .Literal()
        .FontSize(ui::theme::kHugeSize)
        .Bold()
        .Centered()
        .At({0.5f, 0}, {0, 8})
        .Pivot({0.5f, 0})
        .Size(width, 64)
        .Into(into);
}

}  // namespace

void ProfileScreen::ProfileEkraniAc() {
    economy::Click();
    // The counters may have changed since the manager's Start filled the labels, so they are read
    // again before the panel is shown.
    if (StatisticManager::Static) StatisticManager::Static->StatGuncelle();
    Hide(girisEkrani);
    Show(perde);
    economy::Pop(panel);
}

void ProfileScreen::ProfileEkraniKapa() {
    economy::Click();
    // Undoes the opening: the panel and the curtain go together, then the entry panel returns.
    Hide(panel, perde);
    economy::Pop(girisEkrani);
}

Ref<ProfileScreen> ProfileScreen::Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde) {
    // A plain pointer taken from the setup callback, used only inside this method to reach the
    // label fields while the tree is described.
    StatisticManager* s = nullptr;
    holder.AddWith<StatisticManager>([&](StatisticManager& m) { s = &m; });
    ProfileScreen* p = nullptr;
    // The panel field stays empty here and is filled further down, since the panel's close handler
    // needs this component's handle first.
    Ref<ProfileScreen> made = holder.AddWith<ProfileScreen>([&](ProfileScreen& m) {
        p = &m;
        m.girisEkrani = girisEkrani;
        m.perde = perde;
    });
    Ref<ProfileScreen> self = made;  // the handlers hold a checked handle
    // These three tables run in step with each other and with the Counter order of
    // StatisticManager. Index 7, for example, is the wins caption, the emoji_events icon,
    // winCountLabel and the key Win_Stat. Moving an entry in one table alone would put a number
    // under the wrong caption.
    static constexpr const char* kCaptions[10] = {"stats.kills",  "stats.deaths", "stats.double",    "stats.triple",
                                                  "stats.quadro", "stats.penta",  "stats.headshots", "stats.wins",
                                                  "stats.losses", "stats.draws"};
    static constexpr const char* kIcons[10] = {
        "gps_fixed", "sentiment_very_dissatisfied", "filter_2",     "filter_3",   "filter_4",
        "filter_5",  "center_focus_strong",         "emoji_events", "thumb_down", "handshake"};
    static constexpr const char* kNames[10] = {"killsCountLabel",      "deathCountLabel",      "doubleKillCountLabel",
                                               "tripleKillCountLabel", "quadroKillCountLabel", "pentaKillCountLabel",
                                               "headshotCountLabel",   "winCountLabel",        "loseCountLabel",
                                               "drawCountLabel"};
    // Ten cards in five columns make two rows. The width is 5 * 160 + 4 * 12 = 848, which fits the
    // 900 wide panel, and the height is 2 * 120 + 12 = 252. A change to the cell, the spacing or
    // the number of cards must be carried into these sums.
    LayoutSpec grid = Grid("StatsGrid")
                          .Cell(160, 120)
                          .Columns(5)
                          .Spacing(12)
                          .At({0.5f, 0}, {0, 40})
                          .Pivot({0.5f, 0})
                          .Size(5 * 160 + 4 * 12, 252);
    for (size_t i = 0; i < 10; ++i) {
        // Each card passes its own slot of countLabels, so StatGuncelle can fill the cards by
        // index without knowing the layout.
        grid.Child(Panel(std::string("Stat") + std::to_string(i))
                       .Card()
                       .Size(160, 120)
                       .Children(Icon(kIcons[i], "StatIcon")
                                     .At({0, 1}, {14, -12})
                                     .Pivot({0, 1})
                                     .Size(32, 32)
                                     .Tint(ui::theme::kTextDim),
                                 Label("Caption")
                                     .Key(kCaptions[i])
                                     .Dim()
                                     .FontSize(ui::theme::kSmallSize)
                                     .At({0, 1}, {52, -12})
                                     .Pivot({0, 1})
                                     .Size(100, 32),
                                 Count(kNames[i], 150, s->countLabels[i])));
    }
    // Read once, so a rank gained after Build does not change the icon or the name on this panel.
    int rank = saved::Int(ranks::keys::kRankType, 0);
    // The saved band is clamped to 0 up to kBands - 1 before the lookup, so a stray saved value
    // still gives a valid look. Its colour has no alpha byte, which is why the icon's tint below
    // shifts it: 0x112233 becomes 0x112233FF.
    ranks::BandLook look = ranks::LookOf(std::clamp(saved::Int(ranks::keys::kRankLevel, 0), 0, ranks::kBands - 1));
    // The finished panel goes into the component, where the open and close methods find it.
    p->panel =
        economy::RewardPanel("ProfileEkrani", "stats.title", "person",
                             economy::Named("ProfileEkraniKapa",
                                            [self] {
                                                if (self) self->ProfileEkraniKapa();
                                            }),
                             900, 640)
            .Children(
                Icon("account_circle", "ProfileAvatar")
                    .At({0, 1}, {40, -96})
                    .Pivot({0, 1})
                    .Size(120, 120)
                    .Tint(ui::theme::kAccent),
                Label("playerNameProfileLabel")
                    .Literal()
                    .Title()
                    .At({0, 1}, {180, -104})
                    .Pivot({0, 1})
                    .Size(460, 48)
                    .Into(s->playerNameProfileLabel),
                Row("ProfileRank")
                    .Spacing(10)
                    .AlignItems(ui::Align::Middle)
                    .At({0, 1}, {180, -160})
                    .Pivot({0, 1})
                    .Size(460, 48)
                    .Children(
                        Icon(look.icon, "ProfileRankIcon").Size(40, 40).Tint(Color::Hex((look.colour << 8) | 0xFF)),
                        Label("ProfileRankName").Key(ranks::NameKey(rank)).Size(400, 44)),
                Panel("Fights")
                    .Card()
                    .At({1, 1}, {-40, -96})
                    .Pivot({1, 1})
                    .Size(200, 120)
                    .Children(Label("FightsCaption")
                                  .Key("stats.fights")
                                  .Dim()
                                  .Centered()
                                  .At({0.5f, 1}, {0, -10})
                                  .Pivot({0.5f, 1})
                                  .Size(190, 32),
                              Count("fightCountLabel", 190, s->fightCountLabel)),
                Row("ProfileLevel")
                    .Spacing(16)
                    .AlignItems(ui::Align::Middle)
                    .At({0, 1}, {40, -250})
                    .Pivot({0, 1})
                    .Size(820, 48)
                    .Children(
                        Label("ProfileLevelText")
                            .Bind([] { return "LVL " + std::to_string(saved::Int(ranks::keys::kPlayerLVL, 1)); })
                            .Literal()
                            .Bold()
                            .Size(120, 44),
                        Progress("ProfileXp").BindValue([] { return Experience().first; }).Size(480, 18),
                        Label("ProfileXpText").Bind([] { return Experience().second; }).Literal().Dim().Size(180, 44)),
                grid)
            .Build(&screen);
    return made;
}

}  // namespace fv

// The team scoreboard: both sides' scores and tables, the team and spawn buttons, options, leave
// and close; at a round's end its result strip shows the outcome and the time to the next round.
#include "engine/ui/theme.h"
#include "game/core/game_settings.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/player_info.h"
#include "game/match/screens/match_ui.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

// Sets the height of both tables and, through the rows FillTable finds, how many players a side
// can show. Six rows of 48 plus the 44 header make 332; starting 176 below the panel's top they
// end at 508, and the buttons begin at 540. A seventh row would end at 556 and run into the
// buttons, so raising this means making the panel taller or moving the rest.
constexpr int kRows = 6;
// Rows are set 4 apart, so the step from one to the next is 48. The same 4 appears in the table
// height, the row offset and the "Tables" height, and has to change in all of them together.
constexpr float kRowHeight = 44;

// Builds one side: an outer panel with the colour mark and column headers, and inside it the table
// that holds the rows. The widget kept in `table` is the inner one, because WireTableRows and
// FillTable take its direct children for rows. A header or ornament placed there would get a
// PlayerInfo of its own and be filled with a player, so anything that is not a row belongs in the
// outer panel.
Node Table(const char* name, Ref<ui::Widget>& table, Color side) {
    // The offset of -44 leaves the strip above the first row free for the column headers.
    PanelSpec t = Panel(name).Clear().At({0, 1}, {0, -44}).Size(420, kRows * (kRowHeight + 4));
    // Building order is filling order: row 0 lies at the top and takes the first player of the
    // list, row 3 lies 144 below it and takes the fourth.
    for (int i = 0; i < kRows; ++i) {
        // WireTableRows finds the parts by the names "flag", "name", "kill" and "deaths", so a
        // name changed here has to change there too, or that part is never wired and WriteRow
        // passes over it. Across the 420 width the flag covers 10 to 46, the name 56 to 276, the
        // kills 280 to 340 and the deaths 344 to 404. The name has just 4 to spare before the
        // kills, so widening it needs another column to give way.
        t.Child(
            Panel("Row" + std::to_string(i))
                .Card()
                .At({0, 1}, {0, -(kRowHeight + 4) * static_cast<float>(i)})
                .Size(420, kRowHeight)
                .Children(
                    Sprite("flag").At({0, 0.5f}, {10, 0}).Size(36, 27).Hidden(),
                    Label("name").Literal().FontSize(theme::kSmallSize).At({0, 0.5f}, {56, 0}).Size(220, 40),
                    Label("kill").Bold().FontSize(theme::kSmallSize).Centered().At({1, 0.5f}, {-80, 0}).Size(60, 40),
                    Label("deaths").FontSize(theme::kSmallSize).Dim().Centered().At({1, 0.5f}, {-16, 0}).Size(60, 40)));
    }
    // The headers repeat the horizontal offsets of the row labels (56 from the left, -80 and -16
    // from the right) to stand over their columns; a column moved in the rows has to be moved here
    // as well.
    return Panel(std::string(name) + "Side")
        .Clear()
        .Size(420, 44 + kRows * (kRowHeight + 4))
        .Children(
            Sprite("SideMark").Fill(side).Radius(3).At({0, 1}, {0, -6}).Size(6, 32),
            Label("NameHeader").Key("hud.player").Dim().FontSize(theme::kSmallSize).At({0, 1}, {56, -4}).Size(200, 36),
            Label("KillsHeader")
                .Key("hud.kills")
                .Dim()
                .FontSize(theme::kSmallSize)
                .Centered()
                .At({1, 1}, {-80, -4})
                .Size(60, 36),
            Label("DeathsHeader")
                .Key("hud.deaths")
                .Dim()
                .FontSize(theme::kSmallSize)
                .Centered()
                .At({1, 1}, {-16, -4})
                .Size(60, 36),
            t.With(Keep(table)));
}

}  // namespace

/// Gives every row of a built table its PlayerInfo, wired to the row's labels and flag.
void WireTableRows(const Ref<ui::Widget>& table) {
    // A table that has not been built has no rows to wire, so the call does nothing.
    if (!table) return;
    // Each direct child is treated as a row, whatever its name.
    for (Transform* row : table->transform().children()) {
        Object& o = row->gameObject();
        // An existing PlayerInfo is used again. FillTable calls this on each fill, and adding one
        // every time would pile up components on the row.
        PlayerInfo& info = o.Get<PlayerInfo>() ? *o.Get<PlayerInfo>() : o.Add<PlayerInfo>();
        // One level is searched: a label moved into a nested panel inside the row would no longer
        // be found.
        for (Transform* c : row->children()) {
            // Parts with other names are ignored, so a row can carry extra decoration without
            // upsetting the wiring.
            const std::string& part = c->gameObject().name();
            if (part == "name") info.name = c->gameObject().Get<ui::Label>();
            if (part == "kill") info.kill = c->gameObject().Get<ui::Label>();
            if (part == "deaths") info.deaths = c->gameObject().Get<ui::Label>();
            // The flag is the one part WriteRow does not touch; FillTable handles the country
            // separately through SetCountry.
            if (part == "flag") info.flag = c->gameObject().Get<ui::Sprite>();
        }
    }
}

// Inside this namespace the plain name Scoreboard means this builder, not the component
// fv::Scoreboard that fills it. The two share nothing directly: the builder leaves its widgets in
// the fields of `n`, and the component reaches policeScore, rebelScore and the two tables through
// the same NGUI_Control. A widget added here that the match has to change needs a field there as
// well.
Node Scoreboard(NGUI_Control& n) {
    // The panel starts hidden, as do the parts that depend on the state of the match: badges,
    // stars, result strip, spawn button and close button. Victory, Defeat and Draw lie on the same
    // spot, so no more than one may be shown at a time. The strip's place, from 108 to 164 below
    // the top, is kept free between header and tables, so showing it moves nothing. Two tables of
    // 420 with a gap of 32 fill the 872 width exactly, which leaves a margin of 24 on both sides
    // of the 920 panel.
    return Panel("PanelTDMscoreboard")
        .At({0.5f, 0.5f})
        .Size(920, 640)
        .Hidden()
        .With(Keep(n.PanelTDMscoreboard))
        .Children(Panel("Header")
                      .Clear()
                      .At({0.5f, 1}, {0, -16})
                      .Size(872, 84)
                      .Children(Sprite("TeamABadge").At({0, 0.5f}).Size(48, 36).Hidden().Into(n.teamASprite),
                                Label("TeamAName")
                                    .Key("hud.police")
                                    .Bold()
                                    .TextColor(theme::kOurs)
                                    .At({0, 0.5f}, {60, 0})
                                    .Size(200, 44)
                                    .Into(n.teamAtext),
                                Label("PoliceScore")
                                    .Bold()
                                    .FontSize(theme::kHugeSize)
                                    .TextColor(theme::kOurs)
                                    .Centered()
                                    .At({0.5f, 0.5f}, {-110, 0})
                                    .Size(100, 72)
                                    .Into(n.policeScore),
                                Icon("star", "BestA")
                                    .At({0.5f, 0.5f}, {-180, 16})
                                    .Size(36, 36)
                                    .Tint(theme::kAccent)
                                    .Hidden()
                                    .With(Keep(n.mvp_A)),
                                Label("Versus")
                                    .Text(":")
                                    .Bold()
                                    .FontSize(theme::kHugeSize)
                                    .Centered()
                                    .At({0.5f, 0.5f})
                                    .Size(40, 72),
                                Label("RebelScore")
                                    .Bold()
                                    .FontSize(theme::kHugeSize)
                                    .TextColor(theme::kTheirs)
                                    .Centered()
                                    .At({0.5f, 0.5f}, {110, 0})
                                    .Size(100, 72)
                                    .Into(n.rebelScore),
                                Icon("star", "BestB")
                                    .At({0.5f, 0.5f}, {180, 16})
                                    .Size(36, 36)
                                    .Tint(theme::kAccent)
                                    .Hidden()
                                    .With(Keep(n.mvp_B)),
                                Label("TeamBName")
                                    .Key("hud.rebels")
                                    .Bold()
                                    .TextColor(theme::kTheirs)
                                    .Align(ui::Align::End)
                                    .At({1, 0.5f}, {-60, 0})
                                    .Size(200, 44)
                                    .Into(n.teamBtext),
                                Sprite("TeamBBadge").At({1, 0.5f}).Size(48, 36).Hidden().Into(n.teamBSprite)),
                  Panel("Result")
                      .Card()
                      .At({0.5f, 1}, {0, -108})
                      .Size(872, 56)
                      .Hidden()
                      .With(Keep(n.butonlarEnd))
                      .Children(Label("Victory")
                                    .Key("hud.victory")
                                    .Bold()
                                    .FontSize(theme::kTitleSize)
                                    .TextColor(theme::kOurs)
                                    .At({0, 0.5f}, {24, 0})
                                    .Size(320, 48)
                                    .Hidden()
                                    .With(Keep(n.victoryGO)),
                                Label("Defeat")
                                    .Key("hud.defeat")
                                    .Bold()
                                    .FontSize(theme::kTitleSize)
                                    .TextColor(theme::kTheirs)
                                    .At({0, 0.5f}, {24, 0})
                                    .Size(320, 48)
                                    .Hidden()
                                    .With(Keep(n.defeatGO)),
                                Label("Draw")
                                    .Key("hud.draw")
                                    .Bold()
                                    .FontSize(theme::kTitleSize)
                                    .At({0, 0.5f}, {24, 0})
                                    .Size(320, 48)
                                    .Hidden()
                                    .With(Keep(n.drawGO)),
                                Label("AutoNext")
                                    .Dim()
                                    .Align(ui::Align::End)
                                    .At({1, 0.5f}, {-24, 0})
                                    .Size(420, 44)
                                    .Into(n.respawnTimeText_TDM_End)),
                  Row("Tables")
                      .At({0.5f, 1}, {0, -176})
                      .Size(872, 44 + kRows * (kRowHeight + 4))
                      .Spacing(32)
                      .Children(Table("PoliceTable", n.policeTablo, theme::kOurs),
                                Table("RebelTable", n.rebelTablo, theme::kTheirs)),
                  Row("ScoreboardButtons")
                      .At({0.5f, 0}, {0, 20})
                      .Size(872, 80)
                      .Spacing(16)
                      .Justify()
                      .Children(Button("JoinPolice")
                                    .Key("hud.join_police")
                                    .Style(ui::Button::Style::Ours)
                                    .Size(210, 80)
                                    .OnClick(NGUI_HANDLER(n, TeamA))
                                    .With(Keep(n.teamAButton)),
                                Button("JoinRebels")
                                    .Key("hud.join_rebels")
                                    .Style(ui::Button::Style::Theirs)
                                    .Size(210, 80)
                                    .OnClick(NGUI_HANDLER(n, TeamB))
                                    .With(Keep(n.teamBButton)),
                                IconButton("tune", "", "RoomOptions").Size(80, 80).OnClick(NGUI_HANDLER(n, Options)),
                                IconButton("logout", "", "Leave").Size(80, 80).OnClick(NGUI_HANDLER(n, LeaveRoom)),
                                Button("SpawnScoreboard")
                                    .Key("hud.respawn")
                                    .Icon("person_pin_circle")
                                    .Primary()
                                    .Size(240, 80)
                                    .Hidden()
                                    .OnClick(NGUI_HANDLER(n, SpawnPlayerNGUI))
                                    .With(Keep(n.spawnButtonTDMscoreboard))),
                  Button("ScoreboardBack")
                      .Style(ui::Button::Style::Close)
                      .Icon("close")
                      .At({1, 1}, {-12, -12})
                      .Size(56, 56)
                      .Hidden()
                      .OnClick(NGUI_HANDLER(n, ScoreboardClose))
                      .With(Keep(n.scoreboardBack_Ingame)));
}

}  // namespace fv::match_ui

/*
 * Builds the menu's widget tree and ties it to the components that run it. BuildMenuScreens makes
 * those components first, because the panel functions capture pointers to them in handlers and
 * fill their fields through Keep and Into. The panel functions mostly return descriptions; the
 * widgets and the kept fields come into being when the whole screen is built. Links between the
 * components are therefore copied only after that build. The components must outlive the widgets,
 * whose handlers and bindings call them through plain pointers.
 */
#include "game/lobby/screens/menu_screens.h"

#include "engine/audio/clip.h"
#include "engine/os/settings.h"
#include "engine/ui/builder.h"
#include "game/core/login/login_manager.h"
#include "game/core/save_manager.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/countries.h"
#include "game/lobby/country_choice.h"
#include "game/lobby/regions.h"
#include "game/lobby/screens/backdrop.h"
#include "game/lobby/screens/menu_kit.h"
#include "game/lobby/screens/vs_panel.h"
#include "game/lobby/settings.h"
#include "game/match/map/map_scene.h"
#include "game/player/screens/control_settings.h"

namespace fv::lobby {

using namespace ui::build;

namespace {

using namespace kit;

// The menu writes these lines itself while it runs, so the text is literal and not a key to look
// up. They start without text; the caller gives the place, the size and the field that keeps the
// label.
LabelSpec Status(std::string name) {
    return Label(std::move(name)).Literal().Centered().Wrap().TextColor(ui::theme::kAccent);
}

/// The entry panel: who is playing, the region, and the way to play.
Node EntryPanel(ConnectMenu* m) {
    // The region's name lives in a hidden label, m->serverName, and the button's binding copies
    // that label's caption; the null check covers a menu whose label is not there yet. Code that
    // changes the region needs to write to the label, not to the button. The action column is as
    // high as its content: a row of kTarget, a gap of 16 and a play button of kTarget + 16 make 2
    // * kTarget + 32. The two offline buttons share 372 less a gap of 12, so each is 180 wide.
    return Keep(
        m->girisEkrani,
        Panel("girisEkrani")
            .Clear()
            .Stretch()
            .Children(
                Panel("PlayerCard")
                    .Card()
                    .At({0, 1}, {24, -24})
                    .Pivot({0, 1})
                    .Size(480, 120)
                    .Children(
                        Icon("account_circle", "Avatar").At({0, 0.5f}, {24, 0}).Size(72, 72).Tint(ui::theme::kAccent),
                        Label("Welcome").Key("menu.welcome").Dim().At({0, 1}, {110, -30}).Pivot({0, 1}).Size(350, 34),
                        Label("PlayerName")
                            .Bind([] { return SM::profileName(); })
                            .Literal()
                            .Bold()
                            .At({0, 0}, {110, 24})
                            .Pivot({0, 0})
                            .Size(270, 44),
                        Flag("tr", "PlayerFlag").At({1, 0.5f}, {-20, 0}).Pivot({1, 0.5f}).Size(72, 54)),
                IconButton("edit", {}, "IsilGirEkraniAc")
                    .At({0, 1}, {520, -40})
                    .Pivot({0, 1})
                    .OnClick(MENU(IsilGirEkraniAc)),
                IconButton("settings", {}, "AnaSettingAc")
                    .At({0, 1}, {340, -160})
                    .Pivot({0, 1})
                    .OnClick(MENU(AnaSettingAc)),
                Button("SelectServer")
                    .Icon("public")
                    .At({0, 1}, {24, -160})
                    .Pivot({0, 1})
                    .Size(300, ui::theme::kTarget)
                    .Bind([m] { return m->serverName ? m->serverName->caption.text : std::string(); })
                    .Literal()
                    .OnClick(MENU(SelectServer))
                    .Children(Label("serverName").Literal().Hidden().Into(m->serverName)),
                Column("EntryActions")
                    .Spacing(16)
                    .AlignItems(ui::Align::Middle)
                    .At({0.5f, 0}, {kEntryCentre, 48})
                    .Pivot({0.5f, 0})
                    .Size(kEntryWidth, 2 * ui::theme::kTarget + 32)
                    .Children(Row("Offline")
                                  .Spacing(12)
                                  .Size(kEntryWidth, ui::theme::kTarget)
                                  .Children(Button("Tutor")
                                                .Key("lobby.tutorial")
                                                .Icon("school")
                                                .Size((kEntryWidth - 12) / 2, ui::theme::kTarget)
                                                .OnClick(MENU(Tutor)),
                                            Button("SinglePlayer")
                                                .Key("lobby.single")
                                                .Icon("person")
                                                .Size((kEntryWidth - 12) / 2, ui::theme::kTarget)
                                                .OnClick(MENU(SinglePlayer))),
                              Button("GameSelectEkraniAc")
                                  .Key("menu.play")
                                  .Icon("play_arrow")
                                  .Primary()
                                  .Size(kEntryWidth, ui::theme::kTarget + 16)
                                  .OnClick(MENU(GameSelectEkraniAc)))));
}

/// The game-select screen's tabs, and the map cards and flags under them: four columns of 200.
constexpr float kTabsWidth = 4 * 200 + 3 * 12;

/// Runs the handler of its group's chosen card each time the grid comes into view, so that what a
/// tab or a screen plays is always the card the player sees framed.
class ChosenCardAgain : public Component {
public:
    // Raises the chosen toggle's event without changing which card is chosen. This matters because
    // several grids write to the same choice: the free-for-all grid and the one of the create
    // panel both run ChooseMap, so the last card pressed in one would otherwise still count while
    // the other is on view. Without a group or a chosen card nothing is raised.
    void OnEnable() override {
        if (Ref<ui::ToggleGroup> group = gameObject().Get<ui::ToggleGroup>())
            if (Ref<ui::Toggle> chosen = group->active()) chosen->changed.Raise(true);
    }
};

/// Where a grid of map cards sits and how it is laid out: the point of the screen it hangs from
/// (and its own point there), its width, cards to a row, a card's height and the gap.
struct CardGrid {
    Vec2 anchor{0.5f, 1};
    // The offset is negative to go down. The tabs of the game-select screen start 90 below its top
    // and are 72 high, so they end at 162 and the grid begins 8 below them.
    Vec2 at{0, -170};
    // 860 wide by default; the cards fill it only as far as `widest` lets them.
    float width = kPanelWidth - 40;
    // An upper bound: a grid with fewer cards than this gets as many columns as cards.
    int columns = 4;
    float height = 100;
    float spacing = 12;
    bool hidden = false;
    // With the defaults, four columns would give (860 - 36) / 4 = 206 each, so this cap decides
    // and the grid becomes 836 wide, the same as kTabsWidth.
    float widest = 200;  // a card's width at most
};

/// A card for each map, with the arena's picture under its name, in rows of `shape.columns`; one is
/// chosen at a time, and card i runs `choose(i)`, again whenever the grid comes into view. With
/// `random`, a first card draws the map at random.
Node MapCards(std::string name, const std::vector<std::string>& maps, bool random,
              const std::function<void(int)>& choose, const std::string& handlerName, const CardGrid& shape) {
    // At least one card, even for an empty map list without a random card: the column clamp and
    // the divisions below need a count above zero. That lone card then has no name and no picture.
    int count = std::max(1, static_cast<int>(maps.size()) + (random ? 1 : 0));
    // Fewer cards than columns shrink the grid, so that a short row still sits centred under a
    // centred anchor and leaves no empty cells at its end.
    int columns = std::clamp(shape.columns, 1, count);
    // Rounds up, so a part-filled last row counts: 7 cards in 4 columns give (7 + 3) / 4 = 2 rows.
    int rows = (count + columns - 1) / columns;
    float gaps = shape.spacing * static_cast<float>(columns - 1);
    // The room left after the gaps is shared equally, up to the cap. The create panel's grid, 420
    // wide with three columns and gaps of 8, gives (420 - 16) / 3, about 134.7; the single 1v1
    // card takes its whole 372.
    float each = std::min(shape.widest, (shape.width - gaps) / static_cast<float>(columns));
    // The size is worked out from the cards and not taken from shape.width, so the grid is exactly
    // as large as what it holds: two rows of 100 with a gap of 12 make 212. The anchor serves as
    // pivot too, which makes the offset run from the same corner or edge on both.
    LayoutSpec grid = Grid(std::move(name))
                          .Columns(columns)
                          .Cell(each, shape.height)
                          .Spacing(shape.spacing)
                          .Grouped()
                          .At(shape.anchor, shape.at)
                          .Pivot(shape.anchor)
                          .Size(each * static_cast<float>(columns) + gaps,
                                shape.height * static_cast<float>(rows) + shape.spacing * static_cast<float>(rows - 1));
    // The handler takes its own copy of `choose`, because the caller's function object is gone by
    // the time a card is pressed. It passes the card's index and not the map's: in a grid with a
    // random card, 0 means random and 1 means maps[0], so the method behind it has to allow for
    // that shift.
    for (int i = 0; i < count; ++i) {
        // One size of name on every card of a grid, small enough for the longest.
        ToggleSpec card = PictureCard("Choice" + std::to_string(i))
                              .Size(each, shape.height)
                              .FontSize(each < 180 ? ui::theme::kSmallSize - 2 : ui::theme::kSmallSize + 2)
                              .On(i == 0)
                              .Handler(ui::Handler{handlerName, [choose, i] { choose(i); }});
        // The random card takes the first place and is therefore the one chosen at the start.
        if (random && i == 0) {
            card.Key("lobby.random_map").Icon("shuffle");
        } else if (size_t map = size_t(i - (random ? 1 : 0)); map < maps.size()) {
            // The index was shifted back by one if a random card comes first, so card 3 shows
            // maps[2] there and maps[3] elsewhere. The bound check above leaves the lone card of
            // an empty list blank.
            card.Text(maps[map]).Literal().Icon("map").Picture(MapPreviewPicture(maps[map]));
        }
        grid.Child(card);
    }
    if (shape.hidden) grid.Hidden();
    // Wrapped in a node of its own because ChosenCardAgain can only be added to an object that
    // exists. It goes on the grid object itself, where its OnEnable looks for the toggle group.
    // The grid is captured by value, since the node is built after this function has returned.
    return Node([grid](Transform* parent) {
        Ref<Object> made = grid.Build(parent);
        made->Add<ChosenCardAgain>();
        return made;
    });
}

/// The nation tab: a toggle per opponent country, the first drawing one at random, over the
/// player's flag against the chosen one.
LayoutSpec NationPanel(ConnectMenu* m, UlkeSecim* u) {
    // Read without a data folder: BuildMenuScreens has passed the folder to an earlier call, which
    // therefore has to stay ahead of the panels.
    const auto& countries = Countries::All();
    float width = kTabsWidth;
    LayoutSpec toggles = Row("quickMapsNation").Spacing(8).Grouped().Size(width, 64);
    // The gaps are taken off first, one fewer than the toggles, so the row fills the width of the
    // tabs exactly. With 11 toggles, for example, it would be (836 - 80) / 11, about 68.7 each.
    float each = (width - 8 * (ConnectMenu::kNationToggles - 1)) / ConnectMenu::kNationToggles;
    for (int i = 0; i < ConnectMenu::kNationToggles; ++i) {
        ToggleSpec t = Tab("Nation" + std::to_string(i))
                           .Text("")
                           .Size(each, 64)
                           .On(i == 0)
                           .Handler(ui::Handler{"ChooseNation", [m, i] { m->ChooseNation(i); }});
        // Toggle 0 is kept away from NationCountry, which would draw a random country for it here
        // and put a flag on the toggle that stands for chance. The draw belongs to the moment of
        // choosing. Toggles outside the table, or whose country is not in the list, also show the
        // shuffle icon.
        std::optional<int> country = i == 0 ? std::nullopt : NationCountry(i, ConnectMenu::kNationToggles);
        if (country && *country < int(countries.size()))
            t.Children(Flag(countries[*country].flag, "Flag").At({0.5f, 0.5f}).Size(52, 39));
        else
            t.Children(Icon("shuffle", "Random").At({0.5f, 0.5f}).Size(40, 40));
        toggles.Child(t);
    }
    // The player's flag is added to the picker's list, so the UlkeSecim component can reach it
    // along with others; "tr" is only the picture it starts with. On the other side a flag and a
    // question mark share one place. The flag starts hidden and the question mark shown, which
    // agrees with toggle 0, the random one, being on at the start. The content is 100 + 32 + 64 +
    // 32 + 100 = 328 wide and fits the 360.
    LayoutSpec versus =
        Row("NationVersus")
            .Spacing(32)
            .AlignItems(ui::Align::Middle)
            .Size(360, 84)
            .Children(
                Flag("tr", "OwnFlag").Size(100, 75).With([u](ui::Sprite& f) {
                    u->nationOyuncuBayraklari.emplace_back(&f);
                }),
                Label("Versus").Text("VS").Literal().Title().Centered().TextColor(ui::theme::kAccent).Size(64, 60),
                Panel("Opponent")
                    .Clear()
                    .Size(100, 75)
                    .Children(Flag("tr", "nationRakipBayrak").Stretch().Hidden().Into(m->nationRakipBayrak),
                              Keep(m->nationRakipRandom, Icon("help_outline", "nationRakipRandom")
                                                             .At({0.5f, 0.5f})
                                                             .Size(72, 72)
                                                             .Tint(ui::theme::kTheirs))));
    // Hangs at the same offset as the default card grids, because it takes their place when its
    // tab is chosen. Its height is the toggles' 64, the gap of 24 and the versus row's 84.
    return Column("quickNationPanel")
        .Spacing(24)
        .AlignItems(ui::Align::Middle)
        .At({0.5f, 1}, {0, -170})
        .Pivot({0.5f, 1})
        .Size(width, 64 + 24 + 84)
        .Hidden()
        .Children(toggles, versus);
}

// Every tab has its own map area and battle button, and they lie on top of each other in the same
// places. The menu keeps each in a field so that its tab methods can show one set and hide the
// rest. Both helpers below capture by reference, which holds because they are called only while
// this function runs.
Node GameSelect(ConnectMenu* m, UlkeSecim* u) {
    auto battle = [&](Ref<Object>& field, const char* name, const char* key, const ui::Handler& handler, bool shown) {
        // All four battle buttons get the same corner and size, so a change of tab swaps the
        // action without moving the button. `shown` is true for the team tab's alone.
        ButtonSpec b =
            Action(name, key, "sports_esports", handler, 360).Primary().At({1, 0}, {-kGap, kGap}).Pivot({1, 0});
        if (!shown) b.Hidden();
        return Keep(field, b);
    };
    // Beside the battle button of the team, free-for-all and nation tabs: a room of one's own at once.
    auto newRoom = [&](Ref<Object>& field, const char* name, const ui::Handler& handler, bool shown) {
        // The offset puts it 12 above the battle button: that one starts at kGap and is kTarget
        // high. The 1v1 tab has no such button.
        ButtonSpec b = Action(name, "lobby.new_room", "add", handler, 360)
                           .At({1, 0}, {-kGap, kGap + ui::theme::kTarget + 12})
                           .Pivot({1, 0});
        if (!shown) b.Hidden();
        return Keep(field, b);
    };
    // The starting state has to agree in several places: the team tab is on, and only its map
    // grid, new-room button and battle button are visible. Making another tab the first means
    // changing all of them. The card grids read m->mapsNames now, so a map added to the list later
    // gets no card. The 1v1 grid has a single arena, hence its handler does nothing. The status
    // line is 900 - 360 - 48 - 16 = 476 wide; from 24 it ends at 500, short of the buttons that
    // begin at 524.
    return Keep(
        m->gameSelectEkrani,
        Screen("gameSelectEkrani", "lobby.game_select", "sports_esports", MENU(GameSelectBack))
            .Children(
                Row("Tabs")
                    .Spacing(12)
                    .Grouped()
                    .At({0.5f, 1}, {0, -90})
                    .Pivot({0.5f, 1})
                    .Size(kTabsWidth, 72)
                    .Children(Tab("QuickTeamFight").Key("lobby.team").On().Handler(MENU(QuickTeamFight)),
                              Tab("QuickDeathMacth").Key("lobby.ffa").Handler(MENU(QuickDeathMacth)),
                              Tab("NationFight").Key("lobby.nation").Handler(MENU(NationFight)),
                              Tab("VS").Text("1v1").Literal().Handler(MENU(VS))),
                Keep(m->teamMapsRow, MapCards("TeamMaps", m->mapsNames, true, [m](int i) { m->ChooseTeamMap(i); },
                                              "ChooseTeamMap", {})),
                Keep(m->ffaMapsRow, MapCards("FreeForAllMaps", m->mapsNames, false, [m](int i) { m->ChooseMap(i); },
                                             "ChooseMap", {.columns = 3, .hidden = true})),
                // The one arena of a 1v1, large.
                Keep(m->vsMapRow, MapCards("VsMap", {ConnectMenu::kVsMap}, false, [](int) {}, "VsMap",
                                           {.width = 372, .columns = 1, .height = 210, .hidden = true, .widest = 372})),
                Keep(m->quickNationPanel, NationPanel(m, u)),
                // Between the cards and the buttons: what the battle button will start.
                Label("ModeHint")
                    .Bind([m] { return m->ModeHint(); })
                    .Literal()
                    .Wrap()
                    .Centered()
                    .At({0.5f, 0}, {0, 2 * ui::theme::kTarget + 12 + kGap + 8})
                    .Pivot({0.5f, 0})
                    .Size(kPanelWidth - 80, 60),
                Status("gameSelectInfo")
                    .Into(m->gameSelectInfo)
                    .At({0, 0}, {kGap + 8, kGap + ui::theme::kTarget + 12})
                    .Pivot({0, 0})
                    .Size(kPanelWidth - 360 - 3 * kGap - 16, ui::theme::kTarget),
                // The weapons, to be chosen before the battle; the menu's scene opens them.
                Button("SilahSecimEkraninaGit_Inventory")
                    .Key("menu.weapons")
                    .Icon("military_tech")
                    .At({1, 1}, {-kGap, -12})
                    .Pivot({1, 1})
                    .Size(240, 64),
                Keep(m->customButtonGO, Action("CustomPlay", "lobby.custom", "list", MENU(CustomPlay), 240)
                                            .At({0.5f, 0}, {-60, kGap})
                                            .Pivot({0.5f, 0})),
                newRoom(m->newRoomTDM, "QuickJoinCreateRoomTDM", MENU(QuickJoinCreateRoomTDM), true),
                newRoom(m->newRoomDM, "QuickJoinCreateRoomDM", MENU(QuickJoinCreateRoomDM), false),
                newRoom(m->newRoomNation, "QuickJoinCreateRoomNation", MENU(QuickJoinCreateRoomNation), false),
                battle(m->quickBattleTDM, "QuickJoinTDM", "lobby.battle", MENU(QuickJoinTDM), true),
                battle(m->quickBattleDM, "QuickJoinDM", "lobby.battle", MENU(QuickJoinDM), false),
                battle(m->quickBattleNation, "QuickJoinNation", "lobby.battle", MENU(QuickJoinNation), false),
                battle(m->quick1vs1, "VS_Mode", "lobby.battle", MENU(VS_Mode), false)));
}

/// A line of the loading card under its clock: an icon before a label.
LayoutSpec ShowCase(std::string name, const std::string& icon) {
    // The loading card holds two of these at the same offset, so no more than one may be visible
    // at a time; both start hidden. The caller appends the label, which lands after the icon
    // because the icon is added here first.
    return Row(std::move(name))
        .Spacing(12)
        .AlignItems(ui::Align::Middle)
        .At({0.5f, 1}, {0, -176})
        .Pivot({0.5f, 1})
        .Size(420, 48)
        .Justify()  // centred, once the name has the width of its text (ConnectMenu::FitShowCase)
        .Hidden()
        .Children(Icon(icon, "Icon").Size(36, 36).Tint(ui::theme::kAccent));
}

// One card serves the menu's waits, so the heading and the clock are literal labels that the menu
// fills through its fields. The chosen map's name is bound to TeamMap() and not copied, and so
// follows a choice made long after the screen was built. Cancelling goes through the menu's
// CancelPlay, as the button itself hides nothing.
Node LoadingView(ConnectMenu* m) {
    return Keep(
        m->loadingBarGO,
        Panel("loadingBarGO")
            .Blocker()
            .Hidden()
            .Children(Panel("LoadingCard")
                          .Card()
                          .At({0.5f, 0.5f})
                          .Size(560, 360)
                          .Children(Label("loadingText")
                                        .Literal()
                                        .Title()
                                        .Centered()
                                        .At({0.5f, 1}, {0, -60})
                                        .Size(500, 56)
                                        .Into(m->loadingText),
                                    Label("loadingSayacText")
                                        .Literal()
                                        .Dim()
                                        .Centered()
                                        .At({0.5f, 1}, {0, -120})
                                        .Size(500, 44)
                                        .Into(m->loadingSayacText),
                                    // The team search's map: drawn at random, or the one chosen.
                                    Keep(m->randomMapShowCase, ShowCase("randomMapShowCase", "shuffle")
                                                                   .Children(Label("MapName")
                                                                                 .Key("lobby.random_map")
                                                                                 .TextColor(ui::theme::kAccent)
                                                                                 .Size(360, 44))),
                                    Keep(m->secilenMapShowCase, ShowCase("secilenMapShowCase", "map")
                                                                    .Children(Label("MapName")
                                                                                  .Bind([m] { return m->TeamMap(); })
                                                                                  .Literal()
                                                                                  .TextColor(ui::theme::kAccent)
                                                                                  .Size(360, 44))),
                                    Action("CancelPlay", "lobby.cancel", "close", MENU(CancelPlay), 260)
                                        .At({0.5f, 0}, {0, 24})
                                        .Pivot({0.5f, 0}))));
}

// The list starts as an empty column kept in m->roomObjeParent, to which the menu can add its
// rows. The column fits its height to them, and the scroll around it shows the part that has room.
// The notice for an empty list lies over the middle of the panel, in a field of its own so that it
// can be switched apart from the rows.
Node RoomList(ConnectMenu* m) {
    // The scroll is stretched over the 900 by 660 panel and made smaller by 40 and 210, which
    // gives 860 by 450. Moved up by 15, it leaves 90 above for the title and buttons and 120 below
    // for the status line and the bottom buttons. The create button stands 246 further left than
    // the refresh button: that one's width of 230 and a gap of 16.
    return Keep(m->lobbyEkrani,
                Screen("lobbyEkrani", "lobby.rooms", "list", MENU(BackLobby))
                    .Children(Scroll(Keep(m->roomObjeParent,
                                          Node(Column("roomObjeParent").Spacing(8).Fit().Width(kPanelWidth - 60))),
                                     "RoomScroll")
                                  .Anchors({0, 0}, {1, 1})
                                  .Size(-40, -210)
                                  .Pos(0, 15),
                              Status("lobbyInfo").Into(m->lobbyInfo).At({0.5f, 0}, {0, 100}).Size(kPanelWidth - 80, 40),
                              Label("NoRooms")
                                  .Key("lobby.no_rooms")
                                  .Dim()
                                  .Centered()
                                  .Wrap()
                                  .At({0.5f, 0.5f})
                                  .Size(kPanelWidth - 120, 100)
                                  .Into(m->noRoomsLabel),
                              Action("RefreshRoom", "lobby.refresh", "refresh", MENU(RefreshRoom), 230)
                                  .At({1, 1}, {-kGap, -kGap})
                                  .Pivot({1, 1}),
                              Action("CreatePanelAc", "lobby.create", "add", MENU(CreatePanelAc), 230)
                                  .At({1, 1}, {-kGap - 246, -kGap})
                                  .Pivot({1, 1}),
                              Action("Join", "lobby.join", "login", MENU(Join), 220)
                                  .Primary()
                                  .At({1, 0}, {-kGap, kGap})
                                  .Pivot({1, 0})));
}

/// A caption, a minus button, the value and a plus button, in a row hung from `corner` of the
/// screen (top left or top right) at `offset`.
Node Stepper(const char* name, const char* key, Ref<ui::Label>& value, const ui::Handler& down, const ui::Handler& up,
             Vec2 corner, Vec2 offset, float width = 420) {
    // What the fixed parts take: two buttons of kTarget, the value's 64 and the three gaps of 12
    // between the four children. The caption gets the rest less 4, so a narrower row costs the
    // caption its width and not the buttons.
    float buttons = 2 * ui::theme::kTarget + 64 + 3 * 12;
    // `value` is the menu's own field and is filled when the label is built; this row holds no
    // number and knows no limits. The methods behind the two buttons have to keep the range and
    // write the label. The buttons are named after their handlers, so renaming a method renames
    // its button as well.
    return Row(name)
        .Spacing(12)
        .AlignItems(ui::Align::Middle)
        .At(corner, offset)
        .Pivot(corner)
        .Size(width, ui::theme::kTarget)
        .Children(Label("Caption").Key(key).Wrap().Size(width - buttons - 4, 80),
                  IconButton("remove", {}, down.name).OnClick(down),
                  Label("Value").Literal().Bold().Centered().Size(64, 48).Into(value),
                  IconButton("add", {}, up.name).OnClick(up));
}

// The panel has two columns: the new room's name, size, mode and map on the left, and the private
// search, its status, the kill limit and the create buttons on the right. The mode buttons are
// plain buttons and not a toggle group, so nothing here marks the chosen one; the menu has both in
// fields for that. The kill limit has a field too, since it belongs to one mode only.
Node CreatePanel(ConnectMenu* m) {
    // The bottom row is tight: the back button ends at 16 + 220 = 236, the bots button runs from
    // 248 to 464, and the right column begins at 900 - 24 - 400 = 476. Two rows of maps, 72 high
    // with a gap of 8, reach from 390 down to 542 of the panel's 660. The search card is a child
    // of this panel and so goes away with it. Its clock is computed from m->loadingSayacInt
    // whenever the binding is read, so no other code has to write that label.
    return Keep(
        m->createEkrani,
        Screen("createEkrani", "lobby.create_room", "add", MENU(BackCreate))
            .Children(
                TextField("roomNameLabel")
                    .Placeholder("lobby.room_name")
                    .Limit(24)
                    .At({0, 1}, {24, -90})
                    .Pivot({0, 1})
                    .Size(420, 80)
                    .Into(m->roomNameLabel),
                Stepper("PlayerLimit", "lobby.players", m->playerLimitLabel, MENU(PlayerLimitAzalt),
                        MENU(PlayerLimitArttir), {0, 1}, {24, -186}),
                Row("Modes")
                    .Spacing(12)
                    .At({0, 1}, {24, -290})
                    .Pivot({0, 1})
                    .Size(420, ui::theme::kTarget)
                    .Children(Button("TDM")
                                  .Text("TDM")
                                  .Style(ui::Button::Style::Choice)
                                  .Size(200, ui::theme::kTarget)
                                  .OnClick(MENU(TDM))
                                  .Into(m->tdmButton),
                              Button("FFA")
                                  .Text("FFA")
                                  .Style(ui::Button::Style::Choice)
                                  .Size(200, ui::theme::kTarget)
                                  .OnClick(MENU(FFA))
                                  .Into(m->ffaButton)),
                // Beside the modes, in the right column: a free-for-all's kill limit.
                Keep(m->killLimitGO, Stepper("KillLimit", "lobby.kill_limit", m->killLimitText, MENU(KillLimitAzalt),
                                             MENU(KillLimitArttir), {1, 1}, {-24, -244}, 400)),
                // Beside the back button, clear of the create buttons on the right.
                Action("CreateRoomQuick", "lobby.against_bots", "smart_toy", MENU(CreateRoomQuick), 216)
                    .At({0, 0}, {kGap + 220 + 12, kGap})
                    .Pivot({0, 0}),
                TextField("searchNameLabel")
                    .Placeholder("lobby.private_name")
                    .Limit(24)
                    .At({1, 1}, {-24, -90})
                    .Pivot({1, 1})
                    .Size(400, 80)
                    .Into(m->searchNameLabel),
                Status("createDurumText").Into(m->createDurumText).At({1, 1}, {-24, -176}).Pivot({1, 1}).Size(400, 60),
                // Under the modes, three to a row, low enough that two rows keep clear of the Back button.
                MapCards("CreateMaps", m->mapsNames, false, [m](int i) { m->ChooseMap(i); }, "ChooseMap",
                         {.anchor = {0, 1}, .at = {24, -390}, .width = 420, .columns = 3, .height = 72, .spacing = 8}),
                Keep(
                    m->createPanelButtons,
                    Column("createPanelButtons")
                        .Spacing(12)
                        .AlignItems(ui::Align::Middle)
                        .At({1, 0}, {-24, kGap})
                        .Pivot({1, 0})
                        .Size(400, 3 * ui::theme::kTarget + 24)
                        .Children(
                            Action("JoinBySearching", "lobby.find_private", "search", MENU(JoinBySearching), 400),
                            Action("CreateRoom_Private", "lobby.create_private", "lock", MENU(CreateRoom_Private), 400),
                            Action("CreateRoom", "lobby.create", "add", MENU(CreateRoom), 400).Primary())),
                Keep(m->searcingTheRoom,
                     Panel("searcingTheRoom")
                         .Blocker()
                         .Hidden()
                         .Children(Panel("SearchCard")
                                       .Card()
                                       .At({0.5f, 0.5f})
                                       .Size(520, 280)
                                       .Children(Label("SearchingText")
                                                     .Key("lobby.searching_private")
                                                     .Centered()
                                                     .Wrap()
                                                     .At({0.5f, 1}, {0, -40})
                                                     .Size(460, 80),
                                                 Label("SearchClock")
                                                     .Bind([m] { return lobby::ClockText(m->loadingSayacInt); })
                                                     .Literal()
                                                     .Dim()
                                                     .Centered()
                                                     .At({0.5f, 1}, {0, -116})
                                                     .Size(460, 40),
                                                 Action("CancelSearchRoom", "lobby.cancel", "close",
                                                        MENU(CancelSearchRoom), 240)
                                                     .At({0.5f, 0}, {0, 24})
                                                     .Pivot({0.5f, 0}))))));
}

// The labels are read from the settings once, while the screen is built; a label changed later
// does not reach the buttons. The column's height counts five buttons and four gaps of 12, so a
// sixth region needs that number changed as well as kRegionCount.
Node RegionPanel(ConnectMenu* m) {
    LayoutSpec list = Column("Regions")
                          .Spacing(12)
                          .AlignItems(ui::Align::Middle)
                          .At({0.5f, 1}, {0, -90})
                          .Pivot({0.5f, 1})
                          .Size(480, 5 * ui::theme::kTarget + 48);
    // The names run in the order of kRegionNames, and the shared index is what a press hands to
    // ChooseRegion. Reordering one array without the other would put a label on the wrong button.
    static const char* kButtons[kRegionCount] = {"EuServer", "USServer", "AsiaServer", "AuServer", "JpServer"};
    for (int i = 0; i < kRegionCount; ++i) {
        const Region* region = Settings::Current().FindRegion(kRegionNames[i]);
        // A region missing from the settings, or there without a label, shows its fixed name, such
        // as "eu". Its button still works, since the press passes the index and not the text.
        std::string label = region && !region->label.empty() ? region->label : kRegionNames[i];
        list.Child(Button(kButtons[i])
                       .Text(label)
                       .Literal()
                       .Icon("public")
                       .Size(480, ui::theme::kTarget)
                       .OnClick(ui::Handler{kButtons[i], [m, i] { m->ChooseRegion(i); }}));
    }
    // Going back chooses the current region once more, so that leaving without a choice takes the
    // same path as choosing. The index is asked for at the press and not at the build, when
    // another region may have been current.
    return Keep(m->selectServerEkrani, Screen("selectServerEkrani", "lobby.region", "public",
                                              ui::Handler{"CloseRegions", [m] { m->ChooseRegion(m->RegionIndex()); }})
                                           .Children(list));
}

Node CountryPicker(UlkeSecim* u) {
    // Five cells of 150 and four gaps of 12 make 798, the same width that the scroll below is
    // given. If the cell or the column count changes, both have to follow.
    LayoutSpec grid = Grid("Flags").Cell(150, 120).Columns(5).Spacing(12).Fit().Width(5 * 150 + 4 * 12);
    const auto& countries = Countries::All();
    for (size_t i = 0; i < countries.size(); ++i) {
        // The place in the list is the country's number: it names the button and is what BayrakSec
        // receives. Countries may be added at the end, but moving one changes the meaning of a
        // number already in use. The handler captures this int by value, as the loop variable is
        // gone when the flag is pressed.
        int country = int(i);
        // Each flag button is named by its country number.
        grid.Child(Button(std::to_string(i))
                       .Text("")
                       .Size(150, 120)
                       .OnClick(ui::Handler{"BayrakSec", [u, country] { u->BayrakSec(country); }})
                       .Children(Flag(countries[i].flag, "Flag").At({0.5f, 1}, {0, -10}).Pivot({0.5f, 1}).Size(88, 66),
                                 Label("Name")
                                     .Key("country." + countries[i].flag)
                                     .FontSize(18)
                                     .Centered()
                                     .At({0.5f, 0}, {0, 6})
                                     .Pivot({0.5f, 0})
                                     .Size(144, 34)));
    }
    // The scroll has a fixed width around the middle of the panel but is stretched from bottom to
    // top, so only its height follows the panel: 660 - 210 = 450, with the same shift of 15 as the
    // room list.
    return Keep(
        u->ulkeSecPanel,
        Screen("ulkeSecPanel", "lobby.country", "flag",
               ui::Handler{"CloseCountries",
                           [u] {
                               // The cover behind the picker has to go together with it, or it
                               // would stay over the entry panel. Both fields are read at the
                               // press: u->perde is set only after the screens are built, as is
                               // girisPanelGO below.
                               Hide({u->ulkeSecPanel, u->perde});
                               Show({u->girisPanelGO});
                           }})
            .Children(
                Scroll(grid, "FlagScroll").Anchors({0.5f, 0}, {0.5f, 1}).Size(5 * 150 + 4 * 12, -210).Pos(0, 15)));
}

// Unlike the other panel functions this one makes objects at once: the settings components are
// added to `holder` when it is called, since the sliders and tabs are built into their fields and
// the handlers need their addresses. Calling it twice would add a second set, and a second music
// source.
Node SettingsScreen(ConnectMenu* m, Object& holder, ControlSettings* controls) {
    MainSetting* ms = &holder.Add<MainSetting>();
    // The menu's quiet music, at the volume of the music slider.
    ms->menuMusicSource =
        Ref<AudioSource>(&Object::Create("MenuMusic", &holder.transform())->AddWith<AudioSource>([](AudioSource& a) {
            // Without the clip the source is left empty and the menu goes on without music;
            // looking first keeps Find from being called for a name that does not exist.
            a.clip = AudioClip::Exists("menu_loop") ? AudioClip::Find("menu_loop") : nullptr;
            a.loop = a.playOnAwake = true;
            // The volume of the start comes straight from the saved value, with 0.2 for a player
            // who has never moved the slider.
            a.volume = SaveManager::GetFloat(lobby::keys::kMusicValue, 0.2f);
            a.priority = 250;
        }));
    GraphicManager* g = &holder.Add<GraphicManager>();
    // The backdrop's build step must already have run, because it is what sets the object returned
    // here. Without a backdrop there is none and the list stays empty. Each child goes in singly
    // and inactive, as AddEffect left it, so the graphics component decides what is seen.
    if (Ref<Object> effects = HighLevelEffects())
        for (Transform* effect : effects->transform().children()) g->graphicObjects.emplace_back(&effect->gameObject());
    LanguageSystem* lang = &holder.Add<LanguageSystem>();
    // The new value is dropped: one handler serves all three sliders and does not tell SettingSave
    // which of them moved.
    auto save = [ms](float) { ms->SettingSave(); };
    // Each call fills a different field of MainSetting through `field`. The calls place the rows
    // at -90, -170 and -250, which leaves 16 between rows of 64. Caption, gap and slider take 160
    // + 16 + 240 = 416 of the 420.
    auto slider = [&](const char* name, const char* key, Ref<ui::Slider>& field, float y) {
        return Row(name)
            .Spacing(16)
            .AlignItems(ui::Align::Middle)
            .At({0, 1}, {24, y})
            .Pivot({0, 1})
            .Size(420, 64)
            // A long caption takes two lines rather than shrinking below its neighbours.
            .Children(Label("Caption").Key(key).Wrap().Size(160, 60),
                      Slider("Slider").Size(240, 56).OnChange(save).Into(field));
    };
    // Puts a row in the right column. Its width of 400 is just enough for the three quality tabs:
    // 3 * 125 and two gaps of 12 make 399.
    auto group = [](const char* name, float y) {
        return Row(name).Spacing(12).Grouped().At({1, 1}, {-24, y}).Pivot({1, 1}).Size(400, 64);
    };
    // The places in the arrays carry meaning: fireOptions[0] is automatic fire and [1] the button,
    // and toggles[0] to [2] run from low to high. The tabs that are on here, automatic fire and
    // medium, are only what the widgets start with. The language buttons have literal names, so
    // each can be read by its own speakers whatever language is in use. The column's height is
    // three buttons of 72 and two gaps of 12.
    return Keep(
        m->anaSettingEkrani,
        Screen("anaSettingEkrani", "settings.title", "settings", MENU(AnaSettingsKapa))
            .Children(
                slider("Music", "settings.music", ms->musicSlader, -90),
                slider("Sound", "settings.sound", ms->soundSlader, -170),
                slider("Sensitivity", "settings.sensitivity", ms->sensitivitySlader, -250),
                Action("Control_Button", "settings.controls", "touch_app",
                       ui::Handler{"KontrolAyarAc",
                                   [m, controls] {
                                       // The settings screen is closed first, so that it does not
                                       // stay open together with the control layout that Open is
                                       // called for next.
                                       Hide(m->anaSettingEkrani);
                                       controls->Open();
                                   }},
                       300)
                    .At({1, 0}, {-kGap, kGap})
                    .Pivot({1, 0}),
                Label("FireCaption").Key("lobby.fire_mode").At({0, 1}, {24, -340}).Pivot({0, 1}).Size(420, 40),
                Row("FireMode")
                    .Spacing(12)
                    .Grouped()
                    .At({0, 1}, {24, -384})
                    .Pivot({0, 1})
                    .Size(420, 64)
                    .Children(Tab("AutoFire")
                                  .Key("lobby.fire_auto")
                                  .Size(200, 64)
                                  .On()
                                  .Handler(ui::Handler{"AutoFire", [ms] { ms->AutoFire(); }})
                                  .Into(ms->fireOptions[0]),
                              Tab("ManuelFire")
                                  .Key("lobby.fire_button")
                                  .Size(200, 64)
                                  .Handler(ui::Handler{"ManuelFire", [ms] { ms->ManuelFire(); }})
                                  .Into(ms->fireOptions[1])),
                Label("QualityCaption").Key("settings.quality").At({1, 1}, {-24, -90}).Pivot({1, 1}).Size(400, 40),
                group("Quality", -134)
                    .Children(Tab("Low")
                                  .Key("settings.low")
                                  .Size(125, 64)
                                  .Handler(ui::Handler{"Low", [g] { g->Low(); }})
                                  .Into(g->toggles[0]),
                              Tab("Mid")
                                  .Key("settings.medium")
                                  .Size(125, 64)
                                  .On()
                                  .Handler(ui::Handler{"Mid", [g] { g->Mid(); }})
                                  .Into(g->toggles[1]),
                              Tab("High")
                                  .Key("settings.high")
                                  .Size(125, 64)
                                  .Handler(ui::Handler{"High", [g] { g->High(); }})
                                  .Into(g->toggles[2])),
                Label("LanguageCaption").Key("lobby.language").At({1, 1}, {-24, -230}).Pivot({1, 1}).Size(400, 40),
                Column("Languages")
                    .Spacing(12)
                    .At({1, 1}, {-24, -274})
                    .Pivot({1, 1})
                    .Size(400, 3 * 72 + 24)
                    .Children(Button("English").Text("English").Literal().Size(400, 72).OnClick(
                                  ui::Handler{"English", [lang] { lang->English(); }}),
                              Button("Turkish").Text("Türkçe").Literal().Size(400, 72).OnClick(
                                  ui::Handler{"Turkish", [lang] { lang->Turkish(); }}),
                              Button("Russian").Text("Русский").Literal().Size(400, 72).OnClick(
                                  ui::Handler{"Russian", [lang] { lang->Russian(); }}))));
}

// Takes the shared screen frame but gives it a smaller size: the second Size replaces the 900 by
// 660 that Screen set. The field takes no more than ConnectMenu::kNameLimit characters, and its
// text reaches the menu through m->inputLabel. The back button calls IsimGirKapa and not
// EnterName, so closing and saving stay separate paths.
Node NameEntry(ConnectMenu* m) {
    return Keep(m->profileIsimGirGo, Screen("profileIsimGirGo", "lobby.your_name", "badge", MENU(IsimGirKapa))
                                         .Size(640, 360)
                                         .Children(TextField("inputLabel")
                                                       .Placeholder("lobby.your_name")
                                                       .Limit(ConnectMenu::kNameLimit)
                                                       .At({0.5f, 1}, {0, -100})
                                                       .Pivot({0.5f, 1})
                                                       .Size(560, 80)
                                                       .Into(m->inputLabel),
                                                   Action("EnterName", "lobby.save_name", "check", MENU(EnterName), 280)
                                                       .Primary()
                                                       .At({1, 0}, {-kGap, kGap})
                                                       .Pivot({1, 0})));
}

}  // namespace

// The order of the steps matters: countries, components, widgets, then the links between them. It
// runs after the backdrop's step, as the mascot and the effects are looked up and not made here.
// The returned menu belongs to its "ConnectMenu" object, so the reference is good for as long as
// that object lives.
ConnectMenu& BuildMenuScreens() {
    // Has to come before any panel: the nation tab and the country picker read the list with no
    // folder given.
    Countries::All(ui::Ui::dataFolder());
    Ref<Object> holder = Object::Create("ConnectMenu");
    ConnectMenu* m = &holder->Add<ConnectMenu>();
    Ref<Object> pickerHolder = Object::Create("UlkeSecim");
    UlkeSecim* u = &pickerHolder->Add<UlkeSecim>();
    ControlSettings* controls = &Object::Create("ControlSettings")->Add<ControlSettings>();
    // Keep stores each panel in its field during Build(), so until that returns the fields of the
    // menu, the picker and the control settings that point at panels are not set.
    Ref<Object> screen = ScreenSpec("MenuScreen")
                             .Children(Keep(m->hangarPerde, Panel("hangarPerde").Blocker().Hidden()), EntryPanel(m),
                                       GameSelect(m, u), RoomList(m), CreatePanel(m), RegionPanel(m), CountryPicker(u),
                                       SettingsScreen(m, *holder, controls), NameEntry(m), LoadingView(m),
                                       ControlSettingsScreen(controls))
                             .Build();
    // Added under the finished screen, and not described with the others, because it needs the
    // screen's transform as its parent.
    BuildVsPanel(*m, *u, screen->transform());
    // From here on references are copied from one component to another. Copied before the build
    // they would be empty, as the panels did not exist then.
    u->girisPanelGO = m->girisEkrani;
    controls->girisPanel = m->girisEkrani;
    m->kontrolSettingEkrani = controls->kontrolSettingPanel;
    // One cover, hangarPerde, serves both the control settings and the country picker, which gets
    // it as u->perde below. Whoever closes a panel over it also hides it for the other.
    controls->backdrop = m->hangarPerde;
    controls->countryPicker = u->ulkeSecPanel;
    // A callback lets the control settings open the country picker without knowing its class; the
    // picker has to live as long as they do.
    controls->ulkeSecimAc = [u] { u->UlkeSecimAc(); };
    u->perde = m->hangarPerde;
    // Found by the name that BuildMenuBackdrop gives the figure; the two strings have to stay the
    // same.
    u->maskot = Object::Find("maskot");
    // The path repeats the node names in EntryPanel. If either is renamed the search finds
    // nothing, and the picker is left without the sprite that shows the player's country.
    if (Ref<Transform> flag = m->girisEkrani->transform().Find("PlayerCard/PlayerFlag"))
        u->bayrakSprite = flag->gameObject().Get<ui::Sprite>();
    // The component sits on the screen object, which exists only now; this is why the logout
    // button is built here and not within EntryPanel. Its handler needs the component's address.
    auto& logout = screen->Add<LogoutButton>();
    LogoutButton* l = &logout;
    // Built as a child of the entry panel, so it is shown and hidden with that panel, while
    // m->logoutButton lets the menu switch it alone.
    Keep(m->logoutButton, Button("Logout")
                              .Key("menu.logout")
                              .Icon("logout")
                              .At({1, 1}, {-24, -24})
                              .Pivot({1, 1})
                              .Size(260, ui::theme::kTarget)
                              .OnClick(ui::Handler{"OnClickButton", [l] { l->OnClickButton(); }}))
        .Build(&m->girisEkrani->transform());
    return *m;
}

}  // namespace fv::lobby

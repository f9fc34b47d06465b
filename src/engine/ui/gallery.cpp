/*
 * Builds a demonstration screen as one nested builder expression: a top bar, a settings panel, a
 * scrolling weapon grid and the menu buttons, turned into an object tree by the final Build. The
 * content is fixed sample data, and the weapon cards are made in a loop from a small table. The
 * value that changes at run time is the sensitivity, which the slider writes and a bound label
 * reads back. Positions and sizes are sums worked out by hand, so resizing one element means
 * checking its neighbours and its parent.
 */
#include "engine/ui/gallery.h"

#include "engine/ui/builder.h"
#include "engine/ui/localization.h"

#include <fmt/format.h>

namespace fv::ui::build {

namespace {

// Both strings are literals, so a copy of the struct held by a price binding stays valid for as
// long as the program runs.
struct Weapon {
    const char* name;
    const char* icon;
    int price;
    bool owned;
};
// The 0 of the first entry never reaches the screen, because an owned weapon shows the equipped
// text in place of a price. Six entries make three rows in the two-column grid.
const Weapon kWeapons[] = {{"Kobra", "gps_fixed", 0, true},      {"Vanta 9", "bolt", 1200, false},
                           {"Saha AR", "whatshot", 4800, false}, {"Kuzgun", "visibility", 9600, false},
                           {"Ayaz", "ac_unit", 2400, false},     {"Demir", "shield", 6000, false}};

// The icon hangs 18 below the top edge, while name and price are measured up from the bottom: the
// price fills 14 to 42 and the name 44 to 78, so a taller price line means moving the name up. The
// anchors of both labels span the card, and their width of -16 is taken off that span: 148 - 16 =
// 132.
Node WeaponCard(const Weapon& w) {
    // Bound, so that the price line follows the language like every other text.
    auto price = [w] {
        // The bracketed hex sets the text colour and [-] ends it, so Vanta 9 gives "[FFB020FF]1200
        // $[-]".
        return w.owned ? std::string("[5FD34AFF]") + Localization::Text("shop.equipped") + "[-]"
                       : fmt::format("[FFB020FF]{} $[-]", w.price);
    };
    return Panel(std::string("Card") + w.name)
        .Card()
        .Children(
            Icon(w.icon).At({0.5f, 1}, {0, -18}).Pivot({0.5f, 1}).Size(56, 56).Tint(theme::kTextDim),
            Label().Text(w.name).Bold().Centered().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 44).Size(-16, 34),
            Label()
                .Bind(price)
                .FontSize(theme::kSmallSize)
                .Centered()
                .Anchors({0, 0}, {1, 0})
                .Pivot({0.5f, 0})
                .Pos(0, 14)
                .Size(-16, 28));
}

}  // namespace

Ref<Object> Gallery() {
    // Static because the slider's callback and the label's binding run after this function has
    // returned. A gallery built again therefore starts at the last chosen value, and two galleries
    // share it.
    static float sensitivity = 2.5f;
    // The width is the sum of its parts: 2 x 148 for the cells, 12 between them and 4 of padding
    // on either side make 316. The height of 0 is left for Fit to settle. Three rows need 3 x 150
    // + 2 x 12 + 8 = 482, more than the 300 the scroll area has, so the grid scrolls.
    auto weapons = Grid("WeaponGrid").Cell(148, 150).Columns(2).Spacing(12).Padding(4).Fit().Size(316, 0);
    for (const Weapon& w : kWeapons) weapons.Child(WeaponCard(w));

    // The settings list is 520 - 48 = 472 wide, which is where the 472 of its rows comes from;
    // three tabs of 149 with two gaps of 12 take 471 of it. Its eight rows add up to 420, plus
    // seven gaps of 10 makes 490, within the 604 - 92 = 512 available, so one more row would not
    // fit. On the right, the play button ends at 16 + 88 = 104 and the button row starts at 116,
    // again a gap of 12.
    return Screen("Gallery")
        .Children(
            // The bar across the top: who is playing and what they hold.
            Panel("TopBar")
                .Bar()
                .Anchors({0, 1}, {1, 1})
                .Pivot({0.5f, 1})
                .Size(0, 80)
                .Children(Flag("tr", "PlayerFlag").At({0, 0.5f}, {24, 0}).Pivot({0, 0.5f}).Size(56, 40),
                          Label("PlayerName")
                              .Text("Kaan_Yıldız")
                              .Literal()
                              .At({0, 0.5f}, {96, 0})
                              .Pivot({0, 0.5f})
                              .Size(320, 48),
                          Row("Wallet")
                              .At({1, 0.5f}, {-24, 0})
                              .Pivot({1, 0.5f})
                              .Size(330, 48)
                              .Spacing(8)
                              .AlignItems(Align::Middle)
                              .Children(Icon("payments").Size(36, 36).Tint(theme::kAccent),
                                        Label("Cash").Text("12 450").Bold().Size(120, 40),
                                        Icon("diamond").Size(36, 36).Tint(Color::Hex(0x6FD6FFFF)),
                                        Label("Gold").Text("320").Bold().Size(100, 40))),

            // Settings: tabs, switches, a slider, a progress bar and text fields.
            Panel("SettingsPanel")
                .Title("settings.title", "settings")
                .Close({"CloseSettings", [] {}})
                .At({0, 0}, {24, 16})
                .Pivot({0, 0})
                .Size(520, 604)
                .Children(
                    Column("SettingsList")
                        .Anchors({0, 0}, {1, 1})
                        .Pivot({0.5f, 1})
                        .Pos(0, -92)
                        .Size(-48, -92)
                        .Spacing(10)
                        .Children(
                            Row("Tabs").Size(472, 64).Spacing(12).Grouped().Children(
                                Tab("SoundTab").Key("settings.sound").Icon("volume_up").Size(149, 64).On(),
                                Tab("ControlsTab").Key("settings.quality").Icon("tune").Size(149, 64),
                                Tab("LanguageTab").Key("settings.language").Icon("translate").Size(149, 64)),
                            Toggle("MusicToggle")
                                .Key("settings.music")
                                .Style(ui::Toggle::Style::Switch)
                                .On()
                                .Size(472, 52),
                            Toggle("VibrationToggle").Key("settings.vibration").Size(472, 52),
                            Row().Size(472, 36).Children(Label().Key("settings.sensitivity").Dim().Size(380, 36),
                                                         Label("SensitivityValue")
                                                             .Bind([] { return fmt::format("{:.2f}", sensitivity); })
                                                             .Align(Align::End)
                                                             .Size(92, 36)),
                            Slider("SensitivitySlider")
                                .Range(0.1f, 7)
                                .Value(sensitivity)
                                .OnChange([](float v) { sensitivity = v; })
                                .Size(472, 48),
                            Progress("Experience")
                                .Value(0.64f)
                                .Text("12 · 640 / 1000 XP")
                                .FontSize(theme::kSmallSize)
                                .Size(472, 32),
                            TextField("UserName").Placeholder("login.user").Limit(16).Size(472, 68),
                            TextField("Password")
                                .Placeholder("login.password")
                                .Masked()
                                .Value("hunter22")
                                .Size(472, 68))),

            // Weapons: a scrolling grid of cards.
            Panel("WeaponsPanel")
                .Title("menu.weapons", "military_tech")
                .At({1, 1}, {-24, -100})
                .Pivot({1, 1})
                .Size(360, 400)
                .Children(Scroll(weapons, "WeaponScroll")
                              .Anchors({0, 0}, {1, 1})
                              .Pivot({0.5f, 1})
                              .Pos(0, -84)
                              .Size(-24, -100)),

            // The one obvious next action, with smaller ways around it.
            Row("MenuButtons")
                .At({1, 0}, {-24, 116})
                .Pivot({1, 0})
                .Size(360, 88)
                .Spacing(12)
                .Justify()
                .Children(IconButton("share").Name("ShareButton"), IconButton("leaderboard").Name("RanksButton"),
                          IconButton("arrow_back", "menu.back").Name("BackButton").Size(160, 88)),
            Button("PlayButton")
                .Key("menu.play")
                .Icon("play_arrow")
                .Primary()
                .FontSize(theme::kTitleSize)
                .Bold()
                .At({1, 0}, {-24, 16})
                .Pivot({1, 0})
                .Size(360, 88)
                .OnClick({"QuickJoinTDM", [] {}}))
        .Build();
}

}  // namespace fv::ui::build

namespace fv::ui {
// Carries the result out of the build namespace, so callers need neither the builder header nor
// its short names such as Panel and Row.
Ref<Object> BuildGallery() {
    return build::Gallery();
}
}  // namespace fv::ui

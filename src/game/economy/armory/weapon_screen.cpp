// The weapon panel: class tabs, the class's weapon list, the turning weapon with its level and
// stars, the statistics card, the card's actions and what is equipped.
#include "engine/ui/builder.h"
#include "game/economy/armory/armory_rules.h"
#include "game/economy/armory/armory_screens.h"
#include "game/economy/armory/open_pack.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/armory/skin_sistemi.h"
#include "game/economy/armory/video_buttons.h"
#include "game/economy/armory/weapon_stage.h"

namespace fv::armory {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

#define ARMORY(method) FV_ARMORY(s, method)

// Indexed by the weapon's number across all classes, like weaopanStats, so the order has to match
// that table. The strings name the buttons and their handlers, while the text on a row comes from
// the table. WeaponList reads this array without a bounds check, so a weapon added to a class
// range needs an entry here.
constexpr const char* kButtonNames[] = {"Glock", "USP", "P228", "DesertEagle", "Five_Seven", "Mac10", "TMP",
                                        "MP5",   "UMP", "P90",  "Famas",       "Galil",      "AK47",  "m4A1",
                                        "SG552", "AUG", "M249", "Scout",       "G3",         "SG550", "AWP"};

// Stage subtracts this width and the card's from its own, so changing either also moves the weapon
// picture.
constexpr float kSide = 290;  // the weapon list's width
constexpr float kCard = 330;  // the statistics card's width
constexpr float kTop = 92;    // below the top bar
// The height of the tab row; kTab is the width of one tab.
constexpr float kTabs = 64;
constexpr float kTab = 110;
// Shared by StatsCard and ActionColumn, which places itself under the card: 92 + 300 + 10 puts its
// top 402 below the top of the screen. Making the card taller takes the same amount from the
// actions.
constexpr float kCardHeight = 300;

/// The list of one class: a toggle per weapon, with its equipped mark, lock and level.
Node WeaponList(SilahSecim* s, Ref<Object>& table, WeaponClassRange range, std::vector<Ref<ui::Toggle>>& toggles,
                const char* name) {
    // Sized before the loop because each row is handed one element to fill when it is built.
    // Growing the vector afterwards could move the elements and leave those references dangling.
    toggles.assign(static_cast<size_t>(range.count), {});
    LayoutSpec list = Column(name).Spacing(6).Grouped().Anchors({0, 0}, {0, 1}).Pivot({0, 1});
    // The anchors stretch the list down the left side, so the height is given as a difference from
    // the parent. It starts 168 below the top and is 180 shorter than the parent: on a height of
    // 720 it is 540 high and ends 12 above the bottom.
    list.Pos(16, -(kTop + kTabs + 12)).Size(kSide, -(kTop + kTabs + 24)).Hidden();
    for (int i = 0; i < range.count; ++i) {
        // The row number i counts within the class and gi across the whole table. With a base of
        // 5, row 2 is weapon 7. The toggles use the first, while names, marks and level labels use
        // the second.
        auto gi = static_cast<size_t>(range.base) + static_cast<size_t>(i);
        // The handler copies the weapon number, since i is gone by the time a row is pressed. The
        // first row starts selected. Lock and Level are aligned to the same right edge and the
        // same height, so text in both at once would overlap.
        list.Child(
            Tab(kButtonNames[gi])
                .Text(s->weaopanStats[gi].name)
                .Literal()
                .Size(kSide, 58)
                .On(i == 0)
                .Handler(ui::Handler{kButtonNames[gi], [s, g = range.base + i] { s->SelectWeapon(g); }})
                .Into(toggles[static_cast<size_t>(i)])
                .Children(Keep(s->equippedTexts[gi],
                               Icon("check_circle", "Equipped").At({0, 0.5f}, {24, 0}).Size(28, 28).Tint(theme::kOurs)),
                          Label("Lock")
                              .Literal()
                              .FontSize(16)
                              .TextColor(theme::kTheirs)
                              .Align(ui::Align::End)
                              .At({1, 0.5f}, {-12, 0})
                              .Pivot({1, 0.5f})
                              .Size(90, 28)
                              .Into(s->gunLevelText[gi]),
                          Label("Level")
                              .Literal()
                              .FontSize(18)
                              .Bold()
                              .TextColor(theme::kAccent)
                              .Align(ui::Align::End)
                              .At({1, 0.5f}, {-12, 0})
                              .Pivot({1, 0.5f})
                              .Size(60, 28)
                              .Into(s->weaponListLevels[gi])));
    }
    // The table field receives the list's root, which is what the tab methods show or hide. The
    // list itself starts hidden.
    return Keep(table, list);
}

/// One line of the statistics card: its name, value, next level's gain and bar.
Node StatLine(const char* name, const char* key, Ref<ui::Label>& value, Ref<ui::Label>* plus,
              Ref<ui::ProgressBar>* bar) {
    // One line is 330 - 32 = 298 wide, leaving a margin of 16 on both sides of the card. The plus
    // label and the bar are optional, and a null pointer leaves them out.
    PanelSpec line = Panel(name).Clear().Size(kCard - 32, 48);
    // The value ends 64 short of the right edge whether or not a gain follows. That keeps the
    // values of all lines in one column and leaves room for the 60 wide plus label with 4 to
    // spare.
    line.Children(Caption(key, 18).At({0, 1}, {0, 0}).Pivot({0, 1}).Size(150, 24), Label("Value")
                                                                                       .Literal()
                                                                                       .Bold()
                                                                                       .Align(ui::Align::End)
                                                                                       .At({1, 1}, {-64, 0})
                                                                                       .Pivot({1, 1})
                                                                                       .Size(130, 26)
                                                                                       .Into(value));
    // plus and bar point at fields of SilahSecim, which Into fills when the line is built, so
    // those fields have to outlive this function.
    if (plus)
        line.Child(Label("Plus")
                       .Literal()
                       .FontSize(18)
                       .TextColor(theme::kOurs)
                       .Align(ui::Align::End)
                       .At({1, 1}, {0, 0})
                       .Pivot({1, 1})
                       .Size(60, 26)
                       .Into(*plus));
    // Anchored across the bottom with a width difference of 0, so the bar follows the width of the
    // line.
    if (bar) line.Child(Progress("Bar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 2).Size(0, 12).Into(*bar));
    return line;
}

/// A card action: an icon and its words on the left, room for a price on the right.
ButtonSpec Action(const char* name, const char* key, const char* icon, const ui::Handler& handler,
                  bool primary = false) {
    // Icon and words share one ink, chosen to match the button's fill. The primary style below and
    // this colour have to change together.
    Color ink = primary ? theme::kTextOnAccent : theme::kText;
    ButtonSpec b = Button(name).Size(kCard - 32, 64).OnClick(handler);
    if (primary) b.Primary();
    // Callers add their price parts with a further Children call. The words run from 60 to 192 in
    // a button 298 wide. The coin of ActionColumn's price tag is centred 88 from the right and 22
    // wide, so it starts at 298 - 99 = 199, which leaves 7 between them.
    return b.Children(
        Icon(icon, "Icon").At({0, 0.5f}, {18, 0}).Size(30, 30).Tint(ink),
        // Narrow enough to stop short of a price tag's coin, shrinking a long word rather than run under it.
        Label("Text").Key(key).Bold().TextColor(ink).At({0, 0.5f}, {60, 0}).Pivot({0, 0.5f}).Size(132, 40));
}

// Declared ahead because Actions uses it before its definition.
Node ActionColumn(SilahSecim* s);

// Holds two columns in the same place, the gun's statistics and the armor's. The armor column
// starts hidden, and ArmorPanel swaps them through gunStatButtons and armorStatButtons. The
// armor's upgrade button lives here and not among the actions, so it stays reachable when
// ArmorPanel hides those.
Node StatsCard(SilahSecim* s) {
    // The gun column is close to full: five lines of 48, one of 18 and five gaps of 4 make 278,
    // and with 12 above them they end at 290 of the card's 300. Another line needs a larger
    // kCardHeight. On the armor button the cash and gold icons share one spot, and
    // ArmorUpgradeCheck turns on the one that matches the level.
    return Panel("StatsCard")
        .Card()
        .At({1, 1}, {-16, -kTop})
        .Pivot({1, 1})
        .Size(kCard, kCardHeight)
        .Children(
            Keep(s->gunStatButtons,
                 Column("GunStats")
                     .Spacing(4)
                     .At({0.5f, 1}, {0, -12})
                     .Pivot({0.5f, 1})
                     .Size(kCard - 32, kCardHeight - 24)
                     .Children(
                         StatLine("Damage", "armory.damage", s->damageText, &s->damagePlusText, &s->damageSlider),
                         Label("MaxDamage").Literal().FontSize(16).Dim().Size(kCard - 32, 18).Into(s->damageText_Max),
                         StatLine("Mobility", "armory.mobility", s->mobilityText, &s->mobilityPlusText,
                                  &s->mobilitySlider),
                         StatLine("FireRate", "armory.fire_rate", s->fireRateText, nullptr, &s->fireRateSlider),
                         StatLine("Capacity", "armory.capacity", s->capacityText, nullptr, nullptr),
                         StatLine("Reload", "armory.reload", s->reloatTimeText, nullptr, nullptr))),
            Keep(s->armorStatButtons,
                 Column("ArmorStats")
                     .Spacing(10)
                     .At({0.5f, 1}, {0, -14})
                     .Pivot({0.5f, 1})
                     .Size(kCard - 32, 300)
                     .Hidden()
                     .Children(
                         StatLine("ArmorPoints", "armory.armor_points", s->armorText, &s->armorPlusText,
                                  &s->armorSlider),
                         Label("ArmorHint").Key("armory.armor_hint").FontSize(18).Dim().Wrap().Size(kCard - 32, 90),
                         Keep(s->armorUpgradeButtonGO,
                              Action("ArmorUpgradeEkraniAc", "armory.upgrade", "upgrade", ARMORY(ArmorUpgradeEkraniAc),
                                     true)
                                  .Children(Keep(s->upgradeIconParaArmor, Icon("payments", "Cash")
                                                                              .At({1, 0.5f}, {-96, 0})
                                                                              .Size(24, 24)
                                                                              .Tint(theme::kOurs)),
                                            Keep(s->upgradeIconAltinArmor, Icon("diamond", "Gold")
                                                                               .At({1, 0.5f}, {-96, 0})
                                                                               .Size(24, 24)
                                                                               .Tint(theme::kAccent)),
                                            Label("Price")
                                                .Literal()
                                                .Bold()
                                                .FontSize(19)
                                                .Align(ui::Align::End)
                                                .TextColor(theme::kTextOnAccent)
                                                .With([](ui::Label& l) { l.shadow = false; })
                                                .At({1, 0.5f}, {-14, 0})
                                                .Pivot({1, 0.5f})
                                                .Size(80, 30)
                                                .Into(s->armorPriceText))))));
}

// Keeps the whole column in one field, so ArmorPanel can hide every gun action with a single
// object.
Node Actions(SilahSecim* s) {
    return Keep(s->gunActions, ActionColumn(s));
}

// Builds the actions for the selected weapon as a column under the statistics card. It fixes
// order, look and handlers; which entries are visible is decided elsewhere through the fields kept
// here.
Node ActionColumn(SilahSecim* s) {
    // Makes the right-hand part of the upgrade button: currency icon and price on the upper line,
    // chance of success below. It is a plain Node because it adds four siblings to the button
    // rather than one child.
    auto priceTag = [](Ref<Object>& cash, Ref<Object>& gold, Ref<ui::Label>& price, Ref<ui::Label>& chance) {
        // The captures refer to the fields passed in, which belong to s, and not to this lambda's
        // own parameters. They are therefore still valid when the node is built, after priceTag
        // has returned.
        return Node([&cash, &gold, &price, &chance](Transform* parent) {
            // Cash and gold are placed on exactly the same spot, so showing both would draw one
            // over the other.
            Keep(cash, Icon("payments", "Cash").At({1, 0.5f}, {-88, 10}).Size(22, 22).Tint(theme::kOurs)).Build(parent);
            Keep(gold, Icon("diamond", "Gold").At({1, 0.5f}, {-88, 10}).Size(22, 22).Tint(theme::kAccent))
                .Build(parent);
            Label("Price")
                .Literal()
                .Bold()
                .FontSize(19)
                .Align(ui::Align::End)
                .At({1, 0.5f}, {-14, 10})
                .Pivot({1, 0.5f})
                .Size(76, 26)
                .Into(price)
                .Build(parent);
            // A Node has to return one object, and here that is the last of the four. Wrapping
            // this node in Keep would therefore hold just the chance label, not the whole tag.
            return Label("Chance")
                .FontSize(17)
                .Align(ui::Align::End)
                .At({1, 0.5f}, {-14, -13})
                .Pivot({1, 0.5f})
                .Size(110, 22)
                .Into(chance)
                .Build(parent);
        });
    };
    // The height is 720 - 92 - 300 - 26 = 302. With its top at 402 the column ends at 704, which
    // leaves 16 below it on a 720 high screen. The eight entries with their seven gaps would need
    // 512, so they cannot all be shown at once. An entry added here has to fit beside those
    // visible in the same state.
    return Column("Actions")
        .Spacing(8)
        .At({1, 1}, {-16, -(kTop + kCardHeight + 10)})
        .Pivot({1, 1})
        .Size(kCard, 720 - kTop - kCardHeight - 26)
        .AlignItems(ui::Align::Middle)
        .Children(
            Label("RentedText").Centered().FontSize(18).Wrap().Size(kCard - 32, 44).Into(s->rentedText),
            Keep(s->euippedButton,
                 Panel("Equipped")
                     .Card()
                     .Size(kCard - 32, 52)
                     .Children(Icon("check_circle", "Mark").At({0, 0.5f}, {30, 0}).Size(30, 30).Tint(theme::kOurs),
                               Label("Text")
                                   .Key("armory.equipped")
                                   .Bold()
                                   .TextColor(theme::kOurs)
                                   .Centered()
                                   .Size(kCard - 32 - 120, 40))),
            Keep(s->equipButtonGO, Action("Equip", "armory.equip", "check", ARMORY(Equip), true)),
            Keep(s->upgradeButtonGO, Action("UpgradeEkraniAc", "armory.upgrade", "upgrade", ARMORY(UpgradeEkraniAc))
                                         .Children(priceTag(s->upgradeIconPara, s->upgradeIconAltin,
                                                            s->upgradePriceText, s->upgradeChanceText))),
            Keep(s->skinButtonGO, Action("SkinEkraniAc", "armory.skins", "palette",
                                         ui::Handler{"SkinEkraniAc",
                                                     [] {
                                                         // The skin system is looked up at the moment of the
                                                         // press, and the press does nothing when there is
                                                         // none.
                                                         if (SkinSistemi::Static) SkinSistemi::Static->SkinEkraniAc();
                                                     }})),
            Keep(s->rentButtonGO, Action("VideoIzle_Rent", "armory.rent", "smart_display", ARMORY(VideoIzle_Rent))
                                      .Children(Label("RentCount")
                                                    .FontSize(17)
                                                    .Align(ui::Align::End)
                                                    .At({1, 0.5f}, {-14, 10})
                                                    .Pivot({1, 0.5f})
                                                    .Size(120, 24)
                                                    .Into(s->rentCountLabel),
                                                Label("RentInfo")
                                                    .Literal()
                                                    .FontSize(15)
                                                    .Dim()
                                                    .Align(ui::Align::End)
                                                    .At({1, 0.5f}, {-14, -13})
                                                    .Pivot({1, 0.5f})
                                                    .Size(120, 20)
                                                    .Into(s->rentInfoLabel))),
            Keep(
                s->buyButtonGO,
                Action("SatisEkraniAcBuy", "armory.buy", "shopping_cart", ARMORY(SatisEkraniAcBuy), true)
                    .Into(s->buyButton)
                    .Children(Icon("payments", "Cash").At({1, 0.5f}, {-100, 0}).Size(26, 26).Tint(theme::kTextOnAccent),
                              Label("Price")
                                  .Literal()
                                  .Bold()
                                  .FontSize(21)
                                  .TextColor(theme::kTextOnAccent)
                                  .With([](ui::Label& l) { l.shadow = false; })
                                  .Align(ui::Align::End)
                                  .At({1, 0.5f}, {-14, 0})
                                  .Pivot({1, 0.5f})
                                  .Size(84, 30)
                                  .Into(s->buyPriceText))),
            Keep(s->yetersizGunLvl,
                 Panel("LevelLock")
                     .Card()
                     .Size(kCard - 32, 40)
                     .Children(Icon("lock", "Lock").At({0, 0.5f}, {24, 0}).Size(24, 24).Tint(theme::kTheirs),
                               Label("Text")
                                   .Literal()
                                   .Bold()
                                   .TextColor(theme::kTheirs)
                                   .Centered()
                                   .Stretch()
                                   .Into(s->yetersizGunLvlText))));
}

// Builds the middle of the screen: name and level at the top, the weapon picture, and under it
// skills, stars and the equipped weapons. It also sizes stars and skillIcons, which are read by
// index elsewhere.
Node Stage(SilahSecim* s) {
    // From the bottom: what is equipped, the level's stars, the skills; the picture fills the rest.
    LayoutSpec starRows = Grid("Stars").Cell(15, 15).Columns(10).Spacing(3).At({0.5f, 0}, {0, 60}).Pivot({0.5f, 0});
    // Ten cells of 15 with nine gaps of 3 give 177, and five rows with four gaps give 87. Standing
    // 60 above the bottom, the grid ends at 147, just below the skills at 156. A sixth row would
    // run into them.
    starRows.Size(10 * 15 + 9 * 3, 5 * 15 + 4 * 3);  // a row for each ten levels
    // Given its full length before the loop, since every star below is handed its own element to
    // fill.
    s->stars.assign(static_cast<size_t>(kMaxUpgrade), {});
    // Each star is a faint icon with a lit one over it. The lit one alone is kept and switched, so
    // a level not yet reached still shows as a dim star.
    for (int i = 0; i < kMaxUpgrade; ++i)
        starRows.Child(
            Panel("Star" + std::to_string(i))
                .Clear()
                .Size(16, 16)
                .Children(Icon("star", "Dim").Stretch().Tint(Color{1, 1, 1, 0.16f}),
                          Keep(s->stars[static_cast<size_t>(i)], Icon("star", "Lit").Stretch().Tint(theme::kAccent))));
    LayoutSpec skills =
        Row("Skills").Spacing(8).Justify().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 156).Size(-24, 40);
    // The position in this array is the index into skillIcons, so entries must not be reordered or
    // removed without changing the code that reads it.
    const char* icons[] = {"bloodtype", "favorite",  "flare",          "bolt", "shield",          "health_and_safety",
                           "zoom_in",   "gps_fixed", "directions_run", "",     "medical_services"};
    // Takes its length from the array, which keeps both the same size when an icon is added.
    s->skillIcons.assign(std::size(icons), {});
    // An entry with an empty string gets no icon but still uses up its index. Its reference in
    // skillIcons stays empty, so code that walks the vector has to test each one before using it.
    for (size_t i = 0; i < std::size(icons); ++i)
        if (*icons[i])
            skills.Child(Keep(s->skillIcons[i], Panel(std::string("Skill") + std::to_string(i))
                                                    .Card()
                                                    .Size(40, 40)
                                                    .Children(Icon(icons[i], "Icon").Size(26, 26).Tint(theme::kOurs))));
    // Makes one label of the equipped row. Names and levels differ in width, and level turns on
    // the bold accent style.
    auto line = [](const char* name, Ref<ui::Label>& field, bool level, float width) {
        LabelSpec l = Label(name).Literal().FontSize(19).Size(width, 30).Into(field);
        // The result of this chain is dropped: the builder calls change l in place, and the styled
        // label is returned below.
        if (level) l.Bold().TextColor(theme::kAccent);
        return l;
    };
    // Fills the space between list and card. On a 1280 by 720 screen the width is 1280 - 684 =
    // 596, and the shift of 20 to the left places it from 322 to 918. The list ends at 306 and the
    // card begins at 934, so there are 16 on both sides. The height is 564, shifted down by 78,
    // which puts the top at 156, right under the tabs.
    return Panel("WeaponStage")
        .Clear()
        .Anchors({0, 0}, {1, 1})
        .Pos(-(kCard - kSide) / 2, -(kTop + kTabs) / 2)
        .Size(-(kSide + kCard + 64), -(kTop + kTabs))
        .Children(
            Label("GunName")
                .Literal()
                .Title()
                .Centered()
                .At({0.5f, 1}, {0, -8})
                .Pivot({0.5f, 1})
                .Size(420, 44)
                .Into(s->gunName),
            Label("GunLevel")
                .Literal()
                .Bold()
                .TextColor(theme::kAccent)
                .Centered()
                .At({0.5f, 1}, {0, -48})
                .Pivot({0.5f, 1})
                .Size(200, 28)
                .Into(s->gunLvlText),
            Keep(s->silahSahnesi,
                 Sprite("WeaponPicture").Anchors({0, 0}, {1, 1}).Pos(0, 46).Size(0, -(204 + 80)).Into(s->stagePicture)),
            starRows, Keep(s->skillGrid, skills),
            Row("Inventory")
                .Spacing(10)
                .Justify()
                .AlignItems(ui::Align::Middle)
                .Anchors({0, 0}, {1, 0})
                .Pivot({0.5f, 0})
                .Pos(0, 8)
                .Size(-24, 44)
                .Children(Icon("inventory_2", "Icon").Size(26, 26).Tint(theme::kTextDim),
                          line("Pistol", s->invertoryPistol_text, false, 110),
                          line("PistolLevel", s->pistolLevel_text, true, 44),
                          line("Primary", s->invertoryPrimary_text, false, 110),
                          line("PrimaryLevel", s->primaryLevel_text, true, 44)));
}

}  // namespace

// Returns a spec, not a finished node, so a screen can still add its own children to the bar, as
// WeaponPanel does with the rental time and the balances. The back handler comes from the caller.
PanelSpec TopBar(const char* titleKey, const char* icon, const ui::Handler& back) {
    // The bar is 80 high and kTop is 92, which leaves 12 between it and the content. From the
    // left, the button takes 16 to 216, the icon 226 to 266, and the title starts at 300.
    return Panel("TopBar")
        .Bar()
        .Anchors({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Size(0, 80)
        .Children(Button("Back")
                      .Key("menu.back")
                      .Icon("arrow_back")
                      .At({0, 0.5f}, {16, 0})
                      .Pivot({0, 0.5f})
                      .Size(200, 64)
                      .OnClick(back),
                  Icon(icon, "TitleIcon").At({0, 0.5f}, {246, 0}).Size(40, 40).Tint(theme::kAccent),
                  Label("Title").Key(titleKey).Title().At({0, 0.5f}, {300, 0}).Pivot({0, 0.5f}).Size(360, 50));
}

// The dim small label shared by the statistics lines and the upgrade popup. It takes a text key,
// so literal text does not belong here.
LabelSpec Caption(const std::string& key, float size) {
    return Label().Key(key).FontSize(size).Dim();
}

// Builds the whole weapon panel and fills the fields of s along the way. The four class lists and
// the armor panel occupy the same place on the left and all start hidden, so a tab handler has to
// show its own and hide the others, as ArmorPanel does.
Node WeaponPanel(SilahSecim* s) {
    // These three vectors cover every weapon, whereas each WeaponList call fills only the part of
    // its own class. They are sized here, before the lists take references to the elements; doing
    // it inside WeaponList would wipe the classes already prepared.
    s->gunLevelText.assign(WeaponTable::kWeapons, {});
    s->weaponListLevels.assign(WeaponTable::kWeapons, {});
    s->equippedTexts.assign(WeaponTable::kWeapons, {});
    // The widths are exact sums. The balances hold 32 + 100 + 32 + 100 and three gaps of 8, which
    // is 288; they begin 304 from the right and the rental row ends at 312. Five tabs of 110 with
    // four gaps of 8 give 5 * kTab + 32. The equip hint stops 354 from the right, 8 short of the
    // card, whose left edge is at 346.
    return Keep(
        s->silahEkrani,
        Panel("silahEkrani")
            .Clear()
            .Stretch()
            .Children(
                TopBar("armory.title", "military_tech", ARMORY(Back))
                    // The rental's countdown sits right beside the balances, so that the title keeps
                    // its room on a 4:3 screen in every language.
                    .Children(Row("RentTime")
                                  .Spacing(6)
                                  .AlignItems(ui::Align::Middle)
                                  .At({1, 0.5f}, {-312, 0})
                                  .Pivot({1, 0.5f})
                                  .Size(130, 40)
                                  .Children(Icon("timer", "Icon").Size(24, 24).Tint(theme::kOurs),
                                            Label("Text")
                                                .Literal()
                                                .FontSize(17)
                                                .TextColor(theme::kOurs)
                                                .Size(100, 40)
                                                .Into(s->rentTimeText)),
                              Row("Balances")
                                  .Spacing(8)
                                  .AlignItems(ui::Align::Middle)
                                  .At({1, 0.5f}, {-16, 0})
                                  .Pivot({1, 0.5f})
                                  .Size(288, 56)
                                  .Children(Icon("payments", "CashIcon").Size(32, 32).Tint(theme::kOurs),
                                            Label("TotalCoin").Literal().Bold().Size(100, 44).Into(s->totalCoinText),
                                            Icon("diamond", "GoldIcon").Size(32, 32).Tint(theme::kAccent),
                                            Label("TotalGold").Literal().Bold().Size(100, 44).Into(s->totalGoldText))),
                Row("Tabs")
                    .Spacing(8)
                    .Grouped()
                    .At({0, 1}, {16, -kTop})
                    .Pivot({0, 1})
                    .Size(5 * kTab + 32, kTabs)
                    .Children(Tab("PistolPanel").Key("armory.pistols").Size(kTab, kTabs).Handler(ARMORY(PistolPanel)),
                              Tab("SmgPanel").Key("armory.smgs").Size(kTab, kTabs).On().Handler(ARMORY(SmgPanel)),
                              Tab("RiflePanel").Key("armory.rifles").Size(kTab, kTabs).Handler(ARMORY(RiflePanel)),
                              Tab("SniperPanel").Key("armory.snipers").Size(kTab, kTabs).Handler(ARMORY(SniperPanel)),
                              Tab("ArmorPanel").Key("armory.armor").Size(kTab, kTabs).Handler(ARMORY(ArmorPanel))),
                WeaponList(s, s->pistolTable, kPistols, s->pistolToggles, "PistolList"),
                WeaponList(s, s->smgTable, kSmgs, s->smgToggles, "SmgList"),
                WeaponList(s, s->rifleTable, kRifles, s->rifleToggles, "RifleList"),
                WeaponList(s, s->sniperTable, kSnipers, s->sniperToggles, "SniperList"),
                Keep(s->armorTable,
                     Panel("ArmorList")
                         .Card()
                         .Anchors({0, 0}, {0, 1})
                         .Pivot({0, 1})
                         .Pos(16, -(kTop + kTabs + 12))
                         .Size(kSide, -(kTop + kTabs + 24))
                         .Hidden()
                         .Children(Icon("shield", "Icon").At({0.5f, 1}, {0, -70}).Size(96, 96).Tint(theme::kAccent),
                                   Label("Name")
                                       .Key("armory.armor")
                                       .Title()
                                       .Centered()
                                       .At({0.5f, 1}, {0, -150})
                                       .Size(kSide - 20, 44),
                                   Label("Hint")
                                       .Key("armory.armor_about")
                                       .FontSize(18)
                                       .Dim()
                                       .Wrap()
                                       .Centered()
                                       .At({0.5f, 1}, {0, -240})
                                       .Size(kSide - 40, 120))),
                Stage(s), StatsCard(s), Actions(s),
                Keep(s->equipBildirimGo, Panel("EquipHint")
                                             .Card()
                                             .At({1, 0}, {-(kCard + 24), 24})
                                             .Pivot({1, 0})
                                             .Size(250, 56)
                                             .Hidden()
                                             .Children(Icon("arrow_forward", "Arrow")
                                                           .At({1, 0.5f}, {-24, 0})
                                                           .Size(28, 28)
                                                           .Tint(theme::kAccent),
                                                       Label("Text")
                                                           .Key("armory.equip_hint")
                                                           .FontSize(19)
                                                           .Centered()
                                                           .At({0, 0.5f}, {10, 0})
                                                           .Pivot({0, 0.5f})
                                                           .Size(190, 44)))));
}

// Creates the components, builds the panels and then connects the two. The order matters: the
// panels need the component pointers and the weapon data, and the stage, the skin case and the
// video buttons need references that are filled during Build. The components sit on holder, next
// to the panels' root and not below it, so hiding the root leaves holder active.
WeaponScreen BuildWeaponScreen(Transform& parent, std::function<void()> onBack) {
    WeaponScreen w;
    Ref<Object> holder = Object::Create("SilahSecim", &parent);
    // The weapon data is copied in before the panels are made, because WeaponList reads the names
    // from weaopanStats.
    SilahSecim* s = &holder->AddWith<SilahSecim>([&](SilahSecim& c) {
        c.onBack = onBack;
        c.weaopanStats = Weapons().weapons;
        // Here w is a weapon record and hides the WeaponScreen of the same name. The prices are
        // appended in table order, so gunPrices shares its index with weaopanStats.
        for (auto& w : c.weaopanStats) c.gunPrices.push_back(w.price);
        c.armorStat = Armory().armor;
    });
    // Added before the panels because SkinPanels takes this pointer.
    SkinSistemi* k = &holder->Add<SkinSistemi>();
    w.screen = Ref<SilahSecim>(s);
    w.skins = Ref<SkinSistemi>(k);
    // Build is the step that fills the fields given to Keep and Into. Until it returns, references
    // such as s->stagePicture are still empty. The root starts hidden and waits for
    // OpenWeaponScreen.
    w.root = Panel("silahSecimEkrani")
                 .Clear()
                 .Stretch()
                 .Hidden()
                 .Children(Sprite("Backdrop").Fill(Color::Hex(0x0D131BF2)).Stretch(), WeaponPanel(s), WeaponPopups(s),
                           SkinPanels(k, s))
                 .Build(&parent);
    // The stage gets copies of three picture references, for the weapon panel, the skin panel and
    // the hammering popup. Creating it before Build would copy empty ones.
    s->stage = Ref<WeaponStage>(&holder->AddWith<WeaponStage>(
        [&](WeaponStage& st) { st.pictures = {s->stagePicture, s->skinStagePicture, s->hammerPicture}; }));
    // Gives the skin system the weapon panel it shares with SilahSecim. The field was set by
    // WeaponPanel during Build.
    k->silahEkrani = s->silahEkrani;
    // The case opening works on objects from the skin panels, so it is wired after them too. Its
    // drop sound is set when the clip exists and otherwise left as it was.
    k->openPack = Ref<OpenPackManager>(&holder->AddWith<OpenPackManager>([&](OpenPackManager& o) {
        o.billboardA = k->caseHalfA;
        o.billboardB = k->caseHalfB;
        o.MainCard_Gun = k->gelenSkin;
        o.MainCard_Canvas = k->gelenSkinName;
        if (AudioClip::Exists("case_drop")) o.packDropSound = AudioClip::Find("case_drop");
    }));
    // Connects the buttons that VideoAdsController switches. This also comes after Build, as it
    // reads the kept objects and copies the references.
    holder->AddWith<VideoAdsController>([&](VideoAdsController& v) {
        // Fetches the button from a kept object, or gives an empty reference when the object is
        // missing, which Set in VideoAdsController ignores.
        auto button = [](const Ref<Object>& o) { return o ? o->Get<ui::Button>() : Ref<ui::Button>(); };
        v.rentButton = button(s->rentButtonGO);
        v.chanceButton = button(s->chanceVideoGO);
        v.chanceButton1 = button(s->chanceVideoGO_1);
        v.chanceButton2 = button(s->chanceVideoGO_2);
        v.rentInfoLabel = s->rentInfoLabel;
        // Labels 0 and 1 belong to the two video boosts and label 2 to the gold boost, in the
        // order of the BoostSlot calls.
        v.chanceInfoLabel = s->chanceInfoLabels[0];
        v.chanceInfoLabel1 = s->chanceInfoLabels[1];
        v.chanceInfoLabel2 = s->chanceInfoLabels[2];
    });
    // Matches the hidden root. The stage is a component on holder, so hiding the panels does not
    // switch it off, and it needs this call of its own.
    s->stage->SetVisible(false);
    return w;
}

// Shows the screen and brings it up to date. An empty WeaponScreen is accepted, since each
// reference is tested before use.
void OpenWeaponScreen(const WeaponScreen& w) {
    if (w.root) w.root->SetActive(true);
    if (w.screen && w.screen->stage) w.screen->stage->SetVisible(true);
    if (w.screen) {
        // The panel has its own active flag, which the popups switch off, so showing the root
        // alone might leave it hidden.
        armory::Show({w.screen->silahEkrani});
        w.screen->GunLvlTextUpdate();  // the level may have grown in a match
        if (w.skins) w.skins->SkinsUpdate();
        // Runs last, after the level and the skins have been refreshed.
        w.screen->SilahUpgradeBuyControl();
    }
}

// Undoes what OpenWeaponScreen made visible and destroys nothing, so the same WeaponScreen can be
// opened again.
void CloseWeaponScreen(const WeaponScreen& w) {
    if (w.screen && w.screen->stage) w.screen->stage->SetVisible(false);
    if (w.root) w.root->SetActive(false);
}

}  // namespace fv::armory

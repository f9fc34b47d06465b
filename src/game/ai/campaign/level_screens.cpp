/*
 * Builds the widget tree of a campaign level's screens and wires it to a SingleLevelHud. Data
 * flows one way: labels and bars read the hud or the match's counters through bound functions,
 * while buttons call the hud's handlers or raise input flags in GameSettings. The small helpers
 * above the main function make the repeated pieces. After the tree is built, its panels are looked
 * up by name and stored in the hud's fields, so that the hud can show and hide them as the level
 * goes on.
 */
#include "game/ai/campaign/level_screens.h"

#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "engine/ui/localization.h"
#include "engine/ui/theme.h"
#include "game/ai/campaign/level_hud.h"
#include "game/ai/campaign/level_player.h"
#include "game/ai/campaign/screen_bindings.h"
#include "game/core/game_settings.h"
#include "game/match/rules/rental_offers.h"
#include "game/match/screens/weapon_choice.h"
#include "game/match/session/combo_manager.h"
#include "game/player/network/player_network.h"
#include "game/player/weapon_table.h"

#include <fmt/format.h>

namespace fv {

using namespace ui::build;

namespace {

// The read-out cards in the top corners, and what each takes of the top edge with its margins.
constexpr float kCardWidth = 230;
// One card with its margins: 16 to the screen's edge, 230 of card and 12 of gap, 258 in all. The
// top bar and the level's name stretch across the screen with a size of -2 * 258, so on a screen
// 1920 wide they are 1404 wide and clear both cards.
constexpr float kCardSpan = 16 + kCardWidth + 12;

/// A round thumb button, as the match's HUD has them; `at` is its bottom right corner.
ButtonSpec Control(const char* name, const char* icon, Vec2 at, float size) {
    // Anchored to the screen's bottom right corner, so a negative x moves the button left and a
    // positive y moves it up. The controls therefore keep their distance from that corner on any
    // screen size.
    return IconButton(icon).Name(name).Style(ui::Button::Style::Round).At({1, 0}, at).Size(size, size);
}

/// A translated text with its one "{}" filled with `n`; a translation is data, never a format.
std::string Filled(const char* key, int n) {
    // Read at the time of the call, so a bound label that goes through here follows the current
    // language each time it is read.
    std::string text = ui::Localization::Text(key);
    // Only the first "{}" is replaced, and a text without one comes back as it is. Running the
    // text through fmt::format instead would make a stray brace in a translation an error while
    // the level runs.
    if (size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}

/// A panel's one main action, along its foot.
ButtonSpec BottomAction(const char* name, const char* key, const char* icon, float width) {
    // The pivot is the middle of the button's lower edge, so it stands 24 above the panel's foot
    // and is centred whatever its width. The caller adds the click handler and, where needed,
    // Hidden.
    return Button(name)
        .Key(key)
        .Icon(icon)
        .Primary()
        .At({0.5f, 0}, {0, 24})
        .Pivot({0.5f, 0})
        .Size(width, ui::theme::kTarget);
}

std::string LevelLabel(int level) {
    // Levels are counted from 0 in the code and from 1 on the screen: level 4 is shown as 5.
    return Filled("campaign.level", level + 1);
}

/// Keeps the object of a built widget in a field.
auto KeepObject(Ref<Object>& field) {
    // The widget's object exists only once the tree is built, so this returns a function that
    // fills the field at that time. It holds the field by reference, and the field must therefore
    // still be there during Build; the hud's own fields are.
    return [&field](auto& w) { field = Ref<Object>(&w.gameObject()); };
}

/// One entry per primary weapon, hidden until the list shows what the profile owns or rents; one
/// of them is switched on at a time.
LayoutSpec WeaponList(SingleLevelHud& hud) {
    // Sized before the grid is made, because the callback below writes by index and does not grow
    // the list. Entry p belongs to primary weapon p, so the hud can switch an entry by the
    // weapon's number.
    hud.gunsInventory.resize(match_ui::PrimaryWeaponCount());
    // The capture refers to the hud component itself and not to something local to this function,
    // so the callback stays valid if it is run after the return, when the whole tree is built.
    return match_ui::PrimaryWeaponGrid({24, -166}, hud.gunsToggles, [&hud](size_t p, ui::Widget& entry) {
        hud.gunsInventory[p] = Ref<Object>(&entry.gameObject());
    });
}

/// The weapon offered for rent: its icon, its name and the video that rents it.
PanelSpec RentOffer(SingleLevelHud& hud) {
    // One slot for each rental offer, in the order of kRentalOffers, and sized first for the same
    // reason as the weapon list: the icons are stored by index.
    hud.weaponIconsForRent.resize(match::kRentalOffers.size());
    // A plain pointer for the handler, which is kept by the button and called long after this
    // function has returned.
    SingleLevelHud* h = &hud;
    // The card fills three things in the hud: an icon per offer, the label for the weapon's name
    // and, through KeepObject, the card's own object, so that the whole offer can be shown or
    // hidden at once.
    return match_ui::RentOfferCard(
               [&hud](size_t i, ui::Widget& icon) { hud.weaponIconsForRent[i] = Ref<Object>(&icon.gameObject()); },
               hud.weaponNameToRent, FV_HANDLER_OF(h, RentWeapon))
        .With(KeepObject(hud.rentOfferGo));
}

}  // namespace

// `titleKey` is a translation key and not the text itself, and `level` counts from 0. The returned
// hud belongs to the object created here, and the screen is built beneath that same object, so the
// widgets and the hud they point to go away together.
SingleLevelHud& BuildSingleLevelHud(const std::string& titleKey, int level) {
    auto object = Object::Create("SingleLevelHud");
    // The hud keeps the key, so it can translate the title itself; the text composed further down
    // is for the labels.
    auto& hud = object->AddWith<SingleLevelHud>([&](SingleLevelHud& h) { h.levelTitle = titleKey; });
    // The bound functions and handlers below copy this pointer. They run for as long as the screen
    // lives, well after the local names of this function are gone.
    SingleLevelHud* h = &hud;
    // Makes a click handler that raises one input flag. It holds the flag by reference, so it may
    // only be given something that outlives the screen, as the static GameSettings fields do. It
    // only sets the flag to true; nothing in this screen lowers it again. Fire is wired to OnPress
    // instead of OnClick and so has a handler of its own.
    auto press = [](bool& flag) { return [&flag] { flag = true; }; };
    // Put together once, while the screen is built, and then shared by the running level, the
    // pause and the panel between lives. A change of language later on does not reach these three
    // labels.
    std::string title = ui::Localization::Text(titleKey) + "  ·  " + LevelLabel(level);
    // Filled through Into while the tree is built. These are locals, which is enough because Build
    // runs before this function ends; the hud receives its own references to the stars at the
    // bottom.
    std::array<Ref<ui::Sprite>, 3> stars, marks;

    // All seven main panels start hidden: the running level, pause, start, respawn, the one
    // between lives, the checkpoint question and the finish. Nothing is seen until the hud opens
    // one. Some parts inside them are hidden as well, such as the stars, the video buttons and the
    // way on, and need a step of their own after their panel is shown. The widget names are more
    // than labels: find below looks up several of them, so a name has to be changed in both
    // places.
    hud.screen =
        Screen("LevelScreen")
            .Children(
                // While the level runs: read-outs along the top, the controls at the bottom right.
                Panel("inGamePanel")
                    .Clear()
                    .Stretch()
                    .Hidden()
                    .Children(
                        // The objective fills the width between the two cards, on any screen.
                        Panel("TopBar")
                            .Bar()
                            .Anchors({0, 1}, {1, 1})
                            .Pivot({0.5f, 1})
                            .Pos(0, -8)
                            .Size(-2 * kCardSpan, 64)
                            .Children(Label("Objective")
                                          .Bind([h] { return h->Objective(); })
                                          .Bold()
                                          .Centered()
                                          .Wrap()
                                          .Stretch(8)),
                        Panel("Vitals")
                            .Card()
                            .At({0, 1}, {16, -16})
                            .Pivot({0, 1})
                            .Size(kCardWidth, 104)
                            .Children(
                                Row("VitalsRow")
                                    .Stretch(8)
                                    .Spacing(8)
                                    .AlignItems(ui::Align::Middle)
                                    .Children(Icon("favorite", "HealthIcon").Size(36, 36).Tint(ui::theme::kOurs),
                                              Label("Health").Bind([h] { return h->Health(); }).Bold().Size(160, 44))),
                        Panel("Earnings")
                            .Card()
                            .At({1, 1}, {-16, -16})
                            .Pivot({1, 1})
                            .Size(kCardWidth, 104)
                            .Children(
                                Column("EarningsColumn")
                                    .Stretch(8)
                                    .Spacing(4)
                                    .Children(
                                        Label("Ammo").Bind([h] { return h->Ammo(); }).Literal().Bold().Size(210, 40),
                                        Label("LevelCash")
                                            .Bind([] {
                                                // Read from the session each time and not stored, so
                                                // the card follows the cash as it is earned. A scene
                                                // without a session shows +0.
                                                int coins =
                                                    MatchSession::Static ? MatchSession::Static->GetMatchCoins() : 0;
                                                // The square brackets are the label's own colour
                                                // marks, opened by a colour and closed by [-]; fmt
                                                // fills only the braces. With 25 coins the text is
                                                // "[FFB020FF]+25[-]".
                                                return fmt::format("[FFB020FF]+{}[-]", coins);
                                            })
                                            .Size(210, 40))),
                        Label("LevelName")
                            .Text(title)
                            .Literal()
                            .Dim()
                            .Centered()
                            .Anchors({0, 1}, {1, 1})
                            .Pivot({0.5f, 1})
                            .Pos(0, -80)
                            .Size(-2 * kCardSpan, 36),
                        // Where the match's HUD has the same controls.
                        Control("Fire", "gps_fixed", {-40, 60}, 150).OnPress([] { GameSettings::mobileFiring = true; }),
                        Control("Aim", "center_focus_strong", {-210, 40}, 96)
                            .OnClick(press(GameSettings::mobileAiming)),
                        Control("Reload", "autorenew", {-200, 160}, 96).OnClick(press(GameSettings::mobileReloading)),
                        Control("Weapon", "swap_horiz", {-320, 170}, 88).OnClick([] {
                            // Counts up on each tap and is not wrapped here. BuildLevelScene
                            // starts it at 1, so the first tap makes it 2; the number alone is
                            // therefore no valid index into a list of weapons.
                            ++GameSettings::switchWeaponIndex;
                        }),
                        Control("Jump", "keyboard_double_arrow_up", {-60, 230}, 96)
                            .OnClick(press(GameSettings::mobileJumping)),
                        Button("moneyBagVideoButton")
                            .Key("campaign.money_bag")
                            .Icon("ondemand_video")
                            .At({0.5f, 0}, {0, 150})
                            .Size(380, ui::theme::kTarget)
                            .Hidden()
                            .OnClick(FV_HANDLER_OF(h, MoneyBagVideo)),
                        Button("healthKitButton")
                            .Key("campaign.health_kit")
                            .Icon("ondemand_video")
                            .At({0.5f, 0}, {0, 250})
                            .Size(380, ui::theme::kTarget)
                            .Hidden()
                            .OnClick(FV_HANDLER_OF(h, HealthKitVideo)),
                        Label("fireHint")
                            .Key("campaign.fire_hint")
                            .Bold()
                            .Centered()
                            .At({1, 0}, {-140, 296})
                            .Size(190, 36)
                            .Hidden(),
                        // Under the right-hand card: the pause, with the way back to the menu.
                        IconButton("pause")
                            .Name("Setting_Open")
                            .Style(ui::Button::Style::Round)
                            .At({1, 1}, {-16, -132})
                            .Pivot({1, 1})
                            .Size(72, 72)
                            .OnClick(FV_HANDLER_OF(h, Setting_Open))),
                // The pause: the level stands still until it is resumed or left.
                Panel("pausePanel")
                    .At({0.5f, 0.5f})
                    .Size(640, 300)
                    .Title("campaign.paused", "pause")
                    .Close(FV_HANDLER_OF(h, Setting_Close))
                    .Hidden()
                    .Children(
                        Label("PausedLevel").Text(title).Literal().Centered().At({0.5f, 1}, {0, -100}).Size(600, 44),
                        Row("PauseChoices")
                            .Spacing(16)
                            .At({0.5f, 0}, {0, 32})
                            .Pivot({0.5f, 0})
                            .Size(600, ui::theme::kTarget)
                            .Children(Button("SingleplayerLeave")
                                          .Key("campaign.leave")
                                          .Icon("logout")
                                          .Size(290, ui::theme::kTarget)
                                          .OnClick(FV_HANDLER_OF(h, SingleplayerGoToMainMenu)),
                                      Button("Setting_Close")
                                          .Key("campaign.resume")
                                          .Icon("play_arrow")
                                          .Primary()
                                          .Size(290, ui::theme::kTarget)
                                          .OnClick(FV_HANDLER_OF(h, Setting_Close)))),
                // The start panel of a scene's first level.
                Panel("singleplayerStart")
                    .At({0.5f, 0.5f})
                    .Size(680, 360)
                    .Title(titleKey, "flag")
                    .Hidden()
                    .Children(Label("StartLevel")
                                  .Text(LevelLabel(level))
                                  .Literal()
                                  .Title()
                                  .Centered()
                                  .At({0.5f, 1}, {0, -110})
                                  .Size(600, 50),
                              Label("StartHint")
                                  .Key("campaign.start_hint")
                                  .Wrap()
                                  .Centered()
                                  .At({0.5f, 0.5f}, {0, -10})
                                  .Size(600, 80),
                              BottomAction("SinglePlayer_Start", "campaign.start", "play_arrow", 360)
                                  .OnClick(FV_HANDLER_OF(h, SinglePlayer_Start))),
                // After a death: back at the checkpoint on a tap, or by itself.
                Panel("respawnPanel")
                    .At({0.5f, 0.5f})
                    .Size(560, 300)
                    .Title("campaign.fallen", "heart_broken")
                    .Hidden()
                    .Children(Label("RespawnIn")
                                  .Bind([h] {
                                      // Rounded up, so that 2.1 seconds left reads as 3 and the
                                      // last second reads as 1. Cutting off the fraction would
                                      // show 0 while there is still time to wait.
                                      return Filled("campaign.respawn_in", static_cast<int>(std::ceil(h->respawnLeft)));
                                  })
                                  .Literal()
                                  .Centered()
                                  .At({0.5f, 0.5f}, {0, 10})
                                  .Size(500, 44),
                              BottomAction("Respawn", "campaign.respawn", "replay", 420)
                                  .OnClick(FV_HANDLER_OF(h, SpawnPlayerNGUI))),
                // Between one life and the next: the primary to carry, a weapon offered for
                // rent, the bar, the interstitial and the way on.
                Panel("nativeEkrani")
                    .At({0.5f, 0.5f})
                    .Size(920, 600)
                    .Title("campaign.ready", "sports_esports")
                    .Hidden()
                    .Children(Label("ReadyLevel").Text(title).Literal().Bold().At({0, 1}, {24, -84}).Size(526, 40),
                              Label("LoadoutCaption")
                                  .Key("campaign.choose_weapon")
                                  .Dim()
                                  .FontSize(ui::theme::kSmallSize)
                                  .At({0, 1}, {24, -126})
                                  .Size(526, 34),
                              WeaponList(hud), RentOffer(hud),
                              Panel("nativeSliderGO")
                                  .Clear()
                                  .At({0, 0}, {24, 128})
                                  .Size(872, 20)
                                  .Children(Progress("NextLifeBar")
                                                .Fill(ui::theme::kAccent)
                                                .BindValue([h] { return h->nativeSliderValue; })
                                                .Stretch()),
                              Label("NativeAutoNext")
                                  .Bind([h] {
                                      // With no seconds left to count the label is empty instead
                                      // of showing a zero. Both branches have to be std::string
                                      // for the conditional to compile, hence the explicit empty
                                      // one.
                                      return h->nativeLeft > 0 ? Filled("campaign.auto_next", h->nativeLeft)
                                                               : std::string();
                                  })
                                  .Literal()
                                  .Dim()
                                  .At({0, 0}, {24, 40})
                                  .Size(500, 56),
                              Button("native_SpawnButton")
                                  .Key("hud.fight")
                                  .Icon("arrow_forward")
                                  .Primary()
                                  .At({1, 0}, {-24, 24})
                                  .Size(300, 88)
                                  .Hidden()
                                  .OnClick(FV_HANDLER_OF(h, SpawnPlayerNGUI_REPLAY))),
                // Saving a checkpoint outside the campaign's own levels.
                Panel("checkpointAnswer")
                    .At({0.5f, 0.5f})
                    .Size(640, 320)
                    .Title("campaign.checkpoint_title", "bookmark")
                    .Close(FV_HANDLER_OF(h, CheckpointAnswerClose))
                    .Hidden()
                    .Children(Row("CheckpointChoices")
                                  .Spacing(16)
                                  .At({0.5f, 0}, {0, 32})
                                  .Pivot({0.5f, 0})
                                  .Size(600, ui::theme::kTarget)
                                  .Children(Button("checkpointWithVideo")
                                                .Key("campaign.checkpoint_video")
                                                .Icon("ondemand_video")
                                                .Size(290, ui::theme::kTarget)
                                                .Into(hud.checkpointWithVideo)
                                                .OnClick(FV_HANDLER_OF(h, SaveCheckpointWithVideo)),
                                            Button("checkpointWithMoney")
                                                .Key("campaign.checkpoint_money")
                                                .Icon("payments")
                                                .Primary()
                                                .Size(290, ui::theme::kTarget)
                                                .OnClick(FV_HANDLER_OF(h, SaveCheckpointWithMoney)))),
                // The finish panel: stars, the experience bar and the way back.
                Panel("singleplayerEnd")
                    .At({0.5f, 0.5f})
                    .Size(720, 440)
                    .Title("campaign.finished", "emoji_events")
                    .Hidden()
                    .Children(
                        Row("Stars")
                            .Spacing(24)
                            .At({0.5f, 1}, {0, -100})
                            .Pivot({0.5f, 1})
                            .Size(360, 96)
                            .Children(
                                Icon("star", "Star0").Size(96, 96).Tint(ui::theme::kAccent).Hidden().Into(stars[0]),
                                Icon("star", "Star1").Size(96, 96).Tint(ui::theme::kAccent).Hidden().Into(stars[1]),
                                Icon("star", "Star2").Size(96, 96).Tint(ui::theme::kAccent).Hidden().Into(stars[2])),
                        Label("LevelEarnings")
                            .Bind([h] {
                                // Uses the amounts kept in the hud and not the live counters as
                                // the card in the level does: BookMatchCounters empties those, so
                                // reading them here after the booking would show +0. Coins and
                                // experience get a colour each.
                                return fmt::format("[FFB020FF]+{}[-]   [7AE52CFF]+{} XP[-]", h->bookedCoins,
                                                   h->bookedExperience);
                            })
                            .Bold()
                            .Centered()
                            .At({0.5f, 0.5f}, {0, -10})
                            .Size(600, 44),
                        // The glow that blinks behind the bar while the experience fills it.
                        Sprite("expEffect")
                            .Fill(Color{0.48f, 0.9f, 0.17f, 0.28f})
                            .Radius(16)
                            .At({0.5f, 0.5f}, {-38, -70})
                            .Size(400, 44)
                            .Hidden()
                            .With(KeepObject(hud.expEffect)),
                        Row("LevelBar")
                            .Spacing(12)
                            .AlignItems(ui::Align::Middle)
                            .At({0.5f, 0.5f}, {0, -70})
                            .Size(600, 44)
                            .Children(Label("playerLevelTextSingle")
                                          .Literal()
                                          .Bold()
                                          .Centered()
                                          .Size(60, 44)
                                          .Into(hud.playerLevelTextSingle),
                                      Progress("levelSliderSingle")
                                          .BindValue([h] { return h->sliderValue; })
                                          .Size(380, 28)
                                          .Into(hud.levelSliderSingle),
                                      Label("expLevelSingle").Literal().Size(140, 44).Into(hud.expLevelSingle)),
                        BottomAction("continueToMenu", "campaign.continue", "arrow_forward", 360)
                            .Hidden()
                            .OnClick(FV_HANDLER_OF(h, SingleplayerGoToMainMenu))))
            .Build(&object->transform());

    // Returns the first widget with that name, so a name that is looked up must occur only once in
    // the tree. Each call walks the whole screen, which is fine for a few lookups at build time
    // but not for every frame.
    auto find = [&](const char* name) -> Ref<Object> {
        // `true` asks for inactive widgets as well, which matters because the panels sought here
        // were built hidden.
        for (auto& w : hud.screen->GetAllInChildren<ui::Widget>(true))
            if (w->name() == name) return Ref<Object>(&w->gameObject());
        // A name that isn't found gives an empty reference and no message, so a mistyped name
        // shows up only when the hud comes to use that field.
        return {};
    };
    // The same object as `screen`: the root above every panel, so hiding it hides all of them.
    hud.singleplayerParent = hud.screen;
    hud.inGamePanel = find("inGamePanel");
    hud.singleplayerStart = find("singleplayerStart");
    hud.singleplayerEnd = find("singleplayerEnd");
    hud.respawnPanel = find("respawnPanel");
    hud.nativeEkrani = find("nativeEkrani");
    // The bar and the fight button lie inside nativeEkrani. They are kept separately so that the
    // hud can swap one for the other while the panel stays open.
    hud.nativeSliderGO = find("nativeSliderGO");
    hud.native_SpawnButton = find("native_SpawnButton");
    hud.checkpointAnswer = find("checkpointAnswer");
    hud.pausePanel = find("pausePanel");
    // Part of the finish panel and hidden at first, so opening that panel does not yet offer the
    // way back to the menu.
    hud.continueToMenu = find("continueToMenu");
    // The two video buttons and the fire hint are children of inGamePanel; switching one on has no
    // visible effect while that panel is hidden.
    hud.moneyBagVideoButton = find("moneyBagVideoButton");
    hud.healthKitButton = find("healthKitButton");
    hud.fireHint = find("fireHint");
    for (size_t i = 0; i < 3; ++i) {
        // A star that was not built leaves an empty reference here instead of being dereferenced.
        // Index 0 is the leftmost star in the row.
        hud.singleStarParticles[i] = stars[i] ? Ref<Object>(&stars[i]->gameObject()) : Ref<Object>();
        // Both lists refer to the same three objects, so hiding a star through one of them hides
        // it for the other too.
        hud.toDo[i] = hud.singleStarParticles[i];
    }
    return hud;
}

}  // namespace fv

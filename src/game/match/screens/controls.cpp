// The touch buttons a thumb presses, in the bottom right, and the death view: the killer's card
// of the kill cam and the button back into the fight with its countdown.
#include "engine/ui/theme.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/screens/match_ui.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

// Builds the touch layer and fills the controller's fields along the way, so that single buttons
// can later be shown, hidden or relabelled through them. Fire is stored twice, as fireButtonGO
// through Keep and as fireButton through Into, because the two fields differ in type. Keep holds a
// reference to the field itself, so the controller has to stay in place while the tree is being
// built.
Node Controls(NGUI_Control& n) {
    // `at` is each button's bottom right corner from the screen's.
    auto round = [](const char* name, const char* icon, float size, Vec2 at) {
        // The anchor {1, 0} is the bottom right corner, so a negative x moves a button left and a
        // positive y moves it up. Fire at {-40, 60} with size 150 covers 40 to 190 units from the
        // right edge and 60 to 210 from the bottom. Aim begins at 210 from the right and Jump at
        // 230 from the bottom, which leaves 20 units between each and Fire. Check these spans when
        // a size or corner changes, as nothing lays the buttons out automatically.
        return IconButton(icon).Name(name).Style(ui::Button::Style::Round).At({1, 0}, at).Size(size, size);
    };
    // Hidden until a soldier lives to take their presses (the HUD's refresh shows them).
    return Panel("Buttons")
        .Clear()
        .Stretch()
        .Hidden()
        .With(Keep(n.thumbButtons))
        .Children(
            // Where the move stick's thumb rests; the touch layer reads the finger itself.
            Sprite("StickRing").Fill(Color{1, 1, 1, 0.10f}).Radius(110).At({0, 0}, {48, 48}).Size(220, 220),
            Sprite("StickKnob").Fill(Color{1, 1, 1, 0.22f}).Radius(42).At({0, 0}, {116, 116}).Size(84, 84),
            round("Fire", "gps_fixed", 150, {-40, 60})
                .OnPress([r = Ref<NGUI_Control>(&n)] {
                    // Press and release are wired apart, not as one click, so that the controller
                    // learns how long the finger stays down. The handler runs long after this
                    // function has returned, so it holds a Ref and tests it: a press that arrives
                    // once the controller is gone does nothing.
                    if (r) r->AteseBasla();
                })
                .OnRelease([r = Ref<NGUI_Control>(&n)] {
                    // The press handler has long returned when the finger lifts, so the release
                    // needs a call of its own. Without it the controller would not hear from this
                    // button that the press is over.
                    if (r) r->AtesiDurdur();
                })
                .With(Keep(n.fireButtonGO))
                .Into(n.fireButton),
            round("Aim", "center_focus_strong", 96, {-210, 40}).OnClick(NGUI_HANDLER(n, Aim)).With(Keep(n.aimButton)),
            round("Reload", "autorenew", 96, {-200, 160}).OnClick(NGUI_HANDLER(n, Reload)).With(Keep(n.reloadButton)),
            round("Jump", "keyboard_double_arrow_up", 96, {-60, 230})
                .OnClick(NGUI_HANDLER(n, Jump))
                .With(Keep(n.jumpButton)),
            round("BuyMenuButton", "shopping_cart", 76, {-190, 270}).OnClick([r = Ref<NGUI_Control>(&n)] {
                // The button exists from the moment the screen is built, while rc may still be
                // unset when it is tapped, so both links are tested and such a tap is ignored.
                // NGUI_HANDLER would not do here, as it binds a member of NGUI_Control and this
                // call goes to the object behind rc. The button is not kept in a field, so it
                // comes and goes with the whole thumbButtons panel.
                if (r && r->rc) r->rc->OpenBuyMenu();
            }),
            round("Weapon", "swap_horiz", 88, {-320, 170})
                .OnClick(NGUI_HANDLER(n, ChangeWeapon))
                .With(Keep(n.weaponButton)),
            round("Health", "medical_services", 88, {-330, 40})
                .OnClick([r = Ref<NGUI_Control>(&n)] {
                    // The count is read at the moment of the tap: with 1 kit left the call goes
                    // through, with 0 it is ignored although the button can still be pressed. The
                    // badge below takes its text from the count at build time, so whatever changes
                    // the count also has to write healthKalanLabel.
                    if (r && r->toplamCanKutusu > 0) r->CanVer();
                })
                .With(Keep(n.healthButtonGO))
                .Children(
                    Sprite("KitCount")
                        .Fill(theme::kOurs)
                        .Radius(10)
                        .At({1, 1}, {8, 8})
                        .Size(44, 30)
                        .Children(Label("KitsLeft")
                                      .Text("+" + std::to_string(n.toplamCanKutusu))  // until the first spawn counts
                                      .Literal()
                                      .Bold()
                                      .FontSize(theme::kSmallSize)
                                      .TextColor(theme::kTextOnAccent)
                                      .Centered()
                                      .Stretch()
                                      .Into(n.healthKalanLabel))));
}

// The view, the kill cam card, the weapon card and the spawn button each start hidden on their
// own. Showing deathView alone therefore brings up just the countdown, and the other parts have to
// be switched on through their fields. BuildMatchUi later reads killCamGunPicture and
// spawnButtonInGame, so both must be filled here. The card is placed by hand: the health bar runs
// from 60 to 260 and its figure starts at 268, so widening a bar means moving its figure too.
Node DeathView(NGUI_Control& n) {
    return Panel("DeathView")
        .Clear()
        .Stretch()
        .Hidden()
        .With(Keep(n.deathView))
        .Children(
            // The card stands left of the middle, where the orbiting camera holds the killer.
            Panel("KillCam")
                .Card()
                .At({0, 0.5f}, {24, 0})
                .Size(560, 176)
                .Hidden()
                .With(Keep(n.killCamGO))
                .Children(
                    // The killer's weapon turns over the card's right end, clear of the wallet.
                    Panel("KillerGunModel")
                        .Card()
                        .At({1, 1}, {0, 6})
                        .Pivot({1, 0})
                        .Size(280, 120)
                        .Hidden()
                        .With(Keep(n.killCamGunCard))
                        .Children(Sprite("Picture").Texture(0).Stretch(4).Into(n.killCamGunPicture)),
                    Label("KilledBy")
                        .Key("hud.killed_by")
                        .Dim()
                        .FontSize(theme::kSmallSize)
                        .At({0, 1}, {24, -12})
                        .Size(200, 30),
                    Label("KillerName")
                        .Literal()
                        .Bold()
                        .FontSize(theme::kTitleSize)
                        .TextColor(theme::kTheirs)
                        .At({0, 1}, {24, -44})
                        .Size(260, 44)
                        .Into(n.killerName),
                    Label("KillerGun")
                        .Bold()
                        .Align(ui::Align::End)
                        .At({1, 1}, {-24, -14})
                        .Size(200, 36)
                        .Into(n.gunName),
                    Label("KillerGunLevel")
                        .Dim()
                        .FontSize(theme::kSmallSize)
                        .Align(ui::Align::End)
                        .At({1, 1}, {-24, -52})
                        .Size(200, 30)
                        .Into(n.gunLevel),
                    Icon("favorite", "KillerHealthIcon").At({0, 0}, {24, 58}).Size(28, 28).Tint(theme::kTheirs),
                    Progress("KillerHealth")
                        .Fill(theme::kTheirs)
                        .At({0, 0}, {60, 62})
                        .Size(200, 20)
                        .Into(n.enemyHealthSlider),
                    Label("KillerHealthText")
                        .FontSize(theme::kSmallSize)
                        .At({0, 0}, {268, 56})
                        .Size(64, 32)
                        .Into(n.enemyHealth_Text),
                    Icon("shield", "KillerArmorIcon").At({0, 0}, {24, 18}).Size(28, 28).Tint(Color::Hex(0x6FB3FFFF)),
                    Progress("KillerArmor")
                        .Fill(Color::Hex(0x6FB3FFFF))
                        .At({0, 0}, {60, 22})
                        .Size(200, 20)
                        .Into(n.enemyArmorSlider),
                    Label("KillerArmorText")
                        .FontSize(theme::kSmallSize)
                        .At({0, 0}, {268, 16})
                        .Size(64, 32)
                        .Into(n.enemyArmor_Text),
                    Label("DamageCaption")
                        .Key("hud.damage")
                        .Dim()
                        .FontSize(theme::kSmallSize)
                        .Align(ui::Align::End)
                        .At({1, 0}, {-104, 52})
                        .Size(110, 30),
                    Progress("KillerDamage")
                        .Fill(theme::kAccent)
                        .At({1, 0}, {-24, 22})
                        .Size(180, 20)
                        .Into(n.damageSlider),
                    Label("KillerDamageText")
                        .Bold()
                        .Align(ui::Align::End)
                        .At({1, 0}, {-24, 50})
                        .Size(72, 32)
                        .Into(n.damageText)),
            Button("SpawnInGame")
                .Key("hud.respawn")
                .Icon("person_pin_circle")
                .Primary()
                .At({0.5f, 0}, {0, 120})
                .Size(320, 88)
                .Hidden()
                .OnClick(NGUI_HANDLER(n, SpawnPlayerNGUI))
                .Into(n.spawnButtonInGame),
            Label("RespawnCountdown")
                .Bold()
                .Centered()
                .At({0.5f, 0}, {0, 216})
                .Size(420, 44)
                .Into(n.respawnTimeTextDeathInGame));
}

}  // namespace fv::match_ui

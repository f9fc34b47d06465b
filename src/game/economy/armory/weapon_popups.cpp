// The weapon screen's popups: the buy and upgrade confirmations with the chance boosts, the
// shortage popups, no video, and the upgrade's result.
#include "engine/ui/builder.h"
#include "game/economy/armory/armory_screens.h"
#include "game/economy/armory/silah_secim.h"

namespace fv::armory {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

// Relies on a SilahSecim pointer named s being in scope wherever it is used.
#define ARMORY(method) FV_ARMORY(s, method)

/// A centred popup over a dimmer: a title, its content, and a row of buttons at the bottom.
PanelSpec Popup(const char* name, const char* titleKey, const char* icon, float height = 380) {
    // Window has to stay the first child, because In finds it by position. The popup starts hidden
    // and is 620 wide, so content 560 wide keeps 30 free on both sides.
    return Panel(name).Blocker().Hidden().Children(
        Panel("Window").At({0.5f, 0.5f}).Size(620, height).Title(titleKey, icon));
}

/// The popup's window, where its content goes.
Node In(const PanelSpec& popup, const std::vector<Node>& content) {
    // The popup and its content are captured by value: the node is built after In has returned,
    // when the temporaries passed to it no longer exist.
    return Node([popup, content](Transform* parent) {
        Ref<Object> made = popup.Build(parent);
        // Content goes under the window, not under the dimmer that Build returns. The dimmer is
        // still what this function hands back, so hiding the kept object removes both.
        Transform& window = made->transform().GetChild(0);
        for (auto& node : content) node.Build(&window);
        return made;
    });
}

// Gives each closing button the same handler, SatisEkraniKapa, whichever popup it sits in. That
// method therefore has to cope with being called from the buy, upgrade, shortage, no video and
// reward popups.
ButtonSpec Close(SilahSecim* s, const char* name = "SatisEkraniKapa") {
    return Button(name)
        .Key("armory.close")
        .Icon("close")
        .At({0, 0}, {24, 24})
        .Pivot({0, 0})
        .Size(230, 80)
        .OnClick(ui::Handler{"SatisEkraniKapa", [s] { s->SatisEkraniKapa(); }});
}

// Sits at the bottom right, opposite Close. In a 620 wide window Close ends at 24 + 230 = 254 and
// this begins at 620 - 24 - 300 = 296, which leaves 42 between them; a wider button or a longer
// label has to fit in that.
ButtonSpec Confirm(const char* name, const char* key, const char* icon, const ui::Handler& handler) {
    return Button(name)
        .Key(key)
        .Icon(icon)
        .Primary()
        .At({1, 0}, {-24, 24})
        .Pivot({1, 0})
        .Size(300, 80)
        .OnClick(handler);
}

/// The one button of a popup, in the middle.
ButtonSpec Alone(ButtonSpec button) {
    // Replaces the corner position and pivot set by Close or Confirm and keeps their size, icon
    // and handler.
    return button.At({0.5f, 0}, {0, 24}).Pivot({0.5f, 0});
}

// Raised by 30 to clear the buttons. In a window 380 high the text box ends 190 + 30 - 75 = 145
// above the bottom, and the buttons reach 24 + 80 = 104.
LabelSpec Message(const char* key) {
    return Label("Message").Key(key).Wrap().Centered().At({0.5f, 0.5f}, {0, 30}).Size(560, 150);
}

/// A chance boost: the offer (a video, or gold) and the mark shown while it is held.
Node BoostSlot(Ref<Object>& offer, Ref<Object>& held, Ref<ui::Label>& info, const char* name, const char* icon,
               const char* key, const ui::Handler& handler) {
    // Offer and held mark both fill the slot, and ChanceLoad and Boost show one while hiding the
    // other. The info label is written by VideoAdsController. The "+10%" is fixed text, so a
    // change of kBoostPoints has to be made here as well.
    return Panel(name).Clear().Size(176, 80).Children(
        Keep(offer, Button("Offer").Icon(icon).Key(key).FontSize(18).Stretch().OnClick(handler)),
        Label("Info")
            .Literal()
            .FontSize(14)
            .Dim()
            .Centered()
            .At({0.5f, 0}, {0, 4})
            .Pivot({0.5f, 0})
            .Size(166, 18)
            .Into(info),
        Keep(held,
             Panel("Held").Card().Stretch().Hidden().Children(
                 Icon("check_circle", "Mark").At({0, 0.5f}, {26, 0}).Size(28, 28).Tint(theme::kOurs),
                 Label("Plus").Text("+10%").Literal().Bold().TextColor(Color::Hex(0xDB06F9FF)).Centered().Stretch())));
}

}  // namespace

// Builds the popups as one tree and fills the fields of s that the upgrade and shopping methods
// show and hide. Popups is a sibling of the weapon panel, not its child, which is why a popup
// stays visible when silahEkrani is hidden behind it.
Node WeaponPopups(SilahSecim* s) {
    // Taking a Node lets the plain panel and the results of In go through the same call.
    auto keep = [](Ref<Object>& field, const Node& n) { return Keep(field, n); };
    // The hammering panel has no button, so the upgrade routines have to hide it themselves. In
    // the upgrade popup the slots follow the order of ChanceLoad's arrays: two videos, then gold.
    // Three slots of 176 with two gaps of 14 make the row's 556. The row ends 206 + 80 = 286 below
    // the top, and the buttons begin at 480 - 104 = 376.
    return Panel("Popups").Clear().Stretch().Children(
        // While an upgrade is hammered on, the weapon alone, large.
        keep(s->upgradeMuzzle,
             Panel("upgradeMuzzle")
                 .Blocker()
                 .Hidden()
                 .Children(
                     Sprite("WeaponPicture").At({0.5f, 0.5f}, {0, 20}).Size(1000, 500).Into(s->hammerPicture),
                     Label("Text").Key("armory.upgrading").Title().Centered().At({0.5f, 0}, {0, 60}).Size(600, 50))),
        keep(s->satisEkrani,
             In(Popup("satisEkrani", "armory.buy", "shopping_cart"),
                {Label("odemeText").Wrap().Centered().At({0.5f, 0.5f}, {0, 30}).Size(560, 150).Into(s->odemeText),
                 Close(s), Confirm("Buy", "armory.confirm", "check", ARMORY(Buy))})),
        keep(s->yetersizParaEkrani, In(Popup("yetersizParaEkrani", "armory.no_cash_title", "payments"),
                                       {Message("armory.no_cash"), Alone(Close(s))})),
        keep(s->yetersizGoldEkrani, In(Popup("yetersizGoldEkrani", "armory.no_gold_title", "diamond"),
                                       {Message("armory.no_gold"), Alone(Close(s))})),
        keep(s->videoYokEkrani, In(Popup("videoYokEkrani", "armory.no_video_title", "smart_display"),
                                   {Message("armory.no_video"), Alone(Close(s))})),
        keep(s->odulAldinEkrani, In(Popup("odulAldinEkrani", "armory.reward_title", "redeem"),
                                    {Message("armory.reward"), Alone(Close(s))})),
        keep(
            s->satisEkraniUpgrade,
            In(Popup("satisEkraniUpgrade", "armory.upgrade", "upgrade", 480),
               {Row("Lines")
                    .Spacing(40)
                    .Justify()
                    .At({0.5f, 1}, {0, -96})
                    .Pivot({0.5f, 1})
                    .Size(560, 60)
                    .Children(Caption("armory.chance", 22).Size(110, 44),
                              Label("Chance").FontSize(30).Bold().Size(160, 44).Into(s->upgradeOdemeText_Chance),
                              Caption("armory.cost", 22).Size(90, 44),
                              Label("Cost").Literal().FontSize(30).Bold().Size(120, 44).Into(s->upgradeOdemeText_Cost)),
                Caption("armory.boosts", 19).Centered().At({0.5f, 1}, {0, -170}).Pivot({0.5f, 1}).Size(560, 30),
                Row("Boosts")
                    .Spacing(14)
                    .At({0.5f, 1}, {0, -206})
                    .Pivot({0.5f, 1})
                    .Size(556, 80)
                    .Children(BoostSlot(s->chanceVideoGO, s->chanceActiveGO, s->chanceInfoLabels[0], "Boost0",
                                        "smart_display", "armory.boost_video", ARMORY(VideoIzle_Chance)),
                              BoostSlot(s->chanceVideoGO_1, s->chanceActiveGO_1, s->chanceInfoLabels[1], "Boost1",
                                        "smart_display", "armory.boost_video", ARMORY(VideoIzle_Chance_1)),
                              BoostSlot(s->chanceVideoGO_2, s->chanceActiveGO_2, s->chanceInfoLabels[2], "Boost2",
                                        "diamond", "armory.boost_gold", ARMORY(IncreaseChance_2_GOLD))),
                Close(s), Confirm("Upgrade", "armory.upgrade", "upgrade", ARMORY(Upgrade))})),
        keep(s->upgradeSuccessEkrani,
             In(Popup("upgradeSuccessEkrani", "armory.upgrade_ok_title", "military_tech"),
                {Message("armory.upgrade_ok"),
                 Alone(Confirm("UpgradeSuccec_OK", "armory.ok", "check", ARMORY(UpgradeSuccec_OK)))})),
        keep(s->upgradeFailedEkrani,
             In(Popup("upgradeFailedEkrani", "armory.upgrade_failed_title", "heart_broken"),
                {Message("armory.upgrade_failed"),
                 Alone(Confirm("UpgradeFailed_OK", "armory.ok", "check", ARMORY(UpgradeFailed_OK)))})));
}

}  // namespace fv::armory

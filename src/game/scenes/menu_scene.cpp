#include "game/scenes/menu_scene.h"

#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "game/ai/campaign/single_player.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/core/web/legacy_web_screens.h"
#include "game/economy/ads/in_scene_ads.h"
#include "game/economy/armory/armory_screens.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/menu_rewards.h"
#include "game/economy/social/social_menu.h"
#include "game/economy/wallet.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/save_keys.h"
#include "game/lobby/screens/backdrop.h"
#include "game/lobby/screens/hint_markers.h"
#include "game/lobby/screens/menu_screens.h"
#include "game/lobby/screens/offer_screens.h"
#include "game/match/map/map_scene.h"

namespace fv {

using namespace ui::build;

namespace {

/// The balances, which every reward of the menu ends in, and the social corner, on the entry panel.
void BuildEconomyCorner(Transform& entry, Transform& screen) {
    Ref<ui::Label> cash, gold;
    Panel("Balances")
        .Card()
        .At({1, 1}, {-24, -128})
        .Pivot({1, 1})
        .Size(320, 64)
        .Children(Row("BalanceRow")
                      .Stretch(8)
                      .Spacing(8)
                      .AlignItems(ui::Align::Middle)
                      .Children(Icon("payments", "CashIcon").Size(36, 36).Tint(ui::theme::kOurs),
                                Label("TotalCoin")
                                    .Text(std::to_string(
                                        SaveManager::GetInt("TotalCoin")))  // the wallet writes it on a change
                                    .Literal()
                                    .Bold()
                                    .Size(100, 44)
                                    .Into(cash),
                                Icon("diamond", "GoldIcon").Size(36, 36).Tint(ui::theme::kAccent),
                                Label("TotalGold").Literal().Bold().Size(100, 44).Into(gold)))
        .Build(&entry);
    // The wallet stays active while the entry panel is hidden behind the exchange and reward panels.
    Object::Create("Wallet", &screen)->AddWith<CoinController>([&](CoinController& c) {
        c.totalCoinText = cash;
        c.totalGemText = gold;
    });
    FBscript::Build(entry, screen);
    BuildRewardsCorner(entry, screen);
}

/// The weapon screen's shortage popups are the menu's: beside their close button, one leads on to
/// the free-cash or free-gold videos, leaving the weapon screen.
void LinkShortages(ConnectMenu& menu, std::shared_ptr<armory::WeaponScreen> armory) {
    if (!armory->screen) return;
    Ref<ConnectMenu> m(&menu);
    menu.yetersizParaEkrani = armory->screen->yetersizParaEkrani;
    for (bool gold : {false, true}) {
        Ref<Object> popup = gold ? armory->screen->yetersizGoldEkrani : armory->screen->yetersizParaEkrani;
        Ref<Transform> window = popup ? popup->transform().Find("Window") : Ref<Transform>();
        if (!window) continue;
        if (Ref<Transform> close = window->Find("SatisEkraniKapa"))
            if (auto widget = close->gameObject().Get<ui::Widget>())
                widget->Anchor({0, 0}), widget->position = {24, 24};
        // Named apart from the entry panel's own buttons of the same handlers, which the hints mark.
        const char* name = gold ? "FreeGoldWindowOpen" : "FreeMoneyAC";
        Button(gold ? "ShortageFreeGold" : "ShortageFreeCash")
            .Key(gold ? "offers.free_gold" : "offers.free_cash")
            .Icon("smart_display")
            .Primary()
            .At({1, 0}, {-24, 24})
            .Pivot({1, 0})
            .Size(300, 80)
            .OnClick(ui::Handler{name,
                                 [m, armory, popup, gold] {
                                     armory::CloseWeaponScreen(*armory);
                                     Hide({popup});
                                     if (!m) return;
                                     if (gold)
                                         m->FreeGoldWindowOpen();
                                     else
                                         m->FreeMoneyAC();
                                 }})
            .Build(window.Get());
    }
}

/// The weapon screen, opened by its button on the entry panel.
std::shared_ptr<armory::WeaponScreen> BuildArmory(ConnectMenu& menu, Transform& entry, Transform& screen) {
    auto armory = std::make_shared<armory::WeaponScreen>();
    Ref<ConnectMenu> m(&menu);
    *armory = armory::BuildWeaponScreen(screen, [m, armory] {
        armory::CloseWeaponScreen(*armory);
        if (m) Hide({m->hangarPerde}), Show({m->girisEkrani});
    });
    Button("SilahSecimAc")
        .Key("menu.weapons")
        .Icon("military_tech")
        // Above the entry's offline starts and its play button, clear of the side columns.
        .At({0.5f, 0}, {0, 48 + 2 * ui::theme::kTarget + 32 + 12})
        .Pivot({0.5f, 0})
        .Size(420, ui::theme::kTarget)
        .OnClick(ui::Handler{"SilahSecimAc",
                             [m, armory] {
                                 armory::ClickSound();
                                 SaveManager::SetInt(lobby::keys::kGunBildirim, 1);
                                 if (m) Hide({m->girisEkrani}), Show({m->hangarPerde});
                                 armory::OpenWeaponScreen(*armory);
                             }})
        .Build(&entry);
    return armory;
}

/// Shows its object only while the screen is wide enough for it, in reference units (720 high): the
/// native card stands between the top corners' cards, and on a narrow screen there is no room.
class ShowWhenWide : public Component {
public:
    float minWidth = 0;
    Ref<Object> target;
    void Update() override {
        if (!target || ui::Ui::screenHeight() <= 0) return;
        bool wide = ui::Ui::screenWidth() * 720.f / ui::Ui::screenHeight() >= minWidth;
        if (target->activeSelf() != wide) target->SetActive(wide);
    }
};

/// Presses the entry panel's button of that name, as a finger would: the native panel's call to
/// action opens a feature through the same door as its own button.
std::function<void()> Press(Transform& entry, const char* button) {
    Ref<Transform> at(&entry);
    std::string name = button;
    return [at, name] {
        if (!at) return;
        for (auto& b : at->gameObject().GetAllInChildren<ui::Button>(false))
            if (b->name() == name && b->interactable) return b->clicked.Raise();
    };
}

/// The native-ad panel at the top of the entry panel, filled by the house with the game's own
/// features; its call to action opens the feature.
void BuildNativeAd(Transform& entry) {
    Ref<Transform> at(&entry);
    Object::Create("CanvasNative", &entry)->AddWith<CanvasNative>([at](CanvasNative& c) {
        c.adPosition = Vec3(0);
        c.keepAcrossScenes = false;
        c.showOnStart = true;
        c.nativePanel = [at](Transform& parent) {
            Ref<ui::Label> title, context, action;
            Ref<ui::Sprite> icon;
            Ref<ui::Button> card;
            Ref<Object> panel = Panel("NativeAd").Clear().Stretch().Build(&parent);
            // The whole card is its call to action: a fingertip target, not a small link.
            Ref<Object> ad =
                Panel("AdPanel")
                    .Clear()
                    .At({0.5f, 1}, {160, -24})
                    .Pivot({0.5f, 1})
                    .Size(360, 104)
                    .Children(
                        Button("NativeCallToAction")
                            .Text("")
                            .Literal()
                            .Stretch()
                            .Hidden()
                            .Into(card)
                            .Children(
                                Icon("ondemand_video", "Icon")
                                    .At({0, 0.5f}, {16, 0})
                                    .Pivot({0, 0.5f})
                                    .Size(48, 48)
                                    .Tint(ui::theme::kAccent)
                                    .Into(icon),
                                Label("Context")
                                    .Dim()
                                    .FontSize(16)
                                    .At({0, 1}, {80, -14})
                                    .Pivot({0, 1})
                                    .Size(230, 22)
                                    .Into(context),
                                Label("Title")
                                    .Bold()
                                    .FontSize(22)
                                    .At({0, 1}, {80, -38})
                                    .Pivot({0, 1})
                                    .Size(230, 32)
                                    .Into(title),
                                Label("Action")
                                    .FontSize(16)
                                    .TextColor(ui::theme::kAccent)
                                    .At({0, 1}, {80, -72})
                                    .Pivot({0, 1})
                                    .Size(230, 22)
                                    .Into(action),
                                Icon("chevron_right", "Arrow").At({1, 0.5f}, {-12, 0}).Pivot({1, 0.5f}).Size(36, 36)))
                    .Build(&panel->transform());
            panel->AddWith<ShowWhenWide>([&](ShowWhenWide& w) {
                w.minWidth = 1270;
                w.target = ad;
            });
            panel->AddWith<FB_NativeAd>([&](FB_NativeAd& n) {
                n.adPanel = ad;
                n.title = title;
                n.socialContext = context;
                n.iconImage = icon;
                n.callToAction = action;
                n.callToActionButton = card;
                n.features = {
                    {"ads.feature.rent.title", "ads.native", "military_tech", Press(*at, "SilahSecimAc")},
                    {"ads.feature.wheel.title", "ads.native", "casino", Press(*at, "SpinEkraniAc")},
                    {"ads.feature.quests.title", "ads.native", "assignment", Press(*at, "QuestEkraniAc")},
                    {"ads.feature.campaign.title", "ads.native", "person", Press(*at, "SinglePlayer")},
                };
            });
            Ref<FB_NativeAd> native = panel->Get<FB_NativeAd>();
            card->OnClick([native] {
                if (native) native->OnCallToAction();
            });
            return panel;
        };
    });
}

}  // namespace

void BuildMenuScene(SceneBuild& build) {
    SoundController::Furnish(*Object::Create("SoundController"));
    RegisterMapScenes();
    lobby::BuildMenuBackdrop(build);
    build.Then([] {
        ConnectMenu& menu = lobby::BuildMenuScreens();
        Transform& entry = menu.girisEkrani->transform();
        BuildEconomyCorner(entry, *entry.parent().Get());
        auto armory = BuildArmory(menu, entry, *entry.parent().Get());
        lobby::BuildOfferScreens(menu, *entry.parent().Get(), entry);
        LinkShortages(menu, armory);
        BuildLegacyWebScreens(*entry.parent().Get());
        BuildNativeAd(entry);
        lobby::BuildMenuHints(*entry.parent().Get());  // last: it marks the buttons the others made
        // The entry panel's campaign button opens the level select.
        SinglePlayer* single = &BuildSinglePlayerScreens(*entry.parent().Get(), menu.girisEkrani);
        for (auto& button : entry.gameObject().GetAllInChildren<ui::Button>(true))
            if (button->name() == "SinglePlayer")
                button->SetOnClick({"SinglePlayerEkraniAc", [single] { single->SinglePlayerEkraniAc(); }});
    });
}

}  // namespace fv

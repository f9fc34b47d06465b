#include "game/scenes/menu_scene.h"

#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "game/ai/campaign/single_player.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/core/web/legacy_web_screens.h"
#include "game/economy/armory/armory_screens.h"
#include "game/economy/armory/silah_secim.h"
#include "game/economy/menu_rewards.h"
#include "game/economy/quests/quest_board.h"
#include "game/economy/quests/quest_controller.h"
#include "game/economy/social/social_menu.h"
#include "game/economy/wallet.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/save_keys.h"
#include "game/lobby/screens/backdrop.h"
#include "game/lobby/screens/hint_markers.h"
#include "game/lobby/screens/menu_kit.h"
#include "game/lobby/screens/menu_screens.h"
#include "game/lobby/screens/offer_screens.h"
#include "game/match/map/map_scene.h"

#include <utility>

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

/// The weapon screen, opened by its button on the entry panel.
std::shared_ptr<armory::WeaponScreen> BuildArmory(ConnectMenu& menu, Transform& entry, Transform& screen) {
    auto armory = std::make_shared<armory::WeaponScreen>();
    Ref<ConnectMenu> m(&menu);
    // Opened from the game-select screen, the weapon screen goes back to it, the battle still to choose.
    auto fromGameSelect = std::make_shared<bool>(false);
    *armory = armory::BuildWeaponScreen(screen, [m, armory, fromGameSelect] {
        armory::CloseWeaponScreen(*armory);
        if (!m) return;
        Show({m->maskot});
        if (std::exchange(*fromGameSelect, false))
            Show({m->gameSelectEkrani});
        else
            Hide({m->hangarPerde}), Show({m->girisEkrani});
    });
    auto open = [m, armory, fromGameSelect](bool gameSelect) {
        if (SoundController::Static) SoundController::Static->PlayArmory();
        SaveManager::SetInt(lobby::keys::kGunBildirim, 1);
        // Quests done before this visit are announced again after it.
        if (QuestController::instance) QuestController::instance->QuestVeriReset();
        *fromGameSelect = gameSelect;
        if (m) {
            Hide({m->girisEkrani, m->gameSelectEkrani, m->gunBildirim, m->maskot});
            Show({m->hangarPerde, m->gold_money_buttons});
        }
        armory::OpenWeaponScreen(*armory);
    };
    for (auto& button : menu.gameSelectEkrani->GetAllInChildren<ui::Button>(true))
        if (button->name() == "SilahSecimEkraninaGit_Inventory")
            button->SetOnClick({"SilahSecimEkraninaGit_Inventory", [open] { open(true); }});
    Button("SilahSecimAc")
        .Key("menu.weapons")
        .Icon("military_tech")
        // Above the entry's offline starts and its play button, clear of the side columns.
        .At({0.5f, 0}, {lobby::kit::kEntryCentre, 48 + 2 * ui::theme::kTarget + 32 + 12})
        .Pivot({0.5f, 0})
        .Size(lobby::kit::kEntryWidth, ui::theme::kTarget)
        .OnClick(ui::Handler{"SilahSecimAc", [open] { open(false); }})
        // Over its top right until the weapon screen has been opened once.
        .Children(lobby::kit::Keep(
            menu.gunBildirim,
            Panel("gunBildirim")
                .Clear()
                .At({1, 1}, {6, 8})
                .Pivot({1, 1})
                .Size(34, 30)
                .Hidden()
                .Children(Sprite("BadgeFill").Fill(ui::theme::kTheirs).Radius(15).Stretch(),
                          Label("BadgeText").Text("!").Literal().Bold().FontSize(16).Centered().Stretch())))
        .Build(&entry);
    return armory;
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
        if (QuestManager::Static) {
            menu.quest_Ekrani = QuestManager::Static->questEkrani;
            menu.questPerde = QuestManager::Static->hangarPerde;
        }
        auto armory = BuildArmory(menu, entry, *entry.parent().Get());
        lobby::BuildOfferScreens(menu, *entry.parent().Get(), entry);
        lobby::LinkWeaponShortages(menu, armory);
        BuildLegacyWebScreens(*entry.parent().Get());
        lobby::BuildNativeCard(entry);
        lobby::BuildMenuHints(*entry.parent().Get());  // last: it marks the buttons the others made
        // The entry panel's campaign button opens the level select.
        SinglePlayer* single = &BuildSinglePlayerScreens(*entry.parent().Get(), menu.girisEkrani);
        for (auto& button : entry.gameObject().GetAllInChildren<ui::Button>(true))
            if (button->name() == "SinglePlayer")
                button->SetOnClick({"SinglePlayerEkraniAc", [single] { single->SinglePlayerEkraniAc(); }});
    });
}

}  // namespace fv

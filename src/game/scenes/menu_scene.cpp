#include "game/scenes/menu_scene.h"

#include "engine/ui/builder.h"
#include "game/core/login/login_manager.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/social/social_menu.h"
#include "game/economy/wallet.h"

namespace fv {

using namespace ui::build;

void BuildMenuScene(SceneBuild&) {
    SoundController::Furnish(*Object::Create("SoundController"));
    Ref<Object> screen = Screen("MenuScreen").Build();
    auto& logout = screen->Add<LogoutButton>();
    LogoutButton* l = &logout;
    Panel("PlayerCard")
        .Card()
        .At({0, 1}, {24, -24})
        .Pivot({0, 1})
        .Size(520, 120)
        .Children(
            Icon("account_circle", "Avatar").At({0, 0.5f}, {56, 0}).Size(72, 72).Tint(ui::theme::kAccent),
            Label("Welcome").Key("menu.welcome").Dim().At({0, 1}, {110, -30}).Pivot({0, 1}).Size(380, 34),
            Label("PlayerName")
                .Bind([] { return SM::sm() && SM::sm()->profile ? SM::sm()->profile->Username() : std::string(); })
                .Literal()
                .Bold()
                .At({0, 0}, {110, 24})
                .Pivot({0, 0})
                .Size(380, 44))
        .Build(&screen->transform());
    Button("Logout")
        .Key("menu.logout")
        .Icon("logout")
        .At({1, 1}, {-24, -24})
        .Pivot({1, 1})
        .Size(260, ui::theme::kTarget)
        .OnClick(ui::Handler{"OnClickButton", [l] { l->OnClickButton(); }})
        .Build(&screen->transform());
    // The balances, which every reward of the menu ends in.
    Ref<ui::Label> cash, gold;
    Row("Balances")
        .At({0.5f, 1}, {0, -24})
        .Pivot({0.5f, 1})
        .Size(440, 64)
        .Spacing(12)
        .AlignItems(ui::Align::Middle)
        .Children(Icon("payments", "CashIcon").Size(40, 40).Tint(ui::theme::kOurs),
                  Label("TotalCoin").Literal().Bold().Size(150, 48).Into(cash),
                  Icon("diamond", "GoldIcon").Size(40, 40).Tint(ui::theme::kAccent),
                  Label("TotalGold").Literal().Bold().Size(150, 48).Into(gold))
        .Build(&screen->transform());
    Object::Create("Wallet", &screen->transform())->AddWith<CoinController>([&](CoinController& c) {
        c.totalCoinText = cash;
        c.totalGemText = gold;
    });
    FBscript::Build(screen->transform());
}

}  // namespace fv

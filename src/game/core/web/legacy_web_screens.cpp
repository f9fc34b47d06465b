/*
 * Builds the gift, cheater and leaderboard widgets in code and ties them to the components that
 * run them. Those components and the database sit together on one root object, with the widgets
 * beneath it. The gift button, both dialogs and the table start hidden. Each component is added
 * before its widgets, because click handlers need its address, and gets its widget references once
 * they are built. Starting the database comes last.
 */
#include "game/core/web/legacy_web_screens.h"

#include "engine/ui/builder.h"
#include "game/core/web/rilvex_database.h"

namespace fv {

using namespace ui::build;

void BuildLegacyWebScreens(Transform& parent) {
    // Everything below hangs from this root, so removing it takes the components and their widgets
    // away together.
    Ref<Object> root = Panel("LegacyWeb").Clear().Stretch().Build(&parent);
    auto& database = root->Add<RilvexDataBase>();
    // Click handlers run after this function has returned, so they copy this pointer. It holds as
    // long as the component stays on the root, which also carries the buttons.
    RilvexDataBase* db = &database;

    // Stays empty until the gift dialog is built, when Into fills it; that is why it is handed to
    // the component only afterwards.
    Ref<ui::Label> amount;
    auto& gift = root->Add<GiftFromDeveloper>();
    GiftFromDeveloper* g = &gift;
    // Anchor and pivot are both the lower right corner, so the offset leaves a margin of 24 units
    // on each side.
    Ref<Object> giftButton = Button("DevGiftButton")
                                 .Key("legacy.gift")
                                 .Icon("redeem")
                                 .At({1, 0}, {-24, 24})
                                 .Pivot({1, 0})
                                 .Size(300, ui::theme::kTarget)
                                 .OnClick(ui::Handler{"OpenDevGift", [g] { g->OpenDevGift(); }})
                                 .Hidden()
                                 .Build(&root->transform());
    Ref<Object> giftScreen = Panel("DevGiftScreen")
                                 .Blocker()
                                 .Children(Panel("DevGiftWindow")
                                               .Size(620, 320)
                                               .Title("legacy.gift_title", "redeem")
                                               .Children(Label("GiftAmount")
                                                             .FontSize(ui::theme::kHugeSize)
                                                             .Bold()
                                                             .Centered()
                                                             .Pos(0, 10)
                                                             .Size(500, 80)
                                                             .Into(amount),
                                                         Button("GetDevGift")
                                                             .Key("legacy.take")
                                                             .Primary()
                                                             .At({0.5f, 0}, {0, 28})
                                                             .Pivot({0.5f, 0})
                                                             .Size(300, ui::theme::kTarget)
                                                             .OnClick(ui::Handler{"GetDevGift",
                                                                                  [g, db] {
                                                                                      // Order matters: giftAmount is read after GetDevGift
                                                                                      // has run, so the database is given whatever amount
                                                                                      // that call leaves.
                                                                                      g->GetDevGift();
                                                                                      db->StartGiveGift(g->giftAmount);
                                                                                  }})))
                                 .Hidden()
                                 .Build(&root->transform());
    // The component existed before these objects, so its references are filled in here. A widget
    // added to the dialog that the component must reach needs a line here too.
    gift.devGiftButton = giftButton;
    gift.devGiftEkrani = giftScreen;
    gift.giftAmountLabel = amount;

    auto& cheat = root->Add<CheatControl>();
    CheatControl* c = &cheat;
    // The dialog is needed by nothing else here, so it goes straight into the component without a
    // local.
    cheat.cheaterEkrani =
        Panel("CheaterScreen")
            .Blocker()
            .Children(
                Panel("CheaterWindow")
                    .Size(700, 340)
                    .Title("legacy.cheater_title", "gpp_bad")
                    .Children(
                        Label("CheaterText").Key("legacy.cheater_text").Wrap().Centered().Pos(0, 20).Size(620, 120),
                        Button("CheatKabul")
                            .Key("legacy.accept")
                            .Primary()
                            .At({0.5f, 0}, {0, 28})
                            .Pivot({0.5f, 0})
                            .Size(320, ui::theme::kTarget)
                            .OnClick(ui::Handler{"CheatKabul",
                                                 [c, db] {
                                                     // Both objects have a CheatKabul: the screen's
                                                     // component handles the press first, then the
                                                     // database.
                                                     c->CheatKabul();
                                                     db->CheatKabul();
                                                 }})))
            .Hidden()
            .Build(&root->transform());

    auto& board = root->Add<RilvexLeaderboard>();
    // Anchored in the lower left corner, opposite the gift button.
    Ref<Object> table = Panel("RilvexLeaderboard")
                            .Card()
                            .At({0, 0}, {24, 24})
                            .Pivot({0, 0})
                            .Size(520, 330)
                            .Hidden()
                            .Build(&root->transform());
    // Rows are 56 high and 60 apart, starting 20 below the table's top. The fifth begins at 260
    // and ends at 316, inside the height of 330; a sixth would need a taller table.
    for (int i = 0; i < 5; ++i) {
        // Declared inside the loop so that each row collects its own widgets.
        Ref<ui::Label> rank, name, kill;
        Ref<ui::Sprite> flag;
        // The columns share the width of 480 without overlapping: rank 10 to 60, flag 64 to 112,
        // name 124 to 364, and score 370 to 470, measured from the right edge. Widening one means
        // moving its neighbours.
        Ref<Object> row =
            Panel("Row" + std::to_string(i))
                .Clear()
                .At({0.5f, 1}, {0, -20 - 60.0f * i})
                .Pivot({0.5f, 1})
                .Size(480, 56)
                .Children(Label("Rank").At({0, 0.5f}, {10, 0}).Pivot({0, 0.5f}).Size(50, 50).Into(rank),
                          Sprite("Flag").At({0, 0.5f}, {64, 0}).Pivot({0, 0.5f}).Size(48, 36).Into(flag),
                          Label("Name").Literal().At({0, 0.5f}, {124, 0}).Pivot({0, 0.5f}).Size(240, 50).Into(name),
                          Label("Score").At({1, 0.5f}, {-10, 0}).Pivot({1, 0.5f}).Size(100, 50).Into(kill))
                .Build(&table->transform());
        // Each row carries its own PlayerInfo, so whoever fills the board sets widgets through it
        // and need not search for them by name.
        auto& info = row->Add<PlayerInfo>();
        info.rank = rank;
        info.name = name;
        info.kill = kill;
        info.flag = flag;
        // Appended from the top row down, so the list's order is the order on screen.
        board.playerInfos.emplace_back(info);
    }
    // Called once the gift, cheater and board components hold their widgets, so whatever it sets
    // going finds them connected. New screens that the database works with belong above this call.
    database.InitDatabase();
}

}  // namespace fv

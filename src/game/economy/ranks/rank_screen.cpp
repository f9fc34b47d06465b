// The rank cash screen: the rank's icon and name, the ladder of the six bands, the sum and the
// two ways to collect it.
#include "game/economy/ranks/rank_panel.h"
#include "game/economy/ranks/rank_rules.h"
#include "game/economy/reward_screens.h"

namespace fv {

using namespace ui::build;

// The component is added first, because the Into calls below need its fields to write to and the
// handlers need a handle to call. The widgets are then described as specs, and the last Build call
// creates the whole panel under `screen`. RewardPanel makes it hidden, so nothing shows when this
// returns.
Ref<RankSystem> RankSystem::Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde) {
    // Set inside the AddWith callback and used after it to fill the fields. It is a plain pointer
    // for this function only, which is why the handlers capture `self` instead.
    RankSystem* r = nullptr;
    Ref<RankSystem> made = holder.AddWith<RankSystem>([&](RankSystem& s) {
        r = &s;
        s.girisEkrani = girisEkrani;
        s.perde = perde;
    });
    Ref<RankSystem> self = made;  // the handlers hold a checked handle
    // Into is handed the slot in the vector itself, so the vector must have its final size before
    // the loop; growing it later would move the slots.
    r->bandIcons.resize(ranks::kBands);
    // Label text only: these ranges repeat the limits in ranks::BandOf and must be changed
    // together with them.
    static constexpr const char* kBandRanks[ranks::kBands] = {"0-2", "3-6", "7-10", "11-15", "16-20", "21-25"};
    // Six cards of 112 and five gaps of 16 give 672 + 80 = 752, which fits the 900 wide panel.
    // Another band would need the 6 and the 5 changed as well as kBands.
    LayoutSpec ladder = Row("RankLadder").Spacing(16).At({0.5f, 0.5f}, {0, -30}).Size(6 * 112 + 5 * 16, 120);
    for (int band = 0; band < ranks::kBands; ++band) {
        // The look's colour is 0xRRGGBB, while the tint takes alpha in the lowest byte: the shift
        // and the 0xFF below turn 0x9AA4AE into 0x9AA4AEFF, fully opaque.
        ranks::BandLook look = ranks::LookOf(band);
        ladder.Child(Panel("Band" + std::to_string(band))
                         .Card()
                         .Size(112, 120)
                         .Children(Icon(look.icon, "BandIcon")
                                       .At({0.5f, 1}, {0, -12})
                                       .Pivot({0.5f, 1})
                                       .Size(64, 64)
                                       .Tint(Color::Hex((look.colour << 8) | 0xFF))
                                       .Into(r->bandIcons[static_cast<size_t>(band)]),
                                   Label("BandRanks")
                                       .Text(kBandRanks[band])
                                       .Literal()
                                       .Dim()
                                       .Centered()
                                       .At({0.5f, 0}, {0, 8})
                                       .Pivot({0.5f, 0})
                                       .Size(100, 32)));
    }
    // The ladder must be complete by now, as it goes in as one child. The labels and icon kept
    // through Into have no live values yet; the component writes those later. Of the two buttons
    // only the collect one is kept in a field.
    r->rankCashEkrani =
        economy::RewardPanel("rankCashEkrani", "rank.title", "military_tech",
                             economy::Named("RankEkraniKapa",
                                            [self] {
                                                // The widget may still hold this handler after the
                                                // component is gone, so the handle is tested at each
                                                // tap.
                                                if (self) self->RankEkraniKapa();
                                            }),
                             900, 640)
            .Children(
                Icon("shield", "RankIcon")
                    .At({0.5f, 1}, {-220, -96})
                    .Pivot({0.5f, 1})
                    .Size(120, 120)
                    .Into(r->rankIconScreen),
                Label("RankName")
                    .Title()
                    .At({0.5f, 1}, {-140, -110})
                    .Pivot({0, 1})
                    .Size(440, 48)
                    .Into(r->rankNameScreen),
                Label("RankCashCaption").Key("rank.cash").Dim().At({0.5f, 1}, {-140, -170}).Pivot({0, 1}).Size(300, 36),
                Row("RankCashRow")
                    .Spacing(10)
                    .AlignItems(ui::Align::Middle)
                    .At({0.5f, 1}, {-140, -206})
                    .Pivot({0, 1})
                    .Size(400, 56)
                    .Children(Icon("payments", "CashIcon").Size(48, 48).Tint(ui::theme::kOurs),
                              Label("cashText")
                                  .Literal()
                                  .FontSize(ui::theme::kHugeSize)
                                  .Bold()
                                  .Size(300, 56)
                                  .Into(r->cashText)),
                ladder,
                Label("RankHint").Key("rank.hint").Dim().Wrap().Centered().At({0.5f, 0}, {0, 132}).Size(800, 60),
                Row("RankButtons")
                    .Spacing(20)
                    .At({0.5f, 0}, {0, 32})
                    .Pivot({0.5f, 0})
                    .Size(700, ui::theme::kTarget)
                    .Children(Button("GetRankPrize")
                                  .Key("rank.collect")
                                  .Icon("paid")
                                  .Primary()
                                  .Size(340, ui::theme::kTarget)
                                  .OnClick(economy::Named("GetRankPrize",
                                                          [self] {
                                                              if (self) self->GetRankPrize();
                                                          }))
                                  .Into(r->collectButton),
                              Button("ShowVideo")
                                  .Key("rank.double")
                                  .Icon("smart_display")
                                  .Size(340, ui::theme::kTarget)
                                  .OnClick(economy::Named("ShowVideo",
                                                          [self] {
                                                              if (self) self->ShowVideo();
                                                          }))))
            .Build(&screen);
    return made;
}

}  // namespace fv

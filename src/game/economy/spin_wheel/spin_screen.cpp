// The spin screen: the wheel with its pointer on the left; the countdown, the spin button, the
// extra-spin video and the result on the right.
#include "game/core/sound_controller.h"
#include "game/economy/reward_screens.h"
#include "game/economy/spin_wheel/spin_reward.h"
#include "game/economy/spin_wheel/timed_rewards.h"
#include "game/economy/spin_wheel/wheel.h"

#include <cmath>
#include <memory>

namespace fv {

using namespace ui::build;

namespace {

// The shadow, the turning panel, the picture and the distance of the labels from the hub all
// follow from this, so the wheel can be resized here.
constexpr float kDisc = 460;

/// Each slice's prize, on the disc at the middle of the slice, turned with it.
Node SliceLabel(const wheel::Slice& slice, int index, int count) {
    // `count` must not be 0. With eight slices each is 45 degrees wide, and slice 0 has its middle
    // at 22.5.
    float width = 360.0f / static_cast<float>(count);
    float a = (static_cast<float>(index) + 0.5f) * width;  // clockwise from the top
    // A little under a third of the disc's width from the centre, which is 147.2 here and keeps
    // the labels inside the rim at 230.
    float r = kDisc * 0.32f;
    float rad = a * 3.14159265f / 180.0f;
    bool gold = slice.pays == wheel::Slice::Pays::Gold;
    // Sine gives x and cosine gives y because the angle runs clockwise from the top: at 22.5
    // degrees the label sits at about {56, 136}. It is turned by -a, since a positive turn about z
    // runs counterclockwise, and so its top points away from the hub.
    return Panel("Slice" + std::to_string(index))
        .Clear()
        .At({0.5f, 0.5f}, {r * std::sin(rad), r * std::cos(rad)})
        .Size(120, 110)
        .With([a](ui::Panel& p) { p.transform().SetLocalEulerAngles({0, 0, -a}); })
        .Children(Icon(gold ? "diamond" : "payments", "SliceIcon")
                      .At({0.5f, 1}, {0, -4})
                      .Pivot({0.5f, 1})
                      .Size(44, 44)
                      .Tint(gold ? ui::theme::kAccent : ui::theme::kOurs),
                  Label("SliceAmount")
                      .Text(std::to_string(slice.amount))
                      .Literal()
                      .Bold()
                      .Centered()
                      .FontSize(30)
                      .At({0.5f, 0}, {0, 8})
                      .Pivot({0.5f, 0})
                      .Size(116, 44));
}

}  // namespace

Ref<SpinReward> SpinReward::Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde) {
    // The buttons and wheel callbacks are made before the SpinReward exists, so they share this
    // empty slot, which is filled once the component has been added. A call that comes earlier
    // finds it empty and does nothing.
    auto spin = std::make_shared<Ref<SpinReward>>();
    auto call = [spin](const char* name, void (SpinReward::*run)()) {
        return economy::Named(name, [spin, run] {
            if (*spin) ((**spin).*run)();
        });
    };
    // The same list draws the disc, labels it and goes to the wheel part, so the prizes shown are
    // the prizes played. Changing it in only one of these places would make the picture and the
    // payout disagree.
    const wheel::Slices& slices = wheel::Shipped();
    const int count = static_cast<int>(slices.size());
    struct Parts {
        Ref<ui::Sprite> disc;
        Ref<ui::Label> countdown, cooldown, result;
        Ref<ui::Button> spinButton, watch;
        Ref<ui::Sprite> badge;
    } p;
    // Only a description at this point; p.disc is filled when the panel that takes it as a child
    // is built.
    SpriteSpec disc =
        Sprite("WheelDisc").Picture(wheel::DiscImage(count, 512)).At({0.5f, 0.5f}).Size(kDisc, kDisc).Into(p.disc);
    // The labels and the hub are children of the disc, so they turn along with it.
    for (int i = 0; i < count; ++i) disc.Child(SliceLabel(slices[static_cast<size_t>(i)], i, count));
    disc.Child(Icon("casino", "Hub").At({0.5f, 0.5f}).Size(52, 52).Tint(ui::theme::kTextOnAccent));
    // The pointer is a child of the fixed Wheel panel, beside WheelTurn and not inside it, so it
    // stays put while the disc turns. The disc sits 20 below the middle and its shadow at {6,
    // -26}, which leaves the shadow showing 6 to the right and 6 below. The cooldown label is a
    // child of the video button and is hidden along with it.
    Ref<Object> panel =
        economy::RewardPanel("spinEkrani", "spin.title", "casino", call("SpinEkraniKapa", &SpinReward::SpinEkraniKapa),
                             1000, 660)
            .Children(
                Panel("Wheel")
                    .Clear()
                    .At({0, 0.5f}, {40, -30})
                    .Pivot({0, 0.5f})
                    .Size(kDisc, kDisc + 40)
                    .Children(Sprite("WheelShadow")
                                  .Fill(Color::Hex(0x00000066))
                                  .Radius(kDisc / 2)
                                  .At({0.5f, 0.5f}, {6, -26})
                                  .Size(kDisc, kDisc),
                              Panel("WheelTurn").Clear().At({0.5f, 0.5f}, {0, -20}).Size(kDisc, kDisc).Children(disc),
                              Icon("arrow_drop_down", "Pointer")
                                  .At({0.5f, 1}, {0, 28})
                                  .Pivot({0.5f, 1})
                                  .Size(110, 110)
                                  .Tint(ui::theme::kAccent)),
                Column("SpinSide")
                    .Spacing(18)
                    .AlignItems(ui::Align::Middle)
                    .At({1, 0.5f}, {-40, -30})
                    .Pivot({1, 0.5f})
                    .Size(400, 470)
                    .Children(
                        Label("SpinInfoCaption").Key("spin.next").Dim().Centered().Size(400, 36),
                        Label("spinBilgilendirmeText")
                            .Literal()
                            .Bold()
                            .FontSize(ui::theme::kHugeSize)
                            .Centered()
                            .Size(400, 64)
                            .Into(p.countdown),
                        Button("Spin")
                            .Key("spin.spin")
                            .Icon("casino")
                            .Primary()
                            .Size(380, ui::theme::kTarget + 16)
                            .OnClick(call("Spin", &SpinReward::Spin))
                            .Into(p.spinButton),
                        Button("WatchAdForExtraSpin")
                            .Key("spin.video")
                            .Icon("smart_display")
                            .Size(380, ui::theme::kTarget)
                            .OnClick(call("WatchAdForExtraSpin", &SpinReward::WatchAdForExtraSpin))
                            .Into(p.watch)
                            .Children(Label("watchAdCooldownLabel")
                                          .Literal()
                                          .Bold()
                                          .TextColor(ui::theme::kAccent)
                                          .At({1, 0.5f}, {-16, 0})
                                          .Pivot({1, 0.5f})
                                          .Size(60, 44)
                                          .Into(p.cooldown)),
                        Label("odulText").Literal().Bold().Centered().Wrap().FontSize(34).Size(400, 96).Into(p.result)))
            .Build(&screen);
    // Has to follow the building of the panel, because the wheel needs the finished disc sprite to
    // turn.
    Ref<SpinWheel> wheelPart = holder.AddWith<SpinWheel>([&](SpinWheel& w) {
        w.slices = slices;
        w.disc = p.disc;
        w.onTick = [] {
            if (SoundController::Static) SoundController::Static->swithAudioSources(SoundController::Static->spin);
        };
    });
    // Cash and gold results go to different methods, since each pays into its own balance and
    // writes its own message. The amount comes from the wheel and is passed on unchanged.
    wheelPart->onCash = [spin](int amount) {
        if (*spin) (*spin)->OduluVerNGUI(amount);
    };
    wheelPart->onGold = [spin](int amount) {
        if (*spin) (*spin)->OduluVerNGUIGem(amount);
    };
    *spin = holder.AddWith<SpinReward>([&](SpinReward& s) {
        // Giving the component a wheel settles the mode: Spin then returns before it reaches the
        // reel. For that reason odulTexts, reel and odulEffectSprite stay empty here, and FillReel
        // in Start loops over no labels.
        s.miniGameController = wheelPart;
        s.spinBilgilendirmeText = p.countdown;
        // The component switches these two buttons through their Objects and looks up the
        // ui::Button on them when it changes `interactable`.
        s.spinButtonGO = Ref<Object>(&p.spinButton->gameObject());
        s.watchAdButtonGO = Ref<Object>(&p.watch->gameObject());
        s.watchAdCooldownLabel = p.cooldown;
        s.odulText = p.result;
        s.spinEkrani = panel;
        s.girisEkrani = girisEkrani;
        s.perde = perde;
    });
    // StatusLoop takes the countdown text from the first of these and Claim goes through the
    // second. Both are found through their Static and tested for null, so they may be added after
    // the SpinReward.
    holder.Add<IntegrationTimedRewards>();
    holder.Add<TimedRewardsInterface>();
    return *spin;
}

}  // namespace fv

// The prize box screens: the regular box, closed until enough wins and then opened for its gold
// and cash, and the video box offered after it.
#include "game/economy/prize_box/prize_box.h"
#include "game/economy/reward_screens.h"

#include <memory>

namespace fv {

using namespace ui::build;

namespace {

/// A closed box: a large crate with a lid glow.
Node ClosedBox(const char* name, Color tint) {
    // The name is also a lookup key: Build finds this panel again through Child, so renaming it
    // here means renaming it there.
    return Panel(name)
        .Clear()
        .At({0.5f, 0.5f}, {0, 40})
        .Size(360, 240)
        .Children(Icon("inventory_2", "BoxIcon").At({0.5f, 0.5f}).Size(220, 220).Tint(tint));
}

/// An opened box with its two amounts.
Node OpenedBox(const char* name, Color tint, Ref<ui::Label>& gold, Ref<ui::Label>& cash) {
    // Sits at the same anchor and offset as the closed box, so that hiding one and popping the
    // other looks like the box opening in place. It starts hidden, and the two labels are handed
    // back through the references, because their text is known only once the amounts are drawn.
    return Panel(name)
        .Clear()
        .At({0.5f, 0.5f}, {0, 40})
        .Size(560, 260)
        .Hidden()
        .Children(
            Icon("celebration", "OpenIcon").At({0.5f, 1}, {0, 0}).Pivot({0.5f, 1}).Size(110, 110).Tint(tint),
            Row("Amounts")
                .Spacing(40)
                .AlignItems(ui::Align::Middle)
                .At({0.5f, 0}, {0, 20})
                .Pivot({0.5f, 0})
                .Size(520, 100)
                .Children(Icon("diamond", "GoldIcon").Size(64, 64).Tint(ui::theme::kAccent),
                          Label("goldText").Literal().FontSize(ui::theme::kHugeSize).Bold().Size(150, 80).Into(gold),
                          Icon("payments", "CashIcon").Size(64, 64).Tint(ui::theme::kOurs),
                          Label("cashText").Literal().FontSize(ui::theme::kHugeSize).Bold().Size(170, 80).Into(cash)));
}

// The path must name an existing child, since the result of Find is dereferenced at once.
Ref<Object> Child(Object& parent, const std::string& path) {
    return Ref<Object>(&parent.transform().Find(path)->gameObject());
}

}  // namespace

// The panels and the component need each other: the buttons call the component, while the
// component's fields point at the panels. The panels are therefore built first with handlers that
// look the component up late, and the component is added last and given the finished widgets.
Ref<BoxPrizeSystem> BoxPrizeSystem::Build(Transform& screen, Object& holder, Ref<Object> girisEkrani,
                                          Ref<Object> perde) {
    // A shared slot for the component, empty until the end of this method. The handlers copy the
    // shared pointer, so the slot lives as long as they do, after Build has returned.
    auto box = std::make_shared<Ref<BoxPrizeSystem>>();
    // Turns a method into a named click handler. The slot is tested at each click, so a press
    // while it holds no component does nothing.
    auto call = [box](const char* name, void (BoxPrizeSystem::*run)()) {
        return economy::Named(name, [box, run] {
            if (*box) ((**box).*run)();
        });
    };
    // Collects the labels and buttons while the trees are described. The Into calls take
    // references to these fields, so this must stay in scope until both panels are built.
    struct Parts {
        Ref<ui::Label> gold, cash, goldVideo, cashVideo;
        Ref<ui::Button> open, collect, accept, collectVideo;
    } p;
    // The open and collect buttons share one centred place, and ShowButtons decides by boxOpened
    // which of them is visible. The hint is bound to a function and not set once, so it follows
    // the wins as Progress updates them; while the slot is still empty it gives an empty text.
    Ref<Object> regular = economy::RewardPanel("openBoxEkrani", "box.title", "inventory_2",
                                               call("PrizeEkraniKapa", &BoxPrizeSystem::PrizeEkraniKapa), 900, 600)
                              .Children(ClosedBox("closeBox", ui::theme::kAccent),
                                        OpenedBox("openBox", ui::theme::kAccent, p.gold, p.cash),
                                        Label("BoxHint")
                                            .Bind([box] { return *box ? (*box)->Hint() : std::string(); })
                                            .Literal()
                                            .Dim()
                                            .Centered()
                                            .At({0.5f, 0}, {0, 140})
                                            .Size(800, 40),
                                        Panel("BoxButtons")
                                            .Clear()
                                            .At({0.5f, 0}, {0, 32})
                                            .Pivot({0.5f, 0})
                                            .Size(620, ui::theme::kTarget)
                                            .Children(Button("OpenBox")
                                                          .At({0.5f, 0.5f})
                                                          .Key("box.open")
                                                          .Icon("lock_open")
                                                          .Primary()
                                                          .Size(300, ui::theme::kTarget)
                                                          .OnClick(call("OpenBox", &BoxPrizeSystem::OpenBox))
                                                          .Into(p.open),
                                                      Button("GetPrize")
                                                          .At({0.5f, 0.5f})
                                                          .Key("box.collect")
                                                          .Icon("paid")
                                                          .Primary()
                                                          .Size(300, ui::theme::kTarget)
                                                          .OnClick(call("GetPrize", &BoxPrizeSystem::GetPrize))
                                                          .Into(p.collect)))
                              .Build(&screen);
    // Laid out like the regular box, with the same two-button arrangement switched by videoOpened.
    // It differs in its fixed hint, in a close button that goes to CancelFreeCase, and in a first
    // button that asks for the video instead of opening the box directly.
    Ref<Object> video =
        economy::RewardPanel("openFreeBoxEkrani", "box.video_title", "smart_display",
                             call("CancelFreeCase", &BoxPrizeSystem::CancelFreeCase), 900, 600)
            .Children(
                ClosedBox("closedVideoBox", ui::theme::kOurs),
                OpenedBox("openedVideoBox", ui::theme::kOurs, p.goldVideo, p.cashVideo),
                Label("VideoBoxHint").Key("box.video_hint").Dim().Centered().At({0.5f, 0}, {0, 140}).Size(800, 40),
                Panel("VideoBoxButtons")
                    .Clear()
                    .At({0.5f, 0}, {0, 32})
                    .Pivot({0.5f, 0})
                    .Size(620, ui::theme::kTarget)
                    .Children(Button("AcceptFreeCase")
                                  .At({0.5f, 0.5f})
                                  .Key("box.watch")
                                  .Icon("smart_display")
                                  .Primary()
                                  .Size(300, ui::theme::kTarget)
                                  .OnClick(call("AcceptFreeCase", &BoxPrizeSystem::AcceptFreeCase))
                                  .Into(p.accept),
                              Button("GetPrizeFree")
                                  .At({0.5f, 0.5f})
                                  .Key("box.collect")
                                  .Icon("paid")
                                  .Size(300, ui::theme::kTarget)
                                  .Primary()
                                  .OnClick(call("GetPrizeFree", &BoxPrizeSystem::GetPrizeFree))
                                  .Into(p.collectVideo)))
            .Build(&screen);
    *box = holder.AddWith<BoxPrizeSystem>([&](BoxPrizeSystem& b) {
        // The fields prizeSlider, prizeText, getPrizeButton and maskot are not set here, as they
        // do not belong to these two panels. They stay empty unless the caller fills them, and
        // Progress tests the slider and the text before using them.
        b.girisEkrani = girisEkrani;
        b.perde = perde;
        b.openBoxEkrani = regular;
        // The box panels are fetched by name from the built tree, while labels and buttons arrive
        // through the collected references.
        b.closeBox = Child(*regular, "closeBox");
        b.openBox = Child(*regular, "openBox");
        b.goldText = p.gold;
        b.cashText = p.cash;
        b.openButton = p.open;
        b.collectButton = p.collect;
        // The video box gets its own panels, labels and buttons, although both boxes draw into the
        // same two amounts.
        b.openFreeBoxEkrani = video;
        b.closedVideoBox = Child(*video, "closedVideoBox");
        b.openedVideoBox = Child(*video, "openedVideoBox");
        b.goldTextVideo = p.goldVideo;
        b.cashTextVideo = p.cashVideo;
        b.acceptVideoButton = p.accept;
        b.collectVideoButton = p.collectVideo;
    });
    (*box)->ShowButtons();
    // Both open flags are still false when the buttons are set just above, so the player starts
    // with the open and watch buttons, and both collect buttons are hidden.
    return *box;
}

}  // namespace fv

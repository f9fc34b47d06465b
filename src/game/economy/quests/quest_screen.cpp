// The quest screen: three slot cards, each with its quest, its reward, and either its progress or
// the collect buttons.
#include "game/economy/quests/quest_board.h"
#include "game/economy/reward_screens.h"

namespace fv {

using namespace ui::build;

// Describes the whole screen as one panel, builds it, then wires what exists only afterwards. The
// manager is added before the panel because the widgets' Into calls need its fields as targets,
// and the buttons call back through a handle to it. The two groups per slot that GorevKontrolQuest
// swaps are found by name after the build. maskot, questCompleted, questNotCompleted and the
// bildirim fields are not set here.
Ref<QuestManager> QuestManager::Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde) {
    // Gives the code below direct access to the manager's fields. The setup function has to run
    // inside AddWith, since m is used afterwards without a test.
    QuestManager* m = nullptr;
    Ref<QuestManager> made = holder.AddWith<QuestManager>([&](QuestManager& q) {
        m = &q;
        q.girisEkrani = girisEkrani;
        q.hangarPerde = perde;
    });
    Ref<QuestManager> self = made;  // the handlers hold a checked handle
    PanelSpec panel =
        economy::RewardPanel("questEkrani", "quests.title", "assignment", economy::Named("QuestEkraniKapa", [self] {
                                 // A press can come long after Build has returned; with the
                                 // manager gone it does nothing.
                                 if (self) self->QuestEkraniKapa();
                             }));
    // Cards hang from the panel's top edge. At 140 high and 156 apart they leave gaps of 16: they
    // start 96, 252 and 408 below the edge, and the last ends at 548.
    for (int n = 0; n < quests::kSlots; ++n) {
        std::string s = std::to_string(n);
        // The progress group and the buttons' row share the same place at the right edge, so only
        // one may show, and the row starts hidden. The row is two buttons of 164 with a spacing of
        // 12, 340 in all; it begins at 840 - 24 - 340 = 476, while the description ends at 112 +
        // 356 = 468.
        panel.Child(
            Panel("QuestSlot" + s)
                .Card()
                .At({0.5f, 1}, {0, -96 - 156.f * n})
                .Pivot({0.5f, 1})
                .Size(840, 140)
                .Children(Icon("flag", "QuestIcon")
                              .Into(m->questIcon[n])
                              .At({0, 0.5f}, {24, 0})
                              .Size(64, 64)
                              .Tint(ui::theme::kAccent),
                          Label("questAciklama" + s)
                              .Literal()
                              .Bold()
                              .At({0, 1}, {112, -22})
                              .Pivot({0, 1})
                              .Size(356, 48)  // ends short of the collect buttons; a long one shrinks
                              .Into(m->questAciklama[n]),
                          Icon("diamond", "GoldIcon").At({0, 0}, {112, 22}).Size(32, 32).Tint(ui::theme::kAccent),
                          Label("odulText" + s)
                              .Literal()
                              .TextColor(ui::theme::kAccent)
                              .At({0, 0}, {152, 16})
                              .Pivot({0, 0})
                              .Size(300, 44)
                              .Into(m->odulText[n]),
                          Panel("questProgress" + s)
                              .Clear()
                              .At({1, 0.5f}, {-24, 0})
                              .Pivot({1, 0.5f})
                              .Size(280, 90)
                              .Children(Progress("questSlider" + s)
                                            .Fill(ui::theme::kOurs)
                                            .At({0.5f, 0.5f}, {0, 10})
                                            .Size(280, 24)
                                            .Into(m->questSlider[n]),
                                        Label("sliderText" + s)
                                            .Literal()
                                            .Dim()
                                            .Centered()
                                            .At({0.5f, 0.5f}, {0, -26})
                                            .Size(280, 34)
                                            .Into(m->sliderText[n])),
                          Row("getButton" + s)
                              .Spacing(12)
                              .At({1, 0.5f}, {-24, 0})
                              .Pivot({1, 0.5f})
                              .Size(340, ui::theme::kTarget)
                              .Hidden()
                              .Children(Button("GetReward" + s)
                                            .Key("quests.collect")
                                            .Icon("paid")
                                            .Primary()
                                            .Size(164, ui::theme::kTarget)
                                            .OnClick(economy::Named("GetReward" + s,
                                                                    [self, n] {
                                                                        // n is copied into the handler, so each button keeps
                                                                        // its own slot after the loop has moved on.
                                                                        if (self) self->GetReward(n);
                                                                    })),
                                        Button("GetReward" + s + "_Double")
                                            .Key("quests.double")
                                            .Icon("smart_display")
                                            .Size(164, ui::theme::kTarget)
                                            .OnClick(economy::Named("GetReward" + s + "_Double", [self, n] {
                                                // Unlike the plain button, the press itself pays
                                                // nothing: the gold follows from the video's
                                                // callback.
                                                if (self) self->GetReward_Double(n);
                                            })))));
    }
    // The progress group and the buttons' row of each slot are looked up once built.
    Ref<Object> built = panel.Build(&screen);
    // The panel's root is what OpenScreen pops up and QuestEkraniKapa hides.
    m->questEkrani = built;
    for (int n = 0; n < quests::kSlots; ++n) {
        std::string s = std::to_string(n);
        // The results of Find are used without a test, so a name changed in the panel's
        // description must be changed here as well.
        Ref<Transform> slot = built->transform().Find("QuestSlot" + s);
        m->questProgress[n] = Ref<Object>(&slot->Find("questProgress" + s)->gameObject());
        // This is the row, not a single button, so hiding it takes away both ways of collecting.
        m->getButton[n] = Ref<Object>(&slot->Find("getButton" + s)->gameObject());
    }
    return made;
}

}  // namespace fv

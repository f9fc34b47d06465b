// The campaign's screens on the main menu: the level select, the completion reward and the
// loading bar of a start.
#include "engine/ui/builder.h"
#include "engine/ui/controls.h"
#include "engine/ui/localization.h"
#include "engine/ui/theme.h"
#include "game/ai/campaign/campaign_rules.h"
#include "game/ai/campaign/screen_bindings.h"
#include "game/ai/campaign/single_player.h"
#include "game/player/weapon_table.h"

#include <fmt/format.h>

namespace fv {

using namespace ui::build;

namespace {

// Scene numbers count from zero, so the first column asks for the key "campaign.scene0". The
// result is a localization key and not text to show, so it belongs in `Key`, not `Text`.
std::string SceneKey(int scene) {
    return "campaign.scene" + std::to_string(scene);
}

/// What a campaign at difficulty L pays when it is done.
std::string RewardText(int difficulty) {
    // The weapon table is read only when `reward.weapon` is zero or more; a negative value means
    // the reward is cash.
    campaign::Reward reward = campaign::CompletionReward(difficulty);
    if (reward.weapon >= 0) return Weapons().At(reward.weapon).name;
    // Both branches return finished text, looked up while the screen is being built. The labels
    // that take it are therefore marked `Literal`, and hold this string rather than a key.
    return ui::Localization::Text("campaign.reward_cash");
}

}  // namespace

// Builds two hidden panels under `screen`, the level select and the reward, and wires them to one
// new `SinglePlayer` component. The order matters: size the vectors, describe the widgets, call
// `Build`, then look up panels and copy references. The returned reference points into the holder
// object placed under `screen`, so it is good only while that object lives.
SinglePlayer& BuildSinglePlayerScreens(Transform& screen, Ref<Object> entry) {
    auto holder = Object::Create("SinglePlayer", &screen);
    auto& single = holder->Add<SinglePlayer>();
    // The button handlers below keep this pointer, so the component has to live as long as the
    // buttons do. Both hang under the same `screen`.
    SinglePlayer* s = &single;
    // `entry` is moved from here and must not be read further down.
    single.girisEkrani = std::move(entry);
    // The position in this list is the scene number: entry 0 is "Single0", entry 1 is "Single1".
    // Renaming a level scene means changing the prefix here.
    for (int scene = 0; scene < campaign::TOTAL_SCENES; ++scene)
        single.levelSceneNames.push_back("Single" + std::to_string(scene));

    // Nine columns, one per scene, of three levels each.
    LayoutSpec grid =
        Grid("LevelGrid").Columns(campaign::TOTAL_SCENES).Cell(92, 68).Spacing(8).Grouped().Size(900, 220);
    // Sized in full at once, because `Into` below is given each element itself; growing the vector
    // afterwards would move the elements away from the builder.
    std::vector<Ref<ui::Toggle>> toggles(campaign::TOTAL_LEVELS);
    // Rows are the outer loop because children are added across the nine columns before the next
    // line starts. Swapping the loops would put the levels of one scene side by side instead of
    // under each other.
    for (int row = 0; row < campaign::LEVELS_PER_SCENE; ++row)
        for (int scene = 0; scene < campaign::TOTAL_SCENES; ++scene) {
            // Levels are numbered down a column: with three per scene, scene 2 and row 1 give 2 *
            // 3 + 1 = 7. That is the zero-based index used for `toggles`, while the player reads
            // "8" on the button.
            int level = scene * campaign::LEVELS_PER_SCENE + row;
            grid.Child(Tab("Level" + std::to_string(level + 1))
                           .Text(std::to_string(level + 1))
                           .Literal()
                           .Size(92, 68)
                           .Into(toggles[static_cast<size_t>(level)]));
        }
    // Uses the cell width and spacing of the grid so that each name keeps to its column: 9 * 92 +
    // 8 * 8 = 892, which fits in the 900 of both. Change the two together.
    LayoutSpec sceneNames = Row("SceneNames").Spacing(8).Size(900, 40);
    for (int scene = 0; scene < campaign::TOTAL_SCENES; ++scene)
        sceneNames.Child(Label("SceneName" + std::to_string(scene))
                             .Key(SceneKey(scene))
                             .FontSize(ui::theme::kSmallSize - 4)
                             .Dim()
                             .Centered()
                             .Size(92, 40));
    // Ten icons of 26 with nine gaps of 4 take 296 of the 300 here, so another icon needs a wider
    // row.
    LayoutSpec indicators = Row("Indicators").Spacing(4).AlignItems(ui::Align::Middle).Size(300, 36);
    // Fixed at ten before `Into` is given the elements, for the same reason as `toggles`.
    std::vector<Ref<ui::Sprite>> skulls(10);
    for (size_t k = 0; k < skulls.size(); ++k)
        indicators.Child(Icon("local_fire_department", "Difficulty" + std::to_string(k))
                             .Size(26, 26)
                             .Tint(ui::theme::kTheirs)
                             .Into(skulls[k]));
    // Each of these two panels gets one hidden label per difficulty, all stretched over the same
    // area. Showing one label picks the reward; showing two would print them over each other.
    PanelSpec rewardsAtMap = Panel("RewardsAtMap").Clear().Size(360, 40);
    PanelSpec rewardsAtGet = Panel("RewardsAtGet").Clear().Size(600, 60);
    // Sized before the specs take the fields' addresses.
    std::vector<Ref<ui::Label>> atMap(campaign::kMaxDifficulty + 1), atGet(campaign::kMaxDifficulty + 1);
    // The upper bound is included, which is why the vectors hold `kMaxDifficulty + 1` entries. The
    // index of a label is its difficulty.
    for (int l = 0; l <= campaign::kMaxDifficulty; ++l) {
        auto i = static_cast<size_t>(l);
        rewardsAtMap.Child(Label("RewardAtMap" + std::to_string(l))
                               .Text(RewardText(l))
                               .Literal()
                               .Bold()
                               .Stretch()
                               .Hidden()
                               .Into(atMap[i]));
        // The same text as on the map, but set as a centred title for the reward screen.
        rewardsAtGet.Child(Label("RewardAtGet" + std::to_string(l))
                               .Text(RewardText(l))
                               .Literal()
                               .Title()
                               .Centered()
                               .Stretch()
                               .Hidden()
                               .Into(atGet[i]));
    }

    // The level select starts hidden as a whole. Inside it only the map is shown at first, while
    // the "under development" card and the loading card are hidden on their own. They are siblings
    // of `mapPanel`, so hiding the map does not hide them.
    Panel("singlePlayerEkrani")
        .At({0.5f, 0.5f})
        .Size(960, 640)
        .Title("campaign.title", "military_tech")
        .Hidden()
        .Children(
            Panel("mapPanel")
                .Clear()
                .Stretch()
                .Children(
                    Row("DifficultyRow")
                        .Spacing(12)
                        .AlignItems(ui::Align::Middle)
                        .At({0.5f, 1}, {0, -96})
                        .Pivot({0.5f, 1})
                        .Size(900, 44)
                        .Children(Label("DifficultyLabel").Key("campaign.difficulty").Dim().Size(140, 40),
                                  Label("zorlukText").Literal().Bold().Size(40, 40).Into(single.zorlukText), indicators,
                                  Icon("redeem", "RewardIcon").Size(32, 32).Tint(ui::theme::kAccent), rewardsAtMap),
                    Panel("levelSelectPanel")
                        .Clear()
                        .At({0.5f, 0.5f}, {0, -10})
                        .Size(900, 300)
                        .Children(sceneNames.At({0.5f, 1}).Pivot({0.5f, 1}), grid.At({0.5f, 0}).Pivot({0.5f, 0})),
                    Button("StartSinglePlayer")
                        .Key("campaign.play")
                        .Icon("play_arrow")
                        .Primary()
                        .At({1, 0}, {-16, 16})
                        .Pivot({1, 0})
                        .Size(320, ui::theme::kTarget)
                        .OnClick(FV_HANDLER_OF(s, StartSinglePlayer)),
                    Button("Back")
                        .Key("menu.back")
                        .Icon("arrow_back")
                        .At({0, 0}, {16, 16})
                        .Pivot({0, 0})
                        .Size(220, ui::theme::kTarget)
                        .OnClick(FV_HANDLER_OF(s, Back))),
            Panel("underDevelopment")
                .Card()
                .At({0.5f, 0.5f})
                .Size(560, 240)
                .Hidden()
                .Children(Label("UnderDevelopmentText")
                              .Key("campaign.under_development")
                              .Wrap()
                              .Centered()
                              .At({0.5f, 1}, {0, -40})
                              .Pivot({0.5f, 1})
                              .Size(500, 80),
                          Button("UnderDevelopmentOK")
                              .Key("campaign.ok")
                              .Primary()
                              .At({0.5f, 0}, {0, 24})
                              .Pivot({0.5f, 0})
                              .Size(240, ui::theme::kTarget)
                              .OnClick(FV_HANDLER_OF(s, UnderDevelopmentOK))),
            Panel("loadingBarGO")
                .Card()
                .At({0.5f, 0.5f})
                .Size(560, 180)
                .Hidden()
                .Children(Label("LoadingTitle")
                              .Key("campaign.loading")
                              .Bold()
                              .Centered()
                              .At({0.5f, 1}, {0, -24})
                              .Pivot({0.5f, 1})
                              .Size(500, 44),
                          Progress("loadingBarUISlider")
                              .At({0.5f, 0.5f}, {0, -10})
                              .Size(460, 24)
                              .Into(single.loadingBarUISlider),
                          Label("loadingText")
                              .Literal()
                              .Centered()
                              .At({0.5f, 0}, {0, 16})
                              .Pivot({0.5f, 0})
                              .Size(200, 40)
                              .Into(single.loadingText)))
        .Build(&screen);

    // Built as a second root under `screen` rather than inside the level select, so it can be
    // shown while that one is hidden.
    Panel("odulAlEkrani")
        .At({0.5f, 0.5f})
        .Size(760, 460)
        .Title("campaign.reward_title", "emoji_events")
        .Hidden()
        .Children(Label("RewardText")
                      .Key("campaign.reward_text")
                      .Wrap()
                      .Centered()
                      .At({0.5f, 1}, {0, -100})
                      .Pivot({0.5f, 1})
                      .Size(680, 90),
                  rewardsAtGet.At({0.5f, 0.5f}, {0, -30}),
                  Button("OduluAl")
                      .Key("campaign.reward_take")
                      .Icon("redeem")
                      .Primary()
                      .At({0.5f, 0}, {0, 24})
                      .Pivot({0.5f, 0})
                      .Size(380, ui::theme::kTarget)
                      .OnClick(FV_HANDLER_OF(s, OduluAl)))
        .Build(&screen);

    // Finds a built panel by its name. The argument `true` takes in inactive objects, which is
    // needed because several of these panels are built hidden. The first match wins, so the names
    // must stay unique under `screen`.
    auto find = [&](const char* name) -> Ref<Object> {
        for (auto& w : screen.gameObject().GetAllInChildren<ui::Widget>(true))
            if (w->name() == name) return Ref<Object>(&w->gameObject());
        return {};
    };
    // These strings must match the names given to the panels above. A renamed panel raises no
    // error here: the lookup gives an empty reference.
    single.singlePlayerEkrani = find("singlePlayerEkrani");
    single.levelSelectPanel = find("levelSelectPanel");
    single.odulAlEkrani = find("odulAlEkrani");
    single.underDevelopment = find("underDevelopment");
    single.mapPanel = find("mapPanel");
    single.loadingBarGO = find("loadingBarGO");
    // Copied only after `Build`, once the references are filled. The order by level index carries
    // over, so `singleMaps[7]` is the toggle that reads "8".
    single.singleMaps = toggles;
    // The sprites are stored as plain widgets, in order from the first icon to the tenth.
    for (auto& skull : skulls) single.difficulty.push_back(Ref<ui::Widget>(skull.Get()));
    // Each label is dereferenced without a test, so every slot must have been filled by the first
    // `Build`. What is kept is the label's object, which can be switched on and off.
    for (auto& label : atMap) single.gunIconAtMap.push_back(Ref<Object>(&label->gameObject()));
    // The same for the labels of the reward panel, which the second `Build` fills.
    for (auto& label : atGet) single.gunIconAtGetGun.push_back(Ref<Object>(&label->gameObject()));
    single.gunIconAtMenu = single.gunIconAtMap;  // the entry panel shows the reward on the level select
    return single;
}

}  // namespace fv

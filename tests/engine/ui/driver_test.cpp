// The driver's UI commands, on kit widgets and on an immediate-mode window.
#include "engine/ui/driver.h"
#include "engine/ui/immediate.h"
#include "tests/engine/ui/ui_fixture.h"

#include <nlohmann/json.hpp>

namespace fv::ui::build {
namespace {

// Stands in for a game component behind the buttons. Each handler only counts its calls, so a test
// can tell how many taps really arrived.
struct Menu : Component {
    int joins = 0, settings = 0;
    void QuickJoinTDM() { ++joins; }
    void OpenSettings() { ++settings; }
};

TEST_F(UiTest, TapFindsByNameTextOrHandlerAndRefusesWhatAFingerCouldNot) {
    auto& menu = Object::Create("Menu")->Add<Menu>();
    Ref<ui::Button> locked;
    Ref<ui::Panel> cover;
    Screen("S")
        .Children(
            Button("JoinButton").Text("Join").Pos(-300, 0).OnClick({"QuickJoinTDM", [&] { menu.QuickJoinTDM(); }}),
            IconButton("settings")
                .Name("SettingsButton")
                .Pos(0, 0)
                .OnClick({"OpenSettings", [&] { menu.OpenSettings(); }}),
            Button("Locked").Text("Locked").Pos(300, 0).Disabled().Into(locked),
            Button("Away").Text("Away").Pos(2000, 0), Button("Gone").Text("Gone").Hidden(),
            Button("Under").Text("Under").Pos(0, 250), Panel("Cover").Pos(0, 250).Size(400, 150).Into(cover))
        .Build();
    Draw();
    // Three names lead to one button: its widget name, its label text and the handler name given
    // with OnClick. Each tap also runs the handler, so joins ends at 3.
    EXPECT_TRUE(driver::Tap("JoinButton").ok);
    EXPECT_TRUE(driver::Tap("Join").ok);
    EXPECT_TRUE(driver::Tap("QuickJoinTDM").ok);
    EXPECT_TRUE(driver::Tap("OpenSettings").ok);
    EXPECT_EQ(menu.joins, 3);
    EXPECT_EQ(menu.settings, 1);

    struct Refusal {
        const char* what;
        const char* reason;
    };
    // The reason is compared word for word, so the driver's wording is part of what this test
    // fixes. A covered widget must also name the widget on top of it.
    for (Refusal r : {Refusal{"Locked", "Locked is disabled"}, Refusal{"Away", "Away is off screen"},
                      Refusal{"Gone", "Gone is hidden"}, Refusal{"Under", "Under is covered by Cover"},
                      Refusal{"Nobody", "nothing to tap called Nobody"}}) {
        driver::Result result = driver::Tap(r.what);
        EXPECT_FALSE(result.ok) << r.what;
        EXPECT_EQ(result.value, r.reason);
    }

    // JSON arrays compare in order, so this checks sequence as well as content: disabled,
    // off-screen, hidden and covered buttons must all be left out.
    auto buttons = nlohmann::json::parse(driver::Buttons());
    EXPECT_EQ(buttons, nlohmann::json({"JoinButton", "SettingsButton"}));
    auto texts = nlohmann::json::parse(driver::Texts());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Locked"), texts.end()) << "a disabled button's text is still seen";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Gone"), texts.end());
    // Shown asks whether something is drawn, not whether a finger can reach it: Under was refused
    // by Tap above, yet it counts as shown.
    EXPECT_TRUE(driver::Shown("Under"));
    EXPECT_FALSE(driver::Shown("Gone"));
    EXPECT_FALSE(driver::Type("x").ok) << "no field has the focus";
}

struct OptionsWindow : ImmediateGui {
    float sensitivity = 1.5f;
    int saves = 0;
    void OnGui() override {
        Vec2 screen = im::Screen();
        // Centres a 350 by 270 window. On a 1280 by 720 screen, x is 640 - 175 = 465 and y is 360
        // - 135 = 225. The floor keeps the corner on whole pixels when the screen size is odd.
        float x = std::floor(screen.x / 2) - 175, y = std::floor(screen.y / 2) - 135;
        if (im::Begin("Options", {x, y, x + 350, y + 270})) {
            im::Label({15, 0, 315, 35}, "Options");
            im::Button({15, 70, 40, 95}, "<", false);
            im::Label({210, 187, 510, 212}, fmt::format("{:.2f}", sensitivity));
            if (im::Button({210, 220, 335, 260}, "Save")) ++saves;
        }
        // End stands outside the if, so it is called whatever Begin returned.
        im::End();
    }
};

TEST_F(UiTest, ImmediateWindowIsDrawnInTheListAndTappedByTouch) {
    auto& window = Object::Create("Room")->Add<OptionsWindow>();
    int under = 0;
    // The button is much larger than the window and centred like it, so the window hides its
    // middle, which is where the tap is refused.
    Screen("S").Children(Button("Under").Text("Under").Size(600, 600).OnClick([&] { ++under; })).Build();
    Draw();
    Draw();
    EXPECT_TRUE(driver::Shown("1.50"));
    EXPECT_TRUE(driver::Shown("Options"));
    auto buttons = nlohmann::json::parse(driver::Buttons());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Save"), buttons.end());
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "<"), buttons.end()) << "a disabled arrow is not offered";
    EXPECT_FALSE(driver::Tap("Under").ok) << "the window covers the button under it";

    // An immediate button reports its press from inside OnGui, so the tap needs frames to run
    // while it is in progress. The callback supplies them.
    ASSERT_TRUE(driver::Tap("Save", [&] { Draw(); }).ok);
    Draw();
    Draw();
    // The two further frames must not count the same press again, and the button underneath must
    // not receive it either.
    EXPECT_EQ(window.saves, 1);
    EXPECT_EQ(under, 0);
    EXPECT_FALSE(driver::Tap("<").ok);

    // Once the component is disabled and a frame is drawn, its window no longer covers anything,
    // so Under can be tapped again.
    window.SetEnabled(false);
    Draw();
    EXPECT_FALSE(driver::Shown("Options"));
    EXPECT_TRUE(driver::Tap("Under").ok);
}

struct ShopRow : ImmediateGui {
    float scrolled = 0;
    int bought = 0;
    void OnGui() override {
        if (im::Begin("Shop", {215, 185, 1065, 535})) {
            im::BeginRow("items", 240);
            for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
                im::BeginBox(name, {200, 200});
                im::Text(name);
                // The part after ## tells the six buttons apart without being shown: the test
                // below reads the text as plain Buy.
                if (im::Button(std::string("Buy##") + name, {0, 40})) ++bought;
                im::EndBox();
            }
            scrolled = im::Scroll().x;
            im::EndRow();
        }
        im::End();
    }
};

TEST_F(UiTest, AFingerDragScrollsAnImmediateRowInsteadOfPressingWhatItStartedOn) {
    auto& shop = Object::Create("Match")->Add<ShopRow>();
    Draw();
    Draw();
    Vec2 buy = ImmediateLayer::items().at(1).rect.center();
    ASSERT_EQ(ImmediateLayer::items().at(1).text, "Buy");
    Touch(0, TouchPhase::Began, buy);
    Draw();
    // Eight steps of 40 carry the finger 320 to the left. Six boxes of 200 need at least 1200 in a
    // window 850 wide, so the row has 350 or more to give and its end does not cut the drag short.
    for (int i = 1; i <= 8; ++i) {
        Touch(0, TouchPhase::Moved, buy - Vec2(40.0f * i, 0));
        Draw();
    }
    Touch(0, TouchPhase::Ended, buy - Vec2(320, 0));
    Draw();
    Draw();
    // The limit is below the 320 travelled, which leaves room for movement used up before the drag
    // is taken as a scroll.
    EXPECT_GT(shop.scrolled, 250);
    EXPECT_EQ(shop.bought, 0);

    // A plain tap still buys.
    ASSERT_TRUE(driver::Tap("Buy", [&] { Draw(); }).ok);
    Draw();
    Draw();
    EXPECT_EQ(shop.bought, 1);
}

}  // namespace
}  // namespace fv::ui::build

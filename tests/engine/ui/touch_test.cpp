// Touch routing: taps, drags, several fingers at once, and what must not receive a touch.
#include "tests/engine/ui/ui_fixture.h"

namespace fv::ui::build {
namespace {

TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverItAndEnabled) {
    int clicks = 0, presses = 0;
    Ref<ui::Button> button;
    Screen("S").Children(Button("Go").OnClick([&] { ++clicks; }).OnPress([&] { ++presses; }).Into(button)).Build();
    Draw();
    Vec2 c = button->ScreenCentre();
    // Without a position, a widget sits in the middle of the 1280 by 720 screen.
    EXPECT_EQ(c, Vec2(640, 360));

    Tap(c);
    EXPECT_EQ(clicks, 1);
    // Dragged off before lifting: pressed, not clicked.
    Touch(0, TouchPhase::Began, c);
    EXPECT_TRUE(button->held());
    Touch(0, TouchPhase::Moved, c + Vec2(400, 0));
    Touch(0, TouchPhase::Ended, c + Vec2(400, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(button->held());

    button->interactable = false;
    Draw();
    Tap(c);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, BlockersHiddenPanelsAndDepthDecideWhatIsTouched) {
    int under = 0, over = 0;
    Ref<ui::Panel> blocker, hidden;
    // All of these meet at the centre of the screen, so one touch point can test which of them
    // receives it.
    Screen("S")
        .Children(Button("Under").OnClick([&] { ++under; }),
                  Panel("Popup").Hidden().Into(hidden).Children(Button("Over").OnClick([&] { ++over; })),
                  Panel("Blocker").Blocker().Into(blocker))
        .Build();
    Draw();
    Tap({640, 360});
    EXPECT_EQ(under, 0) << "the full-screen blocker swallows the touch";

    Hide(blocker, Ref<ui::Panel>());  // an absent one is skipped
    Draw();
    Tap({640, 360});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0) << "a hidden panel is not touched";
    // Counted while the popup is hidden, to compare with the count once it is shown.
    const size_t drawn = Ui::drawn().size();

    Show(hidden);
    Draw();
    EXPECT_GT(Ui::drawn().size(), drawn) << "a shown panel is drawn, a hidden one not even visited";
    Tap({640, 360});
    EXPECT_EQ(over, 1) << "the later sibling is on top";
}

TEST_F(UiTest, StickLookAndFireWorkAtOnce) {
    Ref<Joystick> stick;
    Ref<TouchPad> look;
    Ref<ui::Button> fire;
    // The look area fills the right half of the screen and Fire lies within it. Fire comes later
    // among the children, so a touch on it goes to the button and not to the look area.
    Screen("Hud")
        .Children(LookArea("Look").Anchors({0.5f, 0}, {1, 1}).Pivot({0, 0}).Size(0, 0).Into(look),
                  Stick("Stick").At({0, 0}, {40, 40}).Pivot({0, 0}).Into(stick),
                  Button("Fire").At({1, 0}, {-40, 40}).Pivot({1, 0}).Size(120, 120).Into(fire))
        .Build();
    Draw();
    Vec2 stickAt = stick->ScreenCentre(), fireAt = fire->ScreenCentre();
    Touch(1, TouchPhase::Began, stickAt);
    Touch(2, TouchPhase::Began, {900, 200});
    Touch(3, TouchPhase::Began, fireAt);
    EXPECT_EQ(Ui::fingersDown(), 3);

    // Travel per axis in reference units (720 high): under the dead zone nothing, 37.5 half, 75 full.
    struct Case {
        Vec2 travel;
        Vec2 expected;
    };
    // Each axis is limited by itself: 37.5 of 75 gives 0.5, while -150 and 80 are both past full
    // travel and give -1 and 1. The pair is not shortened to a length of one.
    for (Case c : {Case{{18, 0}, {0, 0}}, Case{{37.5f, -37.5f}, {0.5f, -0.5f}}, Case{{-150, 80}, {-1, 1}}}) {
        // Screen y grows downwards but the stick's y grows upwards, so the travel is flipped
        // before it is added.
        Touch(1, TouchPhase::Moved, stickAt + Vec2(c.travel.x, -c.travel.y));
        EXPECT_NEAR(stick->value().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(stick->value().y, c.expected.y, 1e-4f);
    }
    Touch(2, TouchPhase::Moved, {911, 190});
    // The finger went 11 right and 10 up the screen, and up counts as positive here too.
    EXPECT_EQ(look->delta(), Vec2(11, 10));
    EXPECT_TRUE(fire->held());
    Draw();
    EXPECT_EQ(look->delta(), Vec2(0, 0)) << "a resting finger looks nowhere next frame";

    Touch(1, TouchPhase::Ended, stickAt);
    EXPECT_EQ(stick->value(), Vec2(0, 0));
    EXPECT_TRUE(fire->held()) << "lifting one finger leaves the others";
}

TEST_F(UiTest, ScrollViewTakesOverADragClipsAndCoasts) {
    int clicks = 0;
    Ref<ScrollView> scroll;
    // Twenty items of 100 make a column 2000 high in a view of 300, which leaves 1700 to scroll.
    // The width is fixed and Fit takes the height from the items.
    auto column = Column("List").Spacing(0).Fit().Size(400, 0);
    for (int i = 0; i < 20; ++i)
        column.Child(Button("Item" + std::to_string(i)).Size(400, 100).OnClick([&] { ++clicks; }));
    Screen("S").Children(Scroll(column, "Scroll").Size(400, 300).Into(scroll)).Build();
    Draw();
    Draw();
    // The view is centred, so it spans y from 210 to 510: 250 is inside it and 560 is not.
    EXPECT_TRUE(Ui::ControlAt({640, 250}));
    EXPECT_FALSE(Ui::ControlAt({640, 560})) << "an item below the view is clipped out of reach";

    Touch(0, TouchPhase::Began, {640, 450});
    // Ten steps of 20 move the finger up by 200, with a frame after each so the scroll view can
    // follow.
    for (int i = 1; i <= 10; ++i) {
        Touch(0, TouchPhase::Moved, {640, 450.0f - 20 * i});
        Draw();
    }
    Touch(0, TouchPhase::Ended, {640, 250});
    EXPECT_EQ(clicks, 0) << "a drag that began on an item scrolls, it does not click";
    float released = scroll->normalisedPosition();
    EXPECT_GT(released, 0);
    for (int i = 0; i < 30; ++i) Draw();
    EXPECT_GT(scroll->normalisedPosition(), released) << "it coasts on";
    // Coasting has to end at exactly zero, not just become slow, and must not run past the end of
    // the list.
    for (int i = 0; i < 600; ++i) Draw();
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_LE(scroll->normalisedPosition(), 1.0f);
}

TEST_F(UiTest, AButtonUnderAPanelNeverShownStillHasItsTouchCentre) {
    // The desktop stand-in reads the HUD's buttons before they are first drawn.
    Ref<ui::Panel> panel;
    Ref<Object> root = Screen("S")
                           .Children(Panel("Thumbs").Stretch().Hidden().Into(panel).Children(
                               Button("Jump").At({1, 0}, {-60, 230}).Size(96, 96)))
                           .Build();
    Draw();
    // Read while the panel is still hidden. The second reading after Show must match it exactly,
    // so layout may not depend on the panel having been drawn.
    Vec2 hidden = TouchCentreOf(*root, "Jump");
    panel->Show();
    Draw();
    Vec2 drawn = TouchCentreOf(*root, "Jump");
    EXPECT_GT(drawn.x, 640);
    EXPECT_EQ(hidden, drawn) << "the same place before it was ever drawn";
    // An unknown name gives the zero vector, so a caller cannot tell it from a button centred in
    // the corner.
    EXPECT_EQ(TouchCentreOf(*root, "Nothing"), Vec2(0));
}

TEST_F(UiTest, DraggedWidgetFollowsTheFingerAndStaysOnScreen) {
    Ref<ui::Sprite> sample;
    Screen("Editor").Children(Sprite("FireSample").Draggable().Size(100, 100).Into(sample)).Build();
    Draw();
    Touch(0, TouchPhase::Began, {640, 360});
    Touch(0, TouchPhase::Moved, {740, 260});
    // World units measure from the screen's centre, with half its height, 360 pixels, as one. A
    // drag of 100 pixels right and 100 up gives about 0.278 on both axes.
    EXPECT_NEAR(sample->WorldPosition().x, 100.0f / 360, 1e-4f);
    EXPECT_NEAR(sample->WorldPosition().y, 100.0f / 360, 1e-4f);
    Touch(0, TouchPhase::Moved, {5000, 260});
    Touch(0, TouchPhase::Ended, {5000, 260});
    Draw();
    // The finger went far beyond the edge, but the widget stops with its right side at the
    // screen's.
    EXPECT_NEAR(sample->screenRect().x1, 1280, 0.5f);

    // A round trip through SetWorldPosition. The point lies about 411 pixels right of the centre
    // and 189 below it, where the whole sprite still fits on the screen, so no limit alters it.
    sample->SetWorldPosition({1.140583f, -0.525f});
    EXPECT_NEAR(sample->WorldPosition().x, 1.140583f, 1e-4f);
    EXPECT_NEAR(sample->WorldPosition().y, -0.525f, 1e-4f);
}

}  // namespace
}  // namespace fv::ui::build

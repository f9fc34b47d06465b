// Toggles, sliders, text fields and tweens, driven through touches and typed text.
#include "engine/ui/tween.h"
#include "tests/engine/ui/ui_fixture.h"

namespace fv::ui::build {
namespace {

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    Ref<ui::Toggle> a, b;
    Screen("S").Children(Row("Tabs").Size(420, 72).Grouped().Children(Tab("A").On().Into(a), Tab("B").Into(b))).Build();
    Draw();
    Tap(b->ScreenCentre());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // A second tap would turn a lone toggle off; in a group it must change nothing.
    Tap(b->ScreenCentre());
    EXPECT_TRUE(b->isOn()) << "the one that is on stays on";
}

TEST_F(UiTest, SliderFollowsTheFingerWithinItsRange) {
    Ref<ui::Slider> slider;
    float reported = -1;
    Screen("S")
        .Children(Slider().Range(0.1f, 7).Value(1).OnChange([&](float v) { reported = v; }).Into(slider))
        .Build();
    Draw();
    Rect r = slider->screenRect();
    // The knob's centre stays half the slider's height away from both ends, so its travel is the
    // width less two of these.
    float knob = r.height() / 2;
    Touch(0, TouchPhase::Began, {r.x0 + knob + (r.width() - 2 * knob) / 2, r.center().y});
    // Halfway along the travel gives the middle of the range: 0.1 + 6.9 / 2 = 3.55.
    EXPECT_NEAR(slider->value(), 3.55f, 1e-3f);
    // The finger is 300 units past the end but still holds the slider, and the value stops at the
    // top of the range.
    Touch(0, TouchPhase::Moved, {r.x1 + 300, r.center().y});
    Touch(0, TouchPhase::Ended, {r.x1 + 300, r.center().y});
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(reported, 7);
}

TEST_F(UiTest, InputFieldTakesTypedTextWithinItsLimit) {
    Ref<InputField> name, password;
    std::string submitted;
    Screen("S")
        .Children(TextField("Name").Limit(5).Pos(0, 100).OnSubmit([&](std::string t) { submitted = t; }).Into(name),
                  TextField("Password").Masked().Pos(0, -100).Into(password))
        .Build();
    Draw();
    Ui::Type("ignored");  // nothing has the focus yet
    Tap(name->ScreenCentre());
    ASSERT_TRUE(name->focused());
    Ui::Type("Şahin");
    Ui::Type("!");
    // Five characters in six bytes, as the first letter takes two.
    EXPECT_EQ(name->text(), "Şahin") << "the limit counts characters, not bytes";
    Ui::Edit(EditKey::Backspace);
    EXPECT_EQ(name->text(), "Şahi");
    // Text goes in at the caret; the editing keys move and delete around it.
    Ui::Edit(EditKey::Home);
    Ui::Type("AB");
    // Four characters leave room for one, so A goes in at the caret and B is dropped.
    EXPECT_EQ(name->text(), "AŞahi") << "only as much as the limit leaves room for";
    Ui::Edit(EditKey::Right);
    Ui::Edit(EditKey::Delete);
    // The caret stood after A; Right takes it past the second letter, and Delete removes the a
    // that follows.
    EXPECT_EQ(name->text(), "AŞhi");
    Ui::Edit(EditKey::End);
    Ui::Type("\xff");
    EXPECT_EQ(name->text(), "AŞhi\uFFFD");
    // The caret counts characters as well: five, although the text is eight bytes long. The
    // malformed byte became one character and took the last free place.
    EXPECT_EQ(name->caret(), 5);
    Ui::Edit(EditKey::Enter);
    EXPECT_EQ(submitted, "AŞhi\uFFFD");
    EXPECT_FALSE(name->focused());

    Tap(password->ScreenCentre());
    Ui::Type("gizli");
    Draw();
    EXPECT_EQ(password->text(), "gizli");
    // Masking changes what is shown, with one star for each character; the text itself stays as
    // typed.
    EXPECT_EQ(password->VisibleText(), "*****");
    Tap({5, 5});  // a touch elsewhere takes the focus away
    EXPECT_FALSE(Ui::focused());
}

TEST_F(UiTest, NineSlicedPictureKeepsItsCornersAsItStretches) {
    auto image = std::make_shared<Image>();
    image->width = image->height = 8;
    image->rgba.assign(8 * 8 * 4, 255);
    Screen("S").Children(Sprite().Picture(image, 2).Size(300, 60)).Build();
    Draw();
    const DrawList& list = Ui::drawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image.get(), image.get());
    // Nine cells of four vertices each, in a single command because they share one picture.
    ASSERT_EQ(list.vertices.size(), 9u * 4);
    const Vertex* corner = &list.vertices[0];
    EXPECT_FLOAT_EQ(corner[1].x - corner[0].x, 2) << "a 2-texel border stays 2 units wide";
    // The border's share of the picture: 2 of 8 texels.
    EXPECT_FLOAT_EQ(corner[1].u, 0.25f);
    // The fifth cell is the centre one. It takes up the stretch: 300 less two borders of 2 is 296.
    const Vertex* middle = &list.vertices[4 * 4];
    EXPECT_FLOAT_EQ(middle[1].x - middle[0].x, 296);
}

TEST_F(UiTest, AFlagIsDecodedWhileShownAndLetGoWhenHidden) {
    Ref<ui::Sprite> flag;
    Ref<ui::Panel> panel;
    Screen("S").Children(Panel("Countries").Into(panel).Children(Flag("tr").Into(flag))).Build();
    Draw();
    ASSERT_TRUE(flag->image);
    EXPECT_EQ(flag->image->width, 80) << "the halving of the picture that is as wide as drawn";
    panel->gameObject().SetActive(false);
    // Let go at once on hiding, before another frame is drawn. Showing the panel again brings the
    // picture back with the next draw.
    EXPECT_FALSE(flag->image);
    panel->gameObject().SetActive(true);
    Draw();
    ASSERT_TRUE(flag->image);
}

TEST_F(UiTest, ToastSequenceKeepsItsTimesAndCompletes) {
    Ref<ui::Panel> toast;
    Screen("S").Children(Panel("Toast").Alpha(0).Pos(0, 357).Into(toast)).Build();
    bool closed = false;
    // Append waits for the step before it and Join runs beside it. The opening ends with the
    // longer fade at 0.45, the pause at 2.45, and the closing move at 2.68.
    Sequence()
        .Append(MoveY(toast, 438, 0.35f))
        .Join(Fade(toast, 1, 0.45f))
        .AppendInterval(2)
        .Append(MoveY(toast, 551, 0.23f))
        .Join(Fade(toast, 0, 0.13f))
        .OnComplete([&] { closed = true; })
        .Play();
    auto runFor = [&](float seconds) {
        // Rounded, because a product such as 1.9 * 100 may fall just short of the whole number and
        // cutting it off would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) Draw(0.01f);
    };
    runFor(0.5f);
    EXPECT_FLOAT_EQ(toast->position.y, 438);
    EXPECT_FLOAT_EQ(toast->alpha, 1);
    runFor(1.9f);
    EXPECT_FLOAT_EQ(toast->position.y, 438) << "held for 2 s";
    runFor(0.2f);
    // 2.6 seconds in, the fade out is over but the move still runs, so the sequence is not
    // complete. It is at 2.7.
    EXPECT_FALSE(closed);
    runFor(0.1f);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(toast->position.y, 551);
    EXPECT_FLOAT_EQ(toast->alpha, 0);
}

TEST_F(UiTest, KilledTweenStopsWhereItIsWithoutItsCompletion) {
    Ref<ui::Panel> panel;
    Screen("S").Children(Panel().Into(panel)).Build();
    bool completed = false;
    TweenHandle fade = Play(Fade(panel, 0, 1, Ease::Linear), [&] { completed = true; });
    Draw(0.5f);
    fade.Kill();
    Draw(1);
    // Half of a linear one-second fade from 1 to 0. The second drawn after the kill must not move
    // it.
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(completed);
    fade.Kill();  // a stale handle is harmless

    // A tween whose widget is destroyed ends quietly.
    Play(Fade(panel, 1, 1));
    Object::DestroyImmediate(Ref<Object>(&panel->gameObject()));
    Draw(2);
    // The tween has to be dropped from the running list, not just skip the missing widget.
    EXPECT_EQ(Tweens::running(), 0);
}

}  // namespace
}  // namespace fv::ui::build

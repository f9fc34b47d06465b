/*
 * Steps a ClipPlayer by hand and checks playing flags and bone angles. The fixture gives each test
 * a fresh figure with three clips and automatic play off, so nothing moves until a test calls Play
 * or CrossFade and then Advance with a step in seconds. The expected numbers come from the clip
 * table in figure.h, so a change there can break tests here.
 */
#include "engine/animation/clip_player.h"

#include "figure.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

using testing_figure::Angle;

struct ClipPlayerTest : testing::Test {
    ClipPlayerTest() : engine(std::make_unique<SimulatedClock>(0.1)) {
        // The clips must be in the library before the GetClip calls below ask for them.
        testing_figure::LoadClips();
        figure = testing_figure::Make();
        player = &figure.root->AddWith<ClipPlayer>([](ClipPlayer& p) {
            p.playAutomatically = false;
            p.clips = {{"lean", AnimationLibrary::GetClip("test/lean")},
                       {"swing", AnimationLibrary::GetClip("test/swing")},
                       {"shoot", AnimationLibrary::GetClip("test/shoot")}};
        });
    }
    Engine engine;
    testing_figure::Figure figure;
    ClipPlayer* player;
};

TEST_F(ClipPlayerTest, OncePlaysToItsEndAndClampForeverHolds) {
    player->Play("shoot");
    player->Advance(0.3f);
    EXPECT_TRUE(player->IsPlaying("shoot"));
    // 0.6 s have now passed, beyond the clip's 0.5 s, and it does not loop.
    player->Advance(0.3f);
    EXPECT_FALSE(player->IsPlaying("shoot"));
    EXPECT_NEAR(Angle(figure.spine, 1), 90, 0.05) << "its last frame stays shown";

    player->State("shoot")->wrapMode = WrapMode::ClampForever;
    player->Play("shoot");
    player->Advance(2);
    EXPECT_TRUE(player->IsPlaying("shoot"));
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayerTest, ASpeedOfLengthOverDurationEndsOnTime) {
    ClipPlayer::ClipState* shoot = player->State("shoot");
    const float duration = 2;
    // 0.5 / 2 gives a speed of 0.25: after 1.9 s the clip stands at 0.475, after 2.05 s at 0.5125,
    // past its end.
    shoot->speed = shoot->length() / duration;
    player->Play("shoot");
    player->Advance(1.9f);
    EXPECT_TRUE(player->IsPlaying("shoot"));
    player->Advance(0.15f);
    EXPECT_FALSE(player->IsPlaying("shoot"));
}

TEST_F(ClipPlayerTest, CrossFadeMixesAndHigherLayersOverrideTheirBones) {
    player->Play("swing");
    player->CrossFade("lean", 0.4f);
    player->Advance(0.2f);
    // Halfway through the 0.4 s fade, lean's 40 degrees count for 20.
    EXPECT_NEAR(Angle(figure.spine, 0), 20, 0.1) << "lean at half weight over swing, which leaves the spine at rest";
    player->Advance(0.3f);
    EXPECT_FALSE(player->IsPlaying("swing"));

    ClipPlayer::ClipState* shoot = player->State("shoot");
    shoot->layer = 1;
    player->AddMixingTransform("shoot", "Spine");
    player->Play("shoot");
    player->Advance(0.1f);
    EXPECT_TRUE(player->IsPlaying("lean")) << "another layer's clip keeps playing";
    EXPECT_NEAR(Angle(figure.spine, 1), 90, 0.05);
    EXPECT_NEAR(Angle(figure.leg, 0), 20, 0.05) << "the leg is outside the mixing bones";
}

TEST_F(ClipPlayerTest, ClipEventsAreDelivered) {
    std::vector<std::string> steps;
    auto& receiver = figure.root->Add<Component>();
    receiver.Receive("Step", std::function<void(std::string)>([&](std::string side) { steps.push_back(side); }));
    player->Play("swing");
    // 1.2 s pass the events at 0.25 and 0.75 once each and stop short of 1.25, where the loop
    // would send left again.
    for (int i = 0; i < 12; ++i) player->Advance(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"left", "right"}));
    EXPECT_FALSE(player->Play("missing"));
}

}  // namespace
}  // namespace fv

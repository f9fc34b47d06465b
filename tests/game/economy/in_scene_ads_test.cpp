/*
 * Drives the ad placements inside the scene and the native ad panel frame by frame on a simulated
 * clock. A placement starts disabled, is enabled and registered after a short delay, receives its
 * poster later and only then takes clicks. The native panel is built by a callback that each test
 * supplies, and shows its card only after a load. The ad client is reached through static calls,
 * so it is reset before and after each test.
 */
#include "game/economy/ads/in_scene_ads.h"
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct InSceneAdsTest : ::testing::Test {
    InSceneAdsTest() {
        // The UI data stays loaded between tests, so it is loaded only by the first one that needs
        // it.
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        ads::InSceneAds::Reset();
    }
    ~InSceneAdsTest() override { ads::InSceneAds::Reset(); }
    /// A poster widget with a placement that its clickable component enables.
    Ref<Object> Poster(const char* name) {
        Ref<Object> o = Object::Create(name);
        o->Add<ui::Sprite>();
        o->Add<ui::Button>();
        // It starts disabled so that the tests can see the clickable component enable it, and
        // when.
        o->AddWith<ads::AdPlacement>([](ads::AdPlacement& p) { p.SetEnabled(false); });
        o->Add<NGUIClickablePlacementUIComponent>();
        // `logger` follows the newest poster; a second call would leave the first one's logger out
        // of reach.
        logger = o->Add<AdvertyStatusLogger>();
        return o;
    }
    // A frame is 1/60 s, so 6 frames make 0.1 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    Engine engine{std::make_unique<SimulatedClock>()};
    Ref<AdvertyStatusLogger> logger;
};

TEST_F(InSceneAdsTest, APlacementRegistersOnRealTimeThenShowsAPosterAndTakesClicks) {
    // With a scale of 0 game time stands still, so a delay counted in game time would never end
    // and the placement would never register.
    Time::SetTimeScale(0);
    Ref<Object> o = Poster("Board");
    Ref<ads::AdPlacement> placement = o->Get<ads::AdPlacement>();
    int registered = 0, activated = 0;
    // Subscribed before the first frame, so that no event can be missed and the counts show that
    // each came exactly once.
    placement->registered.Subscribe([&] { ++registered; });
    placement->activated.Subscribe([&] { ++activated; });
    Run(6);
    EXPECT_FALSE(placement->enabled()) << "0.1 s in";
    Run(10);
    EXPECT_TRUE(placement->enabled()) << "0.2 s of real time, though the game is paused";
    EXPECT_EQ(registered, 1);
    EXPECT_FALSE(ads::InSceneAds::ReportClick(placement->id())) << "nothing to click before an ad is in";
    Run(40);
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(placement->active());
    EXPECT_EQ(o->Get<ui::Sprite>()->image, placement->poster());
    EXPECT_EQ(logger->StatusText(), "InSceneAds SDK: OK\nPlacement 'Board': Id=" + placement->id() + ", Active=True");
    // A press goes from the button through the placement to the client's count. The refused report
    // above added nothing, so the count is 1.
    o->Get<ui::Button>()->clicked.Raise();
    EXPECT_EQ(ads::InSceneAds::clicks(), 1);
    EXPECT_FALSE(ads::InSceneAds::ReportClick("house-404"));
    // The scale is put back so that the pause can't carry over into another test.
    Time::SetTimeScale(1);
}

// Exactly one failure in 60 frames means that the placement does not try again each frame. The
// game goes on, and the logger only reports the state.
TEST_F(InSceneAdsTest, WithoutTheClientAPlacementOnlyFailsToRegister) {
    ads::InSceneAds::SetInitialized(false);
    Ref<Object> o = Poster("Board");
    int failed = 0;
    o->Get<ads::AdPlacement>()->failedToRegister.Subscribe([&] { ++failed; });
    Run(60);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(o->Get<ads::AdPlacement>()->active());
    // Only the first 24 characters are compared, the length of the status itself; the text about
    // the placement follows on the next row.
    EXPECT_EQ(logger->StatusText().substr(0, 24), "InSceneAds SDK: Init YOK");
    logger->placement = {};
    EXPECT_EQ(logger->StatusText(), "InSceneAds SDK: Init YOK\nPlacement: atanmadi");
}

TEST_F(InSceneAdsTest, TheNativePanelIsPlacedButNeverShown) {
    Ref<Object> canvas = Object::Create("CanvasNative");
    auto& native = canvas->AddWith<CanvasNative>([](CanvasNative& c) {
        // CanvasNative calls this for each panel it needs, so ReklamiYenile gets a new object and
        // not the old one again.
        c.nativePanel = [](Transform& parent) {
            Ref<Object> panel = Object::Create("NativePanel", &parent);
            Ref<Object> ad = Object::Create("AdPanel", &panel->transform());
            Object::Create("Title", &ad->transform())->SetActive(false);
            panel->AddWith<FB_NativeAd>([&](FB_NativeAd& n) { n.adPanel = ad; });
            return panel;
        };
    });
    Ref<Object> first = native.gelenNativePanel;
    native.ShowNativeAds();
    // No ad was loaded, so ShowNativeAds must leave the title as the callback made it, inactive.
    EXPECT_FALSE(first->transform().Find("AdPanel/Title")->gameObject().activeSelf());
    native.ReklamiYenile();
    ASSERT_NE(native.gelenNativePanel.Get(), first.Get());
    native.ReklamYeriGameOver();
    EXPECT_EQ(native.gelenNativePanel->transform().localPosition(), Vec3(114, -77.9f, 0));
    EXPECT_EQ(first->transform().localPosition(), Vec3(114.6f, -189.1f, 0)) << "only the newer one moves";
}

TEST_F(InSceneAdsTest, TheHouseFillsTheNativePanelAndItsCallOpensTheFeature) {
    std::vector<std::string> opened;
    // The callback fills `title` and `card` when the canvas builds its panel, so they can be used
    // only after AddWith below has returned.
    Ref<ui::Label> title;
    Ref<Object> card;
    Ref<Object> canvas = Object::Create("CanvasNative");
    auto& native = canvas->AddWith<CanvasNative>([&](CanvasNative& c) {
        c.keepAcrossScenes = false;
        c.nativePanel = [&](Transform& parent) {
            Ref<Object> panel = Object::Create("NativePanel", &parent);
            Ref<Object> ad = Object::Create("AdPanel", &panel->transform());
            card = Object::Create("Card", &ad->transform());
            card->SetActive(false);
            title = card->Add<ui::Label>();
            panel->AddWith<FB_NativeAd>([&](FB_NativeAd& n) {
                n.adPanel = ad;
                n.title = title;
                // `f` is captured by value because it ends with the loop, while `opened` is
                // captured by reference so that the test sees what was pressed.
                for (const char* f : {"weapons", "wheel"})
                    n.features.push_back({f, "ads.native", "casino", [&opened, f] { opened.push_back(f); }});
            });
            return panel;
        };
    });
    Ref<FB_NativeAd> ad = native.fb_native;
    ASSERT_TRUE(ad);
    native.ShowNativeAds();
    // Pressed before any load: there is no current feature, so nothing may be opened.
    ad->OnCallToAction();
    EXPECT_FALSE(card->activeSelf()) << "nothing loaded, nothing shown";
    EXPECT_TRUE(opened.empty()) << "and nothing to open";

    ad->LoadAd();
    native.ShowNativeAds();
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(title->caption.key, "weapons");
    ad->OnCallToAction();
    ad->LoadAd();
    EXPECT_EQ(title->caption.key, "wheel") << "each load brings the next feature";
    ad->OnCallToAction();
    ad->LoadAd();
    EXPECT_EQ(title->caption.key, "weapons") << "and starts over after the last";
    // The third load brought the weapons back but was not pressed, so there are two entries.
    // Loading alone opens nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"weapons", "wheel"}));
    native.CloseNativeAds();
    EXPECT_FALSE(card->activeSelf());
}

}  // namespace
}  // namespace fv

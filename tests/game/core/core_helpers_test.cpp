/*
 * Exercises three parts of the game core: the one-instance rule of a singleton component, the
 * index, number and array helpers, and the colour and constant functions of the settings. The
 * singleton tests run inside a live engine and look at the result after one or more frames, since
 * objects and scenes change there. The other tests call static functions and need no fixture.
 */
#include "engine/scene/scene.h"
#include "game/core/extension.h"
#include "game/core/game_settings.h"
#include "game/core/singleton_component.h"

#include <gtest/gtest.h>

#include <set>

namespace fv {
namespace {

class Store : public SingletonComponent<Store> {};

struct SingletonTest : testing::Test {
    Engine engine{std::make_unique<SimulatedClock>()};
};

TEST_F(SingletonTest, FirstRegistersAndAKeptOneRemovesLaterDuplicates) {
    auto first = Object::Create("first");
    auto& kept = first->AddWith<Store>([](Store& s) { s.IsDontDestroyOnLoad = true; });
    auto second = Object::Create("second");
    second->AddWith<Store>([](Store& s) { s.IsDontDestroyOnLoad = true; });
    engine.Frame();
    EXPECT_EQ(Store::Instance().Get(), &kept);
    EXPECT_FALSE(second) << "a flagged duplicate removes its object";

    // The scene builds one more flagged Store, so the kept instance has to outlive the load and
    // also win against a copy that the new scene brings.
    Scenes::Register(0, "Next", [](SceneBuild&) {
        Object::Create("copy")->AddWith<Store>([](Store& s) { s.IsDontDestroyOnLoad = true; });
    });
    Scenes::Load(0);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Store::Instance().Get(), &kept);
    EXPECT_FALSE(Object::Find("copy"));
}

TEST_F(SingletonTest, AnUnloadedSceneFreesThePlace) {
    Scenes::Register(0, "A", [](SceneBuild&) { Object::Create("a")->Add<Store>(); });
    Scenes::Register(1, "B", [](SceneBuild&) { Object::Create("b")->Add<Store>(); });
    Scenes::Load(0);
    engine.Frame();
    EXPECT_TRUE(Store::Exists());
    // Neither Store is flagged here, so "a" goes with its scene and "b" can register. Checking the
    // name proves that the instance is the new one.
    Scenes::Load(1);
    engine.Frame();
    ASSERT_TRUE(Store::Exists());
    EXPECT_EQ(Store::Instance()->name(), "b");
}

TEST(ExtensionTest, Helpers) {
    std::vector<int> one{1};
    EXPECT_FALSE(Extension::HaveIndex(static_cast<std::vector<int>*>(nullptr), 0));
    EXPECT_FALSE(Extension::HaveIndex(std::vector<int>{}, 0));
    EXPECT_TRUE(Extension::HaveIndex(one, 0));
    EXPECT_FALSE(Extension::HaveIndex(one, 1));
    EXPECT_FALSE(Extension::HaveIndex(one, -1));

    EXPECT_EQ(Extension::ToInt(" -7 "), -7);
    // The whole text must be a number that fits an int: "12a" gives 0 and not 12, and an overflow
    // gives 0 rather than a clamped value.
    EXPECT_EQ(Extension::ToInt("12a"), 0);
    EXPECT_EQ(Extension::ToInt("99999999999"), 0);

    std::vector<std::string> abc{"a", "b", "c"};
    EXPECT_EQ(Extension::SubArrayDeepClone(abc, 1), (std::vector<std::string>{"b", "c"}));
    // The third argument is a count; without it the copy runs to the end. Start 2 with count 5
    // would need seven elements of three, which throws instead of returning a shorter copy.
    EXPECT_EQ(Extension::SubArrayDeepClone(abc, 1, 1), (std::vector<std::string>{"b"}));
    EXPECT_THROW(Extension::SubArrayDeepClone(abc, 2, 5), std::out_of_range);

    std::set<std::string> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(Extension::GetRandomLetter());
    EXPECT_EQ(seen.size(), 37u);
}

TEST(GameSettingsTest, HexColoursAndTheMaskingConstant) {
    // The bytes 122, 229 and 44 are 7A, E5 and 2C. Alpha is not written, so reading the text back
    // yields alpha 1.
    EXPECT_EQ(GameSettings::ColorToHex({122 / 255.0f, 229 / 255.0f, 44 / 255.0f, 1}), "7AE52C");
    Color c = GameSettings::HexToColor("7AE52C");
    EXPECT_NEAR(c.g, 229 / 255.0f, 1e-6);
    EXPECT_EQ(c.a, 1);
    EXPECT_GE(GameSettings::cnst(), 1111111);
    EXPECT_LT(GameSettings::cnst(), 9999999);
    // Two calls must agree, so the value is not drawn anew for each call.
    EXPECT_EQ(GameSettings::cnst(), GameSettings::cnst());
}

}  // namespace
}  // namespace fv

/*
 * Drives particle systems by whole frames or by direct Simulate calls and checks the counts and
 * the quads they hand to the renderer. Effects are shared descriptions, a system plays one of
 * them, and a pool keeps a ring of systems for each effect it finds by name in a static registry.
 * Collecting appends to a draw list, so a list used twice is cleared in between. Tests that use
 * the registry clear it first, as it outlives them.
 */
#include "engine/particles/particle_pool.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

// A plain starting point: ranges with equal ends leave nothing to chance, a life of 10 s outlasts
// the tests that count particles, and zero speed keeps them where they were born.
std::shared_ptr<ParticleEffect> Effect() {
    auto e = std::make_shared<ParticleEffect>();
    e->name = "test";
    e->lifetime = {10, 10};
    e->speed = {0, 0};
    return e;
}

struct ParticleTest : testing::Test {
    // Each frame is 0.05 s, and the fixed seed gives the same random draws on every run.
    ParticleTest() : engine(std::make_unique<SimulatedClock>(0.05)) { Random::Seed(7); }
    ParticleSystem& System(EffectPtr effect) {
        return Object::Create("emitter")->AddWith<ParticleSystem>([&](ParticleSystem& s) { s.effect = effect; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    Engine engine;
};

TEST_F(ParticleTest, RateBurstsAndLoopingEmitOnScheduleInTheFrameLoop) {
    auto e = Effect();
    e->duration = 1;
    e->rate = 10;
    e->bursts = {{0.5f, 5}};
    e->loop = true;
    auto& s = System(e);
    s.Play();
    Frames(10);  // the first frame has no time: 0.45 s
    // 10 a second for 0.45 s is 4.5, and only whole particles count.
    EXPECT_EQ(s.particleCount(), 4);
    Frames(2);  // 0.55 s: the burst
    // 5 from the rate and 5 from the burst at 0.5 s.
    EXPECT_EQ(s.particleCount(), 10);
    Frames(10);  // 1.05 s: a new cycle, and its burst not yet
    EXPECT_EQ(s.particleCount(), 15);
    Frames(10);
    // At 1.55 s the rate has given 15 and two bursts 10.
    EXPECT_EQ(s.particleCount(), 25) << "the burst comes again each cycle";

    auto once = Effect();
    once->duration = 0.2f;
    once->bursts = {{0, 3}};
    once->lifetime = {0.5f, 0.5f};
    auto& t = System(once);
    t.Play();
    // About 0.3 s: past the cycle of 0.2 s but within the particles' life of 0.5 s, so the system
    // has stopped emitting and still has something to draw. Ten more frames outlast them.
    Frames(6);
    EXPECT_FALSE(t.isPlaying()) << "a cycle that does not loop ends";
    EXPECT_TRUE(t.isAlive());
    Frames(10);
    EXPECT_FALSE(t.isAlive());
}

TEST_F(ParticleTest, MaxParticlesIsACeilingAndEmitWorksWhileStopped) {
    auto e = Effect();
    e->maxParticles = 5;
    e->rate = 1000;
    auto& s = System(e);
    s.Emit(20);
    EXPECT_EQ(s.particleCount(), 5);
    EXPECT_FALSE(s.isPlaying());
    s.Clear();
    s.Play();
    // A rate of 1000 would give a thousand particles in this second; the ceiling holds for the
    // rate as it does for Emit.
    s.Simulate(1);
    EXPECT_EQ(s.particleCount(), 5);
    // With true the living particles go as well; left alone they would have up to 10 s to live.
    s.Stop(true);
    EXPECT_FALSE(s.isAlive());
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesFollowAndGravityPulls) {
    auto world = Effect();
    // A multiplier of normal gravity, as the -9.81 below shows.
    world->gravity = 1;
    auto local = Effect();
    local->worldSpace = false;
    auto& w = System(world);
    auto& l = System(local);
    w.Emit(1);
    l.Emit(1);
    // Both emitters move after emitting, which is what tells the two spaces apart: the world
    // particle stays at x = 0 and the local one goes along to 5.
    w.transform().SetPosition({5, 0, 0});
    l.transform().SetPosition({5, 0, 0});
    for (int i = 0; i < 10; ++i) {
        w.Simulate(0.1f);
        l.Simulate(0.1f);
    }
    ParticleDrawList list;
    w.Collect(list);
    l.Collect(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_NEAR(list.quads[0].position.x, 0, 1e-5);
    EXPECT_NEAR(list.quads[0].velocity.y, -9.81f, 1e-3) << "one second of gravity";
    // Half of 9.81 is about 4.9, but adding it up in steps of 0.1 s gives between 4.4 and 5.4
    // depending on the method, hence the loose limit.
    EXPECT_LT(list.quads[0].position.y, -4);
    EXPECT_NEAR(list.quads[1].position.x, 5, 1e-5);
}

TEST_F(ParticleTest, ShapesKeepTheirParticlesInside) {
    struct Case {
        ParticleEffect::Shape shape;
        const char* what;
    };
    for (auto [shape, what] : {Case{ParticleEffect::Shape::Cone, "cone"}, Case{ParticleEffect::Shape::Sphere, "sphere"},
                               Case{ParticleEffect::Shape::Box, "box"}}) {
        auto e = Effect();
        e->shape = shape;
        e->angle = 30;
        e->radius = 0.5f;
        e->box = {2, 0.2f, 4};
        e->speed = {1, 1};
        e->maxParticles = 200;
        auto& s = System(e);
        Vec3 normal = Normalized({1, 1, 0});
        // Moved and tilted on purpose: a shape that ignored the emitter's transform would fail
        // here.
        s.transform().SetPositionAndRotation({0, 3, 0}, LookRotation(normal));
        s.Emit(200);
        ParticleDrawList list;
        s.Collect(list);
        for (const ParticleQuad& q : list.quads) {
            // Back in the emitter's own space the limits are plain. Nothing was simulated, so
            // these are the positions at birth.
            Vec3 local = s.transform().InverseTransformPoint(q.position);
            switch (shape) {
                case ParticleEffect::Shape::Cone:
                    ASSERT_LE(Angle(q.velocity, normal), 30.01f) << what;
                    ASSERT_LE(glm::length(local), 0.5001f) << what;
                    break;
                case ParticleEffect::Shape::Sphere: ASSERT_LE(glm::length(local), 0.5001f) << what; break;
                default:
                    // Half of each side of the 2 x 0.2 x 4 box, with a little room for rounding.
                    ASSERT_LE(std::abs(local.x), 1.0001f) << what;
                    ASSERT_LE(std::abs(local.y), 0.1001f) << what;
                    ASSERT_LE(std::abs(local.z), 2.0001f) << what;
            }
        }
    }
}

TEST_F(ParticleTest, TheDrawnQuadsFollowTheCurvesOverLifeAndUnseenSystemsAreSkipped) {
    auto e = Effect();
    e->lifetime = {2, 2};
    e->size = {0.5f, 0.5f};
    e->colorA = e->colorB = Color{1, 0.5f, 0, 1};
    // Key times are fractions of a life, not seconds.
    e->sizeOverLife.keys = {{0, 1}, {1, 3}};
    e->colorOverLife.keys = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
    e->texture = "spark";
    e->blend = ParticleBlend::Additive;
    auto& s = System(e);
    s.gameObject().SetLayer(9);
    s.Emit(1);
    s.Simulate(1);  // half its life
    ParticleDrawList list;
    ParticleSystem::CollectAll(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, "spark");
    EXPECT_EQ(list.batches[0].blend, ParticleBlend::Additive);
    EXPECT_EQ(list.batches[0].layer, 9);
    // Half way between 1 and 3 the curve gives 2, times the size of 0.5 makes 1. The alpha falls
    // from 1 to 0 and is at 0.5 here.
    EXPECT_NEAR(list.quads[0].size, 1.0f, 1e-5);
    EXPECT_NEAR(list.quads[0].color.g, 0.5f, 1e-5);
    EXPECT_NEAR(list.quads[0].color.a, 0.5f, 1e-5);

    list.Clear();
    // The callback decides whether a system is seen; saying no to all leaves no batches.
    ParticleSystem::CollectAll(list, [](Vec3, float) { return false; });
    EXPECT_TRUE(list.batches.empty());
}

TEST_F(ParticleTest, APoolCyclesItsSystemsAndCreatesNothingOnceWarm) {
    ParticleEffects::Clear();
    auto e = Effect();
    e->name = "puff";
    e->bursts = {{0, 2}};
    e->pool = 3;
    // Each puff brings a glint along. The name may be given before that effect is registered, as
    // it is here.
    e->with = {"glint"};
    ParticleEffects::Add(e);
    auto glint = Effect();
    glint->name = "glint";
    glint->bursts = {{0, 1}};
    glint->pool = 2;
    ParticleEffects::Add(glint);

    auto& pool = Object::Create("pool")->Add<ParticlePool>();
    pool.Warm("puff");
    size_t objects = World::Current().ObjectCount();
    // Three puffs and two glints: warming an effect also makes the systems of those it brings.
    EXPECT_EQ(pool.SystemCount(), 5);
    std::vector<Ref<ParticleSystem>> played;
    // The place along x tells the plays apart: the first system ends up at 3, where the fourth
    // play put it.
    for (int i = 0; i < 4; ++i) played.push_back(pool.Play("puff", {float(i), 0, 0}, axis::forward));
    EXPECT_EQ(World::Current().ObjectCount(), objects);
    EXPECT_EQ(played[3], played[0]) << "the fourth play takes the first system again";
    EXPECT_NE(played[1], played[0]);
    EXPECT_NEAR(played[0]->transform().position().x, 3, 1e-6);
    engine.Frame();
    EXPECT_EQ(played[0]->particleCount(), 2) << "restarted: cleared, then its burst";

    ParticleDrawList list;
    ParticleSystem::CollectAll(list);
    EXPECT_EQ(list.batches.size(), 5u) << "three puffs and both glints";
    EXPECT_FALSE(pool.Play("missing", Vec3(0)));

    auto muzzle = Object::Create("muzzle");
    muzzle->transform().SetPosition({0, 2, 0});
    auto riding = pool.PlayAttached("puff", muzzle->transform(), {0, 0, 0.5f});
    muzzle->transform().SetPosition({0, 5, 0});
    EXPECT_NEAR(riding->transform().position().y, 5, 1e-6) << "it follows its parent";
    // An attached system is a child of the muzzle and is destroyed with it; the handle then tests
    // false and does not dangle.
    Object::DestroyImmediate(muzzle);
    EXPECT_FALSE(riding);
    // Three plays on the two puffs that are left: the ring skips the lost one and makes no
    // replacement.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pool.Play("puff", Vec3(0))) << "the ring carries on one short";
    EXPECT_EQ(pool.SystemCount(), 3) << "the puff and its glint went with the muzzle";
}

TEST_F(ParticleTest, TheGamesEffectsLoadAndFaultyOnesAreRefusedWithTheirPlace) {
    ParticleEffects::Clear();
    // The macro has to be a string literal, as it is joined to the folder's name by the compiler.
    ParticleEffects::LoadFolder(FRONTVEIL_DATA_DIR "/particles");
    for (const char* name :
         {"impact_sparks", "impact_dust", "impact_metal", "impact_wood", "blood", "muzzle_flash", "smoke",
          "coin_sparkle", "recovery_glow", "spawn_glow", "confetti", "cash", "kill_cash", "level_up"})
        EXPECT_TRUE(ParticleEffects::Find(name)) << name;

    struct Case {
        const char* json;
        const char* message;
    };
    // Each text is valid JSON with one fault. The message leads to it by file, effect, key and,
    // for lists, the entry counted from zero: in a.sizeOverLife[1] the second key, at 0.2, comes
    // after one at 0.5.
    const Case cases[] = {
        {R"({"a": {"lifetime": 1}})", "fx.json: a: an effect needs a rate or a burst"},
        {R"({"a": {"rate": 5, "lifetime": 0}})", "a.lifetime: particles live more than zero seconds"},
        {R"({"a": {"rate": 5, "size": [2, 1]}})", "a.size: min is above max"},
        {R"({"a": {"rate": 5, "color": "red"}})", "a.color: a colour is \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"a": {"rate": 5, "shape": "torus"}})", "a.shape: point, sphere, cone or box"},
        {R"({"a": {"bursts": [[2, 5]]}})", "a.bursts[0]: a burst lies within the duration"},
        {R"({"a": {"rate": 5, "sizeOverLife": [[0.5, 1], [0.2, 1]]}})", "a.sizeOverLife[1]: keys must be in order"},
        {R"({"a": {"rate": 5, "max": 0}})", "a.max: a whole number from 1 to 10000"},
        {R"({"a": {"rate": 5, "glow": true}})", "a: unknown key \"glow\""},
    };
    for (const Case& c : cases) {
        try {
            ParticleEffects::LoadText(c.json, "fx.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Every case used the name "a", so none of the refused effects was left in the registry.
    EXPECT_FALSE(ParticleEffects::Find("a"));
}

}  // namespace
}  // namespace fv

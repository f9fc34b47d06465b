/*
 * Checks the animation library from both sides: the game's own data folder must load and hold the
 * names that game code relies on, and faulty JSON must be refused with an exact message. Two tests
 * also run the soldier's controller through an Animator, setting parameters and then advancing by
 * hand to see which state each layer reaches. The library is shared static state, so each test
 * clears it before loading.
 */
#include "engine/animation/library.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

// A renamed parameter or clip in the data files fails here by name. FindParameter gives a negative
// index for an unknown name, hence the checks for 0 or more.
TEST(AnimationLibrary, TheGamesOwnFilesLoadAndCarryTheSoldiersParameters) {
    AnimationLibrary::Clear();
    AnimationLibrary::LoadFolder(FRONTVEIL_DATA_DIR "/animations");
    auto soldier = AnimationLibrary::GetController("soldier/soldier");
    for (const char* name : {"Pistol", "Rifle", "Knife", "Vertical", "Horizontal", "Shot", "Reload"})
        EXPECT_GE(soldier->FindParameter(name), 0) << name;
    for (const char* clip : {"idle", "walk_front", "walk_front_left", "walk_front_right", "run", "aim_rifle",
                             "fire_rifle", "reload", "flinch", "death"})
        EXPECT_TRUE(AnimationLibrary::FindClip(std::string("soldier/") + clip)) << clip;
    for (const char* clip : {"deploy", "fire", "reload", "idle"})
        EXPECT_TRUE(AnimationLibrary::FindClip(std::string("fp_arms/") + clip)) << clip;
    // Enemies and bots are driven by the same six names, whatever their body.
    for (const char* name : {"soldier/bot", "ghoul/ghoul", "hound/hound"}) {
        // All three controllers are held to one list, so a name added for one body has to be added
        // to the others as well.
        auto c = AnimationLibrary::GetController(name);
        for (const char* p : {"Wander", "isPursuing", "Attack", "Struck", "Death", "Reload"})
            EXPECT_GE(c->FindParameter(p), 0) << name << " " << p;
    }
}

TEST(AnimationLibrary, ASoldierFiresAndReloadsThroughItsStateMachine) {
    Engine engine(std::make_unique<SimulatedClock>());
    AnimationLibrary::Clear();
    AnimationLibrary::LoadFolder(FRONTVEIL_DATA_DIR "/animations");
    auto root = Object::Create("Soldier");
    // The innermost Create runs first, so this builds Hips, then Spine under it, then Chest. Only
    // the chest is kept, as the bone whose movement is measured below.
    auto* chest =
        &Object::Create("Chest",
                        &Object::Create("Spine", &Object::Create("Hips", &root->transform())->transform())->transform())
             ->transform();
    auto& animator =
        root->AddWith<Animator>([](Animator& a) { a.controller = AnimationLibrary::GetController("soldier/soldier"); });
    animator.SetBool("Rifle", true);
    animator.SetTrigger("Shot");
    // A short step is enough to take the transition, yet leaves the shot far from its end, so the
    // firing state can still be seen. Index 1 is the layer for the weapon; index 0, used in the
    // next test, is the one for movement.
    animator.Advance(0.02f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(1).IsName("RifleFire"));
    animator.Advance(0.5f);
    animator.Advance(0.2f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(1).IsName("Rifle")) << "a shot plays once and returns";
    animator.SetTrigger("Reload");
    animator.Advance(0.02f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(1).IsName("Reload"));
    // Taken once the reload state has been entered, so the difference below comes from the
    // reload's progress and not from the change of state alone.
    Quat before = chest->localRotation();
    animator.Advance(0.3f);
    EXPECT_GT(Angle(before, chest->localRotation()), 1) << "the reload moves the chest";
}

TEST(AnimationLibrary, ASoldierInTheAirTucksItsLegsFromWalkOrCrouchAndLandsWalking) {
    Engine engine(std::make_unique<SimulatedClock>());
    AnimationLibrary::Clear();
    AnimationLibrary::LoadFolder(FRONTVEIL_DATA_DIR "/animations");
    auto root = Object::Create("Soldier");
    auto& animator =
        root->AddWith<Animator>([](Animator& a) { a.controller = AnimationLibrary::GetController("soldier/soldier"); });
    // Both passes use the same animator. The second relies on the first having ended in Move with
    // Air and Crouch off.
    for (bool crouched : {false, true}) {
        animator.SetBool("Crouch", crouched);
        animator.Advance(0.5f);
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName(crouched ? "Crouch" : "Move"));
        animator.SetBool("Air", true);
        animator.Advance(0.3f);
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Air")) << "crouched " << crouched;
        // Crouch is dropped together with Air, so the crouched pass also has to land in Move and
        // not back in Crouch.
        animator.SetBool("Crouch", false);
        animator.SetBool("Air", false);
        animator.Advance(0.3f);
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Move")) << "crouched " << crouched;
    }
}

TEST(AnimationLibrary, AFaultyFileIsRefusedWithItsPlaceAndRule) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is only a part of the full text, so most cases leave out the file name. Places
    // are paths with indices from zero: key times 0.5 then 0.2 first fall at the second key, so
    // the path ends in Leg[1]. A layer without a name is reported by its index, as Layer0. The
    // last text is 10 bytes long, so byte 11 is the point just past its end, where a value was
    // still due.
    const Case cases[] = {
        {R"({"clips": {"a": {"loop": true}}})", "bad.json: clips.a: a clip needs a length"},
        {R"({"clips": {"a": {"length": 0}}})", "clips.a.length: a clip lasts more than zero seconds"},
        {R"({"clips": {"a": {"length": 1, "rot": {"Leg": [[0, 1, 2]]}}}})",
         "clips.a.rot.Leg[0]: a key is [time, x, y, z]"},
        {R"({"clips": {"a": {"length": 1, "rot": {"Leg": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}}}})",
         "clips.a.rot.Leg[1]: key times must rise"},
        {R"({"clips": {"a": {"length": 1, "rot": {"Leg": [[2, 0, 0, 0]]}}}})", "a key's time lies within the clip"},
        {R"({"rig": ["Leg"], "clips": {"a": {"length": 1, "rot": {"Arm": [[0, 0, 0, 0]]}}}})",
         "clips.a.rot.Arm: \"Arm\" is not a bone of the rig"},
        {R"({"clips": {"a": {"length": 1, "events": [[0.5]]}}})", "clips.a.events[0]: an event is [time, name]"},
        {R"({"clips": {"a": {"length": 1, "spin": 3}}})", "clips.a: unknown key \"spin\""},
        {R"({"controllers": {"c": {"layers": [{"states": {"S": {"clip": "missing"}}}]}}})",
         "controllers.c.layers[0].states.S.clip: no clip \"missing\" in this file"},
        {R"({"clips": {"a": {"length": 1}}, "controllers": {"c": {"parameters": {"Go": "bool"},
            "layers": [{"states": {"S": {"clip": "a"}}, "transitions": [{"from": "S", "to": "T", "when": ["Go"]}]}]}}})",
         "controllers.c.layers[0].transitions[0].to: no state \"T\" in layer Layer0"},
        {R"({"clips": {"a": {"length": 1}}, "controllers": {"c": {"parameters": {"Go": "bool"},
            "layers": [{"states": {"S": {"clip": "a"}}, "transitions": [{"from": "any", "to": "S"}]}]}}})",
         "controllers.c.layers[0].transitions[0]: a transition needs a condition or an exit time"},
        {R"({"clips": {"a": {"length": 1}}, "controllers": {"c": {"parameters": {"Go": "bool"},
            "layers": [{"states": {"S": {"clip": "a"}}, "transitions": [{"from": "any", "to": "S", "when": ["Go > 1"]}]}]}}})",
         "when[0]: condition \"Go > 1\": a bool or trigger is not compared"},
        {R"({"clips": {"a": {"length": 1}}, "controllers": {"c": {"parameters": {"Go": "bool"},
            "layers": [{"states": {"S": {"blend1d": "Go", "motions": [["a", 0]]}}}]}}})",
         "states.S.blend1d: \"Go\" is not a float parameter"},
        {R"({"clips": )", "bad.json: byte 11: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Without this, clips left by an earlier case would spoil the check for emptiness at the
        // end of the loop.
        AnimationLibrary::Clear();
        try {
            AnimationLibrary::LoadText("bad", c.json, "bad.json");
            // Reached only when the load did not throw. It does not throw itself, so the catch
            // below cannot swallow it.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // This matters most for the cases where clip "a" is sound and only the controller is
        // faulty: the clip must not stay behind.
        EXPECT_TRUE(AnimationLibrary::ClipNames().empty()) << "nothing of a refused file is kept";
    }
}

}  // namespace
}  // namespace fv

/*
 * Feeds command scripts to a Driver that steps an Engine on a simulated clock, then checks three
 * things: the reply lines, the result code and what components inside the game saw. A script goes
 * in through the fixture's Run, which collects replies in out; commands turn into input and
 * frames, and small components or Draw hooks observe or disturb those frames. RunScript gives 0
 * when the input ends normally and 1 after the first error. Input, Random and Failures hold static
 * state that outlives an engine, so tests reset or reseed what they touch.
 */
#include "tools/drive/driver.h"

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fv::drive {
namespace {

TEST(SplitLineTest, QuotesGroupBlanksAndHashesEndTheLine) {
    struct Case {
        const char* line;
        Args words;
    };
    // Quotes keep blanks and # inside one word, and a backslash escapes a quote or another
    // backslash. An empty pair of quotes still counts as a word, while a tab separates words and a
    // trailing carriage return is dropped.
    const Case cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"wait 1.5", {"wait", "1.5"}},
        {"type \"hello world\"  # greet", {"type", "hello world"}},
        {R"(type "say \"hi\" # not a comment \\ ok")", {"type", R"(say "hi" # not a comment \ ok)"}},
        {"type \"\"", {"type", ""}},
        {"tap\tQuickJoinTDM\r", {"tap", "QuickJoinTDM"}},
    };
    for (auto& c : cases) EXPECT_EQ(SplitLine(c.line), c.words) << c.line;
    // Inside a script this exception does not escape: the same mistake becomes an ordinary error
    // reply, as the unclosed case in the bad argument test shows.
    EXPECT_THROW(SplitLine("type \"open"), std::invalid_argument);
}

/// Records what the game's own code would see of the driver's input.
class Watcher : public Component {
public:
    int keyDowns = 0, keyUps = 0, touchesBegan = 0;
    std::string typed;
    bool quitSeen = false;
    void Update() override {
        // The key queries are true only in the frame of the change, so adding them up counts
        // presses and releases rather than frames held.
        keyDowns += Input::GetKeyDown("w");
        keyUps += Input::GetKeyUp("w");
        // Counts a touch only at the exact point the script names, so a wrong coordinate shows up
        // as a count of 0.
        for (auto& t : Input::touches()) touchesBegan += t.phase == TouchPhase::Began && t.position == Vec2(10, 20);
        typed += Input::inputString();
    }
    void OnApplicationQuit() override { quitSeen = true; }
};

// Fails inside a frame rather than inside a command, to reach the driver's handling of errors
// raised by game code.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("broken wiring"); }
};

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        auto made = std::make_unique<SimulatedClock>();
        // The raw pointer is taken before the clock moves into the engine, which then owns it; it
        // is valid only while that engine lives.
        clock = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        InstallInput(*engine, {.systemEvents = false});
        driver = std::make_unique<Driver>(*engine, clock);
    }
    ~DriverTest() override {
        // The driver works on the engine by reference, so it goes first.
        driver.reset();
        engine.reset();
        Input::Reset();
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        // Drops the replies of an earlier Run, so that each check sees only its own script's
        // output.
        out.str("");
        return driver->RunScript(in, out);
    }
    SimulatedClock* clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
    std::ostringstream out;
};

TEST_F(DriverTest, EachCommandPrintsOneLineAndTheFirstErrorEndsTheRun) {
    auto& watcher = Object::Create("watcher")->Add<Watcher>();
    EXPECT_EQ(Run("# a journey\n"
                  "wait 1\n"
                  "\n"
                  "key w\n"
                  "touch 0 down 10 20\n"
                  "touch 0 up 10 20\n"
                  "type \"two words\"\n"
                  "get scene\n"
                  "jump around\n"
                  "wait 1\n"),
              1);
    // The comment and the blank line print nothing. The five plain ok replies belong to wait, key,
    // the two touches and type; get answers with JSON, null while no scene is loaded.
    EXPECT_EQ(out.str(), "ok\nok\nok\nok\nok\nok null\nerror unknown command \"jump\"\n");
    EXPECT_EQ(watcher.keyDowns, 1);
    EXPECT_EQ(watcher.keyUps, 1);
    EXPECT_EQ(watcher.touchesBegan, 1);
    EXPECT_EQ(watcher.typed, "two words");
    // The first wait takes 60 frames of 1/60 s and the rest of the run five more. A second wait
    // would have added another full second.
    EXPECT_NEAR(clock->Now(), 1.0 + 5.0 / 60.0, 1e-6) << "the second wait ran after the error";
}

TEST_F(DriverTest, BadArgumentsAreErrorsThatNameTheProblem) {
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"wait soon", "error SECONDS must be a number, not \"soon\""},
        {"wait -1", "error SECONDS must not be negative"},
        {"key nosuchkey", "error no key is named \"nosuchkey\""},
        {"key w sideways", "error usage: key NAME [down|up]"},
        {"touch 0 press 1 2", "error usage: touch ID down|move|up X Y, or touch ID down|move|up WHAT [DX DY]"},
        {"touch 0 down Fire 1", "error usage: touch ID down|move|up X Y, or touch ID down|move|up WHAT [DX DY]"},
        {"touch 0 down Fire", "error nothing is shown called Fire"},
        {"touch 99 down 1 2", "error ID must be a whole number from 0 to 63"},
        {"touch 4 move 1 2", "error finger 4 is not down"},
        {"type \"unclosed", "error a text is not closed with \""},
        {"get nothing", "error nothing named \"nothing\" to get"},
        {"expect scene ~ 1", "error \"~\" is not one of == != < <= > >="},
        {"set scene x 1", "error nothing named \"scene\" to set"},
    };
    // One driver serves all cases, so a run that ended in an error must leave it able to take the
    // next script.
    for (auto& c : cases) {
        EXPECT_EQ(Run(std::string(c.line) + "\n"), 1) << c.line;
        EXPECT_EQ(out.str(), std::string(c.reply) + "\n");
    }
}

TEST_F(DriverTest, AFingerCannotComeDownTwiceNorLiftBeforeItIsDown) {
    EXPECT_EQ(Run("touch 2 down 5 5\ntouch 2 move 6 6\ntouch 2 down 7 7\n"), 1);
    EXPECT_EQ(out.str(), "ok\nok\nerror finger 2 is already down\n");
    // Finger 2 is still down from the previous script: finger state belongs to the driver, not to
    // a single run. The first lift therefore succeeds and the second fails.
    EXPECT_EQ(Run("touch 2 up 7 7\ntouch 2 up 7 7\n"), 1);
    EXPECT_EQ(out.str(), "ok\nerror finger 2 is not down\n");
}

TEST_F(DriverTest, TheEndOfInputQuitsTheGameNormally) {
    auto& watcher = Object::Create("watcher")->Add<Watcher>();
    EXPECT_EQ(Run("wait 0.1\n"), 0);
    EXPECT_TRUE(watcher.quitSeen);
}

TEST_F(DriverTest, AGameThatQuitsBeforeTheScriptEndsFailsTheRun) {
    // Quits from within a frame of the first wait. That wait still answers ok, and the failure is
    // reported for the next command that could not run.
    engine->AddHook(Step::Draw, "quits", [&] {
        if (clock->Now() > 0.5) engine->Quit();
    });
    EXPECT_EQ(Run("wait 1\n# comments do not count\n\nwait 1\n"), 1);
    EXPECT_EQ(out.str(), "ok\nerror the game quit before line 4 ran\n");
}

TEST_F(DriverTest, AnUnexpectedFailureEndsTheRun) {
    Object::Create("broken")->Add<Thrower>();
    EXPECT_EQ(Run("wait 1\nwait 1\n"), 1);
    EXPECT_EQ(out.str(), "error line 1: unexpected failure: Update: broken wiring\n");
    // Clears the recorded failure, which would otherwise carry over into later tests.
    Failures::Reset();
}

TEST_F(DriverTest, ExpectComparesValuesFromAPluggableSource) {
    // Values are JSON texts, so a string carries its own quotes: the name is stored as "Ali" with
    // the quotes included.
    std::map<std::string, std::string> saved = {{"TotalCoin", "1200"}, {"Name", "\"Ali\""}};
    driver->AddSource("save", {.get = [&](const Args& keys) -> std::optional<std::string> {
                                   auto found = saved.find(keys.at(0));
                                   if (found == saved.end()) return std::nullopt;
                                   return found->second;
                               },
                               .set =
                                   [&](const Args& keys, const std::string& json) {
                                       saved[keys.at(0)] = json;
                                       return Reply::Ok();
                                   }});
    struct Case {
        const char* line;
        bool passes;
    };
    // Numbers compare by value, so 1200 equals 1200.0. A string matches either bare or in its
    // quoted JSON form. A source that returns nullopt reads as null, which equals null but fails
    // an ordering such as > 3.
    const Case cases[] = {
        {"expect save TotalCoin == 1200", true},       {"expect save TotalCoin == 1200.0", true},
        {"expect save TotalCoin >= 1000", true},       {"expect save TotalCoin < 1000", false},
        {"expect save TotalCoin != 5", true},          {"expect save Name == Ali", true},
        {"expect save Name == \"\\\"Ali\\\"\"", true}, {"expect save Name < Bob", true},
        {"expect save Missing == null", true},         {"expect save Missing > 3", false},
    };
    for (auto& c : cases) {
        auto reply = driver->Run(c.line);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->ok, c.passes) << c.line << ": " << reply->text;
    }

    EXPECT_EQ(Run("expect save TotalCoin < 1000\n"), 1);
    EXPECT_EQ(out.str(), "error save TotalCoin is 1200, expected < 1000\n");
    EXPECT_NE(driver->Run("help")->text.find("save|scene"), std::string::npos);
    // The driver turns a bare word into a JSON string before calling the source's set, while 1
    // stays a number; hence the quotes around Guest42 in the reply and none around 1.
    EXPECT_EQ(Run("set save Tutor 1\nset save GuestName Guest42\nget save GuestName\nget save Tutor\n"), 0);
    EXPECT_EQ(out.str(), "ok\nok\nok \"Guest42\"\nok 1\n");
}

TEST_F(DriverTest, TimeStandsStillWhileAWebRequestIsOut) {
    TimeHold::Begin();
    // Simulated time does not advance during a hold, so this limit cannot be measured on that
    // clock. The message shows whole seconds, which makes 0.05 read as 0.
    driver->holdLimitSeconds = 0.05;
    EXPECT_EQ(Run("wait 1\n"), 1);
    EXPECT_EQ(out.str(), "error time stood still for 0 s waiting for a web request\n");
    EXPECT_DOUBLE_EQ(clock->Now(), 0);
    TimeHold::End();

    int frames = 0;
    engine->AddHook(Step::Draw, "request", [&] {
        // Frames 1 to 10 advance time, 11 to 30 are held, and 31 to 80 supply the other 50 steps
        // of the one-second wait.
        if (++frames == 10) TimeHold::Begin();
        if (frames == 30) TimeHold::End();
    });
    driver->holdLimitSeconds = 60;
    EXPECT_EQ(Run("wait 1\n"), 0);
    EXPECT_NEAR(clock->Now(), 1.0 + 1.0 / 60.0, 1e-6);  // the quit's frame adds one
    EXPECT_EQ(frames, 81);                              // 60 frames of time, 20 held, and the quit's
}

class RandomWalker : public Component {
public:
    // Static, so the numbers outlive the scene and the engine that drew them; each run has to
    // clear it first.
    static inline std::vector<int> drawn;
    void Update() override { drawn.push_back(Random::Range(0, 1000)); }
};

TEST_F(DriverTest, UntilSceneWaitsForALoadByNameOrIndex) {
    Scenes::Register(0, "Splash", [](SceneBuild&) { Object::Create("splash"); });
    // Then postpones making the object to a later part of the load, so this scene is not built in
    // one go.
    Scenes::Register(1, "Menu", [](SceneBuild& build) { build.Then([] { Object::Create("menu"); }); });
    Scenes::Load(0);
    bool asked = false;
    engine->AddHook(Step::Draw, "load later", [&] {
        // The comma expression starts the load and then yields true, so the request is made once
        // and not again in every later frame.
        if (clock->Now() > 2 && !asked) asked = (Scenes::LoadAsync("Menu"), true);
    });
    // A scene can be named or given by index, followed by an optional limit in seconds. The load
    // starts only after 2 s, so the second until really has to wait.
    EXPECT_EQ(Run("until scene Splash\nget scene\nuntil scene 1 5\nget scene\nuntil scene Nowhere 0.5\n"), 1);
    EXPECT_EQ(out.str(),
              "ok\nok \"Splash\"\nok\nok \"Menu\"\n"
              "error scene Nowhere did not load within 0.5 s (the scene is \"Menu\")\n");
    EXPECT_GT(clock->Now(), 2.0);
}

TEST_F(DriverTest, TheSameSeedGivesTheSameRun) {
    Scenes::Register(0, "Field", [](SceneBuild&) { Object::Create("walker")->Add<RandomWalker>(); });
    // Seeding comes before the load, so that each number drawn from the scene's first frame on
    // depends on the seed.
    auto runWithSeed = [&](uint64_t seed) {
        Random::Seed(seed);
        RandomWalker::drawn.clear();
        Scenes::Load(0);
        Run("wait 0.5\nkey space\n");
        return RandomWalker::drawn;
    };
    auto first = runWithSeed(7);
    // The first run has quit its engine and moved its clock, so the second gets new ones. The
    // scene registration is kept and needs no repeat.
    driver.reset();
    engine.reset();
    Input::Reset();
    auto made = std::make_unique<SimulatedClock>();
    clock = made.get();
    engine = std::make_unique<Engine>(std::move(made));
    InstallInput(*engine, {.systemEvents = false});
    driver = std::make_unique<Driver>(*engine, clock);
    auto second = runWithSeed(7);
    // Guards the comparison below: two empty lists would also be equal. The half-second wait alone
    // gives 30 draws.
    ASSERT_GT(first.size(), 30u);
    EXPECT_EQ(first, second);
    Random::Seed(8);
    std::vector<int> other;
    // Draws equally many numbers from another seed, so the lists can differ only in their values
    // and not in length.
    for (size_t i = 0; i < first.size(); ++i) other.push_back(Random::Range(0, 1000));
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace fv::drive

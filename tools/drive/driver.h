#pragma once
// frontveil-drive's command engine. It reads commands one a line ('#' starts a comment, double
// quotes hold a text with blanks), runs each against the real game and prints one line for it:
// "ok [VALUE]" or "error REASON". The first error, or any failure that the game caught or let out
// without a test expecting it, ends the run with status 1; the end of the input quits the game
// normally and the run ends with 0.
//
// Time is simulated in frames of 1/60 s and stands still while a web request is out (TimeHold);
// given a real clock (--server), waits take real time.
//
// Layers add what they know: commands with Add ("tap", "shot", "until shown", ...) and value
// sources with AddSource, which `get`, `expect` and `set` read and write:
//   get save TotalCoin            -> ok 1200
//   expect save TotalCoin >= 1000 -> ok
//   set save Tutor 1              -> ok
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fv {
class Engine;
class SimulatedClock;
}  // namespace fv

namespace fv::drive {

using Args = std::vector<std::string>;

struct Reply {
    bool ok = true;
    std::string text;  // the value after "ok", or the reason after "error"
    static Reply Ok(std::string value = {}) { return {true, std::move(value)}; }
    static Reply Error(std::string reason) { return {false, std::move(reason)}; }
};

/// Splits a line into words; double quotes group blanks, \" and \\ escape inside them, and '#'
/// outside quotes ends the line. Throws std::invalid_argument on an unclosed quote.
Args SplitLine(std::string_view line);

class Driver {
public:
    using Command = std::function<Reply(Driver& driver, const Args& args)>;

    /// What `get NAME KEY...` reads (JSON text; nullopt is printed as null) and `set` writes.
    struct Source {
        std::function<std::optional<std::string>(const Args& keys)> get;
        std::function<Reply(const Args& keys, const std::string& json)> set;  // may be empty: read-only
    };

    /// `clock` is the engine's simulated clock, or null when time is real.
    Driver(Engine& engine, SimulatedClock* clock);
    ~Driver();

    static Driver* Current();  // the driver of this run, or null

    /// Adds a command. A name of two words ("until shown") is matched before the one-word name.
    void Add(std::string name, std::string usage, Command command);
    void AddSource(std::string name, Source source);
    /// Every command's usage, and the names that get, expect and set know; `help` prints them.
    std::vector<std::string> Usages() const;

    /// Runs one line; a blank or comment line gives nullopt and prints nothing.
    std::optional<Reply> Run(std::string_view line);
    /// Runs a whole script, printing one line per command; returns the program's status.
    int RunScript(std::istream& in, std::ostream& out);

    // For commands.
    Engine& engine() { return engine_; }
    bool realTime() const { return clock_ == nullptr; }
    void Frames(int count);
    /// Lets `seconds` of game-clock time pass (frames of 1/60 s).
    void Wait(double seconds);
    /// Runs frames until `done` holds; false when `seconds` passed first.
    bool WaitFor(const std::function<bool()>& done, double seconds);
    /// How long simulated time may stand still for outstanding requests before a wait fails.
    double holdLimitSeconds = 60;

    /// Reads a number argument or throws std::invalid_argument naming it.
    static double Number(const std::string& text, const char* what);

private:
    struct Entry {
        std::string usage;
        Command run;
    };
    void AddBuiltIns();
    void AddUiCommands();  // ui_commands.cpp
    Reply Get(const Args& args);
    Reply Expect(const Args& args);
    Reply Set(const Args& args);

    Engine& engine_;
    SimulatedClock* clock_;
    int unexpectedBefore_ = 0;
    std::map<std::string, Entry, std::less<>> commands_;
    std::map<std::string, Source, std::less<>> sources_;
};

}  // namespace fv::drive

/*
 * Runs text commands against a live engine and prints one answer for each. RunScript reads a line,
 * Run splits it and finds its entry in the command table, and the entry's reply travels back to be
 * printed. Waiting commands advance the game through WaitFor and Frames. The get, expect and set
 * commands share a table of sources, whose values pass as JSON text. Bad arguments are thrown and
 * become error replies, while unexpected failures are found by comparing the count in Failures
 * with the one noted before the line.
 */
#include "tools/drive/driver.h"

#include "engine/base/clock.h"
#include "engine/base/failures.h"
#include "engine/scene/engine.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace fv::drive {
namespace {

using Json = nlohmann::json;

// Set by the constructor and cleared by the destructor; it does not own the driver.
Driver* g_current = nullptr;

constexpr double kFrame = 1.0 / 60.0;

/// A value as given on a command line: JSON when it parses, else the word as a text.
Json ParseValue(const std::string& text) {
    // With false as third argument a bad text gives a discarded value instead of an exception. So
    // 12 is a number and Menu a text. SplitLine has already removed plain quotes, so "12" is a
    // number too; the text needs "\"12\"".
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return Json(text);
    return parsed;
}

// Gives -1, 0 or 1 for two numbers or two texts, and nullopt for other pairs. Numbers compare as
// doubles, so 1 equals 1.0; texts compare character by character, so "10" comes before "9".
std::optional<int> Compare(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.is_string() && b.is_string()) {
        int c = a.get<std::string>().compare(b.get<std::string>());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return std::nullopt;
}

std::string Joined(const Args& args, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < args.size(); ++i) out += (out.empty() ? "" : " ") + args[i];
    return out;
}

}  // namespace

Args SplitLine(std::string_view line) {
    Args words;
    std::string word;
    // inWord is kept apart from the word's content so that "" still yields an empty argument.
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // A backslash before another character stays as it is: \n remains two characters.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                // This ends the quoting, not the word: ab"c d"e is the single word "abc de".
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw std::invalid_argument("a text is not closed with \"");
    if (inWord) words.push_back(std::move(word));
    return words;
}

// The engine is held by reference and must outlive the driver. When this throws, the destructor
// does not run, so the first driver stays registered.
Driver::Driver(Engine& engine, SimulatedClock* clock) : engine_(engine), clock_(clock) {
    if (g_current) throw std::logic_error("a second driver while one runs");
    g_current = this;
    AddBuiltIns();
    AddUiCommands();
}

Driver::~Driver() {
    g_current = nullptr;
}

Driver* Driver::Current() {
    return g_current;
}

void Driver::Add(std::string name, std::string usage, Command command) {
    // Adding a name again replaces the earlier command.
    commands_[std::move(name)] = Entry{std::move(usage), std::move(command)};
}

void Driver::AddSource(std::string name, Source source) {
    sources_[std::move(name)] = std::move(source);
}

std::vector<std::string> Driver::Usages() const {
    std::vector<std::string> usages;
    usages.reserve(commands_.size() + 1);
    for (auto& [name, entry] : commands_) usages.push_back(entry.usage);
    std::string sources;
    for (auto& [name, source] : sources_) sources += (sources.empty() ? "" : "|") + name;
    usages.push_back("WHAT of get, expect and set: " + sources);
    return usages;
}

double Driver::Number(const std::string& text, const char* what) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it cannot use, so "3s" uses 1 of 2 characters and is
    // refused. It also accepts inf and nan, which the finite test turns away.
    if (used != text.size() || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " must be a number, not \"" + text + "\"");
    }
    return value;
}

void Driver::Frames(int count) {
    for (int i = 0; i < count && !engine_.quitting(); ++i) {
        auto start = std::chrono::steady_clock::now();
        engine_.Frame();
        // A failure that nobody expected ends the command at once; RunScript reports it.
        if (Failures::Unexpected() > unexpectedBefore_) throw std::runtime_error("unexpected failure");
        // The target counts from before the frame, so a 5 ms frame sleeps about 11.7 ms and a 20
        // ms one not at all. Lost time is not caught up.
        if (realTime()) std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
    }
}

bool Driver::WaitFor(const std::function<bool()>& done, double seconds) {
    // A condition that already holds costs no frame.
    if (done()) return true;
    double end = engine_.clock().Now() + seconds;
    auto heldSince = std::chrono::steady_clock::now();
    while (!engine_.quitting()) {
        // Sixty steps of 1/60 may add up to slightly less than 1; without the tolerance such a
        // wait would run a 61st frame.
        if (engine_.clock().Now() >= end - 1e-9) return false;
        Frames(1);
        if (done()) return true;
        // While time is held the end above cannot be reached, so real time sets the limit. Each
        // frame without a hold restarts the count, so only one unbroken hold can exceed it.
        if (clock_ && clock_->held()) {
            double held = std::chrono::duration<double>(std::chrono::steady_clock::now() - heldSince).count();
            if (held > holdLimitSeconds) {
                throw std::runtime_error("time stood still for " + std::to_string(static_cast<int>(holdLimitSeconds)) +
                                         " s waiting for a web request");
            }
        } else {
            heldSince = std::chrono::steady_clock::now();
        }
    }
    return done();
}

void Driver::Wait(double seconds) {
    // The condition never holds, so the time runs out in full unless the game quits first.
    WaitFor([] { return false; }, seconds);
}

std::optional<Reply> Driver::Run(std::string_view line) {
    // Outside the try below: an unclosed quote leaves Run as an exception, which RunScript
    // catches.
    Args words = SplitLine(line);
    if (words.empty()) return std::nullopt;
    auto found = commands_.end();
    size_t used = 1;
    // "until scene Menu" finds "until scene" and passes Menu; "key Enter" finds no such pair and
    // falls back to "key" with Enter.
    if (words.size() >= 2) {
        found = commands_.find(words[0] + " " + words[1]);
        used = 2;
    }
    if (found == commands_.end()) {
        found = commands_.find(words[0]);
        used = 1;
    }
    if (found == commands_.end()) return Reply::Error("unknown command \"" + words[0] + "\"");
    Args args(words.begin() + static_cast<long>(used), words.end());
    try {
        return found->second.run(*this, args);
    } catch (const std::exception& e) {
        return Reply::Error(e.what());
    }
}

// Each line is flushed as it is printed, so a reader at the other end of a pipe sees it at once.
int Driver::RunScript(std::istream& in, std::ostream& out) {
    std::string line;
    int lineNumber = 0;
    // quitting() is tested first, so that no line is read and lost once the game has quit.
    while (!engine_.quitting() && std::getline(in, line)) {
        ++lineNumber;
        int unexpectedBefore = unexpectedBefore_ = Failures::Unexpected();
        std::optional<Reply> reply;
        try {
            reply = Run(line);
        } catch (const std::exception& e) {
            reply = Reply::Error(e.what());
        }
        // Checked before the reply, so a failure ends the run even when the command answered ok.
        // The exception from Frames arrives here as an ordinary error reply, and this message
        // replaces it.
        if (Failures::Unexpected() > unexpectedBefore) {
            out << "error line " << lineNumber << ": unexpected failure: " << Failures::Last() << '\n' << std::flush;
            return 1;
        }
        if (!reply) continue;
        if (!reply->ok) {
            out << "error " << reply->text << '\n' << std::flush;
            return 1;
        }
        out << "ok" << (reply->text.empty() ? "" : " ") << reply->text << '\n' << std::flush;
    }
    if (engine_.quitting()) {
        // The game quit by itself; commands still to come would have been skipped in silence.
        while (std::getline(in, line)) {
            ++lineNumber;
            if (!SplitLine(line).empty()) {
                out << "error the game quit before line " << lineNumber << " ran" << '\n' << std::flush;
                return 1;
            }
        }
    }
    int unexpectedBefore = Failures::Unexpected();
    engine_.Quit();
    // Called directly because Frames runs nothing once the engine is quitting.
    engine_.Frame();  // the quit reaches every component, and their saves run
    if (Failures::Unexpected() > unexpectedBefore) {
        out << "error at quit: unexpected failure: " << Failures::Last() << '\n' << std::flush;
        return 1;
    }
    return 0;
}

// ---- get, expect and set ----

Reply Driver::Get(const Args& args) {
    if (args.empty()) return Reply::Error("usage: get WHAT [KEY...]");
    auto source = sources_.find(args[0]);
    if (source == sources_.end() || !source->second.get)
        return Reply::Error("nothing named \"" + args[0] + "\" to get");
    auto value = source->second.get(Args(args.begin() + 1, args.end()));
    return Reply::Ok(value ? *value : "null");
}

Reply Driver::Expect(const Args& args) {
    if (args.size() < 3) return Reply::Error("usage: expect WHAT [KEY...] OP VALUE");
    // The operator is found from the end because the number of keys varies: in "save TotalCoin >=
    // 1000" the last two words are split off and the rest goes to Get.
    const std::string& op = args[args.size() - 2];
    static const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};
    if (std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps)) {
        return Reply::Error("\"" + op + "\" is not one of == != < <= > >=");
    }
    Args what(args.begin(), args.end() - 2);
    Reply got = Get(what);
    if (!got.ok) return got;
    Json actual = Json::parse(got.text, nullptr, false);
    Json expected = ParseValue(args.back());
    std::optional<int> order = Compare(actual, expected);
    bool holds = false;
    if (op == "==" || op == "!=") {
        // Values without an order, such as null or booleans, are still tested for equality, so
        // "expect scene == null" holds while no scene is loaded.
        bool same = order ? *order == 0 : actual == expected;
        holds = (op == "==") == same;
    } else if (!order) {
        return Reply::Error(Joined(what, 0, what.size()) + " is " + got.text + ", which cannot be compared with " +
                            expected.dump());
    } else {
        holds = op == "<" ? *order < 0 : op == "<=" ? *order <= 0 : op == ">" ? *order > 0 : *order >= 0;
    }
    if (!holds) {
        return Reply::Error(Joined(what, 0, what.size()) + " is " + got.text + ", expected " + op + " " +
                            expected.dump());
    }
    return Reply::Ok();
}

Reply Driver::Set(const Args& args) {
    if (args.size() < 3) return Reply::Error("usage: set WHAT KEY... VALUE");
    auto source = sources_.find(args[0]);
    if (source == sources_.end() || !source->second.set)
        return Reply::Error("nothing named \"" + args[0] + "\" to set");
    // The words between the name and the value are the keys. Dumping the parsed value gives the
    // source valid JSON: 1 stays 1, and Menu becomes "Menu" with its quotes.
    return source->second.set(Args(args.begin() + 1, args.end() - 1), ParseValue(args.back()).dump());
}

}  // namespace fv::drive

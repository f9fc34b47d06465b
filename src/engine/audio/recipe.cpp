/*
 * Turns the JSON text of a recipe file into plain `Recipe` values, and evaluates the sweeps,
 * envelopes and note names those recipes hold. ParseRecipes reads the text and hands each named
 * entry to ParseRecipe, which calls ParseLayer and the filter and envelope parsers for the nested
 * parts. They read through a `Node`, which pairs a JSON value with its dotted place, so a broken
 * rule anywhere surfaces as a RecipeError naming file, place and rule. The first fault ends the
 * parse, so a caller gets all the recipes of a file or none. The `At` functions are pure and can
 * be sampled at any time in any order.
 */
#include "engine/audio/recipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fv::synth {

using Json = nlohmann::json;

RecipeError::RecipeError(std::string f, std::string p, std::string r)
    : std::runtime_error(f + ": " + p + ": " + r), file(std::move(f)), place(std::move(p)), rule(std::move(r)) {}

// Glides by equal ratios, which the ear hears as an even slide: 200 to 800 over 1 s is at 200 *
// 4^0.5 = 400 after 0.5 s, not at 500. The ratio needs both ends non-zero and of one sign; the
// parsers keep to that with lower bounds of 1 and 20. Equal ends return before any division.
float Sweep::At(float t, float layerLength) const {
    if (from == to) return from;
    float span = time < 0 ? layerLength : time;
    // An empty span counts as already finished, so the power below never divides by zero.
    if (span <= 0 || t >= span) return to;
    if (t <= 0) return from;
    return from * std::pow(to / from, t / span);
}

namespace {

// ln(1000): an exponential that falls 60 dB over one time constant of this many.
constexpr float kSixtyDb = 6.907755f;

}  // namespace

// Gives -1 when the level never dies away by itself, either without a decay or with a sustain
// above 0. Otherwise the parts add up: attack 0.002, hold 0 and decay 0.3 give 0.302 s. The
// release is not added, because At fades inside the length rather than after it.
float Envelope::NaturalLength() const {
    if (decay < 0 || sustain > 0) return -1;
    return attack + hold + decay;
}

// `length` is the layer's final length in seconds, needed here because the release is counted back
// from the end. Outside 0 <= t < length the result is 0.
float Envelope::At(float t, float length) const {
    if (t < 0 || t >= length) return 0;
    float level;
    // With an attack of 0 this test fails for every t that gets here, so the division is not
    // reached.
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + hold || decay < 0) {
        level = 1;
    } else {
        float d = t - attack - hold;
        // At d = decay the exponential is down to 1/1000, so the level is within a thousandth of
        // the way from full to `sustain`. It never lands on it exactly.
        level = sustain + (1 - sustain) * std::exp(-kSixtyDb * d / decay);
    }
    float untilEnd = length - t;
    // The release scales whatever level the other stages gave: 0.005 s before the end, a release
    // of 0.01 halves it. In a very short layer it can overlap the attack, and then both apply.
    if (release > 0 && untilEnd < release) level *= untilEnd / release;
    return level;
}

// Counts semitones from C within the octave, then measures the distance from A4, which is number
// 69 and 440 Hz. Equal temperament makes each semitone a factor of 2^(1/12).
float NoteFrequency(std::string_view note) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) throw std::invalid_argument("a note is a letter A-G, an optional # or b, and an octave");
    // Clearing this bit turns a lower-case ASCII letter into its capital, so "a4" equals "A4".
    // Only the first character is folded: a flat must be a small b, and "bb4" reads as B flat.
    char letter = static_cast<char>(note[0] & ~0x20);
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("a note starts with a letter A-G");
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // An accidental may step outside 0..11 and needs no wrapping: Cb4 becomes 59, the same as B3,
    // and B#4 becomes 72, the same as C5.
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    // The size test must come first. For "A#" i is 2, past the last character, and the test fails
    // the note before note[i] is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') {
        throw std::invalid_argument("a note ends with an octave digit 0-9");
    }
    int octave = note[i] - '0';
    // A4 gives (4 + 1) * 12 + 9 = 69, and C4 gives 60, about 261.6 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {

// Walks one JSON object, knowing where it is, so that each complaint can name its place.
class Node {
public:
    // Keeps references to the JSON value and the file name, so both must outlive the node; only
    // the place is its own copy. The parsers build child nodes on values inside the document,
    // which lives until ParseRecipes returns.
    Node(const Json& json, std::string place, const std::string& file)
        : json_(json), place_(std::move(place)), file_(file) {
        if (!json_.is_object()) Fail("must be an object");
    }

    // Never returns, which lets callers use a value straight after a check. An empty key blames
    // the object as a whole instead of one field.
    [[noreturn]] void Fail(const std::string& rule, const std::string& key = {}) const {
        throw RecipeError(file_, key.empty() ? place_ : place_ + "." + key, rule);
    }

    /// Refuses keys outside `allowed`, so that a misspelt field is not silently ignored.
    void Allow(std::initializer_list<std::string_view> allowed) const {
        for (auto& [key, value] : json_.items()) {
            bool known = key == "about";  // a designer's note, free text
            for (auto a : allowed) known |= key == a;
            if (!known) Fail("is not a field here", key);
        }
    }

    bool Has(const char* key) const { return json_.contains(key); }
    // Throws the JSON library's own exception for an absent key, without a place, so callers test
    // Has first.
    const Json& operator[](const char* key) const { return json_.at(key); }
    std::string Place(const char* key) const { return place_ + "." + key; }
    const std::string& file() const { return file_; }

    // The fallback is returned without a range check. Callers rely on this to pass -1 as "not
    // given" while the file itself may not say -1.
    float Number(const char* key, float fallback, float lo, float hi) const {
        if (!Has(key)) return fallback;
        return NumberOf(json_.at(key), key, lo, hi);
    }
    float NumberOf(const Json& value, const std::string& key, float lo, float hi) const {
        if (!value.is_number()) Fail("must be a number", key);
        float v = value.get<float>();
        // Both bounds are allowed values. The finite test is needed as well, since a NaN would
        // pass both comparisons.
        if (!std::isfinite(v) || v < lo || v > hi) Fail(fmt::format("must be between {:g} and {:g}", lo, hi), key);
        return v;
    }
    int Integer(const char* key, int fallback, int lo, int hi) const {
        if (!Has(key)) return fallback;
        const Json& v = json_.at(key);
        // A value written as 2.0 is stored as a floating-point number and refused here. The bounds
        // are compared in 64 bits, before narrowing to int could turn a huge number into a small
        // one.
        if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
            Fail(fmt::format("must be a whole number from {} to {}", lo, hi), key);
        }
        return v.get<int>();
    }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!json_.at(key).is_boolean()) Fail("must be true or false", key);
        return json_.at(key).get<bool>();
    }
    template <typename E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<std::string_view, E>> choices) const {
        // The names collected in the loop below serve only the error message. A value that is not
        // a string matches nothing and gets the same list of choices.
        if (!Has(key)) return fallback;
        const Json& v = json_.at(key);
        std::string names;
        for (auto& [name, value] : choices) {
            if (v.is_string() && v.get<std::string>() == name) return value;
            names += names.empty() ? "" : ", ";
            names += name;
        }
        Fail("must be one of " + names, key);
    }
    /// A number, or [from, to] that glides over `sweepKey` seconds (or the whole layer).
    Sweep Glide(const char* key, const char* sweepKey, float fallback, float lo, float hi) const {
        // The sweep time is read even when `key` is absent, so a bad time is still reported. Its
        // -1 stands for the whole layer.
        Sweep s{fallback, fallback, Number(sweepKey, -1, 0.001f, 30)};
        if (!Has(key)) return s;
        const Json& v = json_.at(key);
        if (v.is_array()) {
            if (v.size() != 2) Fail("must be a number or [from, to]", key);
            s.from = NumberOf(v[0], std::string(key) + "[0]", lo, hi);
            s.to = NumberOf(v[1], std::string(key) + "[1]", lo, hi);
        } else {
            // Equal ends make Sweep::At return at once, so a sweep time beside a single number has
            // no effect.
            s.from = s.to = NumberOf(v, key, lo, hi);
        }
        return s;
    }

private:
    const Json& json_;
    std::string place_;
    const std::string& file_;
};

// The cut-off has no default: a filter without `freq` is refused, so the 1000 passed to Glide
// below is never used.
Filter ParseFilter(const Node& n) {
    n.Allow({"type", "freq", "sweep", "q"});
    if (!n.Has("freq")) n.Fail("needs a freq", "freq");
    Filter f;
    f.type = n.Choice<FilterType>(
        "type", FilterType::LowPass,
        {{"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}});
    f.freq = n.Glide("freq", "sweep", 1000, 20, 20000);
    // The default depends on the type, so `type` has to be read first.
    f.q = n.Number("q", f.type == FilterType::BandPass ? 1.0f : 0.707f, 0.1f, 30);
    return f;
}

// Accepts one filter object or a list of them. The order of the list is kept, because the sound
// runs through the filters one after another. Only the list form puts an index in the place, as in
// "filter[1]".
std::vector<Filter> ParseFilters(const Node& parent) {
    std::vector<Filter> out;
    if (!parent.Has("filter")) return out;
    const Json& v = parent["filter"];
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            out.push_back(ParseFilter(Node(v[i], fmt::format("{}[{}]", parent.Place("filter"), i), parent.file())));
        }
    } else {
        out.push_back(ParseFilter(Node(v, parent.Place("filter"), parent.file())));
    }
    return out;
}

// Without an `env` the default envelope comes back. It has no decay, so it holds, and the layer's
// length must then come from elsewhere.
Envelope ParseEnvelope(const Node& layer) {
    Envelope e;
    if (!layer.Has("env")) return e;
    const Json& v = layer["env"];
    if (v.is_array()) {  // [attack, decay]: the short form of a struck sound
        if (v.size() != 2) layer.Fail("must be [attack, decay] or an object", "env");
        // The short form leaves hold, sustain and release at their defaults, so such a layer has a
        // natural length of attack plus decay.
        e.attack = layer.NumberOf(v[0], "env[0]", 0, 10);
        e.decay = layer.NumberOf(v[1], "env[1]", 0.001f, 30);
        return e;
    }
    Node n(v, layer.Place("env"), layer.file());
    n.Allow({"attack", "hold", "decay", "sustain", "release"});
    e.attack = n.Number("attack", e.attack, 0, 10);
    e.hold = n.Number("hold", 0, 0, 30);
    e.decay = n.Number("decay", -1, 0.001f, 30);
    e.sustain = n.Number("sustain", 0, 0, 1);
    e.release = n.Number("release", e.release, 0, 10);
    // Envelope::At stays at full level when there is no decay and would never look at the sustain,
    // so the pair is refused rather than ignored.
    if (e.sustain > 0 && e.decay < 0) n.Fail("a sustain needs a decay to reach it", "sustain");
    return e;
}

// One layer of the file; "notes" makes one layer per note, `step` seconds apart, and "repeat" makes
// that many rounds of them, `every` seconds apart.
void ParseLayer(const Node& n, std::vector<SoundLayer>& out) {
    n.Allow({"wave", "color", "freq", "sweep", "note", "notes", "step", "repeat", "every", "duty", "fm", "vibrato",
             "gain", "at", "length", "env", "drive", "filter"});
    // Serves as the template: every field is filled once here, and the loops at the end copy it
    // for each note and round, changing only pitch and start.
    SoundLayer l;
    l.wave = n.Choice<Wave>("wave", Wave::Sine,
                            {{"sine", Wave::Sine},
                             {"square", Wave::Square},
                             {"saw", Wave::Saw},
                             {"triangle", Wave::Triangle},
                             {"noise", Wave::Noise}});
    bool pitched = l.wave != Wave::Noise;
    // Each Has adds 0 or 1, so a tone with both freq and note counts 2 and is refused, as is one
    // with neither.
    int pitchGiven = n.Has("freq") + n.Has("note") + n.Has("notes");
    if (pitched && pitchGiven != 1) n.Fail("a tone needs exactly one of freq, note and notes");
    if (!pitched && pitchGiven != 0) n.Fail("noise has no pitch; shape it with a filter");
    if (n.Has("color") && pitched) n.Fail("only noise has a color", "color");
    if (n.Has("duty") && l.wave != Wave::Square) n.Fail("only a square wave has a duty", "duty");
    l.color =
        n.Choice<NoiseColor>("color", NoiseColor::White,
                             {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
    // For a layer with notes this is only a placeholder, replaced in each copy below.
    l.freq = n.Glide("freq", "sweep", 440, 1, 20000);
    l.duty = n.Number("duty", 0.5f, 0.05f, 0.95f);
    // Being present is what turns modulation on: the layer's own default ratio of 0 means none,
    // while a ratio read here is at least 0.01. An empty object gives ratio 1 and depth 1. Vibrato
    // works the same way through its rate.
    if (n.Has("fm")) {
        Node fm(n["fm"], n.Place("fm"), n.file());
        fm.Allow({"ratio", "depth"});
        l.fmRatio = fm.Number("ratio", 1, 0.01f, 32);
        l.fmDepth = fm.Number("depth", 1, 0, 50);
    }
    if (n.Has("vibrato")) {
        Node vib(n["vibrato"], n.Place("vibrato"), n.file());
        vib.Allow({"rate", "depth"});
        l.vibratoRate = vib.Number("rate", 5, 0.1f, 40);
        l.vibratoDepth = vib.Number("depth", 0.01f, 0, 0.5f);
    }
    l.gain = n.Number("gain", 1, 0, 4);
    l.at = n.Number("at", 0, 0, 30);
    l.length = n.Number("length", -1, 0.001f, 30);
    l.env = ParseEnvelope(n);
    l.drive = n.Number("drive", 0, 0, 50);
    l.filters = ParseFilters(n);

    std::vector<float> notes;
    // Turns the plain complaint of NoteFrequency into a RecipeError that points at the note, down
    // to its index in the list.
    auto note = [&](const Json& v, const std::string& key) {
        if (!v.is_string()) n.Fail("must be a note name such as \"A4\" or \"C#5\"", key);
        try {
            return NoteFrequency(v.get<std::string>());
        } catch (const std::invalid_argument& e) {
            n.Fail(e.what(), key);
        }
    };
    if (n.Has("note")) notes.push_back(note(n["note"], "note"));
    if (n.Has("notes")) {
        const Json& list = n["notes"];
        if (!list.is_array() || list.empty()) n.Fail("must be a list of note names", "notes");
        for (size_t i = 0; i < list.size(); ++i) notes.push_back(note(list[i], fmt::format("notes[{}]", i)));
    } else if (n.Has("step")) {
        n.Fail("only a list of notes has a step", "step");
    }
    float step = n.Number("step", 0, 0, 10);
    int repeat = n.Integer("repeat", 1, 1, 64);
    // Checked as a pair, so below the fallback of 0 for `every` is only ever used with a single
    // round, where it is multiplied by 0.
    if (n.Has("repeat") != n.Has("every")) n.Fail("repeat and every go together");
    float every = n.Number("every", 0, 0.001f, 10);
    // With at 0.5, every 0.2 and step 0.1, the second note of the third round starts at 0.5 + 0.2
    // * 2 + 0.1 = 1.0 s. In all, this appends `repeat` layers times the number of notes, or
    // `repeat` layers when there are no notes.
    for (int round = 0; round < repeat; ++round) {
        float start = l.at + every * static_cast<float>(round);
        // Reached by noise and by tones given as `freq`; their sweep is kept as read.
        if (notes.empty()) {
            out.push_back(l);
            out.back().at = start;
        }
        for (size_t i = 0; i < notes.size(); ++i) {
            SoundLayer copy = l;
            // A note is a steady pitch, so equal ends replace the whole sweep, its time included.
            copy.freq = {notes[i], notes[i], -1};
            copy.at = start + step * static_cast<float>(i);
            out.push_back(copy);
        }
    }
}

// `name` is both the recipe's name and the root of each place in its errors. Layers come last,
// because the check on their lengths needs the recipe's own length.
Recipe ParseRecipe(const std::string& name, const Json& json, const std::string& file) {
    Node n(json, name, file);
    n.Allow({"length", "level", "loop", "variants", "vary", "jitter", "layers", "drive", "filter", "echo", "reverb"});
    Recipe r;
    r.name = name;
    r.file = file;
    r.length = n.Number("length", -1, 0.01f, 30);
    r.level = n.Number("level", 0.8f, 0.01f, 1);
    r.loop = n.Bool("loop", false);
    // The length fixes where the loop wraps; the layers alone do not say that.
    if (r.loop && r.length < 0) n.Fail("a loop needs a length", "loop");
    r.variants = n.Integer("variants", 1, 1, 8);
    // Depends on `variants`, read just before: 4 variants stray by 0.05 unless told otherwise, a
    // single one by 0.
    r.vary = n.Number("vary", r.variants > 1 ? 0.05f : 0, 0, 0.5f);
    if (n.Has("jitter")) {
        Node j(n["jitter"], n.Place("jitter"), file);
        j.Allow({"pitch", "volume"});
        r.pitchJitter = j.Number("pitch", 0, 0, 0.5f);
        r.volumeJitter = j.Number("volume", 0, 0, 0.9f);
    }
    r.drive = n.Number("drive", 0, 0, 50);
    r.filters = ParseFilters(n);
    if (n.Has("echo")) {
        Node e(n["echo"], n.Place("echo"), file);
        e.Allow({"delay", "feedback", "mix"});
        // A delay of 0 means "no echo" in the result, so an echo that is present must name a
        // delay, of at least 0.001 s. The reverb's time follows the same rule.
        if (!e.Has("delay")) e.Fail("needs a delay", "delay");
        r.echo.delay = e.Number("delay", 0, 0.001f, 2);
        // Feedback stays below 1, so each repeat is weaker than the one before and the echo dies
        // out.
        r.echo.feedback = e.Number("feedback", r.echo.feedback, 0, 0.9f);
        r.echo.mix = e.Number("mix", r.echo.mix, 0, 1);
    }
    if (n.Has("reverb")) {
        Node v(n["reverb"], n.Place("reverb"), file);
        v.Allow({"time", "size", "damp", "mix"});
        if (!v.Has("time")) v.Fail("needs a time", "time");
        r.reverb.time = v.Number("time", 0, 0.05f, 10);
        r.reverb.size = v.Number("size", r.reverb.size, 0.1f, 1);
        r.reverb.damp = v.Number("damp", r.reverb.damp, 0, 0.95f);
        r.reverb.mix = v.Number("mix", r.reverb.mix, 0, 1);
    }
    if (!n.Has("layers") || !n["layers"].is_array() || n["layers"].empty()) n.Fail("needs a list of layers", "layers");
    const Json& layers = n["layers"];
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string place = fmt::format("{}.layers[{}]", name, i);
        // One entry can append several layers, so the check below covers everything added since
        // this mark.
        size_t before = r.layers.size();
        ParseLayer(Node(layers[i], place, file), r.layers);
        for (size_t k = before; k < r.layers.size(); ++k) {
            // Any one of the three lengths is enough. With none, RenderRecipe would work out a
            // negative length for the layer and leave it out without a word.
            if (r.layers[k].length < 0 && r.layers[k].env.NaturalLength() < 0 && r.length < 0) {
                throw RecipeError(file, place, "its envelope holds, so it needs a length (or the sound does)");
            }
        }
    }
    return r;
}

// "line 3, column 7" for a byte offset into the text.
std::string LineAndColumn(std::string_view text, size_t byte) {
    int line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace

// Throws RecipeError for every kind of refusal: broken JSON, a repeated key or a faulty recipe.
// `text` is only read during the call, and the recipes own copies of all they hold.
std::vector<Recipe> ParseRecipes(std::string_view text, const std::string& file) {
    Json json;
    // The parser would keep the last of two equal keys; in a hand-written file the first is a mistake.
    struct Open {
        std::vector<std::string> seen;
        // The key whose value is being read; the keys of all enclosing objects together spell the
        // place of an error.
        std::string current;
    };
    // One entry for each object still open, innermost last. Keys are compared within their own
    // object only, so two layers may both have a `freq`.
    std::vector<Open> objects;
    auto refuseTwins = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) objects.emplace_back();
        if (event == Json::parse_event_t::object_end && !objects.empty()) objects.pop_back();
        if (event == Json::parse_event_t::key && !objects.empty()) {
            auto key = parsed.get<std::string>();
            auto& here = objects.back();
            if (std::find(here.seen.begin(), here.seen.end(), key) != here.seen.end()) {
                std::string place;
                // Lists are not tracked, so the place has no index: a second `freq` in a layer of
                // `shot` is reported as "shot.layers.freq".
                for (size_t i = 0; i + 1 < objects.size(); ++i) place += objects[i].current + ".";
                // RecipeError is not one of the JSON library's exceptions, so it passes both
                // handlers below unchanged.
                throw RecipeError(file, place + key, "appears twice in one object");
            }
            here.seen.push_back(key);
            here.current = key;
        }
        // True tells the parser to keep the value; the callback only watches and drops nothing.
        return true;
    };
    try {
        json = Json::parse(text, refuseTwins);
    } catch (const Json::parse_error& e) {
        std::string message = e.what();
        auto colon = message.find(": ");
        // The library counts bytes from 1, while LineAndColumn takes an offset from 0. The text up
        // to the first ": " is the library's own prefix and is cut.
        throw RecipeError(file, LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0),
                          colon == std::string::npos ? message : message.substr(colon + 2));
    } catch (const Json::exception& e) {
        // A number too large for any type, and the like: refused as a whole, with the reader's words.
        std::string message = e.what();
        auto bracket = message.find("] ");
        throw RecipeError(file, "top", bracket == std::string::npos ? message : message.substr(bracket + 2));
    }
    if (!json.is_object()) throw RecipeError(file, "top", "must be an object of sound names to recipes");
    std::vector<Recipe> out;
    // The JSON library keeps object keys sorted, so recipes come out in order of name, not in the
    // order of the file.
    for (auto& [name, value] : json.items()) {
        // A note at the top of the file, matching the `about` that Node::Allow accepts inside
        // every object.
        if (name == "about") continue;
        out.push_back(ParseRecipe(name, value, file));
    }
    return out;
}

}  // namespace fv::synth
